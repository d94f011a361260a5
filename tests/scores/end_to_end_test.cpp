// The whole program, headless: a game quit from the pause menu leaves a
// named result in scores.dat at once, and the next start finds it again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

class EndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program_ = fs::path(ZOZ_BINARY_DIR) / "zozdashmite";
    const fs::path files = fs::path(ZOZ_SOURCE_DIR) / "Files";
    if (!fs::exists(program_) || !fs::exists(files / "240") ||
        !fs::exists(files / "Common")) {
      GTEST_SKIP() << "needs the built program and the Files/ data tree";
    }
    root_ = fs::temp_directory_path() /
            ("zoz_scores_e2e_" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    fs::copy(files, root_ / "Files", fs::copy_options::recursive);
    fs::remove(root_ / "Files" / "240" / "scores.dat");
    fs::remove(root_ / "Files" / "Setup.ini");
  }
  void TearDown() override {
    if (!root_.empty()) fs::remove_all(root_);
  }

  // Runs the program headless with the script; returns its exit status.
  int Run(const std::string& script, const std::string& now) {
    const fs::path scriptPath = root_ / "script.txt";
    std::ofstream(scriptPath, std::ios::binary) << script;
    const std::string command =
        "'" + program_.string() + "' --headless --root '" + root_.string() +
        "' --script '" + scriptPath.string() + "' --now '" + now +
        "' --max-ms 60000 > '" + (root_ / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string Dump(const std::string& name) {
    return ReadFileText(root_ / name);
  }
  std::string DumpPath(const std::string& name) {
    return (root_ / name).string();
  }

  fs::path program_;
  fs::path root_;
};

TEST_F(EndToEndTest, QuitGameIsNamedSavedAndFoundAfterRestart) {
  // Title, start with Z, pause with Escape, Quit, name "Ann" (after
  // "Player"), then leave the title screen and the closing window.
  const std::string first =
      "t6000 tap Z\n"
      "t8000 down Escape\n"
      "t8100 up Escape\n"
      "t8400 tap Up\n"
      "t8600 dump " +
      DumpPath("paused.txt") +
      "\n"
      "t8800 tap Space\n"
      "t11000 type A|nn\n"
      "t11500 tap Return\n"
      "t13000 dump " +
      DumpPath("recorded.txt") +
      "\n"
      "t13500 tap Escape\n"
      "t14500 tap Space\n";
  ASSERT_EQ(Run(first, "06 Dec 2010 12:34:56"), 0)
      << ReadFileText(root_ / "out.txt");
  EXPECT_NE(Dump("paused.txt").find("PauseSelection=1\n"), std::string::npos);
  const std::string recorded = Dump("recorded.txt");
  EXPECT_NE(recorded.find("ScoreList.count=1\n"), std::string::npos);
  EXPECT_NE(recorded.find("ScoreList[1].Name=PlayerAnn\n"), std::string::npos);
  EXPECT_NE(recorded.find("ScoreList[1].Quit=1\n"), std::string::npos);
  EXPECT_NE(recorded.find("TopTable[1]=1\n"), std::string::npos);

  const fs::path scoreFile = root_ / "Files" / "240" / "scores.dat";
  const std::string saved = ReadFileText(scoreFile);
  ASSERT_EQ(saved.substr(0, 13), "0|PlayerAnn|0") << saved;
  EXPECT_NE(saved.find("|0|0|0|1\r\n"), std::string::npos) << saved;

  // A second start reads the result back and names the player from it.
  const std::string second = "t5000 dump " + DumpPath("restarted.txt") +
                             "\n"
                             "t5500 tap Escape\n"
                             "t6500 tap Space\n";
  ASSERT_EQ(Run(second, "07 Dec 2010 08:00:00"), 0)
      << ReadFileText(root_ / "out.txt");
  const std::string restarted = Dump("restarted.txt");
  EXPECT_NE(restarted.find("PlayerName=PlayerAnn\n"), std::string::npos);
  EXPECT_NE(restarted.find("ScoreList.count=1\n"), std::string::npos);
  EXPECT_EQ(ReadFileText(scoreFile), saved);
}

}  // namespace
