// Helpers for the panel tests: a scratch folder, a headless media layer
// driven by an input script, and frames that end through the real frame
// routine.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/setup.h"
#include "framework/controls.h"
#include "framework/draw.h"
#include "framework/frame.h"
#include "framework/hooks.h"
#include "framework/state.h"
#include "media/media.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_files.h"

namespace panels_test {

class PanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_.emplace("panels");
    root_ = scratch_->path();
    std::filesystem::create_directories(root_ / "Files" / "Common");
    scratch_->Enter(std::filesystem::path("Files") / "240");
    ResetFrameworkState();
    SetDefaultSettings();
    joy = JoystickSurvey{};
    hooks = FrameHooks{};
  }
  void TearDown() override {
    MediaShutdown();
    scratch_.reset();
  }

  // Starts a headless media layer running the given script lines.
  void StartHeadless(const std::string& script) {
    ASSERT_TRUE(StartHeadlessMedia(root_, script, "06 Dec 2010 12:34:56"));
  }

  // Ends `count` frames through the frame routine.
  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
      BeginFrame(1);
      EndFrame(0);
    }
  }

  // Loads a system font into every common font slot, so texts have real
  // widths. False when the machine has none.
  bool LoadTestFonts() {
    for (const char* path :
         {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
          "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
          "/usr/share/fonts/truetype/freefont/FreeSans.ttf"}) {
      if (!std::filesystem::exists(path)) continue;
      for (int i = 1; i <= 13; ++i)
        fw.CommonFonts[i] = LoadImageFont(path, 16, 4);
      if (fw.CommonFonts[1] != 0) return true;
    }
    return false;
  }

  std::filesystem::path root_;

 private:
  std::optional<ScratchFolder> scratch_;
};

}  // namespace panels_test
