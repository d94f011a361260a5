// harness_parse.cpp - reading the input script.
//
// Owns: the script grammar. A line is "WHEN VERB ARGS"; WHEN is t<ms> or
// f<frames>; blank lines and lines starting with '#' are skipped. Every
// line is checked up front, so a typo stops the run at start with its line
// number instead of silently doing nothing halfway through.
// Needs: keycodes.h for key names, runtime.h to resolve paths.
#include <cmath>
#include <sstream>

#include "media/harness.h"
#include "media/keycodes.h"
#include "media/runtime.h"

namespace media {
namespace {

// Only space and tab separate words; a carriage return counts as part of a word, which is why
// ParseScript strips one from each line end.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits off the first blank-separated word of `rest`.
std::string TakeWord(std::string& rest) {
  size_t i = 0;
  while (i < rest.size() && IsBlank(rest[i])) ++i;
  size_t end = i;
  while (end < rest.size() && !IsBlank(rest[end])) ++end;
  std::string word = rest.substr(i, end - i);
  // The blank after the word stays in `rest`: "tap  A" leaves "  A". The type verb depends on that
  // one leading blank.
  rest.erase(0, end);
  return word;
}

std::string TrimBlanks(const std::string& s) {
  size_t first = 0, last = s.size();
  while (first < last && IsBlank(s[first])) ++first;
  while (last > first && IsBlank(s[last - 1])) --last;
  return s.substr(first, last - first);
}

bool ParseWhole(const std::string& word, int64_t& out) {
  // Digits only: a sign, a point or an empty word fails. Fifteen digits at most keep std::stoll
  // far from overflow, so "0010" gives 10 but a 16-digit number is refused.
  if (word.empty() || word.size() > 15) return false;
  for (char c : word)
    if (c < '0' || c > '9') return false;
  out = std::stoll(word);
  return true;
}

bool ParseNumber(const std::string& word, float& out) {
  if (word.empty()) return false;
  // A leading '+' is skipped here so "+0.5" parses; a '-' is passed on with the digits.
  const char* begin = word.data() + (word[0] == '+' ? 1 : 0);
  const char* end = word.data() + word.size();
  double value = 0;
  bool outOfRange = false;
  // The whole word must be consumed, so "0.5x" fails rather than reading 0.5.
  if (ParseDecimal(begin, end, value, outOfRange) != end || outOfRange)
    return false;
  out = static_cast<float>(value);
  // A double within range can still overflow when narrowed to float; that infinity is refused
  // here.
  return std::isfinite(out);
}

// A key is a name from the key-name table (case-insensitive) or a code. A
// single character is always a name, so "5" is the 5 key, not code 5.
bool ParseKey(const std::string& text, int& key) {
  // Digits of two or more characters are a code. A code outside 1 to kKeyCount-1 fails at once and
  // is not tried as a name, so "99999" cannot fall back to the name lookup.
  if (text.size() > 1) {
    int64_t code = 0;
    if (ParseWhole(text, code)) {
      if (code < 1 || code >= kKeyCount) return false;
      key = static_cast<int>(code);
      return true;
    }
  }
  // VirtualKeyFromName gives 0 for an unknown name, and 0 is never a valid key.
  key = VirtualKeyFromName(text);
  return key != 0;
}

int AxisFromLetter(const std::string& word) {
  static const std::string kLetters = "XYZUVR";
  if (word.size() != 1) return -1;
  // The letter is folded to upper case, so "u" and "U" both give 3; any other word, or one longer
  // than a character, gives -1.
  const size_t at = kLetters.find(static_cast<char>(
      word[0] >= 'a' && word[0] <= 'z' ? word[0] - 'a' + 'A' : word[0]));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

bool ParsePort(const std::string& word, int& port) {
  int64_t value = 0;
  if (!ParseWhole(word, value) || value < 1 || value > kMaxJoyPorts)
    return false;
  // Ports are written 1-based in the script and stored 0-based: "1" becomes 0, and the highest
  // allowed is kMaxJoyPorts.
  port = static_cast<int>(value) - 1;
  return true;
}

// Pad buttons and axes by their place on a standard pad (SDL's names, and
// the compass names of the face buttons), or by number.
int PadButtonFromName(const std::string& word) {
  static const char* const kNames[][2] = {
      {"south", "a"},         {"east", "b"},           {"west", "x"},
      {"north", "y"},         {"back", "select"},      {"guide", "home"},
      {"start", "start"},     {"leftstick", "l3"},     {"rightstick", "r3"},
      {"leftshoulder", "lb"}, {"rightshoulder", "rb"}, {"dpup", "up"},
      {"dpdown", "down"},     {"dpleft", "left"},      {"dpright", "right"}};
  const std::string name = Lower(word);
  // A row's index is the button number, so "south", "a" and "0" all give 0. Names are compared
  // lower-cased.
  for (int i = 0; i < kPadButtonCount; ++i)
    if (name == kNames[i][0] || name == kNames[i][1]) return i;
  int64_t number = 0;
  // The number fallback reads the original word; ParseWhole already excludes negatives.
  if (ParseWhole(word, number) && number < kPadButtonCount)
    return static_cast<int>(number);
  return -1;
}

int PadAxisFromName(const std::string& word) {
  static const char* const kNames[] = {"leftx",  "lefty",       "rightx",
                                       "righty", "lefttrigger", "righttrigger"};
  const std::string name = Lower(word);
  // Axes have no numeric form, unlike buttons.
  for (int i = 0; i < kPadAxisCount; ++i)
    if (name == kNames[i]) return i;
  return -1;
}

// Parses VERB ARGS into `event`; returns "" or what is wrong.
std::string ParseAction(std::string rest, ScriptEvent& event) {
  // The verb is stored lower-cased, so "TAP" works and Run can compare against lower-case
  // literals.
  event.verb = Lower(TakeWord(rest));
  const std::string& verb = event.verb;
  if (verb == "down" || verb == "up" || verb == "tap") {
    // The whole remainder is the key, so a name with inner blanks reaches the lookup as one
    // string.
    const std::string key = TrimBlanks(rest);
    if (!ParseKey(key, event.key)) return "unknown key \"" + key + "\"";
    return "";
  }
  if (verb == "mouse" || verb == "windowmouse") {
    const std::string x = TakeWord(rest), y = TakeWord(rest);
    if (!ParseNumber(x, event.x) || !ParseNumber(y, event.y) ||
        !TrimBlanks(rest).empty())
      return "expected \"" + verb + " X Y\"";
    return "";
  }
  if (verb == "mousedown" || verb == "mouseup") {
    int64_t button = 0;
    // Buttons 1 to 3 are the range that Run treats as mouse codes.
    if (!ParseWhole(TakeWord(rest), button) || button < 1 || button > 3 ||
        !TrimBlanks(rest).empty())
      return "expected a mouse button 1, 2 or 3";
    event.button = static_cast<int>(button);
    return "";
  }
  if (verb == "type") {
    // Everything after the one separating blank, spaces included.
    if (rest.empty() || rest.size() < 2) return "nothing to type";
    // Only the one separating blank is dropped: "t0 type  hi" types " hi". A remainder shorter
    // than two characters has nothing after that blank.
    event.text = rest.substr(1);
    return "";
  }
  if (verb == "close") return TrimBlanks(rest).empty() ? "" : "unexpected text";
  if (verb == "shot" || verb == "dump") {
    const std::string path = TrimBlanks(rest);
    if (path.empty()) return "expected a file path";
    // The path is resolved now, while the start directory is known, so the event carries an
    // absolute path.
    event.text = FromStartDir(path);
    return "";
  }
  if (verb == "joyadd") {
    const std::string all = TrimBlanks(rest);
    // The count is the last word, and the name is everything before it: "joyadd Left Stick 12"
    // gives name "Left Stick" with 12 buttons. A single word has no split and fails.
    const size_t split = all.find_last_of(" \t");
    int64_t buttons = 0;
    if (split == std::string::npos ||
        !ParseWhole(all.substr(split + 1), buttons) || buttons > 32)
      return "expected \"joyadd NAME BUTTONS\" (0 to 32 buttons)";
    event.text = TrimBlanks(all.substr(0, split));
    event.count = static_cast<int>(buttons);
    return "";
  }
  if (verb == "joyaxis") {
    const std::string port = TakeWord(rest), axis = TakeWord(rest),
                      value = TakeWord(rest);
    event.axis = AxisFromLetter(axis);
    // The port is checked only for range here; whether a joyadd created it is checked after the
    // whole script is read.
    if (!ParsePort(port, event.port) || event.axis < 0 ||
        !ParseNumber(value, event.x) || event.x < -1 || event.x > 1 ||
        !TrimBlanks(rest).empty())
      return "expected \"joyaxis PORT X|Y|Z|U|V|R VALUE\" (value -1 to 1)";
    return "";
  }
  if (verb == "joyhat") {
    const std::string port = TakeWord(rest), value = TakeWord(rest);
    // The hat takes exactly -1, or any value from 0 to 1.
    if (!ParsePort(port, event.port) || !ParseNumber(value, event.x) ||
        !(event.x == -1 || (event.x >= 0 && event.x <= 1)) ||
        !TrimBlanks(rest).empty())
      return "expected \"joyhat PORT VALUE\" (-1, or 0 to 1)";
    return "";
  }
  if (verb == "joybutton") {
    const std::string port = TakeWord(rest), button = TakeWord(rest),
                      state = Lower(TakeWord(rest));
    int64_t b = 0;
    // A limit of 31 keeps the 1u << button shift in Run inside 32 bits.
    if (!ParsePort(port, event.port) || !ParseWhole(button, b) || b > 31 ||
        (state != "down" && state != "up") || !TrimBlanks(rest).empty())
      return "expected \"joybutton PORT BUTTON down|up\"";
    event.button = static_cast<int>(b);
    event.down = state == "down";
    return "";
  }
  if (verb == "windowshot") {
    const std::string path = TrimBlanks(rest);
    if (path.empty()) return "expected a file path";
    event.text = FromStartDir(path);
    return "";
  }
  if (verb == "resize") {
    int64_t w = 0, h = 0;
    if (!ParseWhole(TakeWord(rest), w) || !ParseWhole(TakeWord(rest), h) ||
        w < 1 || h < 1 || w > 16384 || h > 16384 || !TrimBlanks(rest).empty())
      return "expected \"resize WIDTH HEIGHT\"";
    // Sizes up to 16384 are exact in a float; Run casts them back to int.
    event.x = static_cast<float>(w);
    event.y = static_cast<float>(h);
    return "";
  }
  if (verb == "focus") {
    const std::string state = Lower(TakeWord(rest));
    if ((state != "lost" && state != "gained") || !TrimBlanks(rest).empty())
      return "expected \"focus lost|gained\"";
    // The down field doubles as the gained flag.
    event.down = state == "gained";
    return "";
  }
  if (verb == "padadd") {
    event.text = TrimBlanks(rest);
    if (event.text.empty()) return "expected \"padadd NAME\"";
    return "";
  }
  if (verb == "padremove") {
    if (!ParsePort(TakeWord(rest), event.port) || !TrimBlanks(rest).empty())
      return "expected \"padremove PORT\"";
    return "";
  }
  if (verb == "padbutton") {
    const std::string port = TakeWord(rest), button = TakeWord(rest),
                      state = Lower(TakeWord(rest));
    // The name is looked up before the port check, so a bad button and a bad port give the same
    // message.
    event.button = PadButtonFromName(button);
    if (!ParsePort(port, event.port) || event.button < 0 ||
        (state != "down" && state != "up") || !TrimBlanks(rest).empty())
      return "expected \"padbutton PORT BUTTON down|up\" (BUTTON: south, "
             "east, west, north, back, guide, start, leftstick, rightstick, "
             "leftshoulder, rightshoulder, dpup, dpdown, dpleft, dpright)";
    event.down = state == "down";
    return "";
  }
  if (verb == "padaxis") {
    const std::string port = TakeWord(rest), axis = TakeWord(rest),
                      value = TakeWord(rest);
    event.axis = PadAxisFromName(axis);
    if (!ParsePort(port, event.port) || event.axis < 0 ||
        !ParseNumber(value, event.x) || event.x < -1 || event.x > 1 ||
        !TrimBlanks(rest).empty())
      return "expected \"padaxis PORT AXIS VALUE\" (AXIS: leftx, lefty, "
             "rightx, righty, lefttrigger, righttrigger; value -1 to 1)";
    return "";
  }
  // An empty verb means the line held only its WHEN word.
  return verb.empty() ? "missing verb" : "unknown verb \"" + verb + "\"";
}

}  // namespace

bool ParseScript(const std::string& source, const std::string& sourceName,
                 std::vector<ScriptEvent>& events, std::string& error) {
  // Events are cleared at the start and on every failure, so the caller never sees a partial
  // script.
  events.clear();
  std::istringstream lines(source);
  std::string line;
  int lineNumber = 0;
  int joysticksAdded = 0;
  const auto fail = [&](const std::string& what) {
    error = sourceName + ":" + std::to_string(lineNumber) + ": " + what;
    events.clear();
    return false;
  };
  while (std::getline(lines, line)) {
    ++lineNumber;
    // A CRLF file would otherwise leave '\r' on the last word, turning "tap A" into an unknown
    // key.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string rest = line;
    const std::string when = TakeWord(rest);
    // A first word starting with '#' skips the whole line, with or without leading blanks.
    if (when.empty() || when[0] == '#') continue;
    ScriptEvent event;
    event.line = lineNumber;
    // Either case is accepted: "t1500" is clock ms 1500 and "F3" waits for 3 ended frames. A bare
    // "t" fails because its number is empty.
    const char kind = when[0];
    if ((kind != 't' && kind != 'T' && kind != 'f' && kind != 'F') ||
        !ParseWhole(when.substr(1), event.at))
      return fail("expected t<milliseconds> or f<frames>, got \"" + when +
                  "\"");
    event.trigger = (kind == 't' || kind == 'T') ? ScriptEvent::Trigger::kTime
                                                 : ScriptEvent::Trigger::kFrame;
    const std::string problem = ParseAction(rest, event);
    if (!problem.empty()) return fail(problem);
    // The same limit makes InstallScript stop adding joysticks.
    if (event.verb == "joyadd" && ++joysticksAdded > kMaxJoyPorts)
      return fail("more than " + std::to_string(kMaxJoyPorts) + " joysticks");
    events.push_back(std::move(event));
  }
  // Joystick lines may come before the joyadd they refer to, so ports are
  // checked once the whole script is read.
  for (const ScriptEvent& e : events) {
    // joyadd lines claim ports in file order, whatever their WHEN, because InstallScript creates
    // them all at once; a port is valid if it is below the total added.
    if ((e.verb == "joyaxis" || e.verb == "joyhat" || e.verb == "joybutton") &&
        e.port >= joysticksAdded) {
      // The failure reports the offending event's line rather than the last line read.
      lineNumber = e.line;
      return fail("joystick port " + std::to_string(e.port + 1) +
                  " was not added with joyadd");
    }
  }
  return true;
}

}  // namespace media
