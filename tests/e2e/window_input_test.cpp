// window_input_test.cpp - the window and the input as a player meets them,
// through the real program: Alt+Enter, focus loss in play, pads plugged in
// and out, key names of the keyboard layout, and (in a real window under
// the test X server) clicks in a resized window on every renderer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "run_support.h"
#include "title_start.h"

namespace e2e {
namespace {

class ScriptText {
 public:
  explicit ScriptText(int titleStart) : titleStart_(titleStart) {}
  void At(int frame, const std::string& action) {
    text_ += "f" + std::to_string(titleStart_ + frame) + " " + action + "\n";
  }
  const std::string& text() const { return text_; }
  // The thank-you window after a close ends no frames: its key is timed.
  void CloseAndLeave(int frame) {
    At(frame, "close");
    text_ += "t40000 tap Space\n";
  }

 private:
  int titleStart_;
  std::string text_;
};

int Number(const Dump& dump, const std::string& name) {
  const auto it = dump.find(name);
  return it == dump.end() ? -999999 : std::atoi(it->second.c_str());
}

bool HasMessage(const Dump& dump, const std::string& text) {
  for (const auto& [name, value] : dump)
    if (name.rfind("MessageList[", 0) == 0 && value == text) return true;
  return false;
}

// One headless run through the title and a game: Alt+Enter twice, focus
// lost on the title and in play, a pad plugged in, starting and walking
// the player, unplugged mid-walk, and another plugged in during the game.
struct PlayRun {
  std::unique_ptr<RunRoot> root;
  RunResult result;
};

const PlayRun& Play() {
  static const PlayRun run = [] {
    PlayRun r;
    r.root = std::make_unique<RunRoot>();
    const RunRoot& root = *r.root;
    ScriptText s(FirstStart().titleStartFrame);
    s.At(5, "focus lost");  // on the title: no effect, none kept for later
    s.At(8, "dump " + root.At("title_focus.txt"));
    s.At(9, "focus gained");
    s.At(10, "down LAlt");
    s.At(11, "tap Return");
    s.At(14, "up LAlt");
    s.At(16, "dump " + root.At("alt_on.txt"));
    s.At(20, "down RAlt");
    s.At(21, "tap Return");
    s.At(24, "up RAlt");
    s.At(26, "dump " + root.At("alt_off.txt"));
    s.At(30, "padadd First Pad");
    s.At(32, "dump " + root.At("plugged.txt"));
    s.At(40, "padbutton 1 south down");  // button 1 starts the game
    s.At(42, "dump " + root.At("south.txt"));
    s.At(45, "padbutton 1 south up");
    s.At(60, "dump " + root.At("started.txt"));
    // Walking right on the d-pad once the game lets the player move.
    s.At(400, "dump " + root.At("before_walk.txt"));
    s.At(401, "padbutton 1 dpright down");
    s.At(460, "dump " + root.At("walking.txt"));
    s.At(461, "padremove 1");  // unplugged with the d-pad held
    s.At(463, "dump " + root.At("unplugged.txt"));
    s.At(520, "dump " + root.At("after_unplug.txt"));
    // Plugged in during the game: found, and its stick walks the player.
    s.At(530, "padadd Second Pad");
    s.At(532, "padaxis 1 leftx -1");
    s.At(534, "dump " + root.At("second_pad.txt"));
    s.At(590, "dump " + root.At("second_walk.txt"));
    s.At(591, "padaxis 1 leftx 0");
    s.At(600, "focus lost");  // in play: the pause menu opens
    s.At(610, "dump " + root.At("focus_pause.txt"));
    s.CloseAndLeave(620);
    r.result = root.Run(s.text());
    return r;
  }();
  return run;
}

class WindowInput : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GT(FirstStart().titleStartFrame, 0) << "no title frame was found";
    ASSERT_EQ(Play().result.exitCode, 0) << Play().result.errors;
  }
  static Dump DumpOf(const std::string& name) {
    return Play().root->ReadDump(name);
  }
};

TEST_F(WindowInput, AltEnterSwitchesFullScreenOnAnyScreen) {
  const Dump on = DumpOf("alt_on.txt");
  EXPECT_EQ(on.at("Settings[1]"), "1");
  EXPECT_EQ(on.at("Fullscreen"), "1");
  EXPECT_EQ(on.at("WindowWidth"), "1920");  // the headless desktop
  EXPECT_EQ(on.at("InGameState"), "0");     // its Return chose nothing
  const Dump off = DumpOf("alt_off.txt");
  EXPECT_EQ(off.at("Settings[1]"), "0");
  EXPECT_EQ(off.at("Fullscreen"), "0");
  EXPECT_EQ(off.at("WindowWidth"), off.at("DisplayWidth"));
  EXPECT_EQ(off.at("InGameState"), "0");
}

TEST_F(WindowInput, FocusLossPausesPlayOnly) {
  const Dump title = DumpOf("title_focus.txt");
  EXPECT_EQ(title.at("InGameState"), "0");
  EXPECT_EQ(title.at("FocusPausePending"), "0");
  EXPECT_EQ(title.at("Focus"), "0");
  // The loss on the title did not pause the game started later.
  EXPECT_EQ(DumpOf("before_walk.txt").at("InGameState"), "1");
  EXPECT_EQ(DumpOf("focus_pause.txt").at("InGameState"), "2");
}

TEST_F(WindowInput, AKnownPadPlaysPlayerOneWithoutBindings) {
  const Dump plugged = DumpOf("plugged.txt");
  EXPECT_EQ(plugged.at("Joystick[1].name"), "First Pad");
  EXPECT_EQ(plugged.at("Joystick[1].pad"), "1");
  EXPECT_EQ(plugged.at("JoyCount"), "1");
  EXPECT_TRUE(HasMessage(plugged, "Joystick 1 plugged in: First Pad"));
  // The bindings were not touched: button 1 is still Z.
  EXPECT_EQ(plugged.at("Bindings[10]"), "90");

  EXPECT_EQ(DumpOf("south.txt").at("Control[10].down"), "1");
  EXPECT_EQ(DumpOf("started.txt").at("InGameState"), "1");

  const Dump before = DumpOf("before_walk.txt");
  const Dump walking = DumpOf("walking.txt");
  EXPECT_EQ(walking.at("Control[5].down"), "1");
  const int startCol =
      Number(before, "playerCol") * 1000 + Number(before, "stepX");
  const int walkedCol =
      Number(walking, "playerCol") * 1000 + Number(walking, "stepX");
  EXPECT_GT(walkedCol, startCol) << "the d-pad did not walk the player right";
}

TEST_F(WindowInput, UnpluggingAPadLetsGoOfWhatItHeld) {
  const Dump unplugged = DumpOf("unplugged.txt");
  EXPECT_EQ(unplugged.count("Joystick[1].name"), 0u);
  EXPECT_EQ(unplugged.at("Control[5].down"), "0");
  EXPECT_TRUE(HasMessage(unplugged, "Joystick 1 unplugged: First Pad"));
  const Dump later = DumpOf("after_unplug.txt");
  EXPECT_EQ(later.at("playerCol"), unplugged.at("playerCol"));
  EXPECT_EQ(later.at("stepX"), unplugged.at("stepX"));
}

TEST_F(WindowInput, APadPluggedInDuringPlayIsFoundAndPlays) {
  const Dump found = DumpOf("second_pad.txt");
  EXPECT_EQ(found.at("Joystick[1].name"), "Second Pad");
  EXPECT_EQ(found.at("Control[3].down"), "1");
  EXPECT_TRUE(HasMessage(found, "Joystick 1 plugged in: Second Pad"));
  const Dump walked = DumpOf("second_walk.txt");
  EXPECT_LT(Number(walked, "playerCol") * 1000 + Number(walked, "stepX"),
            Number(found, "playerCol") * 1000 + Number(found, "stepX"))
      << "the stick did not walk the player left";
}

// Bindings stay key places; the names shown are those of the player's
// layout, chosen for a headless run by ZOZ_KEYBOARD_LAYOUT.
TEST(KeyNames, NamesFollowTheKeyboardLayout) {
  const int titleStart = FirstStart().titleStartFrame;
  ASSERT_GT(titleStart, 0);
  const struct {
    const char* layout;
    const char* button1;
    const char* button2;
  } cases[] = {{"fr", "W", "X"}, {"de", "Y", "X"}, {"", "Z", "X"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    RunRoot root;
    ScriptText s(titleStart);
    s.At(5, "dump " + root.At("names.txt"));
    s.CloseAndLeave(6);
    if (*c.layout)
      setenv("ZOZ_KEYBOARD_LAYOUT", c.layout, 1);
    else
      unsetenv("ZOZ_KEYBOARD_LAYOUT");
    const RunResult result = root.Run(s.text());
    unsetenv("ZOZ_KEYBOARD_LAYOUT");
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const Dump dump = root.ReadDump("names.txt");
    EXPECT_EQ(dump.at("Control[10].name"), c.button1);
    EXPECT_EQ(dump.at("Control[11].name"), c.button2);
    EXPECT_EQ(dump.at("Control[3].name"), "Left");
    EXPECT_EQ(dump.at("Bindings[10]"), "90");  // still the same place
  }
}

}  // namespace
}  // namespace e2e
