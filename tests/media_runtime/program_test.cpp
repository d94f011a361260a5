// program_test.cpp - the runtime's start-up options as the real program
// sees them: run headless on a copy of the data tree, stop at --max-ms, and
// give identical dumps on identical runs. Skipped when the program or the
// generated data tree is not built.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "runtime_fixture.h"

namespace {
namespace fs = std::filesystem;

struct RunResult {
  int exitCode = -1;
  std::string stderrText;
};

RunResult RunProgram(const std::string& arguments, const ScratchDir& dir) {
  const std::string errPath = dir / "stderr.txt";
  const std::string command = std::string(ZOZ_BINARY_DIR) + "/zozdashmite " +
                              arguments + " 2>" + errPath + " >/dev/null";
  const int status = std::system(command.c_str());
  RunResult result;
  if (status != -1 && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  result.stderrText = ReadFileText(errPath);
  return result;
}

class Program : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path program = fs::path(ZOZ_BINARY_DIR) / "zozdashmite";
    const fs::path data = fs::path(ZOZ_SOURCE_DIR) / "Files";
    if (!fs::exists(program) || !fs::exists(data / "Common"))
      GTEST_SKIP() << "the program or its data tree is not built";
    // A copy, so the run's log and setup file stay out of the source tree.
    const fs::path files = fs::path(dir_.path()) / "Files";
    fs::copy(data, files, fs::copy_options::recursive);
    // What playing from the source tree left behind is not part of a fresh
    // install.
    for (const fs::path& left : {files / "Setup.ini", files / "Debug.txt",
                                 files / "240" / "scores.dat"})
      fs::remove(left);
  }
  std::string Root() const { return "--headless --root " + dir_.path(); }
  ScratchDir dir_;
};
}  // namespace

TEST_F(Program, MaxMsStopsAHeadlessRunWithCode3) {
  const RunResult run = RunProgram(Root() + " --max-ms 1500", dir_);
  EXPECT_EQ(run.exitCode, 3) << run.stderrText;
  EXPECT_NE(run.stderrText.find("--max-ms"), std::string::npos)
      << run.stderrText;
}

TEST_F(Program, BadScriptOrOptionStopsAtStart) {
  WriteText(dir_ / "bad.txt", "t10 tap Z\nt20 press Z\n");
  const RunResult bad = RunProgram(
      Root() + " --max-ms 1000 --script " + (dir_ / "bad.txt"), dir_);
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.stderrText.find(":2: unknown verb"), std::string::npos)
      << bad.stderrText;
  const RunResult badNow = RunProgram(Root() + " --now yesterday", dir_);
  EXPECT_NE(badNow.exitCode, 0);
  EXPECT_NE(badNow.exitCode, 3);
}

TEST_F(Program, SameScriptAndDateGiveIdenticalDumps) {
  // Start a game, play a little, dump mid-game.
  WriteText(dir_ / "play.txt",
            "t3500 tap Z\n"
            "t4500 down Right\n"
            "t5200 up Right\n"
            "t5200 tap X\n"
            "t6000 dump " +
                (dir_ / "dump.txt") + "\n");
  std::string dumps[2];
  for (std::string& dump : dumps) {
    const RunResult run =
        RunProgram(Root() + " --now \"05 May 2024 10:00:00\" --max-ms 6100" +
                       " --script " + (dir_ / "play.txt"),
                   dir_);
    ASSERT_EQ(run.exitCode, 3) << run.stderrText;
    dump = ReadFileText(dir_ / "dump.txt");
    fs::remove(dir_ / "dump.txt");
  }
  ASSERT_FALSE(dumps[0].empty());
  EXPECT_NE(dumps[0].find("[media]\nframe="), std::string::npos);
  EXPECT_EQ(dumps[0], dumps[1]);
}

// Without a window system a windowed start would run unseen and could
// never be stopped; it must refuse, say why, and point at --headless. A
// display that is named but cannot be reached is reported by its name.
TEST_F(Program, AWindowedStartWithNoDisplayRefusesAndSaysWhy) {
  struct Case {
    const char* environment;
    const char* reason;
  };
  const Case cases[] = {
      {"-u DISPLAY", "no display to open a window on (is DISPLAY set?)"},
      {"DISPLAY=:987", "could not connect to the display \":987\""},
  };
  for (const Case& c : cases) {
    const std::string command = "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                std::string(c.environment) + " " +
                                std::string(ZOZ_BINARY_DIR) +
                                "/zozdashmite --root " + dir_.path() + " 2>" +
                                (dir_ / "nodisplay.txt") + " >/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(status != -1 && WIFEXITED(status)) << c.environment;
    EXPECT_EQ(WEXITSTATUS(status), 1) << c.environment;
    const std::string err = ReadFileText(dir_ / "nodisplay.txt");
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
  }
}
