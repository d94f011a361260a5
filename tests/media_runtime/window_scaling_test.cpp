// window_scaling_test.cpp - the window around the frame, headless: the
// letterbox, the pointer through it, Alt+Enter, focus, pads of the script
// and the built-in keyboard layouts.
#include <gtest/gtest.h>

#include <cstdlib>

#include "media/harness.h"
#include "media/input_state.h"
#include "media/keycodes.h"
#include "runtime_fixture.h"

using WindowScaling = HeadlessRuntime;

namespace {

const uint8_t* PixelAt(const Pixmap& p, int x, int y) {
  return p.rgba.data() + (static_cast<size_t>(y) * p.width + x) * 4;
}

bool IsBlack(const Pixmap& p, int x, int y) {
  const uint8_t* px = PixelAt(p, x, y);
  return px[0] == 0 && px[1] == 0 && px[2] == 0;
}

bool IsGreen(const Pixmap& p, int x, int y) {
  const uint8_t* px = PixelAt(p, x, y);
  return px[0] == 0 && px[1] == 255 && px[2] == 0;
}

}  // namespace

// The frame keeps its size and lands centred in the window with its shape
// kept; the bars sit on the sides the shapes differ on.
TEST_F(WindowScaling, FrameIsLetterboxedIntoTheWindow) {
  const struct {
    int windowW, windowH;
    int x, y, w, h;
  } cases[] = {
      {800, 600, 0, 0, 800, 600},      // the frame's own size
      {1200, 900, 0, 0, 1200, 900},    // same shape: no bars
      {1000, 500, 167, 0, 666, 500},   // wider: bars left and right
      {800, 1000, 0, 200, 800, 600},   // taller: bars top and bottom
      {1601, 1200, 0, 0, 1600, 1200},  // one spare column: a bar on the right
  };
  ASSERT_TRUE(OpenGraphics(800, 600, 0, 0, 0));
  SetVirtualResolution(1280, 960);
  for (const auto& c : cases) {
    ResizeWindow(c.windowW, c.windowH);
    EXPECT_EQ(WindowWidth(), c.windowW);
    const media::DisplayState::Area area = media::Display().Viewport();
    EXPECT_EQ(area.x, c.x) << c.windowW << "x" << c.windowH;
    EXPECT_EQ(area.y, c.y) << c.windowW << "x" << c.windowH;
    EXPECT_EQ(area.w, c.w) << c.windowW << "x" << c.windowH;
    EXPECT_EQ(area.h, c.h) << c.windowW << "x" << c.windowH;
  }

  // The window picture: a green frame with black bars around it, while the
  // frame itself is still read at its own size.
  ResizeWindow(1000, 500);
  Cls();
  SetColor(0, 255, 0);
  DrawRect(0, 0, 1280, 960);
  Flip(0);
  const Pixmap window = GrabWindowPixmap();
  ASSERT_EQ(window.width, 1000);
  ASSERT_EQ(window.height, 500);
  EXPECT_TRUE(IsBlack(window, 0, 250));
  EXPECT_TRUE(IsBlack(window, 166, 0));
  EXPECT_TRUE(IsGreen(window, 167, 0));
  EXPECT_TRUE(IsGreen(window, 832, 499));
  EXPECT_TRUE(IsBlack(window, 833, 250));
  EXPECT_TRUE(IsBlack(window, 999, 499));
  const Pixmap frame = GrabPixmap(0, 0, 800, 600);
  EXPECT_EQ(frame.width, 800);
  EXPECT_TRUE(IsGreen(frame, 799, 599));
  SetColor(255, 255, 255);
  CloseGraphics();
  // A new display starts with a window of its own size.
  ASSERT_TRUE(OpenGraphics(640, 480, 0, 0, 0));
  EXPECT_EQ(WindowWidth(), 640);
  EXPECT_EQ(WindowHeight(), 480);
  CloseGraphics();
}

// A pointer in window pixels maps back to logical positions, so buttons
// work at any window size; over a bar it stops at the frame's edge.
TEST_F(WindowScaling, PointerMapsThroughTheLetterbox) {
  ASSERT_TRUE(OpenGraphics(800, 600, 0, 0, 0));
  SetVirtualResolution(1280, 960);
  const struct {
    int windowW, windowH;
    float atX, atY;      // window pixels
    float wantX, wantY;  // logical
  } cases[] = {
      {800, 600, 400, 300, 640, 480},
      {1200, 900, 600, 450, 640, 480},
      {1200, 900, 0, 0, 0, 0},
      {1000, 500, 167 + 333, 250, 640, 480},
      {1000, 500, 10, 250, 0, 480},         // left bar
      {1000, 500, 990, 250, 1278.4f, 480},  // right bar: the last pixel
  };
  for (const auto& c : cases) {
    ResizeWindow(c.windowW, c.windowH);
    media::SetPointerWindow(c.atX, c.atY);
    EXPECT_NEAR(MouseX(), c.wantX, 2.0f) << c.windowW << " at " << c.atX;
    EXPECT_NEAR(MouseY(), c.wantY, 2.0f) << c.windowH << " at " << c.atY;
  }
  CloseGraphics();
}

// Full screen is the desktop with the frame scaled in; leaving it gives the
// window back at the size it had.
TEST_F(WindowScaling, FullscreenFillsTheDesktopAndComesBack) {
  ASSERT_TRUE(OpenGraphics(1024, 768, 32, 60, 0));
  EXPECT_TRUE(IsFullscreen());
  EXPECT_EQ(WindowWidth(), 1920);
  EXPECT_EQ(WindowHeight(), 1080);
  const media::DisplayState::Area area = media::Display().Viewport();
  EXPECT_EQ(area.h, 1080);
  EXPECT_EQ(area.x, (1920 - 1440) / 2);
  SetFullscreen(false);
  EXPECT_EQ(WindowWidth(), 1024);
  ResizeWindow(900, 700);
  SetFullscreen(true);
  EXPECT_EQ(WindowWidth(), 1920);
  SetFullscreen(false);
  EXPECT_EQ(WindowWidth(), 900);
  EXPECT_EQ(WindowHeight(), 700);
  CloseGraphics();
}

// Alt+Enter is a request to switch, not a Return; Return alone is a key.
TEST_F(WindowScaling, AltEnterIsAToggleNotAReturn) {
  StartWithScript(
      "t10 down RAlt\nt20 tap Return\nt30 up RAlt\n"
      "t40 down LAlt\nt50 tap Return\nt60 tap Return\nt70 up LAlt\n"
      "t80 tap Return\n");
  Delay(35);
  EXPECT_EQ(KeyHit(kKeyReturn), 0);
  EXPECT_EQ(TakeFullscreenToggles(), 1);
  EXPECT_EQ(TakeFullscreenToggles(), 0);
  Delay(40);
  EXPECT_EQ(TakeFullscreenToggles(), 2);
  Delay(20);
  EXPECT_EQ(KeyHit(kKeyReturn), 1);
  EXPECT_EQ(TakeFullscreenToggles(), 0);
}

TEST_F(WindowScaling, FocusLossIsReportedOnce) {
  StartWithScript("t10 focus lost\nt20 focus lost\nt30 focus gained\n");
  EXPECT_TRUE(WindowHasFocus());
  EXPECT_FALSE(TakeFocusLost());
  Delay(25);
  EXPECT_FALSE(WindowHasFocus());
  EXPECT_TRUE(TakeFocusLost());
  EXPECT_FALSE(TakeFocusLost());  // the second loss while lost is no news
  Delay(10);
  EXPECT_TRUE(WindowHasFocus());
}

// Script pads take the next free port, Start holds Escape, and a pad
// unplugged mid-press leaves nothing held.
TEST_F(WindowScaling, ScriptPadsComeAndGoWithoutStickingInputs) {
  StartWithScript(
      "t10 padadd First Pad\n"
      "t10 padadd Second Pad\n"
      "t20 padbutton 2 dpleft down\n"
      "t20 padaxis 2 leftx -0.8\n"
      "t20 padbutton 2 start down\n"
      "t30 padremove 2\n"
      "t40 padremove 1\n"
      "t50 padadd Third Pad\n");
  Delay(15);
  ASSERT_EQ(CountJoysticks(), 2);
  EXPECT_TRUE(PadPresent(0));
  EXPECT_EQ(JoystickName(1), "Second Pad");
  const std::vector<std::string> plugged = TakeDeviceNotices();
  ASSERT_EQ(plugged.size(), 2u);
  EXPECT_EQ(plugged[1], "Joystick 2 plugged in: Second Pad");
  Delay(10);
  EXPECT_TRUE(PadButtonDown(kPadDpadLeft, 1));
  EXPECT_FLOAT_EQ(PadAxisValue(kPadLeftX, 1), -0.8f);
  EXPECT_FLOAT_EQ(JoystickAxis(kJoyX, 1), -0.8f);  // read raw as well
  EXPECT_TRUE(KeyDown(kKeyEscape));
  Delay(10);
  EXPECT_FALSE(PadPresent(1));
  EXPECT_FALSE(PadButtonDown(kPadDpadLeft, 1));
  EXPECT_FLOAT_EQ(JoystickAxis(kJoyX, 1), 0.0f);
  EXPECT_FALSE(KeyDown(kKeyEscape));
  EXPECT_EQ(CountJoysticks(), 1);
  Delay(20);
  // Port 1 is free again and is the next one taken.
  EXPECT_EQ(JoystickName(0), "Third Pad");
  EXPECT_FALSE(JoystickPresent(1));
  const std::vector<std::string> later = TakeDeviceNotices();
  ASSERT_EQ(later.size(), 3u);
  EXPECT_EQ(later[0], "Joystick 2 unplugged: Second Pad");
}

TEST(KeyboardLayouts, BuiltInLayoutsNameTheKeysAtEachPlace) {
  const struct {
    const char* layout;
    int key;
    const char* name;
  } cases[] = {
      {"fr", kKeyZ, "W"},
      {"fr", kKeyA + ('W' - 'A'), "Z"},
      {"fr", kKeyA, "Q"},
      {"fr", kKeySemicolon, "M"},
      {"fr", kKeyA + ('X' - 'A'), ""},  // the same on both boards
      {"fr", kKeyLeft, ""},
      {"de", kKeyZ, "Y"},
      {"de", kKeyA + ('Y' - 'A'), "Z"},
      {"de", kKeySemicolon, "\xD6"},
      {"de", kKeyA + ('X' - 'A'), ""},
      {"us", kKeyZ, ""},
      {"", kKeyZ, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(media::BuiltInLayoutKeyName(c.layout, c.key), c.name)
        << c.layout << " " << c.key;
  }
}

TEST_F(WindowScaling, HeadlessLayoutComesFromTheEnvironment) {
  setenv("ZOZ_KEYBOARD_LAYOUT", "fr", 1);
  EXPECT_EQ(LayoutKeyName(kKeyZ), "W");
  setenv("ZOZ_KEYBOARD_LAYOUT", "de", 1);
  EXPECT_EQ(LayoutKeyName(kKeyZ), "Y");
  unsetenv("ZOZ_KEYBOARD_LAYOUT");
  EXPECT_EQ(LayoutKeyName(kKeyZ), "");
}

TEST(ScriptParse, WindowAndPadVerbs) {
  std::vector<media::ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(
      media::ParseScript("t0 resize 1200 900\n"
                         "t0 focus lost\n"
                         "t0 padadd My Pad 2\n"
                         "t0 padbutton 1 south down\n"
                         "t0 padbutton 1 14 up\n"
                         "t0 padaxis 4 lefty -1\n"
                         "t0 padremove 1\n"
                         "t0 windowmouse 10.5 20\n"
                         "t0 windowshot w.png\n",
                         "s.txt", events, error))
      << error;
  ASSERT_EQ(events.size(), 9u);
  EXPECT_EQ(events[0].x, 1200);
  EXPECT_FALSE(events[1].down);
  EXPECT_EQ(events[2].text, "My Pad 2");
  EXPECT_EQ(events[3].button, kPadSouth);
  EXPECT_TRUE(events[3].down);
  EXPECT_EQ(events[4].button, kPadDpadRight);
  EXPECT_EQ(events[5].port, 3);
  EXPECT_EQ(events[5].axis, kPadLeftY);
  EXPECT_EQ(events[7].x, 10.5f);
  EXPECT_EQ(events[8].text.front(), '/');

  const char* bad[] = {
      "t0 resize 0 900",
      "t0 resize 100",
      "t0 focus away",
      "t0 padadd",
      "t0 padbutton 1 zz down",
      "t0 padbutton 5 south down",
      "t0 padbutton 1 south held",
      "t0 padaxis 1 leftx 2",
      "t0 padaxis 1 wheel 0",
      "t0 padremove 0",
      "t0 windowshot",
  };
  for (const char* line : bad) {
    EXPECT_FALSE(media::ParseScript(line, "s.txt", events, error)) << line;
  }
}

// A minimised window shows nothing: Flip rests instead of presenting, so
// the game does not spin a core drawing frames nobody sees.
TEST_F(WindowScaling, AMinimisedWindowRestsInsteadOfPresenting) {
  const std::string path = dir_ / "shot.png";
  StartWithScript("t0 shot " + path + "\n");
  ASSERT_TRUE(OpenGraphics(64, 48, 0, 0, 0));
  PollInput();
  media::Display().minimised = true;
  const int before = Millisecs();
  Flip(0);
  EXPECT_GE(Millisecs() - before, 50);
  EXPECT_EQ(FileType(path), 0);  // nothing was presented
  media::Display().minimised = false;
  Flip(0);
  EXPECT_EQ(FileType(path), 1);
  CloseGraphics();
}
