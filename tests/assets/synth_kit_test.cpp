// synth_kit_test.cpp - the synthesiser kit the effects and the demo music
// share.
//
// Checks the generated sounds keep their exact bytes (one kit serves two
// tools, so a change made for one must not move the other's sounds
// unnoticed), and the kit's blocks at the edges: lengths of zero or less,
// fades longer than the sound, silence, mixing past the end, the WAV
// encoding's clamping, and the noise generators' seeds.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "asset_paths.h"
#include "assetgen/output.h"
#include "synth/kit.h"

using namespace asset_test;

namespace {

using Effects = synth::Kit<float, 44100>;
using Music = synth::Kit<double, 22050>;

uint64_t Fnv1a(const std::vector<uint8_t>& bytes) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (const uint8_t b : bytes) {
    hash ^= b;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

TEST(SynthKit, GeneratedSoundsKeepTheirBytes) {
  // To change a sound on purpose, listen to it and then update its line.
  const struct {
    const char* file;
    uint64_t fnv1a;
  } kSounds[] = {
      {"240/001.wav", 0x99b8a7423bdbc8bfull},
      {"240/002.wav", 0x5e5ed589047684c3ull},
      {"240/003.wav", 0x06d57ac8bdbe1140ull},
      {"240/004.wav", 0x8649b7ee3eeb0999ull},
      {"240/005.wav", 0x9fde51b61cb7f34cull},
      {"240/006.wav", 0x3110acc080a9d21dull},
      {"240/007.wav", 0xb100605e29d7ff92ull},
      {"240/008.wav", 0xebf8f382bf866d00ull},
      {"240/009.wav", 0x313ac576cc395ef1ull},
      {"240/010.wav", 0x5ed114a5c15178ccull},
      {"240/011.wav", 0xcf5284bdde32c1e7ull},
      {"Common/badgeget.wav", 0x0ebee118b7f23981ull},
      {"240/music/accompany1.wav", 0x5ee935a2519d4839ull},
      {"240/music/accompany2.wav", 0xf2c757862c7ce856ull},
      {"240/music/accompany3.wav", 0x126809e03ee0c463ull},
      {"240/music/bass1.wav", 0xa63b9cdcc90d268aull},
      {"240/music/bass2.wav", 0x32b029ed6a4e2bdbull},
      {"240/music/bass3.wav", 0xe85116a2a394328dull},
      {"240/music/d1-1.wav", 0x51d8b7215ef7d5e0ull},
      {"240/music/d1-2.wav", 0xb8200108705e8d74ull},
      {"240/music/d1-3.wav", 0xc98a229911ed348dull},
      {"240/music/d1-4.wav", 0x2e73126c56756f73ull},
      {"240/music/d1-5.wav", 0x84363aa68f5a806bull},
      {"240/music/d1-6.wav", 0xf9feba9ac8b3f077ull},
      {"240/music/d1-7.wav", 0x665746a1836795a9ull},
      {"240/music/d1-8.wav", 0x505dd4c859f7769full},
      {"240/music/d2-1.wav", 0xe4fb32f28cbdc69full},
      {"240/music/d2-2.wav", 0x65fe68763b68b438ull},
      {"240/music/d2-3.wav", 0x90a9355b8351f485ull},
      {"240/music/d2-4.wav", 0xff7c9f2a9ab537dfull},
      {"240/music/d2-5.wav", 0xbfa4c165542ea4e6ull},
      {"240/music/d2-6.wav", 0xa5a5d26da37420bbull},
      {"240/music/d2-7.wav", 0xa27635aad5823023ull},
      {"240/music/d2-8.wav", 0x4da55812589fabf4ull},
      {"240/music/lead1.wav", 0x035346306e1e73cdull},
      {"240/music/lead2.wav", 0xeb6a76112f8dc851ull},
      {"240/music/lead3.wav", 0x47cca5200e457d01ull},
  };
  for (const auto& sound : kSounds) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(art::ReadWholeFile(FilesDir() / sound.file, bytes))
        << sound.file;
    EXPECT_EQ(Fnv1a(bytes), sound.fnv1a) << sound.file << " changed";
  }
}

TEST(SynthKit, LengthsAndFadesStayInsideTheSignal) {
  EXPECT_EQ(Effects::Frames(-0.5f), 0);
  EXPECT_EQ(Music::Frames(-0.5), 0);
  EXPECT_TRUE(Effects::Silence(-1.0f).empty());
  EXPECT_EQ(Effects::Frames(1.0f), 44100);
  EXPECT_EQ(Music::Frames(1.0), 22050);

  // Fades and the closing envelope longer than a 10-sample sound: cut to
  // its length, ends at zero, nothing written outside it.
  Music::Signal shortSound(10, 1.0);
  Music::Fade(shortSound, 1.0, 1.0);
  EXPECT_EQ(shortSound.size(), 10u);
  EXPECT_EQ(shortSound.front(), 0.0);
  EXPECT_EQ(shortSound.back(), 0.0);
  Effects::Signal tiny(3, 1.0f);
  Effects::Envelope(tiny, Effects::Const(1.0f));
  EXPECT_EQ(tiny.back(), 0.0f);
  Effects::Signal empty;
  Effects::Fade(empty, 0.1f, 0.1f);
  Effects::Envelope(empty, Effects::Const(1.0f));
  EXPECT_TRUE(empty.empty());
}

TEST(SynthKit, SilenceStaysSilentAndMixingGrowsTheSignal) {
  Music::Signal quiet(100, 0.0);
  Music::Normalise(quiet, 0.8);  // no division by a zero peak
  for (const double v : quiet) EXPECT_EQ(v, 0.0);

  Effects::Signal mix(10, 0.0f);
  const Effects::Signal part(Effects::Frames(0.001f), 0.5f);
  Effects::MixInto(mix, part, 0.001f, 2.0f);
  ASSERT_EQ(mix.size(), static_cast<size_t>(Effects::Frames(0.001f) * 2));
  EXPECT_EQ(mix.front(), 0.0f);
  EXPECT_EQ(mix.back(), 1.0f);

  Effects::Signal loud = {0.5f, -0.25f};
  Effects::Normalise(loud, 0.9f);
  EXPECT_FLOAT_EQ(loud[0], 0.9f);
  EXPECT_FLOAT_EQ(loud[1], -0.45f);
}

TEST(SynthKit, WavClampsOutOfRangeSamples) {
  const std::vector<uint8_t> bytes =
      Music::EncodeWav({2.0, -2.0, 0.5, -1.0, 0.0});
  ASSERT_EQ(bytes.size(), 44u + 5 * 2);
  const auto at = [&](int i) {
    return static_cast<int16_t>(bytes[44 + 2 * i] | (bytes[45 + 2 * i] << 8));
  };
  const int16_t expected[] = {32767, -32767, 16384, -32767, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(at(i), expected[i]) << "sample " << i;
  EXPECT_EQ(bytes[24] | bytes[25] << 8 | bytes[26] << 16, 22050);  // rate
}

TEST(SynthKit, NoiseIsInRangeAndFollowsItsSeed) {
  // Seed 0 must not stall the xorshift generator at zero.
  for (const uint32_t seed : {0u, 1u, 22u, 0xffffffffu}) {
    const Effects::Signal a = Effects::WhiteNoise(0.05f, seed);
    EXPECT_EQ(a, Effects::WhiteNoise(0.05f, seed)) << seed;
    bool varies = false;
    for (const float v : a) {
      ASSERT_GE(v, -1.0f);
      ASSERT_LT(v, 1.0f);
      varies = varies || v != a.front();
    }
    EXPECT_TRUE(varies) << "seed " << seed;
    EXPECT_NE(a, Effects::WhiteNoise(0.05f, seed + 1)) << seed;
  }
  synth::LcgNoise first(401), second(401);
  for (int i = 0; i < 100; ++i) {
    const double v = first.Next<double>();
    ASSERT_EQ(v, second.Next<double>());
    ASSERT_GE(v, -1.0);
    ASSERT_LT(v, 1.0);
  }
}

}  // namespace
