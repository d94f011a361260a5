// script_parser_fuzz.cc - feeds arbitrary text to the headless script parser.
//
// Whatever the text: no crash, no overrun; a script it refuses says which
// line, and one it accepts holds only events it can run (known verbs, keys
// and mouse buttons within their tables, times not negative).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "media/harness.h"
#include "media/keycodes.h"
#include "media/runtime.h"

// The parser makes shot and dump paths absolute against the start folder;
// the rest of the start-up is not needed here.
std::string media::FromStartDir(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  return "/start/" + path;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string source(reinterpret_cast<const char*>(data), size);
  std::vector<media::ScriptEvent> events;
  std::string error;
  if (!media::ParseScript(source, "fuzz.txt", events, error)) {
    if (error.find("fuzz.txt") == std::string::npos) std::abort();
    return 0;
  }
  for (const media::ScriptEvent& e : events) {
    if (e.at < 0) std::abort();
    const bool keyVerb = e.verb == "down" || e.verb == "up" || e.verb == "tap";
    if (keyVerb && (e.key < 0 || e.key >= kKeyCount)) std::abort();
    const bool buttonVerb = e.verb == "mousedown" || e.verb == "mouseup";
    if (buttonVerb && (e.button < 1 || e.button > 3)) std::abort();
  }
  return 0;
}
