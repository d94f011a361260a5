// controls.cpp - reading controls through the bindings, naming input codes,
// capturing an input to bind, and the joystick survey.
//
// Owns: `joy`, the survey taken at start and brought up to date when a
// device is plugged in or out (the enable switches in JoyPresent are changed
// by the settings panel), and the standard pad layout player 1 reads beside
// the bindings.
// Needs: media input and key names, fw.Bindings.
#include "framework/controls.h"

#include "framework/state.h"
#include "media/keycodes.h"
#include "media/media.h"

JoystickSurvey joy;

namespace {

constexpr int kFirstJoystickCode = 300;
constexpr int kCodesPerPort = 50;
constexpr int kAxisCodes = 12;  // two directions for each of six axes
constexpr int kHatUp = 20, kHatLeft = 23, kHatRight = 25, kHatDown = 28;
constexpr int kFirstButton = 30;
constexpr int kLastCapturedButton = 18;
// How far an axis must move from its rest reading to count as pushed.
constexpr float kAxisThreshold = 0.3f;

// The axis (media JoyAxis) that axis sub-code pair s/2 reads: Y X Z U V R.
constexpr std::array<int, 6> kSubCodeAxis = {kJoyY, kJoyX, kJoyZ,
                                             kJoyU, kJoyV, kJoyR};

bool PortUsable(int port) {
  return port >= 1 && port <= kMaxJoyPorts && joy.JoyPresent[port] != 0;
}

// The direction `sub` (0-11) of a port's axis, relative to its rest.
bool AxisPushed(int port, int sub) {
  const int axis = kSubCodeAxis[sub / 2];
  const float reading = JoystickAxis(axis, port - 1);
  const float rest = joy.JoyRest[port][axis];
  return sub % 2 == 0 ? reading < rest - kAxisThreshold
                      : reading > rest + kAxisThreshold;
}

bool HatHeld(int port, int sub) {
  if (joy.JoyHatUsable[port] != 1) return false;
  const float h = JoystickAxis(kJoyHat, port - 1);
  // The ranges overlap, so a diagonal holds both neighbouring directions.
  switch (sub) {
    case kHatUp:
      return (h > 0.8f || h < 0.2f) && h >= 0.0f;
    case kHatRight:
      return h > 0.1f && h < 0.4f;
    case kHatDown:
      return h > 0.3f && h < 0.7f;
    case kHatLeft:
      return h > 0.6f && h < 0.9f;
    default:
      return false;
  }
}

// What one port reads at rest, as the survey keeps it.
void SurveyPort(int port) {
  joy.JoyButtonMask[port] = JoystickButtons(port - 1);
  joy.JoyNames[port] = JoystickName(port - 1);
  for (int axis = kJoyX; axis <= kJoyR; ++axis) {
    joy.JoyRest[port][axis] = JoystickAxis(axis, port - 1);
  }
  // A hat that does not read centred at start would hold a direction for
  // good, so it is left out.
  joy.JoyHatUsable[port] = JoystickAxis(kJoyHat, port - 1) == -1.0f ? 1 : 0;
}

// The pad's standard layout, for player 1 beside the bindings: d-pad and
// left stick move, south is button 1, east is button 2.
constexpr float kPadStickThreshold = 0.5f;
bool PadControlDown(int control) {
  for (int port = 0; port < kMaxJoyPorts; ++port) {
    if (!PadPresent(port)) continue;
    const float x = PadAxisValue(kPadLeftX, port);
    const float y = PadAxisValue(kPadLeftY, port);
    bool held = false;
    switch (control) {
      case 0:
        held = PadButtonDown(kPadDpadUp, port) || y < -kPadStickThreshold;
        break;
      case 8:
        held = PadButtonDown(kPadDpadDown, port) || y > kPadStickThreshold;
        break;
      case 3:
        held = PadButtonDown(kPadDpadLeft, port) || x < -kPadStickThreshold;
        break;
      case 5:
        held = PadButtonDown(kPadDpadRight, port) || x > kPadStickThreshold;
        break;
      case 10:
        held = PadButtonDown(kPadSouth, port);
        break;
      case 11:
        held = PadButtonDown(kPadEast, port);
        break;
      default:
        break;
    }
    if (held) return true;
  }
  return false;
}

}  // namespace

void RefreshJoystickSurvey() {
  const int count = CountJoysticks();
  joy.JoyCount = count < kMaxJoyPorts ? (count < 0 ? 0 : count) : kMaxJoyPorts;
  for (int port = 1; port <= kMaxJoyPorts; ++port) {
    if (!JoystickPresent(port - 1)) {
      // Gone: nothing it held may stay held, whatever its rest was.
      joy.JoyRest[port] = {};
      joy.JoyHatUsable[port] = 0;
      joy.JoyButtonMask[port] = 0;
      joy.JoyNames[port].clear();
      continue;
    }
    if (joy.JoyNames[port] == JoystickName(port - 1) &&
        joy.JoyButtonMask[port] == JoystickButtons(port - 1))
      continue;  // the device surveyed before; its enable switch stays
    SurveyPort(port);
    joy.JoyPresent[port] = 1;
  }
}

void SurveyJoysticks() {
  joy = JoystickSurvey{};
  const int count = CountJoysticks();
  joy.JoyCount = count < kMaxJoyPorts ? (count < 0 ? 0 : count) : kMaxJoyPorts;
  for (int port = 1; port <= joy.JoyCount; ++port) {
    SurveyPort(port);
    joy.JoyPresent[port] = 1;
  }
}

int ControlDown(int control, int player) {
  if (control < 0 || control >= kControlsPerPlayer || player < 1 ||
      player > 5) {
    return 0;
  }
  if (player == 1 && PadControlDown(control)) return 1;
  return CodeDown(fw.Bindings[(player - 1) * kControlsPerPlayer + control]);
}

int CodeDown(int code) {
  if (code >= 10 && code <= 254) return KeyDown(code) ? 1 : 0;
  if (code < kFirstJoystickCode) return 0;
  const int port = code / kCodesPerPort - 5;
  const int sub = code % kCodesPerPort;
  // Codes past port 4 name joysticks that were never surveyed.
  if (!PortUsable(port)) return 0;
  if (sub < kAxisCodes) return AxisPushed(port, sub) ? 1 : 0;
  if (sub >= kFirstButton) {
    return JoystickDown(sub - kFirstButton, port - 1) ? 1 : 0;
  }
  return HatHeld(port, sub) ? 1 : 0;
}

std::string KeyName(int code) {
  if (code <= 0) return "None";
  // Bindings are places on the keyboard; the name shown is that of the key
  // at the place on the player's layout (the W of a French board where a
  // US board has Z).
  if (code >= 10 && code <= 254) {
    const std::string local = LayoutKeyName(code);
    if (!local.empty()) return local;
  }
  if (code <= 255) {
    if (const char* name = VirtualKeyName(code)) return name;
  }
  // Everything else is named as a joystick input, whatever its port.
  static constexpr std::array<const char*, kAxisCodes> kAxisNames = {
      "Y-", "Y+", "X-", "X+", "Z-", "Z+", "U-", "U+", "V-", "V+", "R-", "R+"};
  const int sub = code % kCodesPerPort;
  if (sub < kAxisCodes) return kAxisNames[sub];
  switch (sub) {
    case kHatUp:
      return "Up";
    case kHatLeft:
      return "Left";
    case kHatRight:
      return "Right";
    case kHatDown:
      return "Down";
    default:
      return std::to_string(sub - kFirstButton);
  }
}

int DetectInput() {
  // The screenshot and overlay keys are never captured as a binding.
  if (KeyDown(kKeyF11) || KeyDown(kKeyF12)) return 0;
  for (int key = 1; key <= 255; ++key) {
    if (KeyDown(key)) return key;
  }
  for (int port = 1; port <= joy.JoyCount && port <= kMaxJoyPorts; ++port) {
    if (joy.JoyPresent[port] == 0) continue;
    const int base = kFirstJoystickCode - kCodesPerPort + kCodesPerPort * port;
    for (int sub = 0; sub < kAxisCodes; ++sub) {
      if (AxisPushed(port, sub)) return base + sub;
    }
    if (joy.JoyHatUsable[port] == 1) {
      // Only the four exact hat positions are captured; a diagonal is not.
      const float h = JoystickAxis(kJoyHat, port - 1);
      if (h == 0.0f) return base + kHatUp;
      if (h == 0.25f) return base + kHatRight;
      if (h == 0.5f) return base + kHatDown;
      if (h == 0.75f) return base + kHatLeft;
    }
    for (int button = 0; button <= kLastCapturedButton; ++button) {
      const bool present = (joy.JoyButtonMask[port] >> button) & 1;
      if (present && JoystickDown(button, port - 1)) {
        return base + kFirstButton + button;
      }
    }
  }
  return 0;
}
