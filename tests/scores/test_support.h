// Helpers for the score tests: a scratch folder to run in and a headless
// media layer driven by an input script.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "framework/hooks.h"
#include "framework/state.h"
#include "media/media.h"
#include "scores/score_file.h"
#include "scores/score_panel.h"
#include "tests/support/scratch_folder.h"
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
    scratch_.emplace("scores");
    folder_ = scratch_->path();
    scratch_->Enter();
    ResetFrameworkState();
    ResetScoresState();
    ResetScorePanelState();
    hooks = FrameHooks{};
  }
  void TearDown() override {
    MediaShutdown();
    scratch_.reset();
  }

  // Starts a headless media layer with the given script lines and a fixed
  // date and time.
  void StartHeadless(const std::string& script,
                     const std::string& now = "06 Dec 2010 12:34:56") {
    ASSERT_TRUE(StartHeadlessMedia(folder_, script, now));
  }

  std::filesystem::path folder_;

 private:
  std::optional<ScratchFolder> scratch_;
};

}  // namespace scores_test
