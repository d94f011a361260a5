// log_test.cpp - the start-up log: CR LF lines, bytes as given, each line on
// disk as soon as it is written, a fresh file at every start.
#include "framework/log.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace {

class StartUpLog : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (fs::temp_directory_path() / "zoz_log_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    path_ = folder_ / "Debug.txt";
  }
  void TearDown() override {
    CloseLog();
    fs::remove_all(folder_);
  }
  fs::path folder_;
  fs::path path_;
};

TEST_F(StartUpLog, EachLineIsOnDiskBeforeTheLogIsClosed) {
  OpenLog(path_.string());
  LogLine("Loading");
  // Read while the log is still open: a crash from here on keeps this.
  EXPECT_EQ(ReadFileText(path_), "Loading\r\n");
  LogLine("\tSFX(1)");
  LogLine("");
  LogLine("caf\xe9 \x01");
  const std::string expected = "Loading\r\n\tSFX(1)\r\n\r\ncaf\xe9 \x01\r\n";
  EXPECT_EQ(ReadFileText(path_), expected);
  CloseLog();
  LogLine("after closing");  // nowhere to go: dropped
  EXPECT_EQ(ReadFileText(path_), expected);
}

TEST_F(StartUpLog, EveryStartTruncatesTheOldLog) {
  std::ofstream(path_, std::ios::binary) << "an old run's lines\r\n";
  OpenLog(path_.string());
  EXPECT_EQ(ReadFileText(path_), "");
  LogLine("Brannoch's Tamberly Engine");
  CloseLog();
  EXPECT_EQ(ReadFileText(path_), "Brannoch's Tamberly Engine\r\n");
}

}  // namespace
