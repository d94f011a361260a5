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

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "framework/controls.h"
#include "framework/draw.h"
#include "framework/hooks.h"
#include "framework/state.h"
#include "media/keycodes.h"
#include "media/media.h"

namespace {

constexpr int kClosedOffset = -300;
constexpr int kSlideStep = 32;

// Panel layout. Widget y values are measured from the panel's top edge,
// fw.PanelOffset (20 open, -300 closed).
constexpr int kPanelHeight = 300;
constexpr int kEdgeHeight = 2;  // the light line along the panel's foot
constexpr int kPanelFont = 2;

constexpr int kGraphicsX = 20;
constexpr int kHeadingY = 4;
constexpr int kWindowModeY = 30;
constexpr int kResolutionY = 70;
// The resolution steps also answer over the size written under the button.
constexpr int kResolutionAreaWidth = 200;
constexpr int kResolutionAreaHeight = 70;
constexpr int kResolutionTextY = 108;
constexpr int kFrameskipY = 146;
constexpr int kRendererY = 184;
constexpr int kApplyY = 260;
constexpr int kApplyPadding = 2;  // the hover box reaches this far round

constexpr int kGridX = 250;
constexpr int kGridY = 10;
constexpr int kGridPlayerStep = 150;  // players 1-2 down the first column,
constexpr int kGridColumnStep = 400;  // 3-4 down the second, 5 below them
constexpr int kPlayersPerGridColumn = 2;
constexpr int kGridPlayers = 5;  // Bindings hold five players

constexpr int kAudioColumnFromRight = 280;
constexpr int kAudioDriverY = 20;
constexpr int kRestartNoteY = 50;
constexpr int kMasterY = 70;
constexpr int kSoundY = 120;
constexpr int kMusicY = 170;
constexpr int kJoystickListY = 230;
constexpr int kJoystickLine = 15;
constexpr int kJoystickNameHeight = 14;
constexpr int kMaxOptions = 6;

// Option button: a 16 x 16 icon drawn at scale 2, its label to the right
// on one line or, split at "|", on two.
constexpr int kOptionIconSize = 32;
constexpr int kOptionLabelX = 38;
constexpr int kOptionLabelY = 16;
constexpr int kOptionFirstLineY = 8;
constexpr int kOptionSecondLineY = 24;

// Volume slider: a track 100 pixels long for 0-100.
constexpr int kSliderLength = 100;
constexpr int kSliderHitHeight = 24;
constexpr int kSliderTrackX = -2;  // the track and its hit box start here
constexpr int kSliderTrackRightX = 48;
constexpr int kSliderHitY = -4;
constexpr int kKnobCentre = 9;
constexpr int kSliderLabelY = 20;

// Binding cell: a 16 x 16 icon drawn at scale 3.
constexpr int kCellSize = 48;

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

// Every widget of the panel takes the same four steps: its rectangle, what
// the pointer does with it (hover and hold), its drawing, then its result.
// The state a widget changes lives where the program reads it (fw.Settings,
// fw.Bindings, joy.JoyPresent); the state of the frame lives here.
struct PanelFrame {
  int offset = 0;  // the panel's top edge when the frame began
};

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct Pointer {
  bool over = false;  // inside the widget's rectangle
  bool held = false;  // ...with the left button down
};

Pointer HoverAndHold(const Rect& r) {
  Pointer p;
  p.over = MouseInRect(r.x, r.y, r.w, r.h);
  p.held = p.over && MouseDown(1);
  return p;
}

// A click made since the last frame, taken so no other widget sees it.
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

// A labelled icon that cycles Settings[entry] through `options` on a
// click; a value without an option of its own shows the first. Returns
// whether the pointer is over it. Placed by the panel's offset as it is
// now: after an Apply earlier in the frame the panel has slid shut.
bool OptionButton(int entry, int x, int panelY, int iconFrame,
                  const std::vector<std::string>& options) {
  int& value = fw.Settings[entry];
  const bool ownLabel = value >= 0 &&
                        value < static_cast<int>(options.size()) &&
                        !options[static_cast<size_t>(value)].empty();
  const std::string& label =
      ownLabel ? options[static_cast<size_t>(value)] : options.front();
  const bool twoLines = label.find('|') != std::string::npos;
  const std::string firstLine = twoLines ? SplitField(label, "|", 1, 0) : label;

  const int y = fw.PanelOffset + panelY;
  SetImageFont(fw.CommonFonts[kPanelFont]);
  const Rect box{x, y, TextWidth(firstLine) + kOptionLabelX, kOptionIconSize};
  const Pointer pointer = HoverAndHold(box);

  SetDrawScale(1);
  if (twoLines) {
    DrawTextAligned(x + kOptionLabelX, y + kOptionFirstLineY, firstLine, 0, 1);
    DrawTextAligned(x + kOptionLabelX, y + kOptionSecondLineY,
                    SplitField(label, "|", 2, 0), 0, 1);
  } else {
    DrawTextAligned(x + kOptionLabelX, y + kOptionLabelY, label, 0, 1);
  }
  SetDrawScale(2);
  if (pointer.over) {
    DrawGlowSprite(fw.Icons, x, y, iconFrame + value, fw.GlowIcons, 1.1f, 0.8f);
  } else {
    DrawSprite(fw.Icons, x, y, iconFrame + value, kMainSprites);
  }

  if (pointer.over && fw.LeftClicks > 0) {
    value = (value + 1) % static_cast<int>(options.size());
  }
  return pointer.over;
}

// A 0-100 slider; held, the knob follows the pointer. Returns the possibly
// changed value.
int VolumeSlider(int value, int x, int y, const std::string& label) {
  const Rect track{x + kSliderTrackX, y + kSliderHitY, kSliderLength,
                   kSliderHitHeight};
  const Pointer pointer = HoverAndHold(track);

  SetDrawColor(80, 255, 80);
  SetDrawScale(3.1f, 1.5f);
  DrawSprite(fw.Icons, x + kSliderTrackX, y, kIconTrackLeft, kMainSprites);
  DrawSprite(fw.Icons, x + kSliderTrackRightX, y, kIconTrackRight,
             kMainSprites);
  SetDrawColor(255, 80, 80);
  SetDrawScale(1, 1.5f);
  // The knob stays on its track whatever number the setup file held.
  const int knob = std::clamp(value, 0, 100);
  DrawSprite(fw.Icons, x + knob - kKnobCentre, y, kIconKnob, kMainSprites);

  if (pointer.held) value = fw.PointerX - x - kSliderTrackX;
  SetDrawColor(80, 180, 255);
  SetDrawScale(1);
  DrawTextAligned(x, y + kSliderLabelY, label + " : " + std::to_string(value),
                  0, 0);
  return value;
}

// The icon cell a bound input shows in (key, axis, hat or button), and
// whether its caption sits on the cell's corner; -1 for none.
struct CellLook {
  int cell = -1;
  bool captionAtCorner = false;
};
CellLook LookOfBinding(int code) {
  if (code == 0 || (code >= 9 && code <= 254)) return {kIconKeyCell, false};
  if (code < 300) return {};
  const int sub = code % 50;
  if (sub < 12) return {kIconAxisCell, true};
  if (sub >= 20 && sub <= 29) return {kIconHatCell, true};
  if (sub >= 30) return {kIconButtonCell, false};
  return {};
}

// One binding cell; hovered with the panel resting open it captures the
// input held (Backspace unbinds).
void BindingButton(int binding, int x, int y) {
  if (binding < 0 || binding >= 100) return;
  int& bound = fw.Bindings[binding];
  const int shown = bound;  // the cell keeps this frame's look
  const Pointer pointer = HoverAndHold(Rect{x, y, kCellSize, kCellSize});
  // Capture only once the panel has stopped sliding, so cells passing under
  // the pointer while it opens are not rebound.
  const bool capturing = pointer.over && fw.PanelOffset >= 0;
  if (capturing) {
    const int code = DetectInput();
    if (code > kKeyBackspace) bound = code;
    if (code == kKeyBackspace) bound = 0;
  }
  const bool lit = capturing || CodeDown(bound) != 0;

  const CellLook look = LookOfBinding(shown);
  if (look.cell < 0) return;
  SetDrawScale(3);
  DrawGlowSprite(fw.Icons, x, y, look.cell, fw.GlowIcons, 1.1f,
                 lit ? 1.0f : 0.0f);
  SetDrawScale(1);
  const std::string caption = bound == 0 ? "?!" : KeyName(bound);
  if (look.captionAtCorner) {
    DrawTextAligned(x, y, caption, 1, 1);
  } else {
    DrawTextAligned(x + kCellSize / 2, y + kCellSize / 2, caption, 1, 1);
  }
}

void DrawBackground(const PanelFrame& frame) {
  const int offset = frame.offset;
  SetImageFont(fw.CommonFonts[kPanelFont]);
  ResetDrawState();
  SetBlendKind(2);
  SetDrawColor(40, 40, 40, 0.8f);
  DrawRect(0, 0, static_cast<float>(fw.ScreenWidth),
           static_cast<float>(offset + kPanelHeight));
  SetBlendKind(1);
  SetDrawColor(80, 80, 80, 0.4f);
  DrawRect(0, 0, static_cast<float>(fw.ScreenWidth),
           static_cast<float>(offset + kPanelHeight - kEdgeHeight));
  SetDrawColor(180, 255, 180, 1);
  DrawRect(0, static_cast<float>(offset + kPanelHeight - kEdgeHeight),
           static_cast<float>(fw.ScreenWidth), kEdgeHeight);
  // The panel's icons must never run out of sprite budget, whatever the
  // screen underneath drew this frame.
  fw.DrawCounters[kMainSprites] = 0;
  fw.DrawCounters[kGlowPasses] = 0;
}

// The resolution button and the size under it: arrows and clicks step
// through the mode list.
void ResolutionChooser(const PanelFrame& frame) {
  const bool overButton = OptionButton(kWidescreen, kGraphicsX, kResolutionY,
                                       kIconResolution, {"Resolution"});
  const Rect area{kGraphicsX, frame.offset + kResolutionY, kResolutionAreaWidth,
                  kResolutionAreaHeight};
  const bool over = overButton || HoverAndHold(area).over;
  if (over) {
    // Every hit is read so none is left pending for a later frame.
    const int right = KeyHit(kKeyRight), upKey = KeyHit(kKeyUp);
    const int left = KeyHit(kKeyLeft), downKey = KeyHit(kKeyDown);
    if (right > 0 || upKey > 0 || fw.LeftClicks > 0) StepResolution(1);
    if (left > 0 || downKey > 0 || fw.RightClicks > 0) StepResolution(-1);
  }
  // Drawn at the scale the resolution button left (2).
  DrawTextAligned(kGraphicsX, frame.offset + kResolutionTextY,
                  std::to_string(fw.Settings[kWidth]) + "x" +
                      std::to_string(fw.Settings[kHeight]),
                  0, 0);
}

// Apply saves the setup and reopens the display with the chosen settings.
// Its label is drawn after the click is served, so after an Apply it
// lands on the reopened display.
void ApplyButton(const PanelFrame& frame) {
  SetDrawScale(1);
  SetDrawColor(0, 120, 0, 0.5f);
  const int y = frame.offset + kApplyY;
  const Rect box{kGraphicsX - kApplyPadding, y - kApplyPadding,
                 TextWidth("Apply") + 2 * kApplyPadding,
                 TextHeight() + 2 * kApplyPadding};
  const Pointer pointer = HoverAndHold(box);

  if (pointer.over) {
    DrawRect(static_cast<float>(box.x), static_cast<float>(box.y),
             static_cast<float>(box.w), static_cast<float>(box.h));
  }

  if (pointer.over && TakeLeftClick()) {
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
  SetDrawColor(80, 255, 80, 1);
  DrawTextAligned(kGraphicsX, y, "Apply", 0, 0);
}

void DrawGraphicsColumn(const PanelFrame& frame) {
  SetDrawColor(80, 255, 80, 1);
  DrawTextAligned(kGraphicsX, frame.offset + kHeadingY, "Graphics", 0, 0);
  OptionButton(kFullscreen, kGraphicsX, kWindowModeY, kIconWindowMode,
               {"Windowed", "Fullscreen"});
  ResolutionChooser(frame);
  OptionButton(kEss, kGraphicsX, kFrameskipY, kIconChoice,
               {"Draw all Frames|Decent System", "Frameskip|Slow System"});
  OptionButton(kGfxEngine, kGraphicsX, kRendererY, kIconChoice,
               {"OpenGL|Optimum", "DirectX 9|Alternative", "DirectX 7|Backup"});
  ApplyButton(frame);
}

void DrawBindingGrid(const PanelFrame& frame) {
  struct Cell {
    int control;
    float r, g, b;
    int dx, dy;
  };
  static constexpr std::array<Cell, 8> kCells = {{
      {kControlUp, 80, 255, 80, 50, 0},
      {kControlLeft, 80, 255, 80, 0, 50},
      {kControlRight, 80, 255, 80, 100, 50},
      {kControlDown, 80, 255, 80, 50, 50},
      {kControlButton4, 255, 255, 80, 190, 0},  // yellow
      {kControlButton3, 80, 80, 255, 155, 30},  // blue
      {kControlButton2, 255, 80, 80, 225, 30},  // red
      {kControlButton1, 80, 255, 80, 190, 60},  // green
  }};
  int x0 = kGridX;
  int y = frame.offset + kGridY;
  // The grid never reaches past the players the bindings hold.
  const int players = std::min(fw.ControlPlayers, kGridPlayers);
  for (int player = 1; player <= players; ++player) {
    for (const Cell& cell : kCells) {
      SetDrawColor(cell.r, cell.g, cell.b);
      BindingButton((player - 1) * kControlsPerPlayer + cell.control,
                    x0 + cell.dx, y + cell.dy);
    }
    y += kGridPlayerStep;
    if (player == kPlayersPerGridColumn) {
      y = frame.offset + kGridY;
      x0 += kGridColumnStep;
    }
  }
}

// The drivers offered, each as "Audio Driver|name"; "AUDIO" when the media
// layer offers no list.
std::vector<std::string> AudioDriverOptions() {
  std::vector<std::string> options;
  const auto& names = fw.AudioDriverNames;
  for (size_t k = 1; k < names.size() && k <= kMaxOptions; ++k) {
    options.push_back("Audio Driver|" + names[k]);
  }
  if (options.empty()) options.push_back("AUDIO");
  return options;
}

// A joystick's name; a click switches it off or on again.
void JoystickSwitch(int port, int x, int y) {
  const std::string& name = joy.JoyNames[port];
  const Pointer pointer =
      HoverAndHold(Rect{x, y, TextWidth(name), kJoystickNameHeight});

  const float alpha = joy.JoyPresent[port] == 0 ? 0.2f : 1.0f;
  // Button 0 held lights the name, so a pad can be told from its twin.
  if (JoystickDown(0, port - 1)) {
    SetDrawColor(255, 255, 80, alpha);
  } else {
    SetDrawColor(80, 255, 80, alpha);
  }
  if (pointer.over && TakeLeftClick()) {
    joy.JoyPresent[port] = joy.JoyPresent[port] == 0 ? 1 : 0;
  }
  DrawTextAligned(x, y, name, 0, 0);
}

void DrawAudioColumn(const PanelFrame& frame) {
  const int x = fw.ScreenWidth - kAudioColumnFromRight;
  const int offset = frame.offset;
  OptionButton(kAudioDriver, x, kAudioDriverY, kIconAudio,
               AudioDriverOptions());
  SetDrawScale(1);
  SetDrawColor(255, 180, 180, 1);
  DrawTextAligned(x, offset + kRestartNoteY, "Changes require a Restart", 0, 0);

  auto& s = fw.Settings;
  s[kMaster] = SnapVolume(
      VolumeSlider(s[kMaster], x, offset + kMasterY, "Master Volume"));
  s[kSound] =
      SnapVolume(VolumeSlider(s[kSound], x, offset + kSoundY, "Sounds"));
  s[kMusic] = SnapVolume(VolumeSlider(s[kMusic], x, offset + kMusicY, "Music"));

  const int ports = std::min(joy.JoyCount, kMaxJoyPorts);
  for (int port = 1; port <= ports; ++port) {
    JoystickSwitch(port, x,
                   offset + kJoystickListY + kJoystickLine * (port - 1));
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
  const PanelFrame frame{fw.PanelOffset};
  if (frame.offset <= kClosedOffset) return;
  DrawBackground(frame);
  DrawGraphicsColumn(frame);
  if (fw.ControlScheme == 0) DrawBindingGrid(frame);
  DrawAudioColumn(frame);
}

int SnapVolume(int value) {
  if (value < 6) return 0;
  if (value > 94) return 100;
  return value;
}
