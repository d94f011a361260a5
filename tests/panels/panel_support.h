// Helpers for the panel tests: a scratch folder, a headless media layer
// driven by an input script, and frames that end through the real frame
// routine.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/setup.h"
#include "framework/controls.h"
#include "framework/draw.h"
#include "framework/frame.h"
#include "framework/hooks.h"
#include "framework/state.h"
#include "media/media.h"
#include "tests/support/test_files.h"

namespace panels_test {

class PanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    root_ = std::filesystem::temp_directory_path() /
            ("zoz_panels_" + std::to_string(getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "Files" / "240");
    std::filesystem::create_directories(root_ / "Files" / "Common");
    std::filesystem::current_path(root_ / "Files" / "240");
    ResetFrameworkState();
    SetDefaultSettings();
    joy = JoystickSurvey{};
    hooks = FrameHooks{};
  }
  void TearDown() override {
    MediaShutdown();
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(root_);
  }

  // Starts a headless media layer running the given script lines.
  void StartHeadless(const std::string& script) {
    MediaOptions options;
    options.headless = true;
    options.fixedNow = "06 Dec 2010 12:34:56";
    options.maxMs = 600000;  // a loop that never ends fails, not hangs
    if (!script.empty()) {
      std::ofstream(root_ / "script.txt", std::ios::binary) << script;
      options.scriptPath = (root_ / "script.txt").string();
    }
    ASSERT_TRUE(MediaInit(options));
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
  std::filesystem::path previous_;
};

}  // namespace panels_test
