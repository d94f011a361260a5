// sequencer_fixture.h - shared set-up for the sequencer tests.
//
// Owns: starting the media layer headless once per test binary, a fresh
// song, sequencer and framework state per test, a scratch game folder with
// an empty music/ folder as the current folder, and helpers to write song
// files and small WAV samples into it and to move the headless clock.
// Needs: the media layer, `fw`, the sequencer.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "framework/state.h"
#include "media/media.h"
#include "sequencer/music.h"
#include "sequencer/song.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_files.h"

namespace seqtest {

inline void EnsureHeadlessMedia() {
  static const bool started = [] {
    MediaOptions options;
    options.headless = true;
    return MediaInit(options);
  }();
  ASSERT_TRUE(started);
}

class SequencerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureHeadlessMedia();
    ResetFrameworkState();
    ResetSong();
    ResetMusicState();
    TakeChannelLog();
    scratch_.emplace("sequencer");
    game_ = scratch_->path();
    std::filesystem::create_directories(game_ / "music");
    scratch_->Enter();
  }

  void TearDown() override { scratch_.reset(); }

  // Writes music/<name>.ini with `text` as it stands (line ends included).
  void WriteSong(const std::string& name, const std::string& text) {
    std::ofstream out(game_ / "music" / (name + ".ini"), std::ios::binary);
    out << text;
  }

  void WriteSample(const std::string& fileName, int samples = 2205) {
    WriteSquareWav(game_ / "music" / fileName, samples);
  }

  // Both drum kits complete and three samples in every pitched set.
  void WriteAllSamples() {
    for (int n = 1; n <= 8; ++n) {
      WriteSample("d1-" + std::to_string(n) + ".wav");
      WriteSample("d2-" + std::to_string(n) + ".wav");
    }
    for (int n = 1; n <= 3; ++n) {
      WriteSample("bass" + std::to_string(n) + ".wav");
      WriteSample("lead" + std::to_string(n) + ".wav");
      WriteSample("accompany" + std::to_string(n) + ".wav");
    }
  }

  // Moves the headless clock forward by at least `ms`.
  static void AdvanceClock(int ms) {
    const int target = Millisecs() + ms;
    for (int guard = 0; Millisecs() < target && guard < 1000000; ++guard) {
      Delay(target - Millisecs());
    }
    ASSERT_GE(Millisecs(), target) << "the headless clock does not move";
  }

  const std::filesystem::path& GameFolder() const { return game_; }

 private:
  std::optional<ScratchFolder> scratch_;
  std::filesystem::path game_;
};

}  // namespace seqtest
