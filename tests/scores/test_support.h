// Helpers for the score tests: a scratch folder to run in and a headless
// media layer driven by an input script.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/hooks.h"
#include "framework/state.h"
#include "media/media.h"
#include "scores/score_file.h"
#include "scores/score_panel.h"
#include "tests/support/test_files.h"

namespace scores_test {

inline void WriteAll(const std::filesystem::path& path,
                     const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Runs each test in a fresh empty folder (the game folder, as far as the
// score file is concerned) with fresh program state.
class ScratchFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    folder_ = std::filesystem::temp_directory_path() /
              ("zoz_scores_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
    ResetFrameworkState();
    ResetScoresState();
    ResetScorePanelState();
    hooks = FrameHooks{};
  }
  void TearDown() override {
    MediaShutdown();
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }

  // Starts a headless media layer with the given script lines and a fixed
  // date and time.
  void StartHeadless(const std::string& script,
                     const std::string& now = "06 Dec 2010 12:34:56") {
    MediaOptions options;
    options.headless = true;
    options.fixedNow = now;
    options.maxMs = 600000;  // a test that never confirms fails, not hangs
    if (!script.empty()) {
      WriteAll(folder_ / "script.txt", script);
      options.scriptPath = (folder_ / "script.txt").string();
    }
    ASSERT_TRUE(MediaInit(options));
  }

  std::filesystem::path folder_;

 private:
  std::filesystem::path previous_;
};

}  // namespace scores_test
