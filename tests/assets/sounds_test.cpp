// sounds_test.cpp - the sound files of the data tree.
//
// Checks that every effect the game plays and the common fanfare load
// through the program's own loader, and that each is plain 16-bit PCM at
// a rate the drivers take, of effect length, loud but not clipped, and
// without a click at either end.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "asset_paths.h"

using namespace asset_test;

namespace {

struct Wav {
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<int16_t> samples;
};

uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i)
    v |= static_cast<uint32_t>(b[at + i]) << (8 * i);
  return v;
}

// A strict reader: RIFF/WAVE, a fmt chunk before the data chunk, sizes
// inside the file.
bool ReadWav(const std::filesystem::path& path, Wav& out) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
    return false;
  size_t at = 12;
  bool haveFormat = false;
  while (at + 8 <= b.size()) {
    const std::string id(b.begin() + at, b.begin() + at + 4);
    const uint32_t size = Le(b, at + 4, 4);
    if (at + 8 + size > b.size()) return false;
    if (id == "fmt " && size >= 16) {
      out.format = static_cast<int>(Le(b, at + 8, 2));
      out.channels = static_cast<int>(Le(b, at + 10, 2));
      out.rate = static_cast<int>(Le(b, at + 12, 4));
      out.bits = static_cast<int>(Le(b, at + 22, 2));
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat || out.bits != 16) return false;
      for (size_t i = 0; i + 1 < size; i += 2)
        out.samples.push_back(static_cast<int16_t>(Le(b, at + 8 + i, 2)));
      return true;
    }
    at += 8 + size + (size & 1);
  }
  return false;
}

std::vector<std::filesystem::path> SoundFiles() {
  std::vector<std::filesystem::path> files;
  for (int i = 1; i <= 11; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "%03d.wav", i);
    files.push_back(GameDir() / name);
  }
  files.push_back(CommonDir() / "badgeget.wav");
  return files;
}

TEST(AssetSounds, EveryEffectLoadsThroughTheProgramsLoader) {
  for (const auto& path : SoundFiles()) {
    SCOPED_TRACE(path.filename().string());
    const int sound = LoadSound(path.string(), 0);
    ASSERT_NE(sound, 0);
    EXPECT_GE(SoundLengthMs(sound), 50);
    EXPECT_LE(SoundLengthMs(sound), 1500);
  }
}

TEST(AssetSounds, PcmAtAPlayableRateLoudButNotClippedAndWithoutClicks) {
  for (const auto& path : SoundFiles()) {
    SCOPED_TRACE(path.filename().string());
    Wav wav;
    ASSERT_TRUE(ReadWav(path, wav));
    EXPECT_EQ(wav.format, 1);
    EXPECT_TRUE(wav.rate == 44100 || wav.rate == 22050) << wav.rate;
    ASSERT_GE(wav.channels, 1);
    const double seconds =
        static_cast<double>(wav.samples.size()) / wav.channels / wav.rate;
    EXPECT_GE(seconds, 0.05);
    EXPECT_LE(seconds, 1.5);
    int peak = 0, atFullScale = 0;
    for (int16_t s : wav.samples) {
      peak = std::max(peak, std::abs(static_cast<int>(s)));
      atFullScale += s >= 32767 || s <= -32767;
    }
    EXPECT_EQ(atFullScale, 0) << "clipped";
    EXPECT_GT(peak, 32767 / 2) << "not normalised";
    // starting or stopping away from zero makes an audible click
    EXPECT_LT(std::abs(static_cast<int>(wav.samples.front())), 1000);
    EXPECT_LT(std::abs(static_cast<int>(wav.samples.back())), 1000);
  }
}

}  // namespace
