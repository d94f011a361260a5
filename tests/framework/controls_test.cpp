// controls_test.cpp - key names, reading codes through the bindings, the
// joystick survey and capturing an input to bind.
#include "framework/controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/state.h"
#include "media/input_state.h"
#include "media/keycodes.h"

namespace {

class Controls : public testing::Test {
 protected:
  void SetUp() override {
    media::Input() = media::InputState{};
    ResetFrameworkState();
    joy = JoystickSurvey{};
  }
  void TearDown() override { media::Input() = media::InputState{}; }

  // Plugs in pads with 20 buttons, their axes and hats at rest as given,
  // and takes the survey.
  void PlugPads(int count, float restX = 0, float hat = -1) {
    media::InputState& in = media::Input();
    in.scriptedJoysticks = true;
    in.joystickCount = count;
    for (int port = 0; port < count; ++port) {
      in.joysticks[port] = media::JoystickState{};
      in.joysticks[port].name = "Pad " + std::to_string(port + 1);
      in.joysticks[port].buttonCount = 20;
      in.joysticks[port].axes[kJoyX] = restX;
      in.joysticks[port].hat = hat;
    }
    SurveyJoysticks();
  }
  media::JoystickState& Pad(int port) {
    return media::Input().joysticks[port - 1];
  }
};

TEST_F(Controls, KeyNamesCoverKeysMouseButtonsAndJoystickSubCodes) {
  struct Case {
    int code;
    const char* name;
  };
  const std::vector<Case> cases = {
      {1, "Left Mousebutton"},
      {3, "Middle Mousebutton"},
      {8, "Backspace"},
      {9, "Tab"},
      {38, "Up"},
      {90, "Z"},
      {96, "0"},
      {123, "F12"},
      {165, "RAlt"},
      {226, "\\"},
      // Joystick codes: the name leaves out the port.
      {300, "Y-"},
      {303, "X+"},
      {311, "R+"},
      {320, "Up"},
      {323, "Left"},
      {325, "Right"},
      {328, "Down"},
      {330, "0"},
      {333, "3"},
      {380, "0"},
      {384, "4"},
      {549, "19"},
      // Codes without a fixed name fall back on the sub-code rule.
      {47, "17"},
      {255, "Z+"},
      {321, "-9"},
      {560, "R-"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyName(c.code), c.name) << "code " << c.code;
  }
  // An unbound control still gets a readable name in the start prompt.
  EXPECT_FALSE(KeyName(0).empty());
}

TEST_F(Controls, ControlDownReadsThePlayersBinding) {
  media::PressKey(kKeyZ);
  EXPECT_EQ(ControlDown(10, 1), 1);
  EXPECT_EQ(ControlDown(10, 2), 0);  // player 2 has no bindings by default
  EXPECT_EQ(ControlDown(11, 1), 0);
  media::ReleaseKey(kKeyZ);
  EXPECT_EQ(ControlDown(10, 1), 0);

  // Tab and Backspace can be bound but never read as held.
  fw.Bindings[20 + 3] = kKeyTab;
  fw.Bindings[20 + 5] = kKeyBackspace;
  media::PressKey(kKeyTab);
  media::PressKey(kKeyBackspace);
  EXPECT_EQ(ControlDown(3, 2), 0);
  EXPECT_EQ(ControlDown(5, 2), 0);

  // Controls and players outside the table read as not held.
  for (const auto& [control, player] :
       std::vector<std::pair<int, int>>{{-1, 1}, {20, 1}, {0, 0}, {0, 6}}) {
    EXPECT_EQ(ControlDown(control, player), 0) << control << "," << player;
  }
}

TEST_F(Controls, SurveyTakesRestReadingsNamesButtonsAndHatState) {
  PlugPads(2, 0.2f);
  Pad(2).hat = 0.5f;  // a hat that is not centred now...
  SurveyJoysticks();
  EXPECT_EQ(joy.JoyCount, 2);
  EXPECT_EQ(joy.JoyPresent[1], 1);
  EXPECT_EQ(joy.JoyPresent[3], 0);
  EXPECT_EQ(joy.JoyNames[2], "Pad 2");
  EXPECT_EQ(joy.JoyButtonMask[1], (1 << 20) - 1);
  EXPECT_FLOAT_EQ(joy.JoyRest[1][kJoyX], 0.2f);
  EXPECT_EQ(joy.JoyHatUsable[1], 1);
  EXPECT_EQ(joy.JoyHatUsable[2], 0);  // ...is ignored for good
  EXPECT_EQ(CodeDown(350 + 28), 0);
}

TEST_F(Controls, AxesCountFromTheirRestReading) {
  PlugPads(1, 0.2f);  // X rests off-centre at 0.2, the others at 0
  struct Case {
    int axis;
    float reading;
    int minusHeld, plusHeld;
  };
  const std::vector<Case> cases = {
      {kJoyX, 0.2f, 0, 0},   {kJoyX, 0.49f, 0, 0},  {kJoyX, 0.51f, 0, 1},
      {kJoyX, -0.09f, 0, 0}, {kJoyX, -0.11f, 1, 0}, {kJoyY, 0.31f, 0, 1},
      {kJoyY, -0.31f, 1, 0}, {kJoyZ, 0.5f, 0, 1},   {kJoyU, -1.0f, 1, 0},
      {kJoyV, 1.0f, 0, 1},   {kJoyR, -0.5f, 1, 0},
  };
  // Sub-code of the minus direction of each axis: Y 0, X 2, Z 4, U 6, V 8,
  // R 10.
  const auto minusCode = [](int axis) {
    switch (axis) {
      case kJoyY:
        return 300;
      case kJoyX:
        return 302;
      case kJoyZ:
        return 304;
      case kJoyU:
        return 306;
      case kJoyV:
        return 308;
      default:
        return 310;
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("axis " + std::to_string(c.axis) + " at " +
                 std::to_string(c.reading));
    const float rest = joy.JoyRest[1][c.axis];
    Pad(1).axes[c.axis] = c.reading;
    EXPECT_EQ(CodeDown(minusCode(c.axis)), c.minusHeld);
    EXPECT_EQ(CodeDown(minusCode(c.axis) + 1), c.plusHeld);
    Pad(1).axes[c.axis] = rest;
  }
}

TEST_F(Controls, HatRangesOverlapOnDiagonals) {
  PlugPads(1);
  struct Case {
    float hat;
    int up, right, down, left;
  };
  const std::vector<Case> cases = {
      {-1.0f, 0, 0, 0, 0},  {0.0f, 1, 0, 0, 0},   {0.125f, 1, 1, 0, 0},
      {0.25f, 0, 1, 0, 0},  {0.375f, 0, 1, 1, 0}, {0.5f, 0, 0, 1, 0},
      {0.625f, 0, 0, 1, 1}, {0.75f, 0, 0, 0, 1},  {0.875f, 1, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("hat at " + std::to_string(c.hat));
    Pad(1).hat = c.hat;
    EXPECT_EQ(CodeDown(320), c.up);
    EXPECT_EQ(CodeDown(325), c.right);
    EXPECT_EQ(CodeDown(328), c.down);
    EXPECT_EQ(CodeDown(323), c.left);
  }
}

TEST_F(Controls, CodesThatCanNeverBeHeld) {
  PlugPads(1);
  // Everything held at once: keys, every axis pushed, hat on a diagonal,
  // every button.
  for (int key = 1; key < kKeyCount; ++key) media::PressKey(key);
  for (float& axis : Pad(1).axes) axis = 1.0f;
  Pad(1).hat = 0.125f;
  Pad(1).buttonsDown = 0xFFFFFFFFu;

  std::vector<int> never = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 255, 256, 299};
  for (int sub : {12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 24, 26, 27, 29}) {
    never.push_back(300 + sub);
  }
  never.push_back(550);  // a fifth port was never surveyed
  never.push_back(380);  // port 2 is not present
  for (const int code : never) EXPECT_EQ(CodeDown(code), 0) << code;

  EXPECT_EQ(CodeDown(254), 1);
  EXPECT_EQ(CodeDown(349), 1);  // button 19 reads as held

  // A pad switched off in the settings reads as absent.
  joy.JoyPresent[1] = 0;
  EXPECT_EQ(CodeDown(330), 0);
  EXPECT_EQ(CodeDown(301), 0);
}

TEST_F(Controls, DetectInputPriorities) {
  PlugPads(2);
  struct Case {
    const char* what;
    std::vector<int> keys;
    float axisY1;       // pad 1's Y reading
    float hat1;         // pad 1's hat
    uint32_t buttons1;  // pad 1's buttons held
    uint32_t buttons2;  // pad 2's buttons held
    int expected;
  };
  const std::vector<Case> cases = {
      {"nothing", {}, 0, -1, 0, 0, 0},
      {"lowest key wins", {kKeyZ, kKeyA}, 0, -1, 0, 0, kKeyA},
      {"tab can be captured", {kKeyTab}, 0, -1, 0, 0, kKeyTab},
      {"F12 blocks everything", {kKeyF12, kKeyA}, -1, -1, 1, 0, 0},
      {"F11 blocks everything", {kKeyF11}, 0, -1, 0, 0, 0},
      {"keys before pads", {kKeySpace}, -1, 0, 1, 0, kKeySpace},
      {"axis before hat", {}, -1, 0, 1, 0, 300},
      {"axis plus", {}, 0.5f, -1, 0, 0, 301},
      {"hat before buttons", {}, 0, 0.75f, 1, 0, 323},
      {"exact hat only", {}, 0, 0.125f, 0, 0, 0},
      {"diagonal hat, button", {}, 0, 0.125f, 1u << 2, 0, 332},
      {"lowest button", {}, 0, -1, 0b11000, 0, 333},
      {"button 19 not captured", {}, 0, -1, 1u << 19, 0, 0},
      {"second pad button 0", {}, 0, -1, 0, 1, 380},
      {"first pad before second", {}, 0, -1, 1u << 5, 1, 335},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    media::Input().keyDown = {};
    for (const int key : c.keys) media::PressKey(key);
    Pad(1).axes[kJoyY] = c.axisY1;
    Pad(1).hat = c.hat1;
    Pad(1).buttonsDown = c.buttons1;
    Pad(2).buttonsDown = c.buttons2;
    EXPECT_EQ(DetectInput(), c.expected);
  }
}

TEST_F(Controls, DetectInputSkipsMissingButtonsAndDisabledPads) {
  PlugPads(2);
  media::Input().joysticks[0].buttonCount = 2;  // buttons 0 and 1 only
  SurveyJoysticks();
  Pad(1).buttonsDown = 1u << 4;  // a button the device does not have
  EXPECT_EQ(DetectInput(), 0);
  Pad(1).buttonsDown = 1u << 1;
  EXPECT_EQ(DetectInput(), 331);
  joy.JoyPresent[1] = 0;
  Pad(2).buttonsDown = 1u << 3;
  EXPECT_EQ(DetectInput(), 383);
}

}  // namespace
