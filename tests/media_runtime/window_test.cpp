// window_test.cpp - the windowed platform, when a display is available
// (the test script runs the tests under a virtual X server).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "media/input_state.h"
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

namespace {

const char* const kAllRenderers[] = {kDriverOpenGL, kDriverDirectX9,
                                     kDriverDirectX7};

// Lets the window system catch up (resizes, warps, device events).
void Settle() {
  for (int i = 0; i < 10; ++i) {
    Delay(15);
    PollInput();
  }
}

// A frame the checks can find their way in: green, with a red block in
// the top-left corner (a tenth of the frame each way). Drawn twice: a GL
// drawable takes a resize on at the swap after it.
void DrawMarkedFrame(float width, float height) {
  for (int i = 0; i < 2; ++i) {
    Cls();
    SetColor(0, 255, 0);
    DrawRect(0, 0, width, height);
    SetColor(255, 0, 0);
    DrawRect(0, 0, width / 10, height / 10);
    SetColor(255, 255, 255);
    Flip(0);
  }
}

// The window resized to w x h, an 800 x 600 marked frame shown in it, and
// the whole window as shown.
Pixmap ShowMarkedFrameIn(int w, int h) {
  ResizeWindow(w, h);
  Settle();
  DrawMarkedFrame(800, 600);
  return GrabWindowPixmap();
}

enum class Seen { kBlack, kGreen, kRed, kOther };
Seen At(const Pixmap& p, int x, int y) {
  const uint8_t* px =
      p.rgba.data() + (static_cast<size_t>(y) * p.width + x) * 4;
  const auto near = [](int v, int want) {
    return v > want - 40 && v < want + 40;
  };
  if (near(px[0], 0) && near(px[1], 0) && near(px[2], 0)) return Seen::kBlack;
  if (near(px[0], 0) && near(px[1], 255) && near(px[2], 0)) return Seen::kGreen;
  if (near(px[0], 255) && near(px[1], 0) && near(px[2], 0)) return Seen::kRed;
  return Seen::kOther;
}

}  // namespace

// On every renderer a resized window shows the whole frame scaled, aspect
// kept, with bars only where the shapes differ; the pointer maps back.
TEST_F(Windowed, EveryRendererScalesTheFrameIntoAResizedWindow) {
  ASSERT_TRUE(Start(""));
  for (const char* renderer : kAllRenderers) {
    SCOPED_TRACE(renderer);
    SetGraphicsDriver(renderer);
    ASSERT_TRUE(OpenGraphics(800, 600, 0, 0, 0));
    SetVirtualResolution(800, 600);

    Pixmap shown = ShowMarkedFrameIn(1200, 900);
    ASSERT_EQ(shown.width, 1200);
    ASSERT_EQ(shown.height, 900);
    EXPECT_EQ(At(shown, 2, 2), Seen::kRed);  // no bar: the frame's corner
    EXPECT_EQ(At(shown, 110, 80), Seen::kRed);
    EXPECT_EQ(At(shown, 130, 100), Seen::kGreen);
    EXPECT_EQ(At(shown, 1197, 897), Seen::kGreen);

    shown = ShowMarkedFrameIn(1000, 500);
    ASSERT_EQ(shown.width, 1000);
    ASSERT_EQ(shown.height, 500);
    // The frame is 666 x 500 from x = 167: bars left and right only.
    EXPECT_EQ(At(shown, 80, 250), Seen::kBlack);
    EXPECT_EQ(At(shown, 920, 250), Seen::kBlack);
    EXPECT_EQ(At(shown, 172, 5), Seen::kRed);
    EXPECT_EQ(At(shown, 500, 2), Seen::kGreen);
    EXPECT_EQ(At(shown, 500, 497), Seen::kGreen);
    EXPECT_EQ(At(shown, 828, 250), Seen::kGreen);

    // The real pointer, warped to a logical place, comes back through the
    // window's events to the same place.
    MoveMouse(600, 150);
    Settle();
    EXPECT_NEAR(MouseX(), 600, 2);
    EXPECT_NEAR(MouseY(), 150, 2);

    // Back to the frame's own size: shown pixel for pixel again, with no
    // bar and nothing left of the scaled frames (a renderer that draws a
    // frame-sized window directly must switch back to it).
    shown = ShowMarkedFrameIn(800, 600);
    ASSERT_EQ(shown.width, 800);
    ASSERT_EQ(shown.height, 600);
    EXPECT_EQ(At(shown, 0, 0), Seen::kRed);
    EXPECT_EQ(At(shown, 78, 58), Seen::kRed);
    EXPECT_EQ(At(shown, 81, 61), Seen::kGreen);
    EXPECT_EQ(At(shown, 799, 599), Seen::kGreen);
    // A screenshot reads the frame being drawn, before it is shown.
    Cls();
    SetColor(255, 0, 0);
    DrawRect(0, 0, 800, 600);
    const Pixmap frame = GrabPixmap(0, 0, 800, 600);
    ASSERT_EQ(frame.width, 800);
    EXPECT_EQ(At(frame, 0, 0), Seen::kRed);
    EXPECT_EQ(At(frame, 799, 599), Seen::kRed);
    CloseGraphics();
  }
}

// Full screen is the desktop's mode with the frame letterboxed in it, on
// every renderer, and the three show the same picture; switching there and
// back keeps the renderer open.
TEST_F(Windowed, FullscreenShowsTheWholeFrameOnEveryRenderer) {
  ASSERT_TRUE(Start(""));
  std::vector<Pixmap> pictures;
  for (const char* renderer : kAllRenderers) {
    SCOPED_TRACE(renderer);
    SetGraphicsDriver(renderer);
    // 16:9 on the test screen's 4:3: bars above and below.
    ASSERT_TRUE(OpenGraphics(1280, 720, 32, 0, 0));
    SetVirtualResolution(1280, 720);
    Settle();
    DrawMarkedFrame(1280, 720);
    const int w = WindowWidth(), h = WindowHeight();
    EXPECT_GE(w, 1280);
    Pixmap shown = GrabWindowPixmap();
    ASSERT_EQ(shown.width, w);
    ASSERT_EQ(shown.height, h);
    const int frameH = w * 720 / 1280, top = (h - frameH) / 2;
    if (top > 4) {
      EXPECT_EQ(At(shown, w / 2, top / 2), Seen::kBlack);
      EXPECT_EQ(At(shown, w / 2, h - top / 2), Seen::kBlack);
    }
    EXPECT_EQ(At(shown, 3, top + 3), Seen::kRed);
    EXPECT_EQ(At(shown, w - 3, top + frameH - 3), Seen::kGreen);
    pictures.push_back(shown);

    // Alt+Enter's switch: out to a window and back, in place.
    SetFullscreen(false);
    Settle();
    EXPECT_EQ(WindowWidth(), 1280);
    EXPECT_EQ(WindowHeight(), 720);
    DrawMarkedFrame(1280, 720);
    EXPECT_EQ(At(GrabWindowPixmap(), 1279, 719), Seen::kGreen);
    SetFullscreen(true);
    Settle();
    EXPECT_EQ(WindowWidth(), w);
    EXPECT_TRUE(GraphicsIsOpen());
    CloseGraphics();
  }
  // The three pictures agree (up to the scaling filters) at every 16th
  // pixel.
  ASSERT_EQ(pictures.size(), 3u);
  for (size_t k = 1; k < pictures.size(); ++k) {
    ASSERT_EQ(pictures[k].width, pictures[0].width);
    ASSERT_EQ(pictures[k].height, pictures[0].height);
    int differing = 0, compared = 0;
    for (int y = 8; y < pictures[0].height; y += 16)
      for (int x = 8; x < pictures[0].width; x += 16, ++compared)
        if (At(pictures[k], x, y) != At(pictures[0], x, y)) ++differing;
    EXPECT_LE(differing, compared / 100) << kAllRenderers[k];
  }
}

// A pad SDL's mappings know, plugged in after start through SDL's virtual
// device API, is found, read by its standard layout and released when it
// goes away.
TEST_F(Windowed, VirtualPadIsFoundReadAndReleased) {
  ASSERT_TRUE(
      Start("t0 padadd Test Pad\n"
            "t50 padbutton 1 south down\n"
            "t50 padbutton 1 start down\n"
            "t50 padaxis 1 leftx -1\n"
            "t1000 padremove 1\n"));
  Settle();
  ASSERT_TRUE(JoystickPresent(0));
  EXPECT_TRUE(PadPresent(0));
  EXPECT_EQ(JoystickName(0), "Test Pad");
  const std::vector<std::string> notices = TakeDeviceNotices();
  ASSERT_FALSE(notices.empty());
  EXPECT_EQ(notices.front(), "Joystick 1 plugged in: Test Pad");
  Settle();
  EXPECT_TRUE(PadButtonDown(kPadSouth, 0));
  EXPECT_FALSE(PadButtonDown(kPadEast, 0));
  EXPECT_LT(PadAxisValue(kPadLeftX, 0), -0.9f);
  EXPECT_TRUE(KeyDown(kKeyEscape));  // Start is Escape
  for (int i = 0; i < 40 && JoystickPresent(0); ++i) Settle();
  EXPECT_FALSE(JoystickPresent(0));
  EXPECT_FALSE(PadButtonDown(kPadSouth, 0));
  EXPECT_FLOAT_EQ(PadAxisValue(kPadLeftX, 0), 0.0f);
  EXPECT_FALSE(KeyDown(kKeyEscape));
}

// Mappings from the player's gamecontrollerdb.txt are added; a file that
// is not there adds none and says so.
TEST_F(Windowed, PadMappingsComeFromAFile) {
  ASSERT_TRUE(Start(""));
  WriteText(dir_ / "gamecontrollerdb.txt",
            "# a pad of our own\n"
            "05000000aa5500001234000000010000,Test Mapping,a:b0,b:b1,"
            "leftx:a0,lefty:a1,platform:Linux,\n");
  EXPECT_EQ(AddPadMappings(dir_ / "gamecontrollerdb.txt"), 1);
  EXPECT_EQ(AddPadMappings(dir_ / "missing.txt"), -1);
}
