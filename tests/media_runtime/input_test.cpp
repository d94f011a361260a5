// input_test.cpp - key, mouse and character state as the game reads it.
#include <gtest/gtest.h>

#include "media/input_state.h"
#include "runtime_fixture.h"

using InputTest = HeadlessRuntime;

TEST_F(InputTest, KeyHitCountsPressesAndReadingClearsIt) {
  media::PressKey(kKeyZ);
  EXPECT_TRUE(KeyDown(kKeyZ));
  EXPECT_EQ(KeyHit(kKeyZ), 1);
  EXPECT_EQ(KeyHit(kKeyZ), 0);  // second read in the same frame
  media::PressKey(kKeyZ);       // held: a repeat is not a new press
  EXPECT_EQ(KeyHit(kKeyZ), 0);
  media::ReleaseKey(kKeyZ);
  media::PressKey(kKeyZ);
  media::ReleaseKey(kKeyZ);
  media::PressKey(kKeyZ);
  EXPECT_EQ(KeyHit(kKeyZ), 2);
  EXPECT_FALSE(KeyDown(-1));
  EXPECT_EQ(KeyHit(256), 0);
}

TEST_F(InputTest, SidedModifiersAlsoHoldTheGenericKey) {
  media::PressKey(kKeyLAlt);
  media::PressKey(kKeyRAlt);
  EXPECT_TRUE(KeyDown(kKeyAlt));
  EXPECT_EQ(KeyHit(kKeyAlt), 1);
  media::ReleaseKey(kKeyLAlt);
  EXPECT_TRUE(KeyDown(kKeyAlt));  // the right one is still down
  media::ReleaseKey(kKeyRAlt);
  EXPECT_FALSE(KeyDown(kKeyAlt));
  media::PressKey(kKeyRShift);
  EXPECT_TRUE(KeyDown(kKeyShift));
  EXPECT_FALSE(KeyDown(kKeyControl));
}

TEST_F(InputTest, FlushKeysClearsKeysHitsAndCharacters) {
  media::PressKey(kKeyEscape);
  media::QueueChar('a');
  FlushKeys();
  EXPECT_FALSE(KeyDown(kKeyEscape));
  EXPECT_EQ(KeyHit(kKeyEscape), 0);
  EXPECT_EQ(GetChar(), 0);
}

TEST_F(InputTest, CharacterQueueHolds256AndDropsTheRest) {
  for (int i = 0; i < 300; ++i) media::QueueChar('a' + i % 26);
  media::QueueChar(0);    // not a character
  media::QueueChar(300);  // beyond 8 bits
  int count = 0;
  int first = 0;
  while (const int c = GetChar()) {
    if (count++ == 0) first = c;
  }
  EXPECT_EQ(count, 256);
  EXPECT_EQ(first, 'a');
}

TEST_F(InputTest, MouseButtonsAndTerminateAreReadOnce) {
  media::PressMouseButton(1);
  media::ReleaseMouseButton(1);
  media::PressMouseButton(1);
  EXPECT_TRUE(MouseDown(1));
  EXPECT_EQ(MouseHit(1), 2);
  EXPECT_EQ(MouseHit(1), 0);
  EXPECT_FALSE(MouseDown(2));
  EXPECT_FALSE(MouseDown(4));
  media::RequestTerminate();
  EXPECT_TRUE(AppTerminate());
  EXPECT_FALSE(AppTerminate());
}

TEST_F(InputTest, PointerIsInLogicalPixels) {
  media::DisplayState& display = media::Display();
  const media::DisplayState saved = display;
  display.realWidth = 640;
  display.realHeight = 480;
  display.logicalWidth = 1280;
  display.logicalHeight = 960;
  media::Input().pointerRealX = 320;  // the middle of the window
  media::Input().pointerRealY = 120;
  EXPECT_FLOAT_EQ(MouseX(), 640);
  EXPECT_FLOAT_EQ(MouseY(), 240);
  MoveMouse(100, 50);
  EXPECT_FLOAT_EQ(media::Input().pointerRealX, 50);
  EXPECT_FLOAT_EQ(MouseX(), 100);
  EXPECT_FLOAT_EQ(MouseY(), 50);
  display = saved;
}

TEST_F(InputTest, NoJoysticksWithoutDevices) {
  EXPECT_EQ(CountJoysticks(), 0);
  EXPECT_EQ(JoystickName(0), "");
  EXPECT_EQ(JoystickButtons(0), 0);
  EXPECT_FALSE(JoystickDown(0, 0));
  EXPECT_EQ(JoystickAxis(kJoyX, 0), 0.0f);
  EXPECT_EQ(JoystickAxis(kJoyHat, 0), -1.0f);  // centred
}

TEST(KeyNames, TableNamesAndLookups) {
  const struct {
    int code;
    const char* name;
  } names[] = {
      {1, "Left Mousebutton"},
      {8, "Backspace"},
      {13, "Return"},
      {27, "Escape"},
      {33, "Page Up"},
      {38, "Up"},
      {46, "Delete"},
      {48, "0"},
      {90, "Z"},
      {96, "0"},
      {109, "-"},
      {115, "F4"},
      {123, "F12"},
      {164, "LAlt"},
      {174, "Volume Down"},
      {186, ";"},
      {192, "'"},
      {220, "\\"},
      {222, "#"},
      {223, "`"},
      {226, "\\"},
  };
  for (const auto& n : names) {
    ASSERT_NE(VirtualKeyName(n.code), nullptr) << n.code;
    EXPECT_STREQ(VirtualKeyName(n.code), n.name) << n.code;
  }
  EXPECT_EQ(VirtualKeyName(0), nullptr);
  EXPECT_EQ(VirtualKeyName(10), nullptr);
  EXPECT_EQ(VirtualKeyName(256), nullptr);

  const struct {
    const char* name;
    int code;
  } lookups[] = {
      {"z", kKeyZ},  {"ESCAPE", 27}, {"page up", 33}, {"lalt", 164},
      {"F11", 122},  {"0", 48},      {"-", 189},      {".", 190},
      {"/", 191},    {"*", 106},     {"\\", 220},     {"Left", 37},
      {"PageUp", 0}, {"", 0},        {"Left ", 0},
  };
  for (const auto& l : lookups)
    EXPECT_EQ(VirtualKeyFromName(l.name), l.code) << l.name;
}

// A key pressed and released before the program polls again (a quick tap,
// synthetic input) must still read as down once; a key that was seen held
// goes up at once, as before.
TEST_F(InputTest, TapsShorterThanAPollAreSeenOnce) {
  struct Case {
    const char* what;
    bool readBetween;  // KeyDown between the press and the release
    bool downAfterRelease;
  };
  for (const Case& c : {Case{"tap within one poll", false, true},
                        Case{"held across a read", true, false}}) {
    SCOPED_TRACE(c.what);
    media::ResetInputState();
    media::PressKey(kKeyEscape);
    if (c.readBetween) {
      EXPECT_TRUE(KeyDown(kKeyEscape));
    }
    media::ReleaseKey(kKeyEscape);
    EXPECT_EQ(KeyDown(kKeyEscape), c.downAfterRelease);
    EXPECT_FALSE(KeyDown(kKeyEscape)) << "a tap reads as down only once";
    EXPECT_EQ(KeyHit(kKeyEscape), 1);
  }
}

TEST_F(InputTest, QuickAltF4ReadsAsBothKeysHeld) {
  // The order the frame routine reads them in: F4, then either Alt.
  media::PressKey(kKeyLAlt);
  media::PressKey(kKeyF4);
  media::ReleaseKey(kKeyF4);
  media::ReleaseKey(kKeyLAlt);
  EXPECT_TRUE(KeyDown(kKeyF4) && (KeyDown(kKeyLAlt) || KeyDown(kKeyRAlt)));
  EXPECT_FALSE(KeyDown(kKeyF4));
  EXPECT_FALSE(KeyDown(kKeyLAlt));
  EXPECT_FALSE(KeyDown(kKeyAlt)) << "the generic key follows the side keys";
}

TEST_F(InputTest, UnreadTapsAndButtonsGoUpAfterTwoFrames) {
  media::PressKey(kKeyF12);
  media::ReleaseKey(kKeyF12);
  media::PressMouseButton(1);
  media::ReleaseMouseButton(1);
  media::AgeShortTaps();  // the frame the tap came in
  EXPECT_TRUE(media::Input().keyDown[kKeyF12]);
  EXPECT_TRUE(media::Input().mouseDown[1]);
  media::AgeShortTaps();  // one more frame, nobody read them
  EXPECT_FALSE(KeyDown(kKeyF12));
  EXPECT_FALSE(MouseDown(1));
  EXPECT_EQ(KeyHit(kKeyF12), 1);
  EXPECT_EQ(MouseHit(1), 1);

  // A second tap while the first still shows counts as a second hit.
  media::PressKey(kKeyTab);
  media::ReleaseKey(kKeyTab);
  media::PressKey(kKeyTab);
  media::ReleaseKey(kKeyTab);
  EXPECT_EQ(KeyHit(kKeyTab), 2);
  EXPECT_TRUE(KeyDown(kKeyTab));
  EXPECT_FALSE(KeyDown(kKeyTab));
}
