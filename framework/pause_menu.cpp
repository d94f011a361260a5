// pause_menu.cpp - the pause menu: a frozen, wobbling copy of the game
// frame under a scatter of titles, with "Continue" and "Quit".
//
// Owns: `pauseMenu` (whether it runs, its selection) and its frame loop.
// Needs: media drawing, images, input, randomness and clock; the drawing
// helpers; EndMenuFrame; ControlDown; the common fonts and title in `fw`.
#include "framework/pause_menu.h"

#include <cmath>

#include "framework/controls.h"
#include "framework/draw.h"
#include "framework/frame.h"
#include "framework/state.h"
#include "media/keycodes.h"
#include "media/media.h"

PauseMenuState pauseMenu;

namespace {

// The scatter is the same in every frame and every pause.
constexpr int kScatterSeed = 37171650;
constexpr int kScatterUnder = 140;  // title copies under the menu box
constexpr int kScatterOver = 40;    // and over it

void WaitForEscapeRelease() {
  while (KeyDown(kKeyEscape)) {
    Delay(1);
    PollInput();
  }
}

bool AnyPlayerControl(int control) {
  for (int player = 1; player <= 4; ++player) {
    if (ControlDown(control, player) != 0) return true;
  }
  return false;
}

void SetWobbleScale(float phase) {
  SetDrawScale(static_cast<float>(Sin(phase) * 0.5 + 1.5),
               static_cast<float>(Sin(phase * 1.3) * 0.5 + 1.5));
}

// Draws copies first..last of the title, each turned a little further.
void DrawTitleScatter(int first, int last, float spin) {
  for (int i = first; i <= last; ++i) {
    SetDrawRotation(spin + 2.0f * i);
    const int blue = Rand(1, 5) * 50;
    const int green = Rand(1, 5) * 50;
    const int red = Rand(1, 5) * 50;
    SetDrawColor(static_cast<float>(red), static_cast<float>(green),
                 static_cast<float>(blue), 0.4f);
    const int y = Rand(0, fw.ScreenHeight);
    const int x = Rand(0, fw.ScreenWidth);
    DrawTextAligned(x, y, fw.GameTitle, 1, 1);
  }
}

// The frozen game frame, released when the menu closes.
class GrabbedFrame {
 public:
  GrabbedFrame()
      : image_(
            CreateImage(fw.DisplayWidth, fw.DisplayHeight, 1, kImageDynamic)) {
    SetImageHandle(image_, fw.DisplayWidth / 2.0f, fw.DisplayHeight / 2.0f);
    GrabImage(image_, 0, 0, 0);
  }
  ~GrabbedFrame() { FreeImage(image_); }
  GrabbedFrame(const GrabbedFrame&) = delete;
  GrabbedFrame& operator=(const GrabbedFrame&) = delete;
  int image() const { return image_; }

 private:
  int image_;
};

// Marks the menu as running for the dump while it is on screen.
struct RunningMark {
  RunningMark() { pauseMenu = PauseMenuState{true, 0}; }
  ~RunningMark() { pauseMenu.running = false; }
};

// The menu's items, top to bottom; the selection indexes them.
struct MenuItem {
  const char* text;
  int choice;
};
constexpr MenuItem kItems[] = {{"Continue", kPauseContinue},
                               {"Quit", kPauseQuit}};
constexpr int kLastItem = 1;
constexpr int kQuitItem = 1;

// Layout: a dark box a sixth of the screen wide and a quarter high, 10% in
// and 37.5% down; items every 60 pixels below its top, the selected one
// indented and yellow.
constexpr double kBoxLeft = 0.1;
constexpr double kBoxTop = 0.375;
constexpr int kItemStep = 60;
constexpr int kItemIndent = 10;
constexpr int kSelectedIndent = 20;
constexpr int kMenuFont = 7;

// What the pointer is to the settings panel, the controls are to the menu:
// one step of the selection per press, and a choice on a select.
struct MenuInput {
  bool up = false;
  bool down = false;
  bool select = false;
};

MenuInput ReadMenuInput() {
  MenuInput in;
  in.up = AnyPlayerControl(kControlUp) || KeyDown(kKeyUp);
  in.down = AnyPlayerControl(kControlDown) || KeyDown(kKeyDown);
  in.select = AnyPlayerControl(kControlButton1) ||
              AnyPlayerControl(kControlButton2) || KeyDown(kKeySpace);
  return in;
}

// Everything the menu keeps from one of its frames to the next (the
// selection lives in `pauseMenu`, where the dump reads it).
struct PauseMenuRun {
  GrabbedFrame frozen;
  int choice = 0;
  bool held = true;  // a button held on entry must be released first
  float phase = 0;   // wobble of the frozen frame and the scatter
  float spin = 0;
};

void DrawFrozenFrameAndScatter(PauseMenuRun& run) {
  ResetDrawState();
  SetBlendKind(1);
  run.phase += 0.4f;
  SetWobbleScale(run.phase);
  run.spin += 0.1f;
  SetDrawRotation(run.spin);
  SetImageFont(fw.CommonFonts[kMenuFont]);
  DrawImage(run.frozen.image(), static_cast<float>(fw.ScreenWidth / 2),
            static_cast<float>(fw.ScreenHeight / 2), 0);

  SeedRnd(kScatterSeed);
  DrawTitleScatter(1, kScatterUnder, run.spin);

  SetDrawRotation(0);
  SetDrawScale(1);
  SetDrawColor(0, 0, 0, 0.5f);
  DrawRect(fw.ScreenWidth * static_cast<float>(kBoxLeft),
           fw.ScreenHeight * static_cast<float>(kBoxTop),
           static_cast<float>(fw.ScreenWidth / 6),
           static_cast<float>(fw.ScreenHeight / 4));
}

// One press moves one step: `held` stays set until everything the menu
// listens to is released.
void MoveSelection(PauseMenuRun& run, const MenuInput& in) {
  int& selection = pauseMenu.selection;
  if (in.up && !run.held) {
    selection -= 1;
    run.held = true;
  }
  if (in.down && !run.held) {
    selection += 1;
    run.held = true;
  }
  if (!in.select && !in.up && !in.down) run.held = false;
}

// Each item: selected (and a select press not yet used) -> drawn -> its
// choice taken.
void DrawItems(PauseMenuRun& run, const MenuInput& in) {
  int& selection = pauseMenu.selection;
  int y = static_cast<int>(fw.ScreenHeight * kBoxTop);
  SetDrawColor(255, 255, 255);
  SetImageFont(fw.CommonFonts[kMenuFont]);
  if (selection < 0) selection = kLastItem;
  for (int index = 0; index <= kLastItem; ++index) {
    const MenuItem& item = kItems[index];
    const bool selected = selection == index;
    const bool taken = selected && in.select && !run.held;

    y += kItemStep;
    SetDrawColor(255, 255, 255, 1);
    int indent = 0;
    if (selected) {
      SetDrawColor(255, 255, 0);
      indent = kSelectedIndent;
    }
    DrawTextAligned(
        static_cast<int>(indent + kItemIndent + fw.ScreenWidth * kBoxLeft), y,
        item.text, 0, 0);
    if (taken) {
      run.held = true;
      run.choice = item.choice;
    }
  }
  // The wrap shows from the next frame on.
  if (selection > kLastItem) selection = 0;
}

}  // namespace

int PauseMenu() {
  WaitForEscapeRelease();
  const RunningMark mark;
  PauseMenuRun run;

  while (run.choice == 0) {
    BeginFrame(1);
    DrawFrozenFrameAndScatter(run);
    const MenuInput in = ReadMenuInput();
    MoveSelection(run, in);
    DrawItems(run, in);

    SetWobbleScale(run.phase);
    DrawTitleScatter(kScatterUnder + 1, kScatterUnder + kScatterOver, run.spin);

    EndMenuFrame(1);
    if (KeyDown(kKeyEscape)) {
      run.choice =
          pauseMenu.selection == kQuitItem ? kPauseQuit : kPauseContinue;
    }
  }

  // The fixed scatter seed must not carry over: the program's generator is
  // reseeded from the clock, and the game reseeds its own with the same
  // reading when play resumes.
  fw.PauseExitSeed = Millisecs();
  SeedRnd(fw.PauseExitSeed);
  WaitForEscapeRelease();
  return run.choice;
}
