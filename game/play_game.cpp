// play_game.cpp - the play loop, the game's image loader and the pop-ups.
//
// Owns: PlayGame (set-up, one frame per display frame until the game ends,
// recorded frame by frame for its replay, "Game Over", the hand-over to the
// score system), LoadGameGraphics and
// UpdatePopups.
// Needs: the rules (rules.h) and their drawing layer (render.h); the frame
// routine, drawing helpers, controls and key names, the engine test, and
// the score system's RecordGameResult through `hooks`.
#include <string>
#include <utility>

#include "framework/controls.h"
#include "framework/draw.h"
#include "framework/engine_test.h"
#include "framework/frame.h"
#include "framework/hooks.h"
#include "framework/log.h"
#include "framework/state.h"
#include "game/game.h"
#include "game/game_state.h"
#include "game/render.h"
#include "game/replay.h"
#include "game/rules.h"
#include "media/media.h"

namespace {

constexpr int kQuitChosen = 99;

ControlInput ReadControls() {
  ControlInput in;
  for (int p = 1; p <= 4; ++p) {
    for (const int c :
         {kCtlUp, kCtlLeft, kCtlRight, kCtlDown, kCtlButton1, kCtlButton2}) {
      in.Set(c, p, ControlDown(c, p) != 0);
    }
  }
  in.nowMs = Millisecs();
  in.button1Name = KeyName(fw.Bindings[kCtlButton1]);
  in.button2Name = KeyName(fw.Bindings[kCtlButton2]);
  return in;
}

void DrawGameOver() {
  const int cx = fw.ScreenWidth / 2;
  const int cy = fw.ScreenHeight / 2;
  auto copy = [&](int dx, int dy, float r, float g, float b) {
    ResetDrawState();
    SetImageFont(fw.CommonFonts[5]);
    SetDrawColor(r, g, b, 1.0f);
    DrawTextAligned(cx + dx, cy + dy, "Game Over", 1, 1);
  };
  for (int dx = -3; dx <= 3; ++dx)
    for (int dy = -3; dy <= 3; ++dy) copy(dx, dy, 255, 255, 255);
  for (int dx = -2; dx <= 2; ++dx)
    for (int dy = -2; dy <= 2; ++dy) copy(dx, dy, 8, 8, 8);
  copy(0, 0, 255, 255, 0);
}

}  // namespace

void PlayGame() {
  const int seed = Millisecs();
  StartGame(seed);
  BeginRecording(seed);
  FrameOutput out;
  for (;;) {
    BeginFrame(1);
    const ControlInput in = ReadControls();
    RecordFrameInput(in);
    out.Clear();
    StepFrame(in, out);
    RecordFrameDone();
    RenderFrame(out);
    PlayFrameSounds(out);
    const int paused = EndFrame(0);
    if (paused == kQuitChosen) game.endReason = kQuitChosen;
    if (paused != 0 && game.endReason == 0) {
      // Play resumes after the pause menu with the generator reseeded from
      // the clock reading the menu closed with.
      game.random.Seed(fw.PauseExitSeed);
      RecordSeed(fw.PauseExitSeed);
    }
    if (game.endReason != 0) {
      Flip(-1);
      DrawGameOver();
      Flip(-1);
      break;
    }
  }
  FinishRecording();

  Delay(1500);
  fw.InGameState = 0;
  if (hooks.RecordGameResult) {
    hooks.RecordGameResult(game.endReason == kQuitChosen ? 1 : 0,
                           game.BadgeBest, game.GameBadges);
  }
}

void AbandonGame() {
  // InGameState is 1 in play and 2 in the pause menu; the play loop clears
  // it before the name entry, so a result is never stored twice.
  if (fw.InGameState == 0) return;
  // A game lost on this very frame keeps its ending; any other is a quit.
  if (game.endReason == 0) game.endReason = kQuitChosen;
  fw.InGameState = 0;
  // The recording holds every frame run so far and ends as this quit.
  FinishRecording();
  if (hooks.StoreGameResult) {
    hooks.StoreGameResult(game.endReason == kQuitChosen ? 1 : 0, game.BadgeBest,
                          game.GameBadges);
  }
}

void LoadGameGraphics() {
  EngineTest(60, 2);
  constexpr int kFlags = kImageMasked | kImageFiltered;
  GameImages& img = game.images;
  // Every Apply of the display settings reloads the images; the old ones
  // are released rather than left behind in the media layer.
  for (const int old :
       {fw.TitleLogo, img.player, img.tiles, img.balls, img.flame, img.splash,
        img.water, img.waterA, img.waterB, img.health, img.healthB}) {
    if (old != 0) FreeImage(old);
  }
  fw.TitleLogo = LoadImage("InAVantorZorarod.png", kFlags);
  img.player = LoadCellImage("ZozDashmite.png", 64, 64, 0, 64, kFlags);
  img.tiles = LoadCellImage("zedazu.png", 64, 64, 0, 64, kFlags);
  img.balls = LoadCellImage("Balls.png", 64, 64, 0, 16, kFlags);
  img.flame = LoadCellImage("flame.png", 64, 64, 0, 16, kFlags);
  img.splash = LoadCellImage("splash.png", 64, 64, 0, 16, kFlags);
  img.water = LoadCellImage("water.png", 64, 64, 0, 16, kFlags);
  img.waterA = LoadImage("watera.png", kFlags);
  img.waterB = LoadImage("waterb.png", kFlags);
  img.health = LoadImage("health.png", kFlags);
  img.healthB = LoadImage("healthb.png", kFlags);
  // A missing or broken picture leaves its object invisible; the log says
  // which file it was.
  const std::pair<int, const char*> loaded[] = {
      {fw.TitleLogo, "InAVantorZorarod.png"},
      {img.player, "ZozDashmite.png"},
      {img.tiles, "zedazu.png"},
      {img.balls, "Balls.png"},
      {img.flame, "flame.png"},
      {img.splash, "splash.png"},
      {img.water, "water.png"},
      {img.waterA, "watera.png"},
      {img.waterB, "waterb.png"},
      {img.health, "health.png"},
      {img.healthB, "healthb.png"}};
  for (const auto& [handle, file] : loaded) LogLoadFailure(handle, file);
}

void UpdatePopups() {
  SetImageFont(fw.CommonFonts[3]);
  ResetDrawState();
  AdvancePopups([](const ore& popup, float alpha) {
    SetDrawColor(static_cast<float>(popup.r), static_cast<float>(popup.g),
                 static_cast<float>(popup.b), alpha);
    DrawTextAligned(static_cast<int>(popup.x), static_cast<int>(popup.y),
                    Str(popup.n), 1, 1);
  });
}
