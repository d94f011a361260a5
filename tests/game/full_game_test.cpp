// A whole game on Easy played by a simple scripted player through the real
// rules: walk in, collect water, spray the tutorial ball out, melt the floor
// under its path, catch it, then stay near burning balls until health runs
// out. Each milestone must come, in order.
#include <cmath>
#include <optional>

#include "game_fixture.h"

namespace {

int PlayerX() { return game.playerCol * 64 + game.stepX; }
bool Moving() { return game.stepX != 0 || game.stepY != 0; }

// Controls that take the player one move closer to (row, col), or nothing
// when he is there. Rows are the corridors 1, 4, 7, 10.
std::optional<int> MoveToward(int row, int col) {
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

const ll* FirstGridBall(bool burning) {
  for (const ll& b : game.BallList) {
    if (b.shoot != 0) continue;
    if (burning && b.health >= 3) continue;
    return &b;
  }
  return nullptr;
}

TEST_F(GameTest, ScriptedEasyGameFromWalkInToGameOver) {
  Start(0, 5150);
  enum Phase { kWater, kExtinguish, kMelt, kBurn, kOver } phase = kWater;
  int frame = 0, waterFrame = 0, outFrame = 0, catchFrame = 0, hurtFrame = 0;
  int meltChosen = 0;
  long long scoreBeforeCatch = 0;
  ControlInput in;
  while (phase != kOver && frame < 40000) {
    in = ControlInput{};
    auto hold = [&](int control) { in.Set(control, 1, true); };
    if (!Moving() && game.introX >= game.startX) {
      const ll* ball = FirstGridBall(false);
      switch (phase) {
        case kWater:
          if (game.pickupState == 0) {
            if (auto c = MoveToward(game.pickupRow - 1, game.pickupCol)) {
              hold(*c);
            } else {
              hold(kCtlButton1);
            }
          }
          break;
        case kExtinguish:
          if (ball != nullptr) {
            if (game.waterLevel == 0 && game.pickupState == 0) {
              if (auto c = MoveToward(game.pickupRow - 1, game.pickupCol))
                hold(*c);
              else
                hold(kCtlButton1);
              break;
            }
            // Stand in the corridor above the ball, a cell to its side,
            // and spray towards it.
            const int bx = ball->x * 64 + ball->ox;
            const int side = bx < PlayerX() ? -1 : 1;
            if (game.playerRow != ball->y - 1) {
              if (auto c = MoveToward(ball->y - 1, ball->x)) hold(*c);
            } else if (std::abs(bx - PlayerX()) < 100) {
              hold(side < 0 ? kCtlLeft : kCtlRight);
              hold(kCtlButton1);
            } else if (auto c = MoveToward(ball->y - 1, ball->x)) {
              hold(*c);
            }
          }
          break;
        case kMelt:
          if (ball != nullptr) {
            // Below the floor the ball rolls on, next to the ball's column,
            // melting the cell under it.
            const int row = ball->y + 2;
            const int col = std::clamp(ball->x + 1, 2, game.FieldColumns - 1);
            if (game.meltCol == -1 && meltChosen == 0) {
              if (auto c = MoveToward(row, col)) {
                hold(*c);
              } else {
                hold(kCtlLeft);
                hold(kCtlButton2);
                meltChosen = 1;
              }
            }
          }
          break;
        case kBurn: {
          const ll* burning = FirstGridBall(true);
          if (burning != nullptr) {
            if (auto c = MoveToward(burning->y - 1, burning->x)) hold(*c);
          }
          break;
        }
        case kOver:
          break;
      }
    }
    StepWith(in);
    ++frame;
    // Milestones.
    if (phase == kWater && game.waterLevel > 0) {
      waterFrame = frame;
      EXPECT_EQ(fw.GameScore, 50);
      EXPECT_EQ(game.hintStep, 1);
      phase = kExtinguish;
    }
    if (phase == kExtinguish && !game.BallList.empty() &&
        game.BallList.front().health == 4) {
      outFrame = frame;
      EXPECT_EQ(game.hintStep, 2);
      scoreBeforeCatch = fw.GameScore;
      phase = kMelt;
    }
    if (phase == kMelt && meltChosen == 1 && game.meltCol == -1 &&
        game.BallList.front().of == 0) {
      meltChosen = 0;  // released without a catch: choose again
    }
    if (phase == kMelt && game.tutorial == 0) {
      catchFrame = frame;
      EXPECT_EQ(fw.GameScore, scoreBeforeCatch + 250);
      phase = kBurn;
    }
    if (game.playerHealth < 100 && hurtFrame == 0) hurtFrame = frame;
    if (game.endReason != 0) phase = kOver;
  }
  EXPECT_EQ(phase, kOver) << "stuck at frame " << frame;
  EXPECT_GT(waterFrame, 235) << "no control before the walk-in ends";
  EXPECT_GT(outFrame, waterFrame);
  EXPECT_GT(catchFrame, outFrame);
  EXPECT_GT(hurtFrame, 0);
  EXPECT_EQ(game.endReason, 1);
  EXPECT_LE(game.playerHealth, 0);
  // The hint texts went with the tutorial.
  EXPECT_FALSE(DrewText("Collect Water"));
  EXPECT_FALSE(DrewText("Extinguish the Flame"));
}

}  // namespace
