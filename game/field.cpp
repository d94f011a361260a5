// field.cpp - a game's set-up and the frame step that runs the rules.
//
// Owns: StartGame (floors, ladders, difficulty, pickup cell), StepFrame (the
// order of a frame), the background, the walk-in, the launch timer, the
// tiles with melting and regrowth, the gauges and the score line.
// Needs: `game` (its own random stream), `fw`; the ball,
// particle, player and pickup steps of balls.cpp and player.cpp.
#include <algorithm>
#include <string>

#include "framework/state.h"
#include "game/game_state.h"
#include "game/rules.h"
#include "media/media.h"

namespace {

struct DifficultySettings {
  int spawnTimer, spawnInterval, waterCapacity, tutorial;
};
constexpr DifficultySettings kByDifficulty[3] = {
    {300, 900, 500, 2},  // Easy: tutorial ball first
    {300, 750, 375, 0},
    {0, 500, 250, 0},
};
constexpr int kMinSpawnInterval = 260;

const DifficultySettings& CurrentDifficulty() {
  const int d = std::clamp(fw.Difficulty, 0, 2);
  return kByDifficulty[d];
}

// Joins each pair of neighbouring floors with one ladder in the left half and
// one in the right half, never in the column the previous pair used on the
// same side, so no floor cell is both a ladder foot and a ladder top.
void LayLadders() {
  const int half = game.FieldColumns / 2;
  int previousLeft = 0, previousRight = 0;
  for (int floor = 0; floor < 4; ++floor) {
    int left = 0, right = 0;
    do {
      left = game.random.Rand(1, half - 1);
      right = game.random.Rand(half + 1, game.FieldColumns);
    } while (left == previousLeft || right == previousRight);
    for (const int col : {left, right}) {
      game.tile(3 * floor, col) = kTileLadderTop;
      game.tile(3 * floor + 1, col) = kTileLadder;
      game.tile(3 * floor + 2, col) = kTileLadder;
      game.tile(3 * floor + 3, col) = kTileLadderFoot;
    }
    previousLeft = left;
    previousRight = right;
  }
}

void DrawBackground(FrameOutput& out) {
  float shade = 0.0f;
  const float dim = static_cast<float>(6 - game.introPhase);
  for (int y = 0; y <= fw.ScreenHeight; y += 10) {
    shade = std::min(shade + 0.5f, 255.0f);
    if (y > fw.ScreenHeight - 100) shade += 1.0f;
    out.SetDrawColor(shade / dim, 0, 0);
    out.DrawRect(0, static_cast<float>(y), static_cast<float>(fw.ScreenWidth),
                 10);
  }
}

// The player walks in from the left, stands at the start while the intro
// phases count up, and play begins when introX reaches startX.
void WalkIn(FrameOutput& out) {
  if (game.introX >= game.startX) return;
  out.DrawSprite(game.images.player, game.introX - 28,
                 game.playerRow * 64 + game.stepY,
                 game.animTick / 3 + CostumeOffset(), kMainSprites);
  if (game.introX == game.startX - 12) out.PlaySound(8);
  if (game.introX > game.startX - 8 && game.introPhase < 5) {
    game.introX = game.startX - 8;
    game.animTick = 0;
    game.introCount += 1;
    if (game.introCount == 15) {
      game.introCount = 0;
      game.introPhase += 1;
    }
  }
  game.animTick += 1;
  game.introX += 4;
  if (game.animTick > 8) game.animTick = 3;
}

void DrawWaterHint(const ControlInput& in, FrameOutput& out) {
  out.ResetDrawState();
  out.SetDrawColor(0, 255, 255, 1.0f);
  out.SetFont(fw.CommonFonts[2]);
  if (game.tutorial > 0 && game.hintStep == 0) {
    const int x = game.pickupCol * 64;
    const int y = game.pickupRow * 64;
    out.DrawTextAligned(x, y - 48, "Collect Water", 1, 1);
    out.DrawTextAligned(x, y - 24, "Press " + in.button1Name, 1, 1);
  }
  out.SetDrawColor(255, 255, 255, 1.0f);
}

void LaunchTimer(FrameOutput& out) {
  game.spawnTimer += 1;
  const bool timed = game.spawnTimer > game.spawnInterval && game.tutorial != 1;
  const bool noneInPlay = game.ballsSeen == 0 && game.firstBallPending == 0;
  if (!timed && !noneInPlay) return;
  if (game.tutorial == 2) game.tutorial = 1;
  game.spawnTimer = 0;
  game.spawnInterval = std::max(game.spawnInterval - 15, kMinSpawnInterval);
  game.firstBallPending = 0;
  out.PlaySound(9);
  LaunchBall();
}

// Melts the target cell, regrows every other one, and draws the tiles at the
// width they had before this frame's change.
void Tiles(FrameOutput& out) {
  const int phaseFrame = 4 * game.introPhase;
  for (int col = 0; col < kFieldCols; ++col) {
    for (int row = 0; row < kFieldRows; ++row) {
      float& solid = game.solidity(row, col);
      const float drawnWidth = solid;
      if (row == game.meltRow && col == game.meltCol) {
        if (solid > 0.05f) solid -= 0.05f;
      } else if (solid < 1.0f) {
        solid += 0.05f;
      }
      const int code = game.tile(row, col);
      if (code > 0) {
        out.SetDrawScale(drawnWidth, 1.0f);
        const int frame =
            code - 1 + phaseFrame + ((row == 0 || row == 12) ? 32 : 0);
        out.DrawSprite(game.images.tiles, col * 64 - 32, row * 64, frame,
                       kMainSprites);
      }
    }
  }
}

void GaugesAndScore(const ControlInput& in, FrameOutput& out) {
  const GameImages& img = game.images;
  const int gaugeTop = fw.ScreenHeight / 2 - 128;

  out.SetImageHandle(img.waterA, 0, 0);
  out.DrawImage(img.waterA, 4, static_cast<float>(gaugeTop), 0);
  const int capacity = std::max(game.waterCapacity, 1);
  const int water = game.waterLevel * 250 / capacity + 4;
  out.DrawImagePart(img.waterB, 4, static_cast<float>(gaugeTop + 255 - water),
                    32, static_cast<float>(water), 0,
                    static_cast<float>(255 - water), 32,
                    static_cast<float>(water), 0);

  out.ResetDrawState();
  out.SetDrawColor(255, 255, 255, game.healthBarAlpha);
  game.healthBarAlpha =
      (game.playerHealth < 20 && in.nowMs % 500 < 250) ? 1.0f : 0.7f;

  const float right = static_cast<float>(fw.ScreenWidth - 36);
  out.SetImageHandle(img.healthB, 0, 0);
  out.DrawImage(img.healthB, right, static_cast<float>(gaugeTop), 0);
  const int health = std::max(game.playerHealth * 250 / 100 + 4, 0);
  out.DrawImagePart(
      img.health, right, static_cast<float>(gaugeTop + 255 - health), 32,
      static_cast<float>(health), 0, static_cast<float>(255 - health), 32,
      static_cast<float>(health), 0);

  out.SetBlendKind(1);
  out.SetDrawColor(80, 255, 80, 0.8f);
  out.SetFont(fw.CommonFonts[1]);
  const std::string digits = Right("000000000000" + Str(fw.GameScore), 12);
  out.DrawTextAligned(fw.ScreenWidth / 2, fw.ScreenHeight - 20,
                      "Score : " + digits, 1, 1);
}

}  // namespace

int CostumeOffset() { return (game.introPhase % 2 == 1) ? 32 : 0; }

int FieldColumnsForSettings() {
  return fw.Settings[kWidescreen] == 1 ? 24 : 19;
}

void StartGame(int seed) {
  game.random.Seed(seed);
  game.seed = seed;
  fw.GameScore = 0;
  game.GameBadges = 0;
  for (int i = 1; i <= 30; ++i) game.BadgeBest[i] = 0;
  game.playerHealth = 100;

  game.BallList.clear();
  game.FlameList.clear();
  game.DropList.clear();

  game.FieldColumns = FieldColumnsForSettings();

  for (int row = 0; row < kFieldRows; ++row) {
    for (int col = 0; col < kFieldCols; ++col) {
      game.tile(row, col) = (row % 3 == 0) ? kTileFloor : kTileEmpty;
      game.solidity(row, col) = 1.0f;
    }
  }
  LayLadders();

  const DifficultySettings& diff = CurrentDifficulty();
  game.spawnTimer = diff.spawnTimer;
  game.spawnInterval = diff.spawnInterval;
  game.waterCapacity = diff.waterCapacity;
  game.tutorial = diff.tutorial;
  game.playerCol = game.FieldColumns / 2;
  game.playerRow = 1;
  game.startX = game.playerCol * 64;
  game.introX = -64;

  game.pickupRow = 2;
  game.pickupCol = game.FieldColumns - 2;
  if (game.tile(2, game.pickupCol) == kTileLadder) {
    game.pickupCol = game.FieldColumns - 3;
  }
  game.pickupState = 8;
  game.pickupTick = 0;
  game.meltCol = -1;

  // The rest of the loop's variables start from their fixed values.
  game.meltRow = 0;
  game.stepX = game.stepY = 0;
  game.animTick = 0;
  game.pose = 0;
  game.waterLevel = 0;
  game.meltLatch = game.sprayLatch = 0;
  game.riseFlag = 0;
  game.firstBallPending = 1;
  game.ballsSeen = 0;
  game.hintStep = 0;
  game.introCount = 0;
  game.introPhase = 0;
  game.endReason = 0;
  game.healthBarAlpha = 0.0f;
  game.frame = 0;
}

void StepFrame(const ControlInput& in, FrameOutput& out) {
  game.frame += 1;
  game.FieldColumns = FieldColumnsForSettings();
  out.ResetDrawState();
  out.SetDrawScale(1.0f, 1.0f);

  DrawBackground(out);

  out.ResetDrawState();
  if (game.introX >= game.startX) PlayerStep(in, out);

  out.DrawSprite(game.images.player, game.startX - 40, 128,
                 14 + CostumeOffset(), kMainSprites);
  WalkIn(out);

  DrawWaterHint(in, out);
  LaunchTimer(out);
  Tiles(out);

  out.ResetDrawState();
  game.ballsSeen = 0;
  BallPass(in, out);

  out.ResetDrawState();
  PickupStep(in, out);

  out.ResetDrawState();
  out.SetBlendKind(3);
  DropletPass(out);
  out.SetBlendKind(1);
  out.SetBlendKind(3);
  FlamePass(out);
  out.SetBlendKind(3);
  out.ResetDrawState();

  GaugesAndScore(in, out);

  if (game.playerHealth <= 0) game.endReason = 1;
}
