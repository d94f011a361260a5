// framework_fixture.h - shared set-up for the framework tests.
//
// Owns: starting the media layer headless once per test binary, a fresh
// framework state and hook table per test, an open 800 x 600 off-screen
// display, a scratch folder, and small helpers to write fixture assets and
// read back the start-up log.
// Needs: the media layer (and its input state, to press keys), the log,
// `fw` and `hooks`.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/hooks.h"
#include "framework/log.h"
#include "framework/state.h"
#include "media/input_state.h"
#include "media/media.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_files.h"

namespace fwtest {

inline void EnsureHeadlessMedia() {
  static const bool started = [] {
    MediaOptions options;
    options.headless = true;
    options.fixedNow = "06 Dec 2026 17:05:09";
    return MediaInit(options);
  }();
  ASSERT_TRUE(started);
}

// The log's lines, CR LF stripped.
inline std::vector<std::string> ReadLogLines(
    const std::filesystem::path& path) {
  std::vector<std::string> lines;
  std::istringstream in(ReadFileText(path));
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// A solid white RGBA PNG.
inline void WritePng(const std::filesystem::path& path, int w, int h) {
  Pixmap pixels;
  pixels.width = w;
  pixels.height = h;
  pixels.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
  ASSERT_TRUE(SavePixmapPNG(pixels, path.string(), 6));
}

inline const char* kSystemFont =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Every test starts from the program's initial state with an open display
// and no higher layers wired in.
class FrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureHeadlessMedia();
    ResetFrameworkState();
    hooks = FrameHooks{};
    startFolder_ = std::filesystem::current_path();
    ASSERT_TRUE(OpenGraphics(800, 600, 0, 60, 0));
    SetVirtualResolution(800, 600);
    fw.ScreenWidth = 800;
    fw.ScreenHeight = 600;
    FlushKeys();
    AppTerminate();
    fw.LastFrameTime = Millisecs();
  }

  void TearDown() override {
    CloseLog();
    for (int key = 0; key < 256; ++key) media::ReleaseKey(key);
    FlushKeys();
    scratch_.reset();
    std::filesystem::current_path(startFolder_);
  }

  // A fresh folder for this test, made on first use and removed afterwards.
  const std::filesystem::path& Scratch() {
    if (!scratch_) scratch_.emplace("framework");
    return scratch_->path();
  }

  // Presses and releases a key, as one hit between two frames.
  static void TapKey(int key) {
    media::PressKey(key);
    media::ReleaseKey(key);
  }

 private:
  std::filesystem::path startFolder_;
  std::optional<ScratchFolder> scratch_;
};

}  // namespace fwtest
