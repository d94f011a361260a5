// Replays through the real program, headless: every game is saved beside
// scores.dat paired with its record and plays back with --replay to the
// same state; damaged and changed recordings are refused or reported; the
// title screen shows the best recording after a minute without input, and
// any input ends it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "game/replay_file.h"
#include "run_support.h"

namespace {

namespace fs = std::filesystem;
using e2e::RunRoot;

// The [game] section of a dump file, without the pop-ups (left over from
// earlier games, drawn by the frame routine).
std::string GameSection(const RunRoot& root, const std::string& name) {
  const std::string text = root.ReadText(name);
  const size_t start = text.find("[game]");
  if (start == std::string::npos) return "";
  size_t end = text.find("\n[", start);
  std::string section = text.substr(
      start, end == std::string::npos ? std::string::npos : end - start);
  const size_t popups = section.find("PopupList.count=");
  if (popups != std::string::npos) {
    section.erase(popups, section.find('\n', popups) - popups);
  }
  return section;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A dump at the end of every frame up to `last`, named by frame.
std::string DumpsEveryFrame(const RunRoot& root, int last) {
  std::string script;
  for (int f = 1; f <= last; ++f) {
    script += "f" + std::to_string(f) + " dump " +
              root.At("d" + std::to_string(f) + ".txt") + "\n";
  }
  return script;
}

// The game's frame in each dump, to the dump's [game] section.
std::map<std::string, std::string> GameStatesByFrame(const RunRoot& root,
                                                     int last) {
  std::map<std::string, std::string> states;
  for (int f = 1; f <= last; ++f) {
    const std::string name = "d" + std::to_string(f) + ".txt";
    const e2e::Dump dump = root.ReadDump(name);
    if (dump.count("gameFrame") == 0 || dump.at("gameFrame") == "0") continue;
    states[dump.at("gameFrame")] = GameSection(root, name);
  }
  return states;
}

TEST(Replays, GameAcrossAPauseEndedByQuitIsSavedAndReplaysToTheSameState) {
  RunRoot played;
  // Start, walk, pause and continue, walk, then Quit and keep the name.
  const std::string game =
      "t6000 tap Z\n"
      "t12000 down Right\nt12500 up Right\n"
      "t14000 down Escape\nt14100 up Escape\nt14600 tap Space\n"
      "t16000 down Left\nt16400 up Left\n"
      "t20000 down Escape\nt20100 up Escape\nt20400 tap Up\nt20800 tap Space\n"
      "t23500 tap Return\n"
      "t25500 tap Escape\nt26500 tap Space\n";
  ASSERT_EQ(played.Run(DumpsEveryFrame(played, 1500) + game).exitCode, 0);

  // Paired with its score record by stamp, difficulty and score.
  const std::string scores = played.ReadText("Files/240/scores.dat");
  ASSERT_EQ(scores.substr(0, 11), "0|Player|0|") << scores;
  const std::string stamp = scores.substr(11, scores.find('|', 11) - 11);
  const fs::path replay = played.Files() / "240/replays" / (stamp + "-0-0.zdr");
  ASSERT_TRUE(fs::is_regular_file(replay)) << scores;
  const std::string bytes = ReadBytes(replay);
  EXPECT_LT(bytes.size(), 1024u);

  RunRoot watched;
  fs::copy_file(replay, watched.path() / "game.zdr");
  const e2e::RunResult result =
      watched.Run(DumpsEveryFrame(watched, 1500),
                  {"--replay", (watched.path() / "game.zdr").string()});
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  // The watched game passes through the same states as the played one,
  // and leaves no score file or setup file behind.
  const auto before = GameStatesByFrame(played, 1500);
  const auto after = GameStatesByFrame(watched, 1500);
  int compared = 0;
  for (const auto& [frame, state] : after) {
    if (before.count(frame) == 0) continue;
    EXPECT_EQ(state, before.at(frame)) << "game frame " << frame;
    ++compared;
  }
  // Every frame of the game: 893 of them, the last also after Game Over.
  EXPECT_GE(compared, 850);
  EXPECT_FALSE(fs::exists(watched.Files() / "240/scores.dat"));
  EXPECT_FALSE(fs::exists(watched.Files() / "Setup.ini"));

  // Headless without a script: the rules alone, to the recorded end.
  EXPECT_EQ(e2e::RunProgram({"--headless", "--root", watched.path().string(),
                             "--replay", replay.string()},
                            watched.path() / "err.txt")
                .exitCode,
            0);
}

TEST(Replays, AnApplyInTheSettingsPanelMidGameIsRecordedFaithfully) {
  RunRoot played;
  // Start, walk, Tab and Apply (the display and assets reloaded, the engine
  // test run again), close the panel, walk, then Quit.
  const std::string game =
      "t6000 tap Z\n"
      "t11000 down Left\nt11600 up Left\n"
      "t12000 tap Tab\nt12100 mouse 20 281\n"
      "t12800 mousedown 1\nt12900 mouseup 1\n"
      // (the engine test runs some 6 s of frames; play goes on after it)
      "t21000 down Right\nt21500 up Right\n"
      "t23000 down Escape\nt23100 up Escape\nt23400 tap Up\nt23800 tap Space\n"
      "t26500 tap Return\n"
      "t28500 tap Escape\nt29500 tap Space\n";
  ASSERT_EQ(played.Run(game).exitCode, 0);
  const std::string log = played.ReadText("Files/Debug.txt");
  const size_t first = log.find("Starting Engine Test");
  ASSERT_NE(first, std::string::npos) << log;
  ASSERT_NE(log.find("Starting Engine Test", first + 1), std::string::npos)
      << "the Apply ran the engine test again:\n"
      << log;
  const fs::path folder = played.Files() / "240/replays";
  ASSERT_TRUE(fs::is_directory(folder));
  const fs::path replay = fs::directory_iterator(folder)->path();
  const e2e::RunResult result =
      e2e::RunProgram({"--headless", "--root", played.path().string(),
                       "--replay", replay.string()},
                      played.path() / "err.txt");
  EXPECT_EQ(result.exitCode, 0) << result.errors;
}

TEST(Replays, RefusedAndDivergingRecordingsSaySoWithTheirExitCode) {
  RunRoot root;
  const std::string golden =
      ReadBytes(fs::path(ZOZ_SOURCE_DIR) / "tests/data/replays/bot_easy.zdr");
  ASSERT_FALSE(golden.empty());
  // The recorded score changed, the file kept whole: the game diverges at
  // its last frame. A body byte changed: the checksum refuses it.
  Recording changed;
  std::string error;
  ASSERT_TRUE(DecodeReplay(golden, changed, error)) << error;
  changed.score += 250;
  std::string flipped = golden;
  flipped[40] = static_cast<char>(flipped[40] ^ 4);

  struct Case {
    const char* what;
    std::string bytes;
    int exitCode;
    const char* message;
  };
  const Case cases[] = {
      {"as recorded", golden, 0, ""},
      {"another score", EncodeReplay(changed), 4, "diverged at frame 1591"},
      {"a flipped byte", flipped, 2, "damaged replay file"},
      {"cut short", golden.substr(0, golden.size() / 2), 2, "truncated"},
      {"a score file", "0|Ann|0|1|0|0|0|1\r\n", 2, "not a replay file"},
  };
  for (const Case& c : cases) {
    const fs::path file = root.path() / "case.zdr";
    WriteBytes(file, c.bytes);
    const e2e::RunResult result =
        e2e::RunProgram({"--headless", "--root", root.path().string(),
                         "--replay", file.string()},
                        root.path() / "err.txt");
    EXPECT_EQ(result.exitCode, c.exitCode) << c.what << ": " << result.errors;
    EXPECT_NE(result.errors.find(c.message), std::string::npos)
        << c.what << ": " << result.errors;
  }
  const e2e::RunResult missing = e2e::RunProgram(
      {"--headless", "--root", root.path().string(), "--replay", "nowhere.zdr"},
      root.path() / "err.txt");
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.errors.find("no replay file"), std::string::npos);
}

// The title's demo: a record of the selected table whose replay is there.
class AttractMode : public ::testing::Test {
 protected:
  void PairReplay(const RunRoot& root) {
    root.WriteText("Files/240/scores.dat",
                   "425|Bot|0|65149981600|0|0|0|0\r\n"
                   "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0"
                   "\r\n");
    fs::create_directories(root.Files() / "240/replays");
    fs::copy_file(fs::path(ZOZ_SOURCE_DIR) / "tests/data/replays/bot_easy.zdr",
                  root.Files() / "240/replays/65149981600-0-425.zdr");
  }
  std::string Script(const RunRoot& root) {
    return "t30000 dump " + root.At("idle30.txt") + "\n" + "t58000 dump " +
           root.At("idle58.txt") + "\n" + "t68000 dump " +
           root.At("idle68.txt") + "\n" + "t70000 tap Space\n" +
           "t71000 dump " + root.At("after.txt") + "\n" + "t71500 dump " +
           root.At("later.txt") + "\n" +
           "t72000 tap Escape\nt73000 tap Space\n";
  }
};

TEST_F(AttractMode, BestReplayPlaysAfterAMinuteIdleAndAnyInputEndsIt) {
  RunRoot root;
  PairReplay(root);
  ASSERT_EQ(root.Run(Script(root)).exitCode, 0);
  const e2e::Dump idle58 = root.ReadDump("idle58.txt");
  EXPECT_EQ(idle58.at("DemosShown"), "0") << "not before a minute";
  EXPECT_EQ(idle58.at("gameFrame"), "0");
  const e2e::Dump idle68 = root.ReadDump("idle68.txt");
  EXPECT_EQ(idle68.at("DemosShown"), "1");
  EXPECT_EQ(idle68.at("DemoPlaying"), "1");
  EXPECT_EQ(idle68.at("InGameState"), "0") << "a demo, not a game";
  EXPECT_EQ(idle68.at("watching"), "1");
  EXPECT_EQ(idle68.at("recordingFrames"), "0") << "a demo records nothing";
  EXPECT_GT(std::stoi(idle68.at("gameFrame")), 100);
  // Space ended it at once, started no game and changed no score.
  const e2e::Dump after = root.ReadDump("after.txt");
  EXPECT_EQ(after.at("DemoPlaying"), "0");
  EXPECT_EQ(after.at("watching"), "0");
  EXPECT_EQ(after.at("InGameState"), "0");
  EXPECT_EQ(after.at("ScoreList.count"), "1");
  EXPECT_LT(std::stoi(after.at("gameFrame")), 1591) << "cut short";
  EXPECT_EQ(root.ReadDump("later.txt").at("gameFrame"), after.at("gameFrame"))
      << "nothing plays on";
}

TEST_F(AttractMode, WithoutAReplayTheTitleStaysAsItIs) {
  RunRoot root;
  ASSERT_EQ(root.Run(Script(root)).exitCode, 0);
  for (const char* name : {"idle68.txt", "after.txt"}) {
    const e2e::Dump dump = root.ReadDump(name);
    EXPECT_EQ(dump.at("DemosShown"), "0") << name;
    EXPECT_EQ(dump.at("gameFrame"), "0") << name;
  }
}

}  // namespace
