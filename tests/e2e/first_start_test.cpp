// first_start_test.cpp - a new player's first start: the start-up log in
// its documented order, the setup file written at the end, the closing
// screens reached through the window's close button during a game; and bad
// command lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "run_support.h"
#include "title_start.h"

namespace e2e {
namespace {

TEST(CommandLine, BadArgumentsPrintUsageAndExitWithTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"--play-song"},
      {"--play-song", ":5"},
      {"--play-song", "tune:many"},
      {"--play-song", "tune:1:0"},
      {"--headless", "extra"},
  };
  RunRoot root;
  for (const auto& arguments : cases) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    const RunResult result = RunProgram(arguments, root.path() / "err.txt");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.errors.find("usage: zozdashmite"), std::string::npos)
        << result.errors;
  }
  // Nothing was started, so nothing was written.
  EXPECT_FALSE(std::filesystem::exists(root.Files() / "Debug.txt"));
}

TEST(FirstStart, LogReadsInTheDocumentedOrder) {
  const FirstStartRun& run = FirstStart();
  ASSERT_EQ(run.result.exitCode, 0) << run.result.errors;
  const std::vector<std::string> log =
      SplitCrLf(run.root->ReadText("Files/Debug.txt"));

  const std::string dashes(28, '-');
  const std::vector<std::string> header = {
      "Brannoch's Tamberly Engine",
      dashes,
      "Week #240",
      dashes,
      "#240 : Zoz Dashmite in a Vantor Zorarod",
      dashes,
      "",
      "Loading",
      // No setup file yet, so no reading line.
      "Setting Audio Driver",
      "Set Audio Driver",
      "",
      "\tRequested Resolution : 800x600",
      "\tSetup Loaded",
      "",
      "Grabbing Previous Scores",
      "",
      // The display set-up follows.
      "",
      "-=-=-=-=-=-=-=-=-=-=-=-=-=-",
      "Applying Graphical Settings",
  };
  ASSERT_GE(log.size(), header.size());
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + header.size()),
            header);

  // Loading ends the set-up block; the farewell ends the file.
  const std::vector<std::string> ending = {"-=-=-=-=-=-=-=-=-=-=-=-=-=-",
                                           "Finished Loading",
                                           "Closing Up",
                                           "",
                                           "Bye!",
                                           "",
                                           "Play again, soon!!"};
  ASSERT_GE(log.size(), ending.size());
  EXPECT_EQ(std::vector<std::string>(log.end() - ending.size(), log.end()),
            ending);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Finished Loading"), 1);
}

TEST(FirstStart, ClosingTheWindowInPlayWritesTheSetupFile) {
  const FirstStartRun& run = FirstStart();
  ASSERT_EQ(run.result.exitCode, 0) << run.result.errors;
  EXPECT_EQ(run.root->ReadDump("in_game.txt").at("InGameState"), "1");
  EXPECT_EQ(run.root->ReadText("Files/Setup.ini"),
            "[Graphics]\r\n"
            "Fullscreen = False\r\n"
            "GFX Engine = OpenGL\r\n"
            "Width=800\r\n"
            "Height=600\r\n"
            "\r\n"
            "[Audio]\r\n"
            "Master = 50\r\n"
            "Sound = 50\r\n"
            "Music = 50\r\n"
            "AudioDriver = Silent\r\n"
            "; AudioDriver = Silent\r\n"
            "\r\n"
            "[Controls]\r\n"
            "Key=0,38\r\n"
            "Key=3,37\r\n"
            "Key=5,39\r\n"
            "Key=8,40\r\n"
            "Key=10,90\r\n"
            "Key=11,88\r\n"
            "Key=12,67\r\n"
            "Key=13,86\r\n");
  // Only the two files of the setup folder are new: no stray temporaries.
  std::vector<std::string> names;
  for (const auto& entry :
       std::filesystem::directory_iterator(run.root->Files())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"240", "Common", "Debug.txt",
                                             "Setup.ini"}));
}

TEST(FirstStart, TitlePanelsSlideInAndSettle) {
  const FirstStartRun& run = FirstStart();
  ASSERT_GT(run.titleStartFrame, 0);
  // The panels reach their places after 32 title frames and stay there.
  const Dump late = run.root->ReadDump("probe_6250.txt");
  EXPECT_EQ(late.at("CreditsSlide"), "32");
  EXPECT_EQ(late.at("InGameState"), "0");
  EXPECT_EQ(late.at("StartLatch"), "0");
  EXPECT_EQ(late.at("JoyCount"), "0");
}

// Without a "Files/" folder beside it the program keeps its log and setup
// file in the folder it started in, and never writes above it.
TEST(StartWithoutFilesFolder, LogAndSetupStayInTheStartFolder) {
  RunRoot root;
  std::filesystem::create_directory(root.path() / "start");
  const RunResult result = root.Run("t7000 tap Escape\n", {}, "start");
  ASSERT_EQ(result.exitCode, 0) << result.errors;

  const auto log = SplitCrLf(root.ReadText("start/Debug.txt"));
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "Brannoch's Tamberly Engine");
  EXPECT_EQ(log.back(), "Play again, soon!!");
  EXPECT_NE(root.ReadText("start/Setup.ini").find("[Controls]\r\n"),
            std::string::npos);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(root.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Files", "script.txt", "start",
                                             "stderr.txt"}));
  EXPECT_FALSE(std::filesystem::exists(root.Files() / "Setup.ini"));
}

}  // namespace
}  // namespace e2e
