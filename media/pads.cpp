// pads.cpp - pads kept in the input state alone, and the built-in keyboard
// layouts.
//
// Owns: the platform's default handling of the script's pads (the headless
// run's only pads) and of its window-pixel pointer, the key-name tables of the
// layouts a headless run can be given (ZOZ_KEYBOARD_LAYOUT), and the public
// LayoutKeyName and AddPadMappings. Needs: input_state.h, runtime.h.
#include <cstdlib>
#include <string>

#include "media/input_state.h"
#include "media/runtime.h"

namespace media {
namespace {

// The raw axis (X Y Z U V R) a pad axis also reads as, in the order SDL
// gives a virtual pad's axes.
void MirrorPadToRaw(JoystickState& joy) {
  joy.buttonsDown = joy.padButtons;
  for (int a = 0; a < kPadAxisCount && a < 6; ++a)
    joy.axes[static_cast<size_t>(a)] = joy.padAxes[static_cast<size_t>(a)];
}

struct LayoutEntry {
  int key;
  const char* name;  // Latin-1
};

// Keys whose label differs from the US board's at the same place. Letters
// and the keys games bind; anything not listed keeps its own name.
constexpr LayoutEntry kFrench[] = {
    {kKeyA + ('Q' - 'A'), "A"},
    {kKeyA, "Q"},
    {kKeyA + ('W' - 'A'), "Z"},
    {kKeyZ, "W"},
    {kKeyA + ('M' - 'A'), ","},
    {kKeySemicolon, "M"},
    {kKeyComma, ";"},
    {kKeyPeriod, ":"},
    {kKeySlash, "!"},
    {kKeyApostrophe, "\xD9"},  // U grave
    {kKeyLeftBracket, "^"},
    {kKeyRightBracket, "$"},
    {kKeyBackslash, "*"},
    {kKeyGrave, "\xB2"},  // superscript two
    {kKeyMinus, ")"},
    {kKey0 + 1, "&"},
    {kKey0 + 2, "\xC9"},  // E acute
    {kKey0 + 3, "\""},
    {kKey0 + 4, "'"},
    {kKey0 + 5, "("},
    {kKey0 + 6, "-"},
    {kKey0 + 7, "\xC8"},  // E grave
    {kKey0 + 8, "_"},
    {kKey0 + 9, "\xC7"},  // C cedilla
    {kKey0, "\xC0"},      // A grave
};

constexpr LayoutEntry kGerman[] = {
    {kKeyA + ('Y' - 'A'), "Z"}, {kKeyZ, "Y"},
    {kKeySemicolon, "\xD6"},    // O umlaut
    {kKeyApostrophe, "\xC4"},   // A umlaut
    {kKeyLeftBracket, "\xDC"},  // U umlaut
    {kKeyRightBracket, "+"},    {kKeyBackslash, "#"},
    {kKeyMinus, "\xDF"},   // sharp s
    {kKeyEquals, "\xB4"},  // acute accent
    {kKeySlash, "-"},           {kKeyGrave, "^"},
};

template <size_t N>
std::string Find(const LayoutEntry (&table)[N], int key) {
  for (const LayoutEntry& entry : table)
    if (entry.key == key) return entry.name;
  return "";
}

std::string PortName(int port) {
  return "Joystick " + std::to_string(port + 1);
}

}  // namespace

std::string BuiltInLayoutKeyName(const std::string& layout, int key) {
  if (layout == "fr") return Find(kFrench, key);
  if (layout == "de") return Find(kGerman, key);
  return "";
}

void RuntimePlatform::PointAtWindow(float windowX, float windowY) {
  SetPointerWindow(windowX, windowY);
}

void RuntimePlatform::AttachScriptPad(const std::string& name) {
  InputState& in = Input();
  const int port = FreeJoystickPort();
  if (port < 0) {
    PostDeviceNotice("No free joystick port for " + name);
    return;
  }
  JoystickState& joy = in.joysticks[static_cast<size_t>(port)];
  joy = JoystickState{};
  joy.isPad = true;
  joy.name = name;
  joy.buttonCount = kPadButtonCount;
  if (in.joystickCount < port + 1) in.joystickCount = port + 1;
  PostDeviceNotice(PortName(port) + " plugged in: " + name);
}

void RuntimePlatform::SetScriptPadButton(int port, int button, bool down) {
  SetPadButton(port, button, down);
  if (port >= 0 && port < kMaxJoyPorts)
    MirrorPadToRaw(Input().joysticks[static_cast<size_t>(port)]);
}

void RuntimePlatform::SetScriptPadAxis(int port, int axis, float value) {
  if (port < 0 || port >= kMaxJoyPorts || axis < 0 || axis >= kPadAxisCount)
    return;
  if (!PadPresent(port)) return;
  JoystickState& joy = Input().joysticks[static_cast<size_t>(port)];
  joy.padAxes[static_cast<size_t>(axis)] = value;
  MirrorPadToRaw(joy);
}

void RuntimePlatform::DetachScriptPad(int port) {
  if (port < 0 || port >= kMaxJoyPorts) return;
  if (!JoystickPresent(port)) return;
  const JoystickState& joy = Input().joysticks[static_cast<size_t>(port)];
  PostDeviceNotice(PortName(port) + " unplugged: " + joy.name);
  ReleaseJoystickPort(port);
}

std::string RuntimePlatform::LayoutKeyName(int key) {
  const char* layout = std::getenv("ZOZ_KEYBOARD_LAYOUT");
  return layout ? BuiltInLayoutKeyName(layout, key) : "";
}

}  // namespace media

std::string LayoutKeyName(int key) {
  const auto& platform = media::Runtime().platform;
  return platform ? platform->LayoutKeyName(key) : "";
}

int AddPadMappings(const std::string& path) {
  const auto& platform = media::Runtime().platform;
  return platform ? platform->AddPadMappings(path) : -1;
}
