// title_latches_test.cpp - the title screen's start, difficulty and Escape
// latches, driven by scripted input through a whole game and back.
//
// Two runs share one script up to the moment a game returns to the title;
// the second then holds Escape over that moment. Frames are counted from
// the title's first frame, found by the shared first start.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "run_support.h"
#include "title_start.h"

namespace e2e {
namespace {

// Besides the default keys: player 2 Up and Down on W and S, and player 2
// button 3 on the first pad's button 0. The pad's button stays held through
// a whole game (the name entry flushes the keyboard, so a held key would
// read as released).
const char* const kSetupWithPlayerTwo =
    "[Controls]\r\nKey=0,38\r\nKey=3,37\r\nKey=5,39\r\nKey=8,40\r\n"
    "Key=10,90\r\nKey=11,88\r\nKey=12,67\r\nKey=13,86\r\n"
    "Key=20,87\r\nKey=28,83\r\nKey=32,330\r\n";

// Frames (from the title's first) of the common part of the script.
constexpr int kStartFrame = 170;  // the pad button goes down and stays
constexpr int kReturnSearchFrom = 560;
constexpr int kReturnSearchTo = 700;
constexpr int kReleaseFrame = 720;  // the pad button comes up

class ScriptText {
 public:
  explicit ScriptText(int titleStart) : titleStart_(titleStart) {}
  void At(int frame, const std::string& action) {
    text_ += "f" + std::to_string(titleStart_ + frame) + " " + action + "\n";
  }
  const std::string& text() const { return text_; }

 private:
  int titleStart_;
  std::string text_;
};

// Difficulty steps, the settings panel blocking a start, a game started by
// a held button, and that game left through the pause menu's Quit and the
// name entry.
ScriptText CommonScript(const RunRoot& root, int titleStart) {
  ScriptText s(titleStart);
  s.At(0, "joyadd Pad 4");
  s.At(40, "tap Up");  // Easy wraps to Hard
  s.At(47, "dump " + root.At("up.txt"));
  s.At(50, "tap Down");  // Hard wraps to Easy
  s.At(57, "dump " + root.At("down.txt"));
  s.At(60, "tap S");  // player 2's Down
  s.At(67, "dump " + root.At("p2down.txt"));
  s.At(70, "down W");  // held: one step only, and no game
  s.At(89, "dump " + root.At("held.txt"));
  s.At(90, "up W");
  s.At(95, "mouse 640 800");  // over "Hard"
  s.At(96, "mousedown 1");
  s.At(98, "mouseup 1");
  s.At(100, "dump " + root.At("mouse.txt"));
  s.At(110, "tap Tab");  // the settings panel comes down...
  s.At(115, "tap Z");    // ...so this start is ignored
  s.At(125, "dump " + root.At("panel.txt"));
  s.At(130, "tap Tab");
  s.At(160, "shot " + root.At("title.png"));
  s.At(160, "dump " + root.At("before_start.txt"));
  s.At(kStartFrame, "joybutton 1 0 down");
  s.At(kStartFrame, "dump " + root.At("start0.txt"));
  s.At(kStartFrame + 1, "dump " + root.At("start1.txt"));
  s.At(kStartFrame + 2, "dump " + root.At("start2.txt"));
  // Pause, choose Quit, confirm the name.
  s.At(300, "tap Escape");
  s.At(330, "tap Up");
  s.At(350, "tap Space");
  s.At(600, "tap Return");
  return s;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The first line where two texts differ, "" when they are the same.
std::string FirstDifference(const std::string& a, const std::string& b) {
  const auto linesA = Lines(a);
  const auto linesB = Lines(b);
  for (std::size_t i = 0; i < std::max(linesA.size(), linesB.size()); ++i) {
    const std::string lineA = i < linesA.size() ? linesA[i] : "(end)";
    const std::string lineB = i < linesB.size() ? linesB[i] : "(end)";
    if (lineA != lineB) return lineA + " <> " + lineB;
  }
  return "";
}

std::string ReturnDumpName(int frame) {
  return "return_" + std::to_string(frame) + ".txt";
}

struct RoundTrip {
  std::unique_ptr<RunRoot> root;
  RunResult result;
  int returnFrame = -1;  // the title frame in which the game returned
};

// The first run: finds the frame of the return, keeps the pad's button held
// past it, then releases it and leaves with Escape.
const RoundTrip& FirstRoundTrip() {
  static const RoundTrip trip = [] {
    RoundTrip t;
    t.root = std::make_unique<RunRoot>();
    t.root->WriteText("Files/Setup.ini", kSetupWithPlayerTwo);
    const int titleStart = FirstStart().titleStartFrame;
    ScriptText s = CommonScript(*t.root, titleStart);
    for (int f = kReturnSearchFrom; f <= kReturnSearchTo; ++f) {
      s.At(f, "dump " + t.root->At(ReturnDumpName(f)));
    }
    s.At(kReleaseFrame, "joybutton 1 0 up");
    s.At(kReleaseFrame + 3, "dump " + t.root->At("released.txt"));
    s.At(kReleaseFrame + 10, "tap Escape");
    t.result = t.root->Run(s.text());
    // The Escape latch is set only when a game returns.
    for (int f = kReturnSearchFrom; f <= kReturnSearchTo; ++f) {
      const Dump dump = t.root->ReadDump(ReturnDumpName(f));
      if (dump.count("EscapeLatch") && dump.at("EscapeLatch") == "1") {
        t.returnFrame = f;
        break;
      }
    }
    return t;
  }();
  return trip;
}

class TitleLatches : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GT(FirstStart().titleStartFrame, 0) << "no title frame was found";
    ASSERT_EQ(FirstRoundTrip().result.exitCode, 0)
        << FirstRoundTrip().result.errors;
  }
  static Dump DumpOf(const std::string& name) {
    return FirstRoundTrip().root->ReadDump(name);
  }
};

TEST_F(TitleLatches, UpAndDownStepTheDifficultyOncePerPressAndWrap) {
  struct Case {
    const char* dump;
    const char* difficulty;
  };
  const Case cases[] = {
      {"up.txt", "2"},      // Easy -> Hard
      {"down.txt", "0"},    // Hard -> Easy
      {"p2down.txt", "1"},  // player 2's Down
      {"held.txt", "0"},    // held for 19 frames: one step
      {"mouse.txt", "2"},   // clicked "Hard"
      {"start2.txt", "2"},  // starting does not change it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dump);
    const Dump dump = DumpOf(c.dump);
    EXPECT_EQ(dump.at("Difficulty"), c.difficulty);
    if (std::string(c.dump) != "start2.txt") {
      EXPECT_EQ(dump.at("InGameState"), "0");
    }
  }
  // Holding Up or Down keeps the latch set, which also blocks a start.
  EXPECT_EQ(DumpOf("held.txt").at("StartLatch"), "1");
}

TEST_F(TitleLatches, NoGameStartsWhileTheSettingsPanelIsDown) {
  const Dump dump = DumpOf("panel.txt");
  EXPECT_EQ(dump.at("SettingsOpen"), "1");
  EXPECT_EQ(dump.at("InGameState"), "0");
  EXPECT_EQ(DumpOf("before_start.txt").at("InGameState"), "0");
}

TEST_F(TitleLatches, AStartControlStartsTheGameOnTheNextFrame) {
  const Dump pressed = DumpOf("start0.txt");
  EXPECT_EQ(pressed.at("StartPressed"), "0");
  EXPECT_EQ(pressed.at("InGameState"), "0");
  const Dump seen = DumpOf("start1.txt");
  EXPECT_EQ(seen.at("StartPressed"), "1");
  EXPECT_EQ(seen.at("InGameState"), "0");
  EXPECT_EQ(DumpOf("start2.txt").at("InGameState"), "1");
}

TEST_F(TitleLatches, AStartControlHeldOverTheReturnStartsNoNewGame) {
  const int back = FirstRoundTrip().returnFrame;
  ASSERT_GT(back, 0) << "the game never returned to the title";
  EXPECT_EQ(DumpOf(ReturnDumpName(back)).at("CreditsSlide"), "0");
  for (int f = back; f <= kReturnSearchTo; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    const Dump dump = DumpOf(ReturnDumpName(f));
    EXPECT_EQ(dump.at("InGameState"), "0");
    EXPECT_EQ(dump.at("StartLatch"), "1");
  }
  const Dump released = DumpOf("released.txt");
  EXPECT_EQ(released.at("StartLatch"), "0");
  EXPECT_EQ(released.at("InGameState"), "0");
  // The pad was surveyed at start.
  EXPECT_EQ(released.at("JoyCount"), "1");
  EXPECT_EQ(released.at("JoyPresent[1]"), "1");
  EXPECT_EQ(released.at("JoyNames[1]"), "Pad");
  EXPECT_EQ(released.at("JoyPresent[2]"), "0");
}

TEST_F(TitleLatches, TheSetupFileIsReadAndWrittenBack) {
  const RunRoot& root = *FirstRoundTrip().root;
  const auto log = SplitCrLf(root.ReadText("Files/Debug.txt"));
  ASSERT_GT(log.size(), 9u);
  EXPECT_EQ(log[8], "\tReading Setup File");
  EXPECT_EQ(log[9], "Setting Audio Driver");
  EXPECT_EQ(root.ReadText("Files/Setup.ini"),
            "[Graphics]\r\nFullscreen = False\r\nGFX Engine = OpenGL\r\n"
            "Width=800\r\nHeight=600\r\n\r\n"
            "[Audio]\r\nMaster = 50\r\nSound = 50\r\nMusic = 50\r\n"
            "AudioDriver = Silent\r\n; AudioDriver = Silent\r\n\r\n"
            "[Controls]\r\nKey=0,38\r\nKey=3,37\r\nKey=5,39\r\nKey=8,40\r\n"
            "Key=10,90\r\nKey=11,88\r\nKey=12,67\r\nKey=13,86\r\n"
            "Key=20,87\r\nKey=28,83\r\nKey=32,330\r\n");
}

// Escape held at the moment a game returns must not also leave the title;
// released and pressed again, it does.
TEST_F(TitleLatches, EscapeHeldWhenAGameReturnsDoesNotLeave) {
  const int back = FirstRoundTrip().returnFrame;
  ASSERT_GT(back, 0);
  RunRoot root;
  root.WriteText("Files/Setup.ini", kSetupWithPlayerTwo);
  ScriptText s = CommonScript(root, FirstStart().titleStartFrame);
  s.At(back, "down Escape");
  s.At(back + 10, "dump " + root.At("held_escape.txt"));
  s.At(back + 20, "up Escape");
  s.At(back + 22, "dump " + root.At("released_escape.txt"));
  s.At(back + 30, "down Escape");
  s.At(back + 40, "dump " + root.At("too_late.txt"));
  const RunResult result = root.Run(s.text());
  ASSERT_EQ(result.exitCode, 0) << result.errors;

  const Dump held = root.ReadDump("held_escape.txt");
  ASSERT_FALSE(held.empty()) << "the title was left at once";
  EXPECT_EQ(held.at("EscapeLatch"), "1");
  EXPECT_EQ(held.at("InGameState"), "0");
  EXPECT_EQ(root.ReadDump("released_escape.txt").at("EscapeLatch"), "0");
  // The second press ended the program (the held key also closes the
  // thank-you window at once).
  EXPECT_TRUE(root.ReadDump("too_late.txt").empty());
  const auto log = SplitCrLf(root.ReadText("Files/Debug.txt"));
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "Play again, soon!!");

  // Up to the return both runs had the same input: the same frames and
  // the same figures.
  const RunRoot& first = *FirstRoundTrip().root;
  for (const char* name : {"before_start.txt", "start2.txt"}) {
    EXPECT_EQ(FirstDifference(root.ReadText(name), first.ReadText(name)), "")
        << name;
  }
  const std::string shot = root.ReadText("title.png");
  EXPECT_FALSE(shot.empty());
  EXPECT_TRUE(shot == first.ReadText("title.png")) << "the shots differ";
}

}  // namespace
}  // namespace e2e
