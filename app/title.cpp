// title.cpp - the credits panel and the title screen.
//
// Owns: the credit lines and the title loop: the sky and ground bands, the
// sliding credits, the settings hint, the start prompt, the difficulty
// choice, starting a game, the demo after a minute without input (attract.cpp)
// and leaving with Escape. Its latches live in
// `shell`.
// Needs: the drawing helpers and EndFrame, the controls, the score panel and
// game through `hooks`, the media layer.
#include "app/title.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/attract.h"
#include "app/shell_state.h"
#include "framework/controls.h"
#include "framework/draw.h"
#include "framework/frame.h"
#include "framework/hooks.h"
#include "framework/state.h"
#include "media/keycodes.h"
#include "media/media.h"

namespace {

constexpr int kSlideFrames = 32;
// The settings panel rests at -300 when closed; until it has slid most of
// the way out, no game starts.
constexpr int kPanelOutOfTheWay = -250;
// Buttons 1-4 and the four directions: any of them starts a game.
constexpr std::array<int, 8> kStartControls = {10, 11, 12, 13, 0, 8, 3, 5};
constexpr int kControlUp = 0, kControlDown = 8, kControlButton1 = 10;

// Font indices of the common font table.
constexpr int kSmallFont = 3, kTitleFont = 5, kPromptFont = 7, kButtonFont = 8;

void UseFont(int font) { SetImageFont(fw.CommonFonts[font]); }

void DrawSkyAndGround(int width, int height) {
  float c = 100.0f;
  for (int y = 0; y <= height; y += 10) {
    c = std::min(c + 1.0f, 255.0f);
    if (y > height / 2 + 100) {
      SetDrawColor(c / 4, c, c / 4, kOmittedAlpha);
      c -= 2.0f;
    } else {
      SetDrawColor(0, c / 2, c, kOmittedAlpha);
    }
    DrawRect(0, static_cast<float>(y), static_cast<float>(width), 10);
  }
}

void DrawCredits(int height) {
  // Small displays get a wider panel, since the text is drawn larger there.
  const bool wide = fw.DisplayWidth >= 900;
  const int w = wide ? 320 : 416;
  const int k = wide ? 10 : 13;
  const int left = 10 - w + k * shell.CreditsSlide;
  SetDrawColor(0, 0, 0, 0.6f);
  DrawRect(static_cast<float>(left), static_cast<float>(height - 430),
           static_cast<float>(w), 422);
  SetDrawColor(255, 255, 255, 1);
  UseFont(kSmallFont);
  const int centre = w / 2 + 5 - w + k * shell.CreditsSlide;
  for (std::size_t i = 1; i < fw.CreditLines.size(); ++i) {
    DrawTextAligned(centre, height - 428 + 20 * static_cast<int>(i - 1),
                    fw.CreditLines[i], 1, 0);
  }
}

void DrawSettingsHint() {
  SetDrawColor(255, 255, 255, 1);
  // The hint blinks only at the default width, to catch a new player's eye.
  const unsigned now = static_cast<unsigned>(Millisecs());
  if (fw.Settings[kWidth] == 800 && now % 800 < 400) {
    SetDrawColor(255, 255, 0, 1);
  }
  DrawTextAligned(4, 4, "Hit [Tab] for settings", 0, 0);
}

// Frames until the player leaves the game with Escape, for builds without
// the game itself.
void RunStandInGame() {
  for (;;) {
    BeginFrame(1);
    ResetDrawState();
    SetDrawColor(60, 8, 8, 1);
    DrawRect(0, 0, static_cast<float>(fw.ScreenWidth),
             static_cast<float>(fw.ScreenHeight));
    SetDrawColor(255, 255, 255, 1);
    UseFont(kPromptFont);
    DrawTextAligned(fw.ScreenWidth / 2, fw.ScreenHeight / 2,
                    "Escape returns to the title", 1, 1);
    if (EndFrame(0) == 99) return;
    if (hooks.PauseMenu == nullptr && KeyDown(kKeyEscape)) return;
  }
}

void StartGame() {
  int& titleMusic = fw.ChannelTable[1];
  if (titleMusic != 0 && ChannelPlaying(titleMusic)) {
    // Freed, not just stopped: the emptied slot never reaches it again.
    FreeChannel(titleMusic);
    titleMusic = 0;
  }
  fw.InGameState = 1;
  // Keyboard players do not want the pointer over the play field.
  if (fw.ControlScheme == 0) {
    MoveMouse(static_cast<float>(fw.ScreenWidth),
              static_cast<float>(fw.ScreenHeight));
  }
  if (hooks.PlayGame != nullptr) {
    hooks.PlayGame();
  } else {
    RunStandInGame();
  }
  fw.InGameState = 0;
  // The press that ended the game must not leave the title or start the
  // next game: both wait for a release first.
  shell.EscapeLatch = 1;
  shell.StartLatch = 1;
  shell.CreditsSlide = 0;
  shell.IdleClockRunning = false;
  if (hooks.ResetScorePanelView != nullptr) hooks.ResetScorePanelView();
}

bool GameMayStart() {
  return shell.StartPressed != 0 && shell.StartLatch == 0 &&
         fw.PanelOffset < kPanelOutOfTheWay;
}

bool AnyStartControlHeld() {
  for (int player = 1; player <= 4; ++player) {
    for (const int control : kStartControls) {
      if (ControlDown(control, player)) return true;
    }
  }
  return false;
}

// The start check uses the previous frame's StartPressed, so a game starts
// one frame after the press, and only after the latch has been released.
// True when a game was played during the call.
bool StartPromptAndCheck(int width, int height, int slide) {
  const int y = height / 2 + slide;
  bool played = false;
  if (fw.ControlScheme == 0) {
    SetDrawColor(255, 255, 255, 1);
    UseFont(kPromptFont);
    DrawTextAligned(
        width / 2, y,
        "Press Start (" + KeyName(fw.Bindings[kControlButton1]) + ") To Begin",
        1, 1);
    if (GameMayStart()) {
      StartGame();
      played = true;
    }
    shell.StartPressed = AnyStartControlHeld() ? 1 : 0;
  } else {
    SetDrawColor(255, 150, 150, 1);
    if (MouseInRect(width / 2 - 200, y - 40, 400, 80)) {
      SetDrawColor(255, 255, 255, 1);
      if (GameMayStart()) {
        StartGame();
        played = true;
      }
    }
    UseFont(kPromptFont);
    DrawTextAligned(width / 2, y, "Click Here to Start", 1, 1);
    shell.StartPressed = MouseDown(1) ? 1 : 0;
  }
  if (shell.StartPressed == 0) shell.StartLatch = 0;
  return played;
}

void DifficultyButtons(int width, int height, int slide) {
  struct Option {
    const char* label;
    int difficulty;
    int offset;
  };
  static constexpr Option kOptions[] = {
      {"Easy", 0, 200}, {"Medium", 1, 250}, {"Hard", 2, 300}};
  UseFont(kButtonFont);
  for (const Option& option : kOptions) {
    const int x = width / 2 - 100;
    const int y = height / 2 + option.offset - slide;
    SetDrawColor(255, 255, 255, fw.Difficulty == option.difficulty ? 1 : 0.5f);
    DrawTextAligned(x, y, option.label, 0, 0);
    if (MouseInRect(x, y, 200, 40) && MouseDown(1)) {
      fw.Difficulty = option.difficulty;
    }
  }
}

// Up and Down of players 1 and 2 step the difficulty, wrapping round, at
// most one step per press; the latch also keeps that press from starting
// a game.
void DifficultyByControls() {
  if (shell.StartLatch == 0 &&
      (ControlDown(kControlUp, 1) || ControlDown(kControlUp, 2))) {
    fw.Difficulty = fw.Difficulty <= 0 ? 2 : fw.Difficulty - 1;
    shell.StartLatch = 1;
  }
  if (shell.StartLatch == 0 &&
      (ControlDown(kControlDown, 1) || ControlDown(kControlDown, 2))) {
    fw.Difficulty = fw.Difficulty >= 2 ? 0 : fw.Difficulty + 1;
    shell.StartLatch = 1;
  }
}

void DrawGameTitle(int width, int height, int slide) {
  SetDrawColor(255, 255, 255, 1);
  UseFont(kTitleFont);
  DrawTextAligned(width / 2, height / 2 - 300 - slide, fw.GameName, 1, 1);
  DrawImage(fw.TitleLogo, static_cast<float>(width / 2),
            static_cast<float>(height / 2 - 160 + slide), 0);
}

}  // namespace

void FillCreditLines() {
  fw.CreditLines = {
      "",
      "A Game by Brannoch",
      "kelvane.example | bran.example",
      "",
      "Character named by Quillon",
      "",
      "Game",
      "Made with C++ and SDL",
      "using Brannoch's Framework",
      "",
      "Graphics",
      // The fonts standing in for the framework's three faces (see
      // Files/Common/README).
      "Font : DejaVu Sans by DejaVu",
      "Font : Bebas Neue by R. Tsunekawa",
      "Font : StayPuft by John Stracke",
      "All other graphics by Brannoch",
      "",
      "Sound",
      "Title Music by Brannoch",
      "Sound Effects by Brannoch",
      "",
      "Costume by the Vantor Players",
      "No Harm Intended",
  };
}

bool TitleFrame() {
  const int width = fw.ScreenWidth;
  const int height = fw.ScreenHeight;
  // The panels slide into place over the first frames.
  const int slide = 800 - 25 * shell.CreditsSlide;

  BeginFrame(1);
  ResetDrawState();
  DrawSkyAndGround(width, height);
  ResetDrawState();
  DrawCredits(height);
  DrawSettingsHint();
  if (hooks.ScorePanel != nullptr) {
    hooks.ScorePanel(10 * shell.CreditsSlide, fw.Difficulty, fw.GameLevel,
                     fw.CurrentGameFlags);
  }
  if (StartPromptAndCheck(width, height, slide)) {
    // The game's own frames have replaced this one's picture: finishing it
    // would show the rest of the title over the game's last screen. The
    // next frame draws the title afresh, its panels sliding in from the
    // start. The Escape latch set by the game is left for that frame.
    return false;
  }
  DifficultyButtons(width, height, slide);
  DifficultyByControls();
  DrawGameTitle(width, height, slide);
  EndFrame(1);
  if (AttractModeFrame()) return false;

  if (shell.CreditsSlide < kSlideFrames) ++shell.CreditsSlide;

  // Escape that is still held from a game must be released first.
  if (!KeyDown(kKeyEscape)) shell.EscapeLatch = 0;
  return shell.EscapeLatch == 0 && KeyDown(kKeyEscape);
}

void RunTitleScreen() {
  while (!TitleFrame()) {
  }
}
