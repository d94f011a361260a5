// input.cpp - keyboard, mouse, typed characters and joysticks.
//
// Owns: the public input functions and the one InputState they read. Every
// read first polls: the platform's native queue (at most about once a
// millisecond, which keeps tight KeyDown loops cheap) and the script's due
// events.
// Needs: runtime.h for the platform, harness.h for scripted events, the
// display state (media-graphics) for the pointer's logical scale.
#include <algorithm>
#include <chrono>
#include <utility>

#include "media/harness.h"
#include "media/input_state.h"
#include "media/runtime.h"

namespace media {
namespace {
// ResetInputState replaces this together with the pump limiter, so a fresh run starts with no held
// keys, no queued characters and no pending taps.
InputState input_state;

// `last` starts at the clock's epoch, so the first PollInput after a reset always pumps the
// platform's queue.
struct PumpLimiter {
  std::chrono::steady_clock::time_point last{};
} pump_limiter;

bool ValidKey(int code) { return code >= 0 && code < kKeyCount; }
// Buttons are 1..3 and index the four-slot mouse arrays directly, so slot 0 is never used.
bool ValidButton(int button) { return button >= 1 && button <= 3; }

// The generic Shift/Control/Alt code held by a left or right variant.
int GenericOf(int code) {
  // Returns 0 for any key that is not a sided modifier; callers use that 0 as false in their
  // if-initialisers.
  switch (code) {
    case kKeyLShift:
    case kKeyRShift:
      return kKeyShift;
    case kKeyLControl:
    case kKeyRControl:
      return kKeyControl;
    case kKeyLAlt:
    case kKeyRAlt:
      return kKeyAlt;
    default:
      return 0;
  }
}

// A hit is counted only on an up-to-down change, so repeated presses of a key already held add
// nothing here.
void SetKey(int code, bool down) {
  InputState& in = input_state;
  if (down && !in.keyDown[code]) ++in.keyHits[code];
  in.keyDown[code] = down;
}

// Frames a short tap stays down unread: the frame it arrived in and the next.
constexpr uint8_t kTapFrames = 2;

void ReleaseKeyNow(int code) {
  input_state.keyReleaseDue[code] = 0;
  SetKey(code, false);
  // The generic key stays held while the other side still is.
  if (const int generic = GenericOf(code)) {
    // Picks the left-hand code and treats first + 1 as the right-hand one; the generic key drops
    // only when neither slot is held.
    const int first = generic == kKeyShift     ? kKeyLShift
                      : generic == kKeyControl ? kKeyLControl
                                               : kKeyLAlt;
    if (!input_state.keyDown[first] && !input_state.keyDown[first + 1])
      SetKey(generic, false);
  }
}

void ReleaseMouseButtonNow(int button) {
  input_state.mouseReleaseDue[button] = 0;
  input_state.mouseDown[button] = false;
}

bool ValidPort(int port) {
  return port >= 0 && port < input_state.joystickCount &&
         !input_state.joysticks[static_cast<size_t>(port)].unplugged;
}

bool ValidPad(int port) {
  return ValidPort(port) &&
         input_state.joysticks[static_cast<size_t>(port)].isPad;
}
}  // namespace

InputState& Input() { return input_state; }

void ResetInputState() {
  input_state = InputState{};
  pump_limiter = PumpLimiter{};
}

void PressKey(int code) {
  if (!ValidKey(code) || code == 0) return;
  // Alt+Enter switches full screen on every screen; its Return is not a
  // press, or it would also choose whatever a menu has selected.
  if (code == kKeyReturn &&
      (input_state.keyDown[kKeyLAlt] || input_state.keyDown[kKeyRAlt])) {
    ++input_state.fullscreenToggles;
    return;
  }
  InputState& in = input_state;
  // Only a real press opens a tap's window: a repeat of a held key does not.
  if (!in.keyDown[code]) in.keyPressPoll[code] = in.pollCount;
  // A new press of a tap still shown as held is a new hit.
  if (in.keyReleaseDue[code] != 0) {
    in.keyReleaseDue[code] = 0;
    in.keyPressPoll[code] = in.pollCount;
    ++in.keyHits[code];
  }
  SetKey(code, true);
  if (const int generic = GenericOf(code)) SetKey(generic, true);
}

void ReleaseKey(int code) {
  if (!ValidKey(code) || code == 0) return;
  InputState& in = input_state;
  // Example: press and release both arrive in the pump of poll 7, so keyPressPoll is 7 and
  // pollCount is 7. The release is deferred for two frames, and the next KeyDown still sees the
  // key held.
  if (in.keyDown[code] && in.keyPressPoll[code] == in.pollCount) {
    // Pressed since the last poll: held until read (see KeyDown).
    in.keyReleaseDue[code] = kTapFrames;
    return;
  }
  ReleaseKeyNow(code);
}

void PressMouseButton(int button) {
  if (!ValidButton(button)) return;
  InputState& in = input_state;
  // A re-press of a tap still shown as held counts here; mouseDown is still true, so the next
  // block adds no second hit.
  if (in.mouseReleaseDue[button] != 0) {
    in.mouseReleaseDue[button] = 0;
    in.mousePressPoll[button] = in.pollCount;
    ++in.mouseHits[button];
  }
  if (!in.mouseDown[button]) {
    ++in.mouseHits[button];
    in.mousePressPoll[button] = in.pollCount;
  }
  in.mouseDown[button] = true;
}

void ReleaseMouseButton(int button) {
  if (!ValidButton(button)) return;
  InputState& in = input_state;
  if (in.mouseDown[button] && in.mousePressPoll[button] == in.pollCount) {
    in.mouseReleaseDue[button] = kTapFrames;
    return;
  }
  ReleaseMouseButtonNow(button);
}

// With kTapFrames at 2, a tap nobody read is released on the second call after its release
// arrived; a read in KeyDown or MouseDown clears it sooner.
void AgeShortTaps() {
  InputState& in = input_state;
  for (int code = 0; code < kKeyCount; ++code) {
    if (in.keyReleaseDue[code] != 0 && --in.keyReleaseDue[code] == 0)
      ReleaseKeyNow(code);
  }
  for (int button = 1; button <= 3; ++button) {
    if (in.mouseReleaseDue[button] != 0 && --in.mouseReleaseDue[button] == 0)
      ReleaseMouseButtonNow(button);
  }
}

// Falls back to 1 with no real width or no positive scale, so MouseX never divides by zero.
float PointerScaleX() {
  const float scale = Display().ScaleX();
  return Display().realWidth > 0 && scale > 0 ? scale : 1.0f;
}

float PointerScaleY() {
  const float scale = Display().ScaleY();
  return Display().realHeight > 0 && scale > 0 ? scale : 1.0f;
}

void SetPointerLogical(float x, float y) {
  input_state.pointerRealX = x * PointerScaleX();
  input_state.pointerRealY = y * PointerScaleY();
}

// Example: a viewport at x 80, 640 wide, over a 1280-wide frame maps window x 400 to (400 - 80) *
// 1280 / 640 = 640. A pointer over a bar is clamped to 0 or realWidth - 1.
void SetPointerWindow(float windowX, float windowY) {
  const DisplayState& d = Display();
  const DisplayState::Area area = d.Viewport();
  // An empty viewport gives no mapping, so the window coordinates are stored as they come.
  if (area.w <= 0 || area.h <= 0) {
    input_state.pointerRealX = windowX;
    input_state.pointerRealY = windowY;
    return;
  }
  const float x = (windowX - area.x) * d.realWidth / area.w;
  const float y = (windowY - area.y) * d.realHeight / area.h;
  input_state.pointerRealX = std::clamp(x, 0.0f, d.realWidth - 1.0f);
  input_state.pointerRealY = std::clamp(y, 0.0f, d.realHeight - 1.0f);
}

void SetWindowFocus(bool focused) {
  // Only a change from focused to unfocused sets the flag; TakeFocusLost is what clears it.
  if (!focused && input_state.hasFocus) input_state.focusLost = true;
  input_state.hasFocus = focused;
}

void SetPadButton(int port, int button, bool down) {
  if (!ValidPad(port) || button < 0 || button >= kPadButtonCount) return;
  JoystickState& joy = input_state.joysticks[static_cast<size_t>(port)];
  const uint32_t bit = 1u << button;
  const bool was = (joy.padButtons & bit) != 0;
  // Ignoring repeats of the same state keeps Start from pressing or releasing Escape twice.
  if (was == down) return;
  joy.padButtons = down ? joy.padButtons | bit : joy.padButtons & ~bit;
  if (button == kPadStart) {
    if (down)
      PressKey(kKeyEscape);
    else
      ReleaseKey(kKeyEscape);
  }
}

// Unplugged ports below joystickCount come before unused ports above it; -1 means every port holds
// a device.
int FreeJoystickPort() {
  for (int port = 0; port < kMaxJoyPorts; ++port)
    if (!ValidPort(port)) return port;
  return -1;
}

void ReleaseJoystickPort(int port) {
  if (port < 0 || port >= kMaxJoyPorts) return;
  // This has to come before the port is cleared, because SetPadButton does nothing for a port that
  // is no longer a valid pad.
  SetPadButton(port, kPadStart, false);  // lets go of its Escape
  input_state.joysticks[static_cast<size_t>(port)] = JoystickState{};
  input_state.joysticks[static_cast<size_t>(port)].unplugged = true;
  // The count covers the highest port still in use.
  while (input_state.joystickCount > 0 &&
         !ValidPort(input_state.joystickCount - 1)) {
    --input_state.joystickCount;
    input_state.joysticks[static_cast<size_t>(input_state.joystickCount)] =
        JoystickState{};
  }
}

void PostDeviceNotice(const std::string& text) {
  // At most 16 notices wait; later ones are dropped until TakeDeviceNotices empties the queue.
  if (input_state.deviceNotices.size() < 16)
    input_state.deviceNotices.push_back(text);
}

void QueueChar(int code) {
  if (code < 1 || code > 255) return;
  if (input_state.chars.size() >= kCharQueueSize) return;
  input_state.chars.push_back(static_cast<uint8_t>(code));
}

void RequestTerminate() { input_state.terminateRequested = true; }

}  // namespace media

using media::Input;
using media::InputState;

// The quit signal is delivered first, then pollCount is raised before pumping, so presses and
// releases pumped now share one poll number and a tap in between is caught. Script events run on
// every call, even when the 1 ms limit skips the native pump.
void PollInput() {
  media::DeliverQuitSignal();
  // Each poll starts a new window for short taps (see ReleaseKey).
  ++Input().pollCount;
  media::RuntimeState& rt = media::Runtime();
  if (rt.platform) {
    const auto now = std::chrono::steady_clock::now();
    if (now - media::pump_limiter.last >= std::chrono::milliseconds(1)) {
      media::pump_limiter.last = now;
      rt.platform->PumpEvents();
    }
  }
  media::RunDueScriptEvents();
}

bool KeyDown(int key) {
  PollInput();
  if (!media::ValidKey(key)) return false;
  const bool down = Input().keyDown[key];
  // A short tap has now been seen once.
  if (Input().keyReleaseDue[key] != 0) media::ReleaseKeyNow(key);
  return down;
}

int KeyHit(int key) {
  PollInput();
  if (!media::ValidKey(key)) return 0;
  // Hits are handed over and zeroed, so two calls in a row return n, then 0.
  const int hits = Input().keyHits[key];
  Input().keyHits[key] = 0;
  return hits;
}

bool MouseDown(int button) {
  PollInput();
  if (!media::ValidButton(button)) return false;
  const bool down = Input().mouseDown[button];
  if (Input().mouseReleaseDue[button] != 0)
    media::ReleaseMouseButtonNow(button);
  return down;
}

int MouseHit(int button) {
  PollInput();
  if (!media::ValidButton(button)) return 0;
  const int hits = Input().mouseHits[button];
  Input().mouseHits[button] = 0;
  return hits;
}

float MouseX() {
  PollInput();
  // Dividing by the scale undoes SetPointerLogical, giving logical pixels.
  return Input().pointerRealX / media::PointerScaleX();
}

float MouseY() {
  PollInput();
  return Input().pointerRealY / media::PointerScaleY();
}

void MoveMouse(float x, float y) {
  // Without a platform only the stored position moves; the warp uses real pixels.
  media::SetPointerLogical(x, y);
  if (media::Runtime().platform)
    media::Runtime().platform->WarpMouse(Input().pointerRealX,
                                         Input().pointerRealY);
}

void HideMouse() {
  Input().cursorVisible = false;
  if (media::Runtime().platform)
    media::Runtime().platform->SetCursorVisible(false);
}

void ShowMouse() {
  Input().cursorVisible = true;
  if (media::Runtime().platform)
    media::Runtime().platform->SetCursorVisible(true);
}

int GetChar() {
  PollInput();
  InputState& in = Input();
  // Characters come out in typing order; 0 means the queue is empty.
  if (in.chars.empty()) return 0;
  const int code = in.chars.front();
  in.chars.pop_front();
  return code;
}

void FlushKeys() {
  PollInput();
  InputState& in = Input();
  // Held keys, hits, pending taps and typed characters are cleared; mouse buttons and their hits
  // are left as they are.
  in.keyDown.fill(false);
  in.keyHits.fill(0);
  in.keyReleaseDue.fill(0);
  in.chars.clear();
}

bool AppTerminate() {
  PollInput();
  const bool requested = Input().terminateRequested;
  Input().terminateRequested = false;
  return requested;
}

int CountJoysticks() {
  PollInput();
  return Input().joystickCount;
}

bool JoystickPresent(int port) {
  PollInput();
  return media::ValidPort(port);
}

std::string JoystickName(int port) {
  // An invalid or unplugged port gives an empty name.
  return media::ValidPort(port) ? Input().joysticks[port].name : "";
}

int JoystickButtons(int port) {
  if (!media::ValidPort(port)) return 0;
  const int count = Input().joysticks[port].buttonCount;
  // A mask with one bit per button: 4 buttons give 0b1111 = 15, and counts of 31 or more give
  // 0x7FFFFFFF.
  return count >= 31 ? 0x7FFFFFFF : (1 << count) - 1;
}

bool JoystickDown(int button, int port) {
  PollInput();
  if (!media::ValidPort(port) || button < 0 || button >= 32) return false;
  return (Input().joysticks[port].buttonsDown >> button) & 1u;
}

float JoystickAxis(int axis, int port) {
  PollInput();
  // The hat is tested before the axis range and gives -1 (centred) for a missing port; other axes
  // give 0.
  if (axis == kJoyHat)
    return media::ValidPort(port) ? Input().joysticks[port].hat : -1.0f;
  if (!media::ValidPort(port) || axis < kJoyX || axis > kJoyR) return 0;
  return Input().joysticks[port].axes[axis];
}

bool PadPresent(int port) {
  PollInput();
  return media::ValidPad(port);
}

bool PadButtonDown(int button, int port) {
  PollInput();
  if (!media::ValidPad(port) || button < 0 || button >= kPadButtonCount)
    return false;
  return (Input().joysticks[port].padButtons >> button) & 1u;
}

float PadAxisValue(int axis, int port) {
  PollInput();
  if (!media::ValidPad(port) || axis < 0 || axis >= kPadAxisCount) return 0;
  return Input().joysticks[port].padAxes[axis];
}

std::vector<std::string> TakeDeviceNotices() {
  PollInput();
  // The notices are copied out, then cleared, so each is handed over once.
  std::vector<std::string> notices(Input().deviceNotices.begin(),
                                   Input().deviceNotices.end());
  Input().deviceNotices.clear();
  return notices;
}

int TakeFullscreenToggles() {
  PollInput();
  // Returns the Alt+Enter presses counted since the last call and resets the count to 0.
  return std::exchange(Input().fullscreenToggles, 0);
}

bool TakeFocusLost() {
  PollInput();
  return std::exchange(Input().focusLost, false);
}

bool WindowHasFocus() {
  PollInput();
  // Reports the current focus without clearing focusLost.
  return Input().hasFocus;
}
