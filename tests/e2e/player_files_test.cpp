// player_files_test.cpp - the player's files under stress: two copies
// playing on one folder, saves that cannot be written, and the command
// line's --help and --version.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "process_support.h"
#include "run_support.h"

namespace e2e {
namespace {
namespace fs = std::filesystem;

std::string Program() { return std::string(ZOZ_BINARY_DIR) + "/zozdashmite"; }

Launch Headless(const RunRoot& root, const std::string& scriptName,
                const std::string& now) {
  Launch launch;
  launch.program = Program();
  launch.arguments = {"--headless",
                      "--root",
                      root.path().string(),
                      "--script",
                      root.At(scriptName),
                      "--now",
                      now,
                      "--max-ms",
                      "60000"};
  launch.errors = root.path() / (scriptName + ".err");
  return launch;
}

// Both copies start together, load the (empty) score table, and each ends
// a game; the later save must not drop the earlier one's result.
TEST(TwoCopies, BothResultsAreKept) {
  RunRoot root;
  root.WriteText("a.txt", "t6500 tap Z\nt7000 close\nt7100 tap Escape\n");
  root.WriteText("b.txt", "t6500 tap Z\nt9000 close\nt9100 tap Escape\n");
  const pid_t a = Start(Headless(root, "a.txt", "06 Dec 2026 17:05:09"));
  const pid_t b = Start(Headless(root, "b.txt", "07 Dec 2026 18:00:00"));
  const Ended endA = WaitFor(a, 120);
  const Ended endB = WaitFor(b, 120);
  EXPECT_EQ(endA.exitCode, 0) << root.ReadText("a.txt.err");
  EXPECT_EQ(endB.exitCode, 0) << root.ReadText("b.txt.err");

  const auto lines = SplitCrLf(root.ReadText("Files/240/scores.dat"));
  ASSERT_EQ(lines.size(), 4u) << root.ReadText("Files/240/scores.dat");
  // Two different stamps (the two dates), newest first.
  EXPECT_NE(lines[0], lines[2]);
  // No temporary file is left in the game folder.
  for (const auto& entry : fs::directory_iterator(root.Files() / "240"))
    EXPECT_EQ(entry.path().filename().string().find("scores.dat."),
              std::string::npos);
}

// A save that cannot be written is shown on screen and named in the log;
// the file that was there stays as it was.
TEST(FailedSave, IsShownLoggedAndKeepsTheOldFile) {
  struct Case {
    const char* what;
    void (*prepare)(const RunRoot& root);
    const char* file;     // what the log line names
    const char* message;  // what the screen says
    bool needsOrdinaryUser;
  };
  const Case cases[] = {
      {"Setup.ini replaced by a folder",
       [](const RunRoot& root) {
         fs::create_directories(root.Files() / "Setup.ini" / "inside");
       },
       "Setup.ini", "Settings could not be saved: Is a directory", false},
      {"a read-only game folder",
       [](const RunRoot& root) {
         root.WriteText("Files/240/scores.dat",
                        "5|Old|0|100|0|0|0|0\r\n0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|"
                        "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0\r\n");
         HandToOrdinaryUser(root.path());
         fs::permissions(root.Files() / "240",
                         fs::perms::owner_write | fs::perms::group_write |
                             fs::perms::others_write,
                         fs::perm_options::remove);
       },
       "scores.dat", "Scores could not be saved: Permission denied", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunRoot root;
    c.prepare(root);
    const std::string oldScores = root.ReadText("Files/240/scores.dat");
    // Tab saves the setup at once; a game closed in play saves the scores.
    root.WriteText("script.txt",
                   "t5000 tap Tab\nt5500 tap Tab\nt6500 tap Z\n"
                   "t7000 close\nt7020 dump " +
                       root.At("after.txt") + "\n" + "t7100 tap Escape\n");
    Launch launch = Headless(root, "script.txt", "06 Dec 2026 17:05:09");
    launch.asOrdinaryUser = c.needsOrdinaryUser;
    fs::permissions(root.path(),
                    fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::add);
    const Ended ended = WaitFor(Start(launch), 120);
    ASSERT_TRUE(ended.exited);
    EXPECT_EQ(ended.exitCode, 0) << root.ReadText("script.txt.err");

    const std::string log = root.ReadText("Files/Debug.txt");
    EXPECT_NE(log.find("\tCould not write "), std::string::npos) << log;
    EXPECT_NE(log.find(std::string(c.file) + " : "), std::string::npos) << log;
    if (!oldScores.empty()) {
      EXPECT_EQ(root.ReadText("Files/240/scores.dat"), oldScores);
    } else {
      EXPECT_TRUE(fs::is_directory(root.Files() / "Setup.ini" / "inside"));
    }
    // Posted as an on-screen message (the dump is taken while the closing
    // screens wait, after their save failed).
    bool shown = false;
    for (const auto& [name, value] : root.ReadDump("after.txt"))
      shown =
          shown || (name.rfind("MessageList[", 0) == 0 && value == c.message);
    EXPECT_TRUE(shown) << c.message;
    fs::permissions(root.Files() / "240", fs::perms::owner_all,
                    fs::perm_options::add);
  }
}

TEST(CommandLine, HelpAndVersionAnswerOnStdout) {
  Scratch scratch;
  const auto run = [&](const std::vector<std::string>& arguments) {
    Launch launch;
    launch.program = Program();
    launch.arguments = arguments;
    launch.folder = scratch.path();
    launch.output = scratch / "out.txt";
    launch.errors = scratch / "err.txt";
    launch.environment = {{"DISPLAY", ""}};
    return WaitFor(Start(launch), 30);
  };
  const Ended help = run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  const std::string usage = ReadAll(scratch / "out.txt");
  EXPECT_EQ(ReadAll(scratch / "err.txt"), "");
  const std::string manual =
      ReadAll(fs::path(ZOZ_SOURCE_DIR) / "packaging" / "zozdashmite.6");
  for (const std::string option :
       {"--headless", "--root", "--script", "--now", "--max-ms", "--play-song",
        "--fullscreen", "--windowed", "--nosound", "--help", "--version"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
    // The manual page writes a dash as "\-".
    std::string escaped;
    for (const char ch : option)
      escaped += ch == '-' ? std::string("\\-") : std::string(1, ch);
    EXPECT_NE(manual.find(escaped), std::string::npos) << option;
  }

  const Ended version = run({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(ReadAll(scratch / "out.txt"), "zozdashmite 1.0.0\n");

  // Nothing was started: no file appeared where it ran.
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()),
                          fs::directory_iterator()),
            2);
}

}  // namespace
}  // namespace e2e
