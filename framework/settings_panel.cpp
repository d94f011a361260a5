// settings_panel.cpp - the panel Tab slides down over any screen: graphics
// options and Apply, the binding grid for four players, audio options,
// volume sliders and the joystick switches.
//
// Owns: the panel's slide and widgets. Edits fw.Settings, fw.Bindings and
// joy.JoyPresent in place; volumes take effect on the next frame, graphics
// on Apply, the sound driver at the next start.
// Needs: media drawing, input and fonts; the drawing helpers; CodeDown /
// KeyName / DetectInput; the shell's SaveSetup and ApplyGraphicsSettings
// through `hooks`.
#include "framework/settings_panel.h"

#include <array>

#include "framework/controls.h"
#include "framework/draw.h"
#include "framework/hooks.h"
#include "framework/state.h"
#include "media/keycodes.h"
#include "media/media.h"

namespace {

constexpr int kOpenOffset = 20;
constexpr int kClosedOffset = -300;
constexpr int kSlideStep = 32;
constexpr int kMaxOptions = 6;

// Icon cells of icons.png.
constexpr int kIconWindowMode = 13;
constexpr int kIconResolution = 11;
constexpr int kIconChoice = 18;
constexpr int kIconAudio = 24;
constexpr int kIconTrackLeft = 21;
constexpr int kIconTrackRight = 22;
constexpr int kIconKnob = 23;
constexpr int kIconKeyCell = 3;
constexpr int kIconHatCell = 8;
constexpr int kIconAxisCell = 9;
constexpr int kIconButtonCell = 10;

bool TakeLeftClick() {
  if (fw.LeftClicks <= 0) return false;
  fw.LeftClicks = 0;
  return true;
}

// Steps ResolutionIndex through the mode list, wrapping at both ends, and
// takes that mode's size as the requested one.
void StepResolution(int direction) {
  const int count = std::min(fw.ModeCount, 999);
  if (count < 1) return;
  int index = fw.Settings[kResolutionIndex] + direction;
  if (direction > 0 && index > count) index = 1;
  if (direction < 0 && (index < 1 || index > count)) index = count;
  fw.Settings[kResolutionIndex] = index;
  fw.Settings[kWidth] = fw.ModeWidths[index];
  fw.Settings[kHeight] = fw.ModeHeights[index];
}

void DrawBackground(int offset) {
  SetImageFont(fw.CommonFonts[2]);
  ResetDrawState();
  SetBlendKind(2);
  SetDrawColor(40, 40, 40, 0.8f);
  DrawRect(0, 0, static_cast<float>(fw.ScreenWidth),
           static_cast<float>(offset + 300));
  SetBlendKind(1);
  SetDrawColor(80, 80, 80, 0.4f);
  DrawRect(0, 0, static_cast<float>(fw.ScreenWidth),
           static_cast<float>(offset + 298));
  SetDrawColor(180, 255, 180, 1);
  DrawRect(0, static_cast<float>(offset + 298),
           static_cast<float>(fw.ScreenWidth), 2);
  // The panel's icons must never run out of sprite budget, whatever the
  // screen underneath drew this frame.
  fw.DrawCounters[kMainSprites] = 0;
  fw.DrawCounters[kGlowPasses] = 0;
}

void DrawGraphicsColumn(int offset) {
  SetDrawColor(80, 255, 80, 1);
  DrawTextAligned(20, offset + 4, "Graphics", 0, 0);
  OptionButton(kFullscreen, 20, 30, kIconWindowMode, "Windowed", "Fullscreen");

  bool overResolution =
      OptionButton(kWidescreen, 20, 70, kIconResolution, "Resolution") == 1;
  if (!overResolution) overResolution = MouseInRect(20, offset + 70, 200, 70);
  if (overResolution) {
    // Every hit is read so none is left pending for a later frame.
    const int right = KeyHit(kKeyRight), upKey = KeyHit(kKeyUp);
    const int left = KeyHit(kKeyLeft), downKey = KeyHit(kKeyDown);
    if (right > 0 || upKey > 0 || fw.LeftClicks > 0) StepResolution(1);
    if (left > 0 || downKey > 0 || fw.RightClicks > 0) StepResolution(-1);
  }
  // Drawn at the scale the resolution button left (2).
  DrawTextAligned(20, offset + 108,
                  std::to_string(fw.Settings[kWidth]) + "x" +
                      std::to_string(fw.Settings[kHeight]),
                  0, 0);

  OptionButton(kEss, 20, 146, kIconChoice, "Draw all Frames|Decent System",
               "Frameskip|Slow System");
  OptionButton(kGfxEngine, 20, 184, kIconChoice, "OpenGL|Optimum",
               "DirectX 9|Alternative", "DirectX 7|Backup");

  SetDrawScale(1);
  SetDrawColor(0, 120, 0, 0.5f);
  const int applyW = TextWidth("Apply") + 4;
  const int applyH = TextHeight() + 4;
  if (MouseInRect(18, offset + 258, applyW, applyH)) {
    DrawRect(18, static_cast<float>(offset + 258), static_cast<float>(applyW),
             static_cast<float>(applyH));
    if (TakeLeftClick()) {
      fw.SettingsOpen = 0;
      if (hooks.SaveSetup) hooks.SaveSetup();
      // Re-applying runs frames of its own (the engine test). A pause
      // opened in one of them would freeze the test screen and its Quit
      // would be lost, so play counts as paused until it is done.
      const int inGameState = fw.InGameState;
      if (inGameState == 1) fw.InGameState = 2;
      if (hooks.ApplyGraphicsSettings) hooks.ApplyGraphicsSettings();
      fw.InGameState = inGameState;
    }
  }
  SetDrawColor(80, 255, 80, 1);
  DrawTextAligned(20, offset + 260, "Apply", 0, 0);
}

void DrawBindingGrid(int offset) {
  struct Cell {
    int fromLast;  // binding = player * 20 - fromLast
    float r, g, b;
    int dx, dy;
  };
  static constexpr std::array<Cell, 8> kCells = {{
      {20, 80, 255, 80, 50, 0},    // up
      {17, 80, 255, 80, 0, 50},    // left
      {15, 80, 255, 80, 100, 50},  // right
      {12, 80, 255, 80, 50, 50},   // down
      {7, 255, 255, 80, 190, 0},   // button 4, yellow
      {8, 80, 80, 255, 155, 30},   // button 3, blue
      {9, 255, 80, 80, 225, 30},   // button 2, red
      {10, 80, 255, 80, 190, 60},  // button 1, green
  }};
  int x0 = 250;
  int y = offset + 10;
  // Bindings hold five players; the grid never reaches past them.
  const int players = std::min(fw.ControlPlayers, 5);
  for (int player = 1; player <= players; ++player) {
    for (const Cell& cell : kCells) {
      SetDrawColor(cell.r, cell.g, cell.b);
      BindingButton(player * 20 - cell.fromLast, x0 + cell.dx, y + cell.dy);
    }
    y += 150;
    if (player == 2) {
      y = offset + 10;
      x0 += 400;
    }
  }
}

void DrawAudioColumn(int offset) {
  const int x = fw.ScreenWidth - 280;
  OptionButton(kAudioDriver, x, 20, kIconAudio, "AUDIO");
  SetDrawScale(1);
  SetDrawColor(255, 180, 180, 1);
  DrawTextAligned(x, offset + 50, "Changes require a Restart", 0, 0);

  auto& s = fw.Settings;
  s[kMaster] =
      SnapVolume(VolumeSlider(s[kMaster], x, offset + 70, "Master Volume"));
  s[kSound] = SnapVolume(VolumeSlider(s[kSound], x, offset + 120, "Sounds"));
  s[kMusic] = SnapVolume(VolumeSlider(s[kMusic], x, offset + 170, "Music"));

  const int ports = std::min(joy.JoyCount, kMaxJoyPorts);
  for (int port = 1; port <= ports; ++port) {
    const int y = offset + 230 + 15 * (port - 1);
    const float alpha = joy.JoyPresent[port] == 0 ? 0.2f : 1.0f;
    // Button 0 held lights the name, so a pad can be told from its twin.
    if (JoystickDown(0, port - 1)) {
      SetDrawColor(255, 255, 80, alpha);
    } else {
      SetDrawColor(80, 255, 80, alpha);
    }
    const std::string& name = joy.JoyNames[port];
    if (MouseInRect(x, y, TextWidth(name), 14) && TakeLeftClick()) {
      joy.JoyPresent[port] = joy.JoyPresent[port] == 0 ? 1 : 0;
    }
    DrawTextAligned(x, y, name, 0, 0);
  }
}

}  // namespace

void SlideSettingsPanel() {
  if (fw.SettingsOpen == 1 && fw.PanelOffset < 0) fw.PanelOffset += kSlideStep;
  if (fw.SettingsOpen == 0 && fw.PanelOffset > kClosedOffset) {
    fw.PanelOffset -= kSlideStep;
  }
}

void SettingsPanel() {
  // Clicks made since the previous frame's refresh are the panel's to see.
  fw.LeftClicks = MouseHit(1);
  fw.RightClicks = MouseHit(2);
  SlideSettingsPanel();
  const int offset = fw.PanelOffset;
  if (offset <= kClosedOffset) return;
  DrawBackground(offset);
  DrawGraphicsColumn(offset);
  if (fw.ControlScheme == 0) DrawBindingGrid(offset);
  DrawAudioColumn(offset);
}

int OptionButton(int entry, int x, int y, int iconFrame,
                 const std::string& option1, const std::string& option2,
                 const std::string& option3, const std::string& option4,
                 const std::string& option5, const std::string& option6) {
  y += fw.PanelOffset;
  std::array<std::string, kMaxOptions + 1> options = {
      "", option1, option2, option3, option4, option5, option6};
  if (option1 == "AUDIO" && fw.AudioDriverNames.size() > 1) {
    for (int k = 1; k <= kMaxOptions; ++k) {
      const size_t index = static_cast<size_t>(k);
      options[k] = index < fw.AudioDriverNames.size()
                       ? "Audio Driver|" + fw.AudioDriverNames[index]
                       : "";
    }
  }
  int count = 1;
  for (int k = 2; k <= kMaxOptions; ++k) {
    if (!options[k].empty()) count = k;
  }
  int& value = fw.Settings[entry];
  const std::string& label =
      value >= 1 && value < kMaxOptions && !options[value + 1].empty()
          ? options[value + 1]
          : options[1];

  SetDrawScale(1);
  SetImageFont(fw.CommonFonts[2]);
  std::string measured = label;
  if (label.find('|') == std::string::npos) {
    DrawTextAligned(x + 38, y + 16, label, 0, 1);
  } else {
    measured = SplitField(label, "|", 1, 0);
    DrawTextAligned(x + 38, y + 8, measured, 0, 1);
    DrawTextAligned(x + 38, y + 24, SplitField(label, "|", 2, 0), 0, 1);
  }

  SetDrawScale(2);
  const int width = TextWidth(measured);
  if (MouseInRect(x, y, width + 38, 32)) {
    DrawGlowSprite(fw.Icons, x, y, iconFrame + value, fw.GlowIcons, 1.1f, 0.8f);
    if (fw.LeftClicks > 0) value = (value + 1) % count;
    return 1;
  }
  DrawSprite(fw.Icons, x, y, iconFrame + value, kMainSprites);
  return 0;
}

int VolumeSlider(int value, int x, int y, const std::string& label) {
  const int knob = value - 9;
  SetDrawColor(80, 255, 80);
  SetDrawScale(3.1f, 1.5f);
  DrawSprite(fw.Icons, x - 2, y, kIconTrackLeft, kMainSprites);
  DrawSprite(fw.Icons, x + 48, y, kIconTrackRight, kMainSprites);
  SetDrawColor(255, 80, 80);
  SetDrawScale(1, 1.5f);
  DrawSprite(fw.Icons, x + knob, y, kIconKnob, kMainSprites);
  SetDrawColor(80, 180, 255);
  if (MouseDown(1) && MouseInRect(x - 2, y - 4, 100, 24)) {
    value = fw.PointerX - x + 2;
  }
  SetDrawScale(1);
  DrawTextAligned(x, y + 20, label + " : " + std::to_string(value), 0, 0);
  return value;
}

int SnapVolume(int value) {
  if (value < 6) return 0;
  if (value > 94) return 100;
  return value;
}

void BindingButton(int binding, int x, int y) {
  if (binding < 0 || binding >= 100) return;
  int& bound = fw.Bindings[binding];
  const int shown = bound;  // the cell keeps this frame's look
  bool active = false;
  // Capture only once the panel has stopped sliding, so cells passing under
  // the pointer while it opens are not rebound.
  if (MouseInRect(x, y, 48, 48) && fw.PanelOffset >= 0) {
    active = true;
    const int code = DetectInput();
    if (code > kKeyBackspace) bound = code;
    if (code == kKeyBackspace) bound = 0;
  }
  if (CodeDown(bound) != 0) active = true;

  int cell = -1;
  bool atCorner = false;  // axis and hat captions sit on the top-left corner
  if (shown == 0 || (shown >= 9 && shown <= 254)) {
    cell = kIconKeyCell;
  } else if (shown >= 300) {
    const int sub = shown % 50;
    if (sub < 12) {
      cell = kIconAxisCell;
      atCorner = true;
    } else if (sub >= 20 && sub <= 29) {
      cell = kIconHatCell;
      atCorner = true;
    } else if (sub >= 30) {
      cell = kIconButtonCell;
    }
  }
  if (cell < 0) return;

  SetDrawScale(3);
  DrawGlowSprite(fw.Icons, x, y, cell, fw.GlowIcons, 1.1f,
                 active ? 1.0f : 0.0f);
  SetDrawScale(1);
  const std::string caption = bound == 0 ? "?!" : KeyName(bound);
  if (atCorner) {
    DrawTextAligned(x, y, caption, 1, 1);
  } else {
    DrawTextAligned(x + 24, y + 24, caption, 1, 1);
  }
}
