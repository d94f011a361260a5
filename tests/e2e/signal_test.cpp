// signal_test.cpp - a logout (SIGTERM), Ctrl+C (SIGINT) or a hang-up
// (SIGHUP) ends a windowed game within a second with exit code 0, the
// settings and scores saved, and no thank-you window waiting for a key.
// Real windows (under the test suite's Xvfb), so the clock is real: the
// script dumps a file once the screen is reached, and the test signals
// then.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "process_support.h"
#include "run_support.h"

namespace e2e {
namespace {
namespace fs = std::filesystem;

bool WaitForFile(const fs::path& path, double seconds) {
  const auto end =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (fs::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

TEST(Signals, EndTheProgramAtOnceWithEverythingSaved) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
  struct Case {
    const char* screen;
    const char* script;  // the input that reaches the screen
    int signal;
    bool recordsAGame;  // a game under way is stored as a quit
    bool withSound;     // no --nosound: the sound device is tried
  };
  const Case cases[] = {
      {"title", "", SIGTERM, false, false},
      {"game", "t5000 tap Z\n", SIGTERM, true, false},
      {"pause menu", "t5000 tap Z\nt6000 down Escape\nt6200 up Escape\n",
       SIGTERM, true, false},
      {"settings panel", "t5000 tap Tab\n", SIGTERM, false, false},
      {"game, Ctrl+C", "t5000 tap Z\n", SIGINT, true, false},
      {"title, hang-up, with sound", "", SIGHUP, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    RunRoot root;
    const fs::path ready = root.path() / "ready.txt";
    const std::string script =
        std::string(c.script) + "t7000 dump " + ready.string() + "\n";
    root.WriteText("script.txt", script);
    Launch launch;
    launch.program = std::string(ZOZ_BINARY_DIR) + "/zozdashmite";
    launch.arguments = {"--root", root.path().string(), "--script",
                        root.At("script.txt")};
    if (!c.withSound) launch.arguments.push_back("--nosound");
    launch.errors = root.path() / "stderr.txt";
    const pid_t child = Start(launch);
    const bool reached = WaitForFile(ready, 60);
    if (!reached) {
      WaitFor(child, 0);
      FAIL() << "the screen was not reached: "
             << ReadAll(root.path() / "stderr.txt");
    }
    kill(child, c.signal);
    const Ended ended = WaitFor(child, 10);
    ASSERT_TRUE(ended.exited) << "signal " << ended.signal;
    EXPECT_EQ(ended.exitCode, 0) << ReadAll(root.path() / "stderr.txt");
    EXPECT_LT(ended.seconds, 1.0);
    // Without a sound device the sound libraries' own complaints stay off
    // the terminal: one line at most says the game plays silent.
    const std::string errors = ReadAll(root.path() / "stderr.txt");
    EXPECT_LE(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;

    EXPECT_NE(root.ReadText("Files/Setup.ini").find("[Controls]\r\n"),
              std::string::npos);
    const auto log = SplitCrLf(root.ReadText("Files/Debug.txt"));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Play again, soon!!");
    const std::string scores = root.ReadText("Files/240/scores.dat");
    if (c.recordsAGame) {
      ASSERT_FALSE(scores.empty());
      // One record of two lines, stored as quit (the last field).
      const auto lines = SplitCrLf(scores);
      ASSERT_EQ(lines.size(), 2u);
      EXPECT_EQ(lines[0].substr(lines[0].size() - 2), "|1") << lines[0];
    } else {
      EXPECT_TRUE(scores.empty()) << scores;
    }
  }
}

}  // namespace
}  // namespace e2e
