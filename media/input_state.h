// input_state.h - the input state the platforms and the script write into.
//
// Owns: held keys and their hit counts, mouse buttons and pointer position,
// the typed-character queue, the close request and the joystick readings.
// The public input functions in input.cpp read it; the SDL platform and the
// script harness feed it through the functions below.
// Needs: nothing but the standard library.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "media/keycodes.h"
#include "media/media.h"

namespace media {

inline constexpr size_t kCharQueueSize = 256;

struct JoystickState {
  // The port's device went away (ports from joystickCount on hold none).
  bool unplugged = false;
  std::string name;
  int buttonCount = 0;
  uint32_t buttonsDown = 0;     // bit b = button b held
  std::array<float, 6> axes{};  // X Y Z U V R, -1..1
  float hat = -1;               // -1 centred, else turns clockwise from up
  // A pad the game-controller mappings know, read by its standard layout
  // (PadButton / PadAxis) beside the raw readings above.
  bool isPad = false;
  uint32_t padButtons = 0;  // bit = PadButton
  std::array<float, kPadAxisCount> padAxes{};
};

struct InputState {
  std::array<bool, kKeyCount> keyDown{};
  std::array<int, kKeyCount> keyHits{};
  std::array<bool, 4> mouseDown{};  // [1] left, [2] right, [3] middle
  std::array<int, 4> mouseHits{};
  float pointerRealX = 0, pointerRealY = 0;  // window pixels
  std::deque<uint8_t> chars;
  bool terminateRequested = false;
  bool cursorVisible = true;
  int joystickCount = 0;  // ports 0..joystickCount-1 hold a device unless
                          // unplugged
  std::array<JoystickState, kMaxJoyPorts> joysticks{};
  // Set when the script supplies the joysticks, so the real devices are
  // ignored and scripted runs see the same devices everywhere.
  bool scriptedJoysticks = false;
  // Window events the frame routine serves.
  int fullscreenToggles = 0;  // Alt+Enter presses not yet taken
  bool focusLost = false;     // the window lost focus since last asked
  bool hasFocus = true;
  std::deque<std::string> deviceNotices;  // plugged / unplugged devices

  // Short taps: a key or button pressed and released within one poll stays
  // down until it has been read once (or two frames have passed unread),
  // so a tap quicker than the program's polling is still seen as held.
  uint32_t pollCount = 0;
  std::array<uint32_t, kKeyCount> keyPressPoll{};
  std::array<uint8_t, kKeyCount> keyReleaseDue{};  // frames left, 0 = none
  std::array<uint32_t, 4> mousePressPoll{};
  std::array<uint8_t, 4> mouseReleaseDue{};
};
InputState& Input();

void PressKey(int code);  // counts a hit unless the key was already down
void ReleaseKey(int code);
void PressMouseButton(int button);
void ReleaseMouseButton(int button);
void SetPointerLogical(float x, float y);
void QueueChar(int code);  // drops codes outside 1..255 and when full
void RequestTerminate();
// Pointer position in window pixels, mapped through the letterbox into the
// frame (a pointer over a bar lands on the frame's nearest edge).
void SetPointerWindow(float windowX, float windowY);
void SetWindowFocus(bool focused);
// A pad's standard button; Start also holds Escape, so it pauses and
// leaves the title on every screen.
void SetPadButton(int port, int button, bool down);
// The lowest port with no device, or -1.
int FreeJoystickPort();
// Empties a port whose device went away: everything it held is released.
void ReleaseJoystickPort(int port);
void PostDeviceNotice(const std::string& text);
// The layout-independent names of keycodes.h made into the names of the
// keys at those places on the given layout ("fr", "de"; "" = as named).
std::string BuiltInLayoutKeyName(const std::string& layout, int key);
// Called once a frame (Flip): a tap nobody read for two frames is released.
void AgeShortTaps();

// Real pixels per logical pixel of the open display (1 when none is open).
float PointerScaleX();
float PointerScaleY();

}  // namespace media
