// harness.cpp - running the input script; frames and presented shots.
//
// Owns: the running script (events in file order plus the delayed key
// releases of `tap`), the shots waiting for the next presented frame, and
// the count of ended frames that f<n> events wait for.
// Needs: input_state.h (what the events act on), runtime.h (clock, frame
// count), the display and GrabPixmap/SavePixmapPNG of media-graphics.
#include "media/harness.h"

#include <unistd.h>

#include <cstdio>

#include "media/input_state.h"
#include "media/runtime.h"

namespace media {
namespace {
constexpr int64_t kTapHoldMs = 100;

struct PendingRelease {
  int64_t atMs = 0;
  int key = 0;
};

struct HarnessState {
  std::vector<ScriptEvent> events;
  size_t firstPending = 0;  // events before this index have all run
  std::vector<bool> done;
  std::vector<PendingRelease> releases;
  std::vector<std::string> shots;        // absolute paths for the next frame
  std::vector<std::string> windowShots;  // the same, of the whole window
  bool running = false;                  // guards re-entry from dump sources
};
HarnessState harness_state;

bool IsDue(const ScriptEvent& e) {
  return e.trigger == ScriptEvent::Trigger::kTime
             ? ClockMs() >= e.at
             : Runtime().framesEnded >= e.at;
}

void WriteDump(const std::string& path) {
  if (!WriteFileAtomic(path, BuildDump()))
    std::fprintf(stderr, "media: could not write the dump %s\n", path.c_str());
}

// Codes 1-3 name the mouse buttons ("Left Mousebutton", ...).
bool IsMouseCode(int code) { return code >= 1 && code <= 3; }

void Press(int code) {
  if (IsMouseCode(code))
    PressMouseButton(code);
  else
    PressKey(code);
}

void Release(int code) {
  if (IsMouseCode(code))
    ReleaseMouseButton(code);
  else
    ReleaseKey(code);
}

void Run(const ScriptEvent& e) {
  InputState& in = Input();
  const std::string& v = e.verb;
  if (v == "down") {
    Press(e.key);
  } else if (v == "up") {
    Release(e.key);
  } else if (v == "tap") {
    Press(e.key);
    harness_state.releases.push_back({ClockMs() + kTapHoldMs, e.key});
  } else if (v == "mouse") {
    SetPointerLogical(e.x, e.y);
  } else if (v == "mousedown") {
    PressMouseButton(e.button);
  } else if (v == "mouseup") {
    ReleaseMouseButton(e.button);
  } else if (v == "type") {
    for (const char c : e.text) QueueChar(static_cast<unsigned char>(c));
  } else if (v == "close") {
    RequestTerminate();
  } else if (v == "shot") {
    harness_state.shots.push_back(e.text);
  } else if (v == "dump") {
    WriteDump(e.text);
  } else if (v == "joyaxis" || v == "joyhat" || v == "joybutton") {
    if (e.port >= in.joystickCount) return;
    JoystickState& joy = in.joysticks[e.port];
    if (v == "joyaxis") {
      joy.axes[e.axis] = e.x;
    } else if (v == "joyhat") {
      joy.hat = e.x;
    } else if (e.down) {
      joy.buttonsDown |= 1u << e.button;
    } else {
      joy.buttonsDown &= ~(1u << e.button);
    }
  } else if (v == "windowmouse") {
    if (Runtime().platform) Runtime().platform->PointAtWindow(e.x, e.y);
  } else if (v == "resize") {
    ResizeWindow(static_cast<int>(e.x), static_cast<int>(e.y));
  } else if (v == "focus") {
    SetWindowFocus(e.down);
  } else if (v == "padadd") {
    if (Runtime().platform) Runtime().platform->AttachScriptPad(e.text);
  } else if (v == "padbutton") {
    if (Runtime().platform)
      Runtime().platform->SetScriptPadButton(e.port, e.button, e.down);
  } else if (v == "padaxis") {
    if (Runtime().platform)
      Runtime().platform->SetScriptPadAxis(e.port, e.axis, e.x);
  } else if (v == "padremove") {
    if (Runtime().platform) Runtime().platform->DetachScriptPad(e.port);
  } else if (v == "windowshot") {
    harness_state.windowShots.push_back(e.text);
  }
  // joyadd acted when the script was installed.
}

bool SaveShot(const std::string& path, bool wholeWindow) {
  const DisplayState& display = Display();
  if (!display.open || display.realWidth <= 0 || display.realHeight <= 0)
    return false;
  const Pixmap pixels =
      wholeWindow ? GrabWindowPixmap()
                  : GrabPixmap(0, 0, display.realWidth, display.realHeight);
  if (pixels.empty()) return false;
  // Written beside the target and renamed over it, so a reader never sees a
  // half-written image.
  const std::string temp = path + ".tmp" + std::to_string(getpid());
  if (!SavePixmapPNG(pixels, temp, 6)) {
    std::remove(temp.c_str());
    return false;
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}
}  // namespace

void ResetHarnessState() { harness_state = HarnessState{}; }

void InstallScript(std::vector<ScriptEvent> events) {
  harness_state = HarnessState{};
  InputState& in = Input();
  for (const ScriptEvent& e : events) {
    if (e.verb != "joyadd") continue;
    if (!in.scriptedJoysticks) {
      in.scriptedJoysticks = true;
      in.joystickCount = 0;
      in.joysticks = {};
    }
    if (in.joystickCount >= kMaxJoyPorts) break;
    JoystickState& joy = in.joysticks[in.joystickCount++];
    joy = JoystickState{};
    joy.name = e.text;
    joy.buttonCount = e.count;
  }
  harness_state.done.assign(events.size(), false);
  harness_state.events = std::move(events);
}

void RunDueScriptEvents() {
  HarnessState& h = harness_state;
  if (h.running) return;
  h.running = true;
  // Releases first: a tap and a later press of the same key at one moment
  // then read as two hits.
  const int64_t now = ClockMs();
  for (size_t i = 0; i < h.releases.size();) {
    if (h.releases[i].atMs <= now) {
      Release(h.releases[i].key);
      h.releases.erase(h.releases.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  for (size_t i = h.firstPending; i < h.events.size(); ++i) {
    if (h.done[i] || !IsDue(h.events[i])) continue;
    h.done[i] = true;
    Run(h.events[i]);
  }
  while (h.firstPending < h.events.size() && h.done[h.firstPending])
    ++h.firstPending;
  h.running = false;
}

std::optional<int64_t> NextTimedScriptEventMs() {
  const HarnessState& h = harness_state;
  std::optional<int64_t> next;
  const auto consider = [&next](int64_t at) {
    if (!next || at < *next) next = at;
  };
  for (const PendingRelease& r : h.releases) consider(r.atMs);
  for (size_t i = h.firstPending; i < h.events.size(); ++i)
    if (!h.done[i] && h.events[i].trigger == ScriptEvent::Trigger::kTime)
      consider(h.events[i].at);
  return next;
}

void SaveRequestedShots() {
  std::vector<std::string> shots, windowShots;
  shots.swap(harness_state.shots);
  windowShots.swap(harness_state.windowShots);
  for (const std::string& path : shots)
    if (!SaveShot(path, false))
      std::fprintf(stderr, "media: could not save the shot %s\n", path.c_str());
  for (const std::string& path : windowShots)
    if (!SaveShot(path, true))
      std::fprintf(stderr, "media: could not save the shot %s\n", path.c_str());
}

size_t PendingShotCount() {
  return harness_state.shots.size() + harness_state.windowShots.size();
}

void OnFramePresented() { SaveRequestedShots(); }

}  // namespace media

void NotifyFrameEnded() {
  ++media::Runtime().framesEnded;
  media::RunDueScriptEvents();
}

int64_t FramesEnded() { return media::Runtime().framesEnded; }
