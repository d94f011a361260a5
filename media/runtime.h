// runtime.h - the media runtime's internal wiring (never included outside
// media/).
//
// Owns: the platform interface the runtime drives (events, pointer, clock
// kind), the start-up state (options, start directory, frame count) and the
// reset hooks tests use to get a fresh runtime.
// Needs: backend.h for Platform.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "media/backend.h"
#include "media/media.h"

namespace media {

// What the runtime needs from a platform beyond the window itself.
class RuntimePlatform : public Platform {
 public:
  // Moves native events (keys, mouse, text, close, joysticks) into the
  // input state. Cheap to call when nothing is pending.
  virtual void PumpEvents() = 0;
  // Places the system pointer at real window pixels.
  virtual void WarpMouse(float realX, float realY) = 0;
  virtual void SetCursorVisible(bool visible) = 0;
  // Puts the pointer at window pixels, as the player's mouse would.
  virtual void PointAtWindow(float windowX, float windowY);

  // Pads of the script (padadd and the rest). By default they live in the
  // input state alone; the SDL platform makes them SDL virtual devices, so
  // they take the same path as pads plugged in by hand.
  virtual void AttachScriptPad(const std::string& name);
  virtual void SetScriptPadButton(int port, int button, bool down);
  virtual void SetScriptPadAxis(int port, int axis, float value);
  virtual void DetachScriptPad(int port);
  virtual int AddPadMappings(const std::string&) { return -1; }
  // The name of the key at `key`'s place on the keyboard layout in use, or
  // "". By default the layout named by ZOZ_KEYBOARD_LAYOUT (fr, de), from
  // built-in tables, so headless runs can be given one.
  virtual std::string LayoutKeyName(int key);
};

std::unique_ptr<RuntimePlatform> CreateHeadlessPlatform();
// nullptr (with the reason in `error`) when SDL cannot start a video
// subsystem.
std::unique_ptr<RuntimePlatform> CreateSdlPlatform(std::string& error);
// The platform's mode list for headless runs, also used as the fallback
// window sizes of the SDL platform.
std::vector<GraphicsMode> HeadlessModes();

struct RuntimeState {
  bool initialised = false;
  MediaOptions options;
  std::string startDir;  // the directory the process was started in
  std::unique_ptr<RuntimePlatform> platform;
  int64_t framesEnded = 0;
  bool exiting = false;  // MediaExit in progress (no re-entry)
};
RuntimeState& Runtime();

// `path` made absolute against the directory the process started in.
std::string FromStartDir(const std::string& path);

// Clock (clock.cpp).
void StartClock(bool virtualClock, const std::string& fixedNow, int64_t maxMs);
int64_t ClockMs();  // 64-bit, never wraps
// Parses "DD Mon YYYY HH:MM:SS" into seconds of a calendar that ignores
// time zones; false when the text is not such a date.
bool ParseFixedNow(const std::string& text, int64_t& seconds);

// Per-subsystem resets, for MediaInit and tests.
void ResetInputState();
void ResetClockState();
void ResetHarnessState();
void ResetAudioState();

// Quit signals (signals.cpp): handlers for SIGTERM, SIGINT and SIGHUP, and
// the pump's step that turns a caught one into the close request.
void InstallQuitSignals();
void DeliverQuitSignal();
void ResetQuitSignal();

}  // namespace media
