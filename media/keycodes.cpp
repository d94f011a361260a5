// keycodes.cpp - the key-name table.
//
// Owns: the display names of keyboard and mouse-button codes 1-255, used
// for showing bindings and for naming keys in input scripts.
// Needs: nothing.
#include "media/keycodes.h"

#include <array>

namespace {
using NameTable = std::array<const char*, kKeyCount>;

// Builds the name table once; any code not assigned below stays nullptr, and so does index 0, so
// both lookups treat it as having no name.
NameTable BuildNames() {
  NameTable names{};
  names[1] = "Left Mousebutton";
  names[2] = "Right Mousebutton";
  names[3] = "Middle Mousebutton";
  names[8] = "Backspace";
  names[9] = "Tab";
  names[12] = "Clear";
  names[13] = "Return";
  names[19] = "Pause";
  names[20] = "CapsLock";
  names[27] = "Escape";
  names[32] = "Space";
  static const char* const kNavigation[] = {
      "Page Up", "Page Down", "End",   "Home",    "Left",   "Up",     "Right",
      "Down",    "Select",    "Print", "Execute", "Screen", "Insert", "Delete"};
  // The 14 navigation names fill codes 33 through 46 in order, e.g. i = 13 puts "Delete" at 46.
  for (int i = 0; i < 14; ++i) names[33 + i] = kNavigation[i];
  static const char* const kDigits[] = {"0", "1", "2", "3", "4",
                                        "5", "6", "7", "8", "9"};
  for (int i = 0; i < 10; ++i) {
    names[48 + i] = kDigits[i];
    // Each digit is named twice, e.g. "5" at 53 and at 101, so VirtualKeyFromName must pick
    // between them.
    names[96 + i] = kDigits[i];  // number pad
  }
  static const char* const kLetters[] = {
      "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
      "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
  for (int i = 0; i < 26; ++i) names[65 + i] = kLetters[i];
  names[91] = "Sys Left";
  names[92] = "Sys Right";
  names[106] = "*";
  names[107] = "+";
  names[109] = "-";
  names[110] = ".";
  names[111] = "/";
  static const char* const kFunction[] = {"F1", "F2",  "F3",  "F4",
                                          "F5", "F6",  "F7",  "F8",
                                          "F9", "F10", "F11", "F12"};
  for (int i = 0; i < 12; ++i) names[112 + i] = kFunction[i];
  names[144] = "NumLock";
  names[145] = "ScrollLock";
  static const char* const kModifiers[] = {"LShift",   "RShift", "LControl",
                                           "RControl", "LAlt",   "RAlt"};
  for (int i = 0; i < 6; ++i) names[160 + i] = kModifiers[i];
  names[173] = "Mute";
  names[174] = "Volume Down";
  names[175] = "Volume Up";
  static const char* const kPunctuation[] = {";", "=", ",", "-", ".", "/", "'"};
  // 189, 190 and 191 share "-", "." and "/" with the number-pad codes 109 to 111.
  for (int i = 0; i < 7; ++i) names[186 + i] = kPunctuation[i];
  names[219] = "[";
  names[220] = "\\";
  names[221] = "]";
  names[222] = "#";
  names[223] = "`";
  // 226 repeats 220's name; neither is on the number pad, so a name lookup of "\\" returns 220,
  // the lower code.
  names[226] = "\\";
  return names;
}

const NameTable& Names() {
  static const NameTable names = BuildNames();
  return names;
}

// ASCII-only case folding. "tab" matches "Tab"; "Ta" against "Tab" leaves the loop at i = 2, and 2
// != 3 gives false.
bool SameIgnoringCase(const char* a, const std::string& b) {
  size_t i = 0;
  for (; a[i] != '\0'; ++i) {
    if (i >= b.size()) return false;
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return i == b.size();
}

// Covers the pad digits 96 to 105 and the operators 106 to 111, which include the unnamed 108.
bool OnNumberPad(int code) { return code >= 96 && code <= 111; }
}  // namespace

const char* VirtualKeyName(int code) {
  // Rejects 0 and anything past 255, so the index always lies inside the table.
  if (code < 1 || code >= kKeyCount) return nullptr;
  return Names()[static_cast<size_t>(code)];
}

int VirtualKeyFromName(const std::string& name) {
  if (name.empty()) return 0;
  // Names shared by the main keys and the number pad ("0", "-", ".", "/")
  // mean the main keys.
  for (const bool numberPad : {false, true}) {
    // Codes are scanned in ascending order within a pass, so a duplicate name in the same pass
    // resolves to the lower code.
    for (int code = 1; code < kKeyCount; ++code) {
      const char* candidate = Names()[static_cast<size_t>(code)];
      if (candidate && OnNumberPad(code) == numberPad &&
          SameIgnoringCase(candidate, name))
        return code;
    }
  }
  // This is also reached for any name absent from the table.
  return 0;
}
