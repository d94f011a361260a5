// pause_menu.cpp - the pause menu: a frozen, wobbling copy of the game
// frame under a scatter of titles, with "Continue" and "Quit".
//
// Owns: `pauseMenu` (whether it runs, its selection) and its frame loop.
// Needs: media drawing, images, input, randomness and clock; the drawing
// helpers; EndFrame; ControlDown; the common fonts and title in `fw`.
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

}  // namespace

int PauseMenu() {
  WaitForEscapeRelease();
  const RunningMark mark;
  const GrabbedFrame frozen;
  int& selection = pauseMenu.selection;
  int choice = 0;
  bool held = true;  // a button held on entry must be released first
  float phase = 0;
  float spin = 0;

  while (choice == 0) {
    BeginFrame(1);
    ResetDrawState();
    SetBlendKind(1);
    phase += 0.4f;
    SetWobbleScale(phase);
    spin += 0.1f;
    SetDrawRotation(spin);
    SetImageFont(fw.CommonFonts[7]);
    DrawImage(frozen.image(), static_cast<float>(fw.ScreenWidth / 2),
              static_cast<float>(fw.ScreenHeight / 2), 0);

    SeedRnd(kScatterSeed);
    DrawTitleScatter(1, kScatterUnder, spin);

    SetDrawRotation(0);
    SetDrawScale(1);
    SetDrawColor(0, 0, 0, 0.5f);
    DrawRect(fw.ScreenWidth * 0.1f, fw.ScreenHeight * 0.375f,
             static_cast<float>(fw.ScreenWidth / 6),
             static_cast<float>(fw.ScreenHeight / 4));

    // One press moves one step: `held` stays set until everything the menu
    // listens to is released.
    const bool up = AnyPlayerControl(0) || KeyDown(kKeyUp);
    if (up && !held) {
      selection -= 1;
      held = true;
    }
    const bool down = AnyPlayerControl(8) || KeyDown(kKeyDown);
    if (down && !held) {
      selection += 1;
      held = true;
    }
    const bool select =
        AnyPlayerControl(10) || AnyPlayerControl(11) || KeyDown(kKeySpace);
    if (!select && !up && !down) {
      held = false;
    }

    int y = static_cast<int>(fw.ScreenHeight * 0.375);
    SetDrawColor(255, 255, 255);
    SetImageFont(fw.CommonFonts[7]);
    if (selection < 0) selection = 1;
    struct Item {
      int index;
      const char* text;
      int code;
    };
    for (const Item& item : {Item{0, "Continue", 1}, Item{1, "Quit", 99}}) {
      y += 60;
      SetDrawColor(255, 255, 255, 1);
      int indent = 0;
      if (selection == item.index) {
        SetDrawColor(255, 255, 0);
        indent = 20;
        if (select && !held) {
          held = true;
          choice = item.code;
        }
      }
      DrawTextAligned(static_cast<int>(indent + 10 + fw.ScreenWidth * 0.1), y,
                      item.text, 0, 0);
    }
    // The wrap shows from the next frame on.
    if (selection > 1) selection = 0;

    SetWobbleScale(phase);
    DrawTitleScatter(kScatterUnder + 1, kScatterUnder + kScatterOver, spin);

    EndFrame(1);
    if (KeyDown(kKeyEscape)) choice = selection == 1 ? 99 : 1;
  }

  // The fixed scatter seed must not carry over into the game.
  SeedRnd(Millisecs());
  WaitForEscapeRelease();
  return choice;
}
