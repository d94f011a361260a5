// mixer_test.cpp - our mixer's resampling, panning and clamping.
#include <gtest/gtest.h>

#include "media/audio.h"

namespace {
std::shared_ptr<media::SoundData> Mono(std::vector<int16_t> samples) {
  auto sound = std::make_shared<media::SoundData>();
  sound->sampleRate = 22050;
  sound->channels = 1;
  sound->samples = std::move(samples);
  return sound;
}
}  // namespace

TEST(Mixer, HalfStepInterpolatesBetweenSamplesAndStopsAtTheEnd) {
  media::MixVoice voice;
  voice.sound = Mono({0, 16384, -16384});
  voice.step = 0.5;  // a 22 kHz sound played at 44 kHz, say
  std::vector<float> out(2 * 8, 0.0f);
  media::MixVoiceInto(voice, out.data(), 8);
  const float expected[] = {0.0f, 0.25f, 0.5f, 0.0f, -0.5f, -0.5f, 0, 0};
  for (int i = 0; i < 8; ++i) {
    EXPECT_FLOAT_EQ(out[static_cast<size_t>(i * 2)], expected[i]) << i;
    EXPECT_FLOAT_EQ(out[static_cast<size_t>(i * 2 + 1)], expected[i]) << i;
  }
  EXPECT_TRUE(voice.done);
}

TEST(Mixer, PanFadesTheFarSideAndLoudSumsAreClamped) {
  float left = 0, right = 0;
  media::PanGains({0.5f, 0.0f, 1.0f}, left, right);
  EXPECT_FLOAT_EQ(left, 0.5f);
  EXPECT_FLOAT_EQ(right, 0.5f);
  media::PanGains({1.0f, -1.0f, 1.0f}, left, right);
  EXPECT_FLOAT_EQ(left, 1.0f);
  EXPECT_FLOAT_EQ(right, 0.0f);
  media::PanGains({1.0f, 0.5f, 1.0f}, left, right);
  EXPECT_FLOAT_EQ(left, 0.5f);
  EXPECT_FLOAT_EQ(right, 1.0f);

  // 40 full-scale voices at once: the sum saturates at full scale.
  std::vector<float> out(2 * 4, 0.0f);
  for (int i = 0; i < 40; ++i) {
    media::MixVoice voice;
    voice.sound = Mono({32767, -32768, 32767, -32768});
    media::MixVoiceInto(voice, out.data(), 4);
  }
  media::ClampMix(out.data(), 8);
  EXPECT_EQ(out[0], 1.0f);
  EXPECT_EQ(out[2], -1.0f);
}

TEST(Mixer, AStoppedVoiceFadesOutInsteadOfCuttingOff) {
  media::MixVoice voice;
  voice.sound = Mono(std::vector<int16_t>(4 * media::kReleaseFrames, 16384));
  voice.release = media::kReleaseFrames;  // as a stop leaves it
  std::vector<float> out(2 * 2 * media::kReleaseFrames, 0.0f);
  media::MixVoiceInto(voice, out.data(), 2 * media::kReleaseFrames);
  // Starts at the voice's level, falls every frame, and is silent (and the
  // voice finished) well before its sound would have run out.
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  for (int i = 1; i < media::kReleaseFrames; ++i) {
    EXPECT_LT(out[static_cast<size_t>(i * 2)],
              out[static_cast<size_t>(i * 2 - 2)])
        << i;
  }
  EXPECT_LT(out[static_cast<size_t>(2 * media::kReleaseFrames - 2)], 0.01f);
  EXPECT_EQ(out[static_cast<size_t>(2 * media::kReleaseFrames)], 0.0f);
  EXPECT_TRUE(voice.done);
}
