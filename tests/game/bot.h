// bot.h - a simple scripted player for whole-game scenarios.
//
// Reads the game state each frame and holds the controls of player 1 that
// take it through a game: collect water, spray the first ball out, melt the
// floor under its path, catch it, then stay near burning balls. Tracks the
// frame of each milestone.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "game/frame_output.h"
#include "game/game_state.h"

class Bot {
 public:
  enum Phase { kWater, kExtinguish, kMelt, kBurn, kOver };
  Phase phase = kWater;
  int waterFrame = 0, outFrame = 0, catchFrame = 0, hurtFrame = 0;
  long long scoreBeforeCatch = 0;

  // Controls for the coming frame.
  ControlInput Controls() {
    ControlInput in;
    if (Moving() || game.introX < game.startX) return in;
    auto hold = [&](int control) { in.Set(control, 1, true); };
    const ll* ball = FirstGridBall(false);
    switch (phase) {
      case kWater:
        if (game.pickupState == 0) FetchWater(hold);
        break;
      case kExtinguish:
        if (ball == nullptr) break;
        if (game.waterLevel == 0) {
          if (game.pickupState == 0) FetchWater(hold);
          break;
        }
        // In the corridor above the ball, spraying towards it when near.
        if (game.playerRow == ball->y - 1 &&
            std::abs(BallX(*ball) - PlayerX()) < 100) {
          hold(BallX(*ball) < PlayerX() ? kCtlLeft : kCtlRight);
          hold(kCtlButton1);
        } else if (auto c = MoveToward(ball->y - 1, ball->x)) {
          hold(*c);
        }
        break;
      case kMelt:
        // Below the ball's floor, one column right of the ball, melting the
        // cell to the left: the one under the ball.
        if (ball != nullptr && game.meltCol == -1 && !meltChosen_) {
          const int col = std::clamp(ball->x + 1, 2, game.FieldColumns - 1);
          if (auto c = MoveToward(ball->y + 2, col)) {
            hold(*c);
          } else {
            hold(kCtlLeft);
            hold(kCtlButton2);
            meltChosen_ = true;
          }
        }
        break;
      case kBurn:
        if (const ll* burning = FirstGridBall(true)) {
          if (auto c = MoveToward(burning->y - 1, burning->x)) hold(*c);
        }
        break;
      case kOver:
        break;
    }
    return in;
  }

  // Advances the milestones after a frame has run.
  void AfterFrame() {
    const int frame = game.frame;
    if (phase == kWater && game.waterLevel > 0) {
      waterFrame = frame;
      phase = kExtinguish;
    }
    if (phase == kExtinguish && !game.BallList.empty() &&
        game.BallList.front().health == 4) {
      outFrame = frame;
      scoreBeforeCatch = fw.GameScore;
      phase = kMelt;
    }
    // Released without a catch (the ball rolled on): choose again.
    if (phase == kMelt && meltChosen_ && game.meltCol == -1 &&
        !game.BallList.empty() && game.BallList.front().of == 0)
      meltChosen_ = false;
    if (phase == kMelt && game.tutorial == 0) {
      catchFrame = frame;
      phase = kBurn;
    }
    if (game.playerHealth < 100 && hurtFrame == 0) hurtFrame = frame;
    if (game.endReason != 0) phase = kOver;
  }

 private:
  static bool Moving() { return game.stepX != 0 || game.stepY != 0; }
  static int PlayerX() { return game.playerCol * 64 + game.stepX; }
  static int BallX(const ll& b) { return b.x * 64 + b.ox; }

  template <class Hold>
  static void FetchWater(Hold& hold) {
    if (auto c = MoveToward(game.pickupRow - 1, game.pickupCol)) {
      hold(*c);
    } else {
      hold(kCtlButton1);
    }
  }

  // One move closer to (row, col) through the corridors 1, 4, 7, 10 and
  // their ladders; nothing once there.
  static std::optional<int> MoveToward(int row, int col) {
    if (game.playerRow != row) {
      const bool down = row > game.playerRow;
      const int wanted = down ? kTileLadderTop : kTileLadderFoot;
      int best = -1;
      for (int c = 1; c <= game.FieldColumns; ++c) {
        if (game.tile(game.playerRow - 1, c) != wanted) continue;
        if (best < 0 ||
            std::abs(c - game.playerCol) < std::abs(best - game.playerCol))
          best = c;
      }
      if (best < 0) return std::nullopt;
      if (best == game.playerCol) return down ? kCtlDown : kCtlUp;
      return best < game.playerCol ? kCtlLeft : kCtlRight;
    }
    if (col == game.playerCol) return std::nullopt;
    return col < game.playerCol ? kCtlLeft : kCtlRight;
  }

  static const ll* FirstGridBall(bool burningOnly) {
    for (const ll& b : game.BallList) {
      if (b.shoot != 0) continue;
      if (burningOnly && b.health >= 3) continue;
      return &b;
    }
    return nullptr;
  }

  bool meltChosen_ = false;
};
