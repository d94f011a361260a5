// window_test.cpp - the windowed platform, when a display is available
// (the test script runs the tests under a virtual X server).
#include <gtest/gtest.h>

#include <cstdlib>

#include "media/keycodes.h"
#include "runtime_fixture.h"

namespace {
class Windowed : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    // SDL's dummy audio device, so the mixer runs on any machine.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override {
    CloseGraphics();
    MediaShutdown();
    media::ResetInputState();
    media::ResetHarnessState();
    media::ResetClockState();
    unsetenv("SDL_AUDIODRIVER");
  }
  bool Start(const std::string& script) {
    MediaOptions options;
    if (!script.empty()) {
      options.scriptPath = dir_ / "input.txt";
      WriteText(options.scriptPath, script);
    }
    return MediaInit(options);
  }
  ScratchDir dir_;
};
}  // namespace

TEST_F(Windowed, ScriptDrivesAWindowOnTheRealClock) {
  ASSERT_TRUE(Start("t0 mouse 100 50\nt30 tap X\nf2 close\n"));
  EXPECT_FALSE(MediaIsHeadless());
  // The common window sizes are offered when they fit the screen.
  EXPECT_TRUE(GraphicsModeExists(640, 480, 0, 0));
  EXPECT_TRUE(GraphicsModeExists(800, 600, 0, 0));
  SetGraphicsDriver(kDriverDirectX7);
  ASSERT_TRUE(OpenGraphics(640, 480, 0, 0, 0));
  SetVirtualResolution(1280, 960);
  EXPECT_NE(media::CurrentPlatform().window(), nullptr);

  const int start = Millisecs();
  Delay(40);
  EXPECT_GE(Millisecs() - start, 40);  // real time passed
  EXPECT_EQ(KeyHit(kKeyX), 1);
  EXPECT_FLOAT_EQ(MouseX(), 100);
  EXPECT_FLOAT_EQ(MouseY(), 50);
  Delay(150);
  EXPECT_FALSE(KeyDown(kKeyX));  // released 100 ms after the tap
  NotifyFrameEnded();
  NotifyFrameEnded();
  EXPECT_TRUE(AppTerminate());
}

TEST_F(Windowed, MixerChannelsEndWithTheirSound) {
  ASSERT_TRUE(Start(""));
  ASSERT_EQ(AudioDrivers().front(), "FreeMixer");
  ASSERT_TRUE(SetAudioDriver("FreeMixer"));
  EXPECT_EQ(AudioDriverName(), "FreeMixer");
  // 50 ms of a 1 kHz-ish square wave at 8 kHz.
  std::string wav = "RIFF";
  const auto put = [&wav](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) wav += static_cast<char>(v >> (8 * i));
  };
  put(36 + 800, 4);
  wav += "WAVEfmt ";
  for (const auto& [v, n] : std::vector<std::pair<uint32_t, int>>{
           {16, 4}, {1, 2}, {1, 2}, {8000, 4}, {16000, 4}, {2, 2}, {16, 2}})
    put(v, n);
  wav += "data";
  put(800, 4);
  for (int i = 0; i < 400; ++i) put(i / 4 % 2 ? 0x4000 : 0xC000, 2);
  WriteText(dir_ / "tone.wav", wav);
  const int sound = LoadSound(dir_ / "tone.wav", 0);
  ASSERT_NE(sound, 0);
  const int channel = CueSound(sound);
  ResumeChannel(channel);
  EXPECT_TRUE(ChannelPlaying(channel));
  for (int waited = 0; waited < 2000 && ChannelPlaying(channel); waited += 10)
    Delay(10);
  EXPECT_FALSE(ChannelPlaying(channel));
}
