// runtime_fixture.h - shared set-up for the media runtime tests: a fresh
// headless runtime per test and a scratch folder that is removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "media/media.h"
#include "media/runtime.h"
#include "tests/support/test_files.h"

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "zoz_media_XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string operator/(const std::string& name) const {
    return path_ + "/" + name;
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Starts a headless runtime with `script` (may be empty) and a fixed date.
class HeadlessRuntime : public ::testing::Test {
 protected:
  void StartWithScript(const std::string& script,
                       const std::string& now = "28 Feb 2024 23:59:58",
                       int64_t maxMs = -1) {
    MediaOptions options;
    options.headless = true;
    options.fixedNow = now;
    options.maxMs = maxMs;
    if (!script.empty()) {
      options.scriptPath = dir_ / "input.txt";
      WriteText(options.scriptPath, script);
    }
    ASSERT_TRUE(MediaInit(options));
  }
  void SetUp() override { StartWithScript(""); }
  void TearDown() override {
    MediaShutdown();
    media::ResetInputState();
    media::ResetHarnessState();
    media::ResetClockState();
  }
  ScratchDir dir_;
};
