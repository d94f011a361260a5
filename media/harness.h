// harness.h - the input script and the dump registry (inside media/ only).
//
// Owns: the parsed script ("WHEN VERB ARGS" lines), running its due events
// into the input state, the pending screenshots, and the dump sources.
// Needs: input_state.h to act on, runtime.h for the clock and frame count.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace media {

struct ScriptEvent {
  enum class Trigger { kTime, kFrame };
  Trigger trigger = Trigger::kTime;
  int64_t at = 0;      // clock ms or completed frames
  int line = 0;        // in the script file, for messages
  std::string verb;    // lower case
  int key = 0;         // down, up, tap
  int button = 0;      // mousedown, mouseup, joybutton
  int port = 0;        // 0-based joystick port
  int axis = 0;        // joyaxis: kJoyX..kJoyR
  int count = 0;       // joyadd: buttons
  bool down = false;   // joybutton
  float x = 0, y = 0;  // mouse; x is also the joyaxis/joyhat value
  std::string text;    // type text, joyadd name, shot/dump absolute path
};

// Parses a whole script. On the first bad line returns false with a message
// naming `sourceName` and the line number.
bool ParseScript(const std::string& source, const std::string& sourceName,
                 std::vector<ScriptEvent>& events, std::string& error);
// Installs parsed events as the running script; joysticks the script adds
// exist from this moment on.
void InstallScript(std::vector<ScriptEvent> events);
// Runs every event that is due (by clock or frame count), in file order.
void RunDueScriptEvents();
// The clock time of the earliest pending timed event or key release.
std::optional<int64_t> NextTimedScriptEventMs();
// Saves the shots requested since the last presented frame.
void SaveRequestedShots();
// How many shots wait for the next presented frame.
size_t PendingShotCount();

}  // namespace media
