// audio_test.cpp - channels on the silent driver of headless runs.
#include <gtest/gtest.h>

#include "runtime_fixture.h"

namespace {
// A mono 16-bit WAV of `ms` milliseconds of silence at `rate`.
std::string SilentWav(int rate, int ms) {
  const uint32_t frames = static_cast<uint32_t>(rate) * ms / 1000;
  std::string out;
  const auto put = [&out](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i));
  };
  out += "RIFF";
  put(36 + frames * 2, 4);
  out += "WAVEfmt ";
  put(16, 4);
  put(1, 2);
  put(1, 2);
  put(static_cast<uint32_t>(rate), 4);
  put(static_cast<uint32_t>(rate) * 2, 4);
  put(2, 2);
  put(16, 2);
  out += "data";
  put(frames * 2, 4);
  out += std::string(frames * 2, '\0');
  return out;
}

class SilentAudio : public HeadlessRuntime {
 protected:
  void SetUp() override {
    HeadlessRuntime::SetUp();
    WriteText(dir_ / "beep.wav", SilentWav(22050, 1000));
    sound_ = LoadSound(dir_ / "beep.wav", 0);
    ASSERT_NE(sound_, 0);
    TakeChannelLog();
  }
  int sound_ = 0;
};
}  // namespace

TEST_F(SilentAudio, OnlyTheSilentDriverIsOfferedHeadless) {
  EXPECT_EQ(AudioDrivers(), std::vector<std::string>{"Silent"});
  EXPECT_EQ(AudioDriverName(), "Silent");
  EXPECT_TRUE(AudioDriverExists("silent"));
  EXPECT_FALSE(SetAudioDriver("FreeMixer"));
  EXPECT_FALSE(EnableOpenAL());
  EXPECT_TRUE(SetAudioDriver("Silent"));
}

TEST_F(SilentAudio, ChannelPlaysForTheSoundLengthAtItsRate) {
  const int channel = CueSound(sound_);
  ASSERT_NE(channel, 0);
  EXPECT_FALSE(ChannelPlaying(channel));  // cued, not yet heard
  SetChannelVolume(channel, 0.25f);
  SetChannelPan(channel, -0.5f);
  Delay(500);  // time spent cued does not count
  ResumeChannel(channel);
  EXPECT_TRUE(ChannelPlaying(channel));
  Delay(999);
  EXPECT_TRUE(ChannelPlaying(channel));
  Delay(1);
  EXPECT_FALSE(ChannelPlaying(channel));

  // Double speed halves the time; a rate change midway counts from then on.
  const int fast = CueSound(sound_, AllocChannel());
  SetChannelRate(fast, 2.0f);
  ResumeChannel(fast);
  Delay(250);  // half the sound at rate 2
  SetChannelRate(fast, 1.0f);
  Delay(499);
  EXPECT_TRUE(ChannelPlaying(fast));
  Delay(1);
  EXPECT_FALSE(ChannelPlaying(fast));

  const std::vector<ChannelEvent> log = TakeChannelLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].ms, 500);
  EXPECT_EQ(log[0].channel, channel);
  EXPECT_EQ(log[0].sound, sound_);
  EXPECT_EQ(log[0].volume, 0.25f);
  EXPECT_EQ(log[0].pan, -0.5f);
  EXPECT_EQ(log[1].rate, 2.0f);
  EXPECT_TRUE(TakeChannelLog().empty());
}

TEST_F(SilentAudio, StopRecueAndBadHandles) {
  const int channel = AllocChannel();
  EXPECT_EQ(CueSound(sound_, channel), channel);
  ResumeChannel(channel);
  ResumeChannel(channel);  // already started: not a second start
  StopChannel(channel);
  EXPECT_FALSE(ChannelPlaying(channel));
  // Cueing again on the same channel restarts from the beginning.
  CueSound(sound_, channel);
  ResumeChannel(channel);
  Delay(900);
  CueSound(sound_, channel);
  ResumeChannel(channel);
  Delay(900);
  EXPECT_TRUE(ChannelPlaying(channel));
  EXPECT_EQ(TakeChannelLog().size(), 3u);

  // Handles of the wrong kind are no object.
  EXPECT_EQ(CueSound(0), 0);
  EXPECT_EQ(CueSound(channel), 0);       // a channel is not a sound
  EXPECT_FALSE(ChannelPlaying(sound_));  // a sound is not a channel
  ResumeChannel(sound_);
  SetChannelVolume(0, 1);
  EXPECT_TRUE(TakeChannelLog().empty());
}

TEST_F(SilentAudio, OutOfRangeParametersAreClamped) {
  const int channel = CueSound(sound_);
  SetChannelVolume(channel, 7.0f);
  SetChannelPan(channel, -3.0f);
  SetChannelRate(channel, 0.0f);  // would never finish
  ResumeChannel(channel);
  const std::vector<ChannelEvent> log = TakeChannelLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].volume, 1.0f);
  EXPECT_EQ(log[0].pan, -1.0f);
  EXPECT_GT(log[0].rate, 0.0f);
  Delay(1000 * 64);
  EXPECT_FALSE(ChannelPlaying(channel));
}

TEST_F(SilentAudio, FreedSoundsAndChannelsAreGoneButPlayingNotesRingOn) {
  const int channel = AllocChannel();
  CueSound(sound_, channel);
  ResumeChannel(channel);
  // Dropping the sound does not cut a note already playing it.
  FreeSound(sound_);
  Delay(500);
  EXPECT_TRUE(ChannelPlaying(channel));
  EXPECT_EQ(CueSound(sound_, channel), 0);  // the handle is no object now
  EXPECT_EQ(SoundLengthMs(sound_), 0);

  // Freeing a sounding channel stops it, and its handle is no object after.
  FreeChannel(channel);
  EXPECT_FALSE(ChannelPlaying(channel));
  ResumeChannel(channel);
  FreeChannel(channel);  // twice is harmless
  FreeChannel(0);
  EXPECT_EQ(TakeChannelLog().size(), 1u);
}
