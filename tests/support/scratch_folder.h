// scratch_folder.h - a fresh working folder per test and a headless media
// layer started in it.
//
// Owns: ScratchFolder (made, entered, and removed again with the folder the
// test started in restored) and StartHeadlessMedia.
// Needs: GoogleTest for the test's name, the media layer.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "media/media.h"

// An empty folder under the system's temporary folder, named after the area,
// the process and the running test, so parallel test programs never share
// one. Enter() makes a folder inside it current; the destructor puts the
// previous current folder back and removes the whole tree.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& area)
      : previous_(std::filesystem::current_path()),
        root_(std::filesystem::temp_directory_path() / FolderName(area)) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(root_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return root_; }
  // Creates `relative` (if needed) and makes it the current folder.
  void Enter(const std::filesystem::path& relative = {}) const {
    std::filesystem::create_directories(root_ / relative);
    std::filesystem::current_path(root_ / relative);
  }

 private:
  // zoz_<area>_<pid>_<suite>_<test>; a parameterised test's "/" becomes
  // "_" so the folder is one level deep and goes away whole.
  static std::string FolderName(const std::string& area) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "zoz_" + area + "_" + std::to_string(getpid()) + "_" +
                       info->test_suite_name() + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    return name;
  }

  std::filesystem::path previous_;
  std::filesystem::path root_;
};

// Starts a headless media layer at a fixed date and time, running `script`
// (written into `folder`) when it is not empty. A run that never ends is
// stopped at ten virtual minutes, so a test that hangs fails instead.
inline bool StartHeadlessMedia(const std::filesystem::path& folder,
                               const std::string& script,
                               const std::string& now) {
  MediaOptions options;
  options.headless = true;
  options.fixedNow = now;
  options.maxMs = 600000;
  if (!script.empty()) {
    std::ofstream(folder / "script.txt", std::ios::binary) << script;
    options.scriptPath = (folder / "script.txt").string();
  }
  return MediaInit(options);
}
