// damaged_files_test.cpp - the real program over damaged and leftover files,
// a tap shorter than one poll, and a close at the name prompt.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run_support.h"
#include "scores/score_file.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool HasLineStarting(const std::vector<std::string>& lines,
                     const std::string& start) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.compare(0, start.size(), start) == 0;
  });
}

// One start over everything a damaged or interrupted install can leave:
// a setup file with a byte-order mark and a huge volume on its first line,
// the leftovers of two killed saves (and a stranger's file that only looks
// like one), a font whose letters are thousands of pixels tall and a missing
// game picture. Alt+F4 is then tapped within a single poll.
TEST(DamagedFiles, StartCleansUpLogsAndStillQuitsOnAQuickAltF4) {
  RunRoot root;
  root.WriteText(
      "Files/Setup.ini",
      "\xEF\xBB\xBFMusic=99999999999\r\n[Graphics]\r\nMaster=70\r\n");
  root.WriteText("Files/Setup.ini.a1B2c3", "half a setup");
  root.WriteText("Files/240/scores.dat.Zz9Yy8", "half a score");
  root.WriteText("Files/240/notes.txt.a1B2c3", "not ours");
  fs::copy_file(
      fs::path(ZOZ_SOURCE_DIR) / "tests/data/fonts/damaged_huge_glyphs.ttf",
      root.Files() / "Common/Acknowledge TT ORV.ttf",
      fs::copy_options::overwrite_existing);
  fs::remove(root.Files() / "240/Balls.png");

  const RunResult result = root.Run(
      "t5000 dump " + root.At("title.txt") +
          "\nt6000 down LAlt\nt6000 down F4\nt6000 up F4\nt6000 up LAlt\n"
          "t7000 tap Escape\n",
      {"--max-ms", "20000"});
  EXPECT_EQ(result.exitCode, 0) << "the quick Alt+F4 was missed\n"
                                << result.errors;

  EXPECT_FALSE(fs::exists(root.Files() / "Setup.ini.a1B2c3"));
  EXPECT_FALSE(fs::exists(root.Files() / "240/scores.dat.Zz9Yy8"));
  EXPECT_TRUE(fs::exists(root.Files() / "240/notes.txt.a1B2c3"));

  const auto log = SplitCrLf(root.ReadText("Files/Debug.txt"));
  EXPECT_TRUE(HasLine(log, "\tRemoved unfinished save Setup.ini.a1B2c3"));
  EXPECT_TRUE(HasLine(log, "\tRemoved unfinished save 240/scores.dat.Zz9Yy8"));
  EXPECT_TRUE(HasLineStarting(log, "\tRefused font Acknowledge TT ORV.ttf: "));
  EXPECT_TRUE(HasLine(log, "\tFailed to load Acknowledge TT ORV.ttf"));
  EXPECT_TRUE(HasLine(log, "\tFailed to load Balls.png"));

  const Dump title = root.ReadDump("title.txt");
  ASSERT_FALSE(title.empty()) << "the title screen was never reached";
  EXPECT_EQ(title.at("Settings[13]"), "2147483647")
      << "the first line, behind the mark, was read";
  EXPECT_EQ(title.at("VolumeInUse.Music"), "100");
  EXPECT_EQ(title.at("Settings[11]"), "70");
}

// A game left through the pause menu reaches the name prompt; the window's
// close button there (Alt+F4 and signals arrive as the same request) still
// records the result under the name as typed.
TEST(DamagedFiles, ClosingAtTheNamePromptKeepsTheResult) {
  RunRoot root;
  const RunResult result = root.Run(
      "t6500 tap Z\n"       // start a game
      "t8000 tap Escape\n"  // pause
      "t8500 tap Up\n"      // Quit
      "t9000 tap Space\n"
      "t14000 type Zed\n"  // the name prompt is up by now
      "t14500 dump " +
          root.At("prompt.txt") +
          "\n"
          "t15000 close\n"
          "t16000 tap Escape\n",
      {"--max-ms", "30000"});
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  const Dump prompt = root.ReadDump("prompt.txt");
  ASSERT_FALSE(prompt.empty());
  EXPECT_EQ(prompt.at("ScoreList.count"), "0") << "not yet recorded";

  const ParsedScores saved =
      ParseScoreFile(root.ReadText("Files/240/scores.dat"));
  ASSERT_EQ(saved.records.size(), 1u);
  EXPECT_EQ(saved.records[0]->Name, "PlayerZed");
  EXPECT_EQ(saved.records[0]->Quit, 1);
}

}  // namespace
}  // namespace e2e
