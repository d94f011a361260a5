// player.cpp - the player and the water pickup.
//
// Owns: the player step (drawing, finishing a move, walking, climbing,
// spraying, choosing and releasing the melt target, rising through the
// melted cell) and the water pickup step (appearing, waiting, being taken,
// vanishing, reappearing at random).
// Needs: `game`, AddScore, the droplet spawns of balls.cpp, the media
// layer's Rand and Rnd.
#include <cstdlib>

#include "framework/state.h"
#include "game/game_state.h"
#include "game/rules.h"
#include "media/media.h"

namespace {

constexpr int kPlayers = 4;

bool Moving() { return game.stepX != 0 || game.stepY != 0; }

// Keeps the animation counter inside the frames of the current move.
void CycleAnim(int first, int last) {
  game.animTick += 1;
  if (game.animTick < first || game.animTick > last) game.animTick = first;
}

void ContinueMove() {
  if (game.stepX > 0) {
    game.stepX += 4;
    CycleAnim(3, 8);
    if (game.stepX >= 64) {
      game.stepX = 0;
      game.playerCol += 1;
    }
  } else if (game.stepX < 0) {
    game.stepX -= 4;
    CycleAnim(9, 14);
    if (game.stepX <= -64) {
      game.stepX = 0;
      game.playerCol -= 1;
    }
  }
  if (game.stepY > 0) {
    game.stepY += 4;
    CycleAnim(15, 20);
    if (game.stepY >= 192) {
      game.stepY = 0;
      game.playerRow += 3;
    }
  } else if (game.stepY < 0) {
    game.stepY -= 4;
    CycleAnim(15, 20);
    if (game.stepY <= -192) {
      game.stepY = 0;
      game.playerRow -= 3;
    }
  }
}

bool IsMeltTarget(int row, int col) {
  return game.meltCol == col && game.meltRow == row;
}

// The checks of one player's bindings, in order; each sees what the ones
// before it changed.
void PlayerControls(const ControlInput& in, int p, FrameOutput& out,
                    bool& meltHeld, bool& sprayHeld) {
  const bool left = in.Down(kCtlLeft, p);
  const bool right = in.Down(kCtlRight, p);
  const bool up = in.Down(kCtlUp, p);
  const bool down = in.Down(kCtlDown, p);
  const bool b1 = in.Down(kCtlButton1, p);
  const bool b2 = in.Down(kCtlButton2, p);
  const bool meltRowOk = game.playerRow > 1 && game.playerRow < 12;
  const int above = game.playerRow - 1;

  if (left && !b1 && !b2 && !Moving() && game.playerCol > 1) game.stepX = -4;
  if (right && !b1 && !b2 && !Moving() && game.playerCol < game.FieldColumns)
    game.stepX = 4;

  for (const int dir : {-1, 1}) {
    if (!(dir < 0 ? left : right) || !b1 || Moving()) continue;
    game.pose = dir;
    if (game.waterLevel > 0) {
      game.waterLevel -= 1;
      SpawnSprayDroplets(dir);
      if (game.sprayLatch == 0) {
        out.PlaySound(2);
        game.sprayLatch = 1;
      }
    }
  }

  // Choosing a cell: the left side first, so it wins when both are held.
  for (const int dir : {-1, 1}) {
    const int col = game.playerCol + dir;
    if ((dir < 0 ? left : right) && b2 && game.meltLatch == 0 && meltRowOk &&
        !Moving() && !IsMeltTarget(above, col)) {
      game.pose = 2 * dir;
      game.meltCol = col;
      game.meltRow = above;
      game.meltLatch = 1;
      out.PlaySound(6);
    }
  }
  // The same combination again releases the cell, silently.
  for (const int dir : {-1, 1}) {
    const int col = game.playerCol + dir;
    if ((dir < 0 ? left : right) && b2 && game.meltLatch == 0 && meltRowOk &&
        !Moving() && IsMeltTarget(above, col)) {
      game.pose = 2 * dir;
      game.meltCol = -1;
      game.meltLatch = 1;
    }
  }

  if (up && !Moving() && game.tile(above, game.playerCol) == kTileLadderFoot &&
      game.playerRow > 1) {
    game.stepY = -4;
    game.riseFlag = 0;
  }
  if (down && !Moving() && game.tile(above, game.playerCol) == kTileLadderTop &&
      game.playerRow < 12) {
    game.stepY = 4;
    game.riseFlag = 0;
  }

  if (b2 && (left || right)) meltHeld = true;
  if (b1 && (left || right)) sprayHeld = true;
}

bool AnyPlayerHolds(const ControlInput& in, int control) {
  for (int p = 1; p <= kPlayers; ++p)
    if (in.Down(control, p)) return true;
  return false;
}

}  // namespace

void PlayerStep(const ControlInput& in, FrameOutput& out) {
  if (game.pose == 1) game.animTick = 34;
  if (game.pose == -1) game.animTick = 37;

  out.DrawSprite(game.images.player, game.playerCol * 64 - 32 + game.stepX,
                 game.playerRow * 64 + game.stepY,
                 game.animTick / 3 + CostumeOffset(), kMainSprites);

  ContinueMove();

  if (game.stepY != 0 && std::abs(game.stepY) % 12 < 3 && game.riseFlag == 0)
    out.PlaySound(10, static_cast<float>(game.random.Rnd(0.8, 1.2)));

  // Standing under the cell being melted: rise through it.
  if (game.stepX == 0 && game.stepY == 0 && game.meltCol == game.playerCol &&
      game.meltRow == game.playerRow - 1) {
    game.stepY = -4;
    game.riseFlag = 1;
  }

  game.pose = 0;
  bool meltHeld = false, sprayHeld = false;
  for (int p = 1; p <= kPlayers; ++p)
    PlayerControls(in, p, out, meltHeld, sprayHeld);

  if (!meltHeld) game.meltLatch = 0;
  if (!sprayHeld) game.sprayLatch = 0;
  if (!Moving()) game.animTick = 0;
}

void PickupStep(const ControlInput& in, FrameOutput& out) {
  // Appearing.
  if (game.pickupState >= 8 && game.pickupState <= 11) {
    game.pickupTick += 1;
    if (game.pickupTick == 3) {
      game.pickupState += 1;
      game.pickupTick = 0;
    }
    if (game.pickupState == 10) out.PlaySound(11);
    if (game.pickupState == 12) {
      game.pickupState = 0;
      game.pickupTick = 0;
      SpawnPickupArrivalDroplets();
    }
  }
  // Vanishing.
  if (game.pickupState >= 12 && game.pickupState <= 15) {
    game.pickupTick += 1;
    if (game.pickupTick == 3) {
      game.pickupState += 1;
      game.pickupTick = 0;
    }
    if (game.pickupState == 16) {
      game.pickupState = -1;
      game.pickupTick = 0;
    }
  }
  // Gone: now and then it tries a new empty cell in a ball row.
  if (game.pickupState == -1 && game.random.Rand(0, 50) == 1) {
    game.pickupCol = game.random.Rand(1, game.FieldColumns);
    game.pickupRow = 3 * game.random.Rand(1, 3) - 1;
    if (game.tile(game.pickupRow, game.pickupCol) == kTileEmpty) {
      game.pickupState = 8;
      game.pickupTick = 0;
    }
  }
  // Waiting: taken from the row directly above.
  if (game.pickupState == 0 && game.playerCol == game.pickupCol &&
      game.playerRow == game.pickupRow - 1 && AnyPlayerHolds(in, kCtlButton1)) {
    game.pickupState = 1;
    game.pickupTick = 0;
    game.waterLevel += 120;
    if (game.hintStep == 0) game.hintStep = 1;
    AddScore(50, game.playerCol * 64, game.playerRow * 64 + 64, 255, 255, 0);
    out.PlaySound(3);
    if (game.waterLevel > game.waterCapacity)
      game.waterLevel = game.waterCapacity;
    SpawnPickupTakenDroplets();
  }
  // Being taken.
  if (game.pickupState >= 1 && game.pickupState <= 4) {
    game.pickupTick += 1;
    if (game.pickupTick >= 3 && game.pickupState < 4) {
      game.pickupState += 1;
      game.pickupTick = 0;
    }
    if (game.pickupState == 4 && game.pickupTick >= 60) {
      game.pickupState = 12;
      game.pickupTick = 0;
    }
  }
  if (game.pickupState > -1 && game.pickupState < 16) {
    out.DrawSprite(game.images.water, game.pickupCol * 64 - 32,
                   game.pickupRow * 64, game.pickupState, kMainSprites);
  }
}
