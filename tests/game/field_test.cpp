// Set-up, walk-in, launch timer, melting and the score line, driven through
// the real frame step.
#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/game.h"
#include "game_fixture.h"

namespace {

struct LayoutCase {
  bool widescreen;
  int columns, leftLast, rightFirst;
};

class LadderLayout : public GameTest,
                     public ::testing::WithParamInterface<LayoutCase> {};

// For 300 seeds, each of the four floors (rows 0, 3, 6, 9) must hold exactly two ladder tops, one
// in each half of the field. Each ladder continues as two ladder cells and ends in a foot three
// rows down, on the next floor row. Neither ladder may stand in the same column as its counterpart
// on the floor above.
TEST_P(LadderLayout, OneLadderPerHalfBetweenNeighbouringFloors) {
  const LayoutCase lc = GetParam();
  for (int seed = 1; seed <= 300; ++seed) {
    Start(0, seed, lc.widescreen);
    ASSERT_EQ(game.FieldColumns, lc.columns);
    int previousLeft = -1, previousRight = -1;
    for (int floor = 0; floor < 4; ++floor) {
      std::vector<int> tops;
      for (int c = 0; c < kFieldCols; ++c)
        if (game.tile(3 * floor, c) == kTileLadderTop) tops.push_back(c);
      ASSERT_EQ(tops.size(), 2u) << "seed " << seed << " floor " << floor;
      // Tops are collected in increasing column order, so the first one is the left ladder.
      const int left = tops[0], right = tops[1];
      EXPECT_GE(left, 1);
      EXPECT_LE(left, lc.leftLast);
      EXPECT_GE(right, lc.rightFirst);
      EXPECT_LE(right, lc.columns);
      // previousLeft and previousRight start at -1, so floor 0 has nothing to differ from.
      EXPECT_NE(left, previousLeft);
      EXPECT_NE(right, previousRight);
      for (int col : {left, right}) {
        EXPECT_EQ(game.tile(3 * floor + 1, col), kTileLadder);
        EXPECT_EQ(game.tile(3 * floor + 2, col), kTileLadder);
        EXPECT_EQ(game.tile(3 * floor + 3, col), kTileLadderFoot);
      }
      previousLeft = left, previousRight = right;
    }
    // Every ladder cell is accounted for: 4 floors x 2 ladders x 4 cells,
    // nothing in rows 13-16, floors everywhere else on multiples of 3.
    int ladderCells = 0;
    for (int r = 0; r < kFieldRows; ++r) {
      for (int c = 0; c < kFieldCols; ++c) {
        const int code = game.tile(r, c);
        // Any code at or above kTileLadderTop counts as a ladder cell, so this count relies on the
        // ladder codes sorting after every other tile code; the row 13 check below relies on the
        // same ordering.
        if (code >= kTileLadderTop) ++ladderCells;
        if (code == kTileEmpty) {
          // An empty cell is never on a floor row, meaning a row whose index is a multiple of 3.
          EXPECT_NE(r % 3, 0);
        }
        if (r >= 13) {
          EXPECT_LE(code, kTileFloor);
        }
        // A fresh game starts with every cell at full solidity.
        EXPECT_EQ(game.solidity(r, c), 1.0f);
      }
    }
    // 4 floors x 2 ladders x (top, two ladder cells, foot) gives 32.
    EXPECT_EQ(ladderCells, 32) << "seed " << seed;
    // The pickup starts in an open cell of row 2 near the right edge.
    EXPECT_EQ(game.pickupRow, 2);
    EXPECT_EQ(game.tile(2, game.pickupCol), kTileEmpty);
    // Near the right edge means column 16 or higher with 19 columns, and 21 or higher with 24.
    EXPECT_GE(game.pickupCol, lc.columns - 3);
  }
}

INSTANTIATE_TEST_SUITE_P(Widths, LadderLayout,
                         ::testing::Values(LayoutCase{false, 19, 8, 10},
                                           LayoutCase{true, 24, 11, 13}));

// Each difficulty row gives the starting spawn timer, spawn interval, water capacity and tutorial
// flag. The loop first plants leftovers (score 77, a ball, a flame, a drop, a pop-up) so the reset
// done by Start is visible. Pop-ups are the one list expected to survive.
TEST_F(GameTest, SetUpFollowsDifficulty) {
  struct Row {
    int difficulty, timer, interval, capacity, tutorial;
  };
  for (const Row row : {Row{0, 300, 900, 500, 2}, Row{1, 300, 750, 375, 0},
                        Row{2, 0, 500, 250, 0}}) {
    fw.GameScore = 77;
    game.BallList.push_back(ll{});
    game.FlameList.push_front(ame{});
    game.DropList.push_front(ash{});
    AddScore(5, 0, 0, 1, 2, 3);  // a pop-up from the previous game
    const std::size_t popups = game.PopupList.size();
    Start(row.difficulty);
    EXPECT_EQ(game.spawnTimer, row.timer);
    EXPECT_EQ(game.spawnInterval, row.interval);
    EXPECT_EQ(game.waterCapacity, row.capacity);
    EXPECT_EQ(game.tutorial, row.tutorial);
    EXPECT_EQ(fw.GameScore, 0);
    EXPECT_EQ(game.playerHealth, 100);
    EXPECT_TRUE(game.BallList.empty());
    EXPECT_TRUE(game.FlameList.empty());
    EXPECT_TRUE(game.DropList.empty());
    EXPECT_EQ(game.PopupList.size(), popups) << "pop-ups outlive a game";
    // On the default 4:3 field the walk-in target is startX 576, which is column 9 times 64
    // pixels.
    EXPECT_EQ(game.playerCol, 9);
    EXPECT_EQ(game.startX, 576);
    EXPECT_EQ(game.meltCol, -1);
  }
}

// soundFrame is the only frame that plays sound 8, and lastIntroFrame is the frame on which introX
// reaches startX; the widescreen case moves both 48 frames later (158 to 206, 235 to 283).
struct IntroCase {
  bool widescreen;
  int soundFrame, lastIntroFrame;
};

class Intro : public GameTest,
              public ::testing::WithParamInterface<IntroCase> {};

TEST_P(Intro, WalkInTimingAndNoControlUntilItEnds) {
  const IntroCase ic = GetParam();
  Start(0, 99, ic.widescreen);
  const int startCol = game.playerCol;
  std::vector<int> soundFrames;
  for (int frame = 1; frame <= ic.lastIntroFrame; ++frame) {
    // Right held all along: the player must not move during the intro.
    Step({kCtlRight});
    if (out.Played(8)) soundFrames.push_back(frame);
    ASSERT_EQ(game.playerCol, startCol);
    ASSERT_EQ(game.stepX, 0) << "frame " << frame;
    ASSERT_TRUE(game.BallList.empty());
    // Until the final intro frame the walk-in position is still short of startX.
    if (frame < ic.lastIntroFrame) {
      ASSERT_LT(game.introX, game.startX);
    }
  }
  EXPECT_EQ(soundFrames, std::vector<int>{ic.soundFrame});
  EXPECT_EQ(game.introX, game.startX);
  EXPECT_EQ(game.introPhase, 5);
  // The next frame is the first one of play.
  Step({kCtlRight});
  // The first frame of play moves the player 4 pixels right, since Right is still held.
  EXPECT_EQ(game.stepX, 4);
}

INSTANTIATE_TEST_SUITE_P(Widths, Intro,
                         ::testing::Values(IntroCase{false, 158, 235},
                                           IntroCase{true, 206, 283}));

TEST_F(GameTest, IntroPhasesBrightenTheBackgroundAndSwapCostumes) {
  Start(1, 5);
  Step();
  // Phase 0: the first band is drawn at shade 0.5 / 6.
  const DrawOp* firstColor = nullptr;
  // The first colour op of the frame is taken as the first background band.
  for (const DrawOp& op : out.ops)
    if (op.kind == DrawOpKind::kColor && !firstColor) firstColor = &op;
  ASSERT_NE(firstColor, nullptr);
  EXPECT_FLOAT_EQ(firstColor->v[0], 0.5f / 6.0f);
  // The fixed figure uses frame 14, or 46 on odd phases.
  auto fixedFigureFrame = [&] {
    for (const DrawOp& op : Sprites(game.images.player))
      if (op.b == game.startX - 40 && op.c == 128) return op.d;
    return -1;
  };
  EXPECT_EQ(fixedFigureFrame(), 14);
  while (game.introPhase < 1) Step();
  Step();
  EXPECT_EQ(fixedFigureFrame(), 46);
}

// In each row the launch frame equals the interval minus the starting timer plus one from the
// set-up test, for example Easy 900 - 300 + 1 = 601.
TEST_F(GameTest, FirstLaunchFrameByDifficulty) {
  for (const auto& [difficulty, launchFrame] :
       {std::pair{0, 601}, std::pair{1, 451}, std::pair{2, 501}}) {
    Start(difficulty, 7);
    int frame = 0;
    // The 2000-frame cap makes a missing launch fail instead of looping forever.
    while (game.BallList.empty() && frame < 2000) {
      Step();
      ++frame;
    }
    EXPECT_EQ(frame, launchFrame) << "difficulty " << difficulty;
    EXPECT_TRUE(out.Played(9));
    const ll& ball = game.BallList.front();
    EXPECT_EQ(ball.shoot, 47) << "its first flight frame already ran";
    EXPECT_GE(ball.x, 2);
    EXPECT_LE(ball.x, game.FieldColumns - 1);
    if (difficulty == 0) {
      EXPECT_EQ(ball.y, 8) << "the tutorial ball starts on row 8";
      EXPECT_EQ(game.tutorial, 1);
    } else {
      EXPECT_TRUE(ball.y == 8 || ball.y == 11);
    }
  }
}

// Every launch shortens the interval until it clamps at 260; the check after the loop assumes a
// step of 15. On Easy, 900 - 15 x 42 = 270 is still above the floor, while the 43rd launch would
// give 255, so it stops at 260. Medium and Hard work the same way from 750 and 500.
TEST_F(GameTest, LaunchIntervalShrinksToItsFloor) {
  struct Row {
    int difficulty, launchesToFloor;
  };
  for (const Row row : {Row{0, 43}, Row{1, 33}, Row{2, 16}}) {
    Start(row.difficulty, 3);
    SkipIntro();
    const int first = game.spawnInterval;
    int launches = 0;
    // With the timer at the interval, the very next frame launches.
    game.spawnTimer = game.spawnInterval;  // the next frame launches
    while (launches < row.launchesToFloor + 3) {
      Step();
      if (out.Played(9)) ++launches;
      // Taking the balls away makes the next frame launch at once.
      game.BallList.clear();
      if (launches == row.launchesToFloor - 1) {
        EXPECT_GT(game.spawnInterval, 260);
      }
      if (launches >= row.launchesToFloor) {
        EXPECT_EQ(game.spawnInterval, 260);
      }
    }
    // This proves that launchesToFloor - 1 steps of 15 alone stay above 260, so the expected
    // counts are tight.
    EXPECT_GT(first - 15 * (row.launchesToFloor - 1), 260);
  }
}

// While the tutorial flag is 1, a timer far past the interval launches nothing for 30 frames.
// Clearing the flag lets the next frame launch the second ball.
TEST_F(GameTest, TutorialHoldsTimedLaunchesUntilTheBallIsCaught) {
  Start(0, 11);
  SkipIntro();
  game.spawnTimer = game.spawnInterval;
  Step();
  ASSERT_EQ(game.BallList.size(), 1u);
  ASSERT_EQ(game.tutorial, 1);
  game.spawnTimer = 5000;  // long past the interval
  Run(30);
  EXPECT_EQ(game.BallList.size(), 1u);
  game.tutorial = 0;  // as a catch does
  Step();
  EXPECT_EQ(game.BallList.size(), 2u);
}

// The tutorial's lines: which ones show at each hint step, where, and with
// the names of player 1's two buttons.
TEST_F(GameTest, TutorialTextsFollowTheHintStep) {
  Start(0, 3);
  SkipIntro();
  NoLaunches();
  ControlInput in;
  // The hint texts take their button names from the ControlInput passed to the frame, which is why
  // "Press Q" and "(Q + Left/Right)" appear.
  in.button1Name = "Q";
  in.button2Name = "W";
  // Where each text but the score line was drawn this frame, in order.
  auto placed = [&] {
    std::vector<std::tuple<std::string, int, int>> found;
    for (const DrawOp& op : out.ops)
      if (op.kind == DrawOpKind::kText &&
          out.texts[op.a].rfind("Score : ", 0) != 0)
        found.emplace_back(out.texts[op.a], op.b, op.c);
    return found;
  };
  using Lines = std::vector<std::tuple<std::string, int, int>>;
  const int px = game.pickupCol * 64, py = game.pickupRow * 64;
  const int mid = fw.ScreenWidth / 2;

  StepWith(in);  // Easy before its first ball: the water hint
  EXPECT_EQ(placed(),
            (Lines{{"Collect Water", px, py - 48}, {"Press Q", px, py - 24}}));

  // The tutorial ball in play; a ball still flying in draws no lines.
  game.tutorial = 1;
  game.hintStep = 1;
  ll flying = GridBall(7, 8, 1);
  flying.shoot = 30, flying.shootx = 100, flying.shooty = 1000;
  // One grid ball and one ball in flight, with shoot nonzero; only the grid ball may produce hint
  // lines.
  game.BallList = {GridBall(5, 8, 1), flying};
  StepWith(in);
  EXPECT_EQ(placed(), (Lines{{"Extinguish the Flame", mid, 672},
                             {"(Q + Left/Right)", mid, 704}}));

  game.hintStep = 2;
  StepWith(in);
  EXPECT_EQ(placed(), (Lines{{"Melt the Floor to", mid, 672},
                             {"Catch the Ball", mid, 704},
                             {"(W + Left/Right)", mid, 736}}));

  game.tutorial = 0;  // caught: the tutorial is over
  StepWith(in);
  EXPECT_EQ(placed(), Lines{});
}

// The chosen cell loses solidity each frame. The other test shows 0.9 after two frames, which fits
// 0.05 per frame: it drops below 0.8 on the fourth frame and bottoms out near 0.05 after 19
// frames. Regrowth at the same rate goes from 0.05 to exactly 1.0 in 19 frames and then stops.
TEST_F(GameTest, MeltingAndRegrowthThresholds) {
  Start(1, 21);
  SkipIntro();
  NoLaunches();
  game.meltCol = 5, game.meltRow = 6;
  float& cell = game.solidity(6, 5);
  std::vector<float> widths;
  for (int i = 1; i <= 20; ++i) {
    Step();
    if (i == 3) {
      EXPECT_FALSE(cell < 0.8f) << "three frames: not yet";
    }
    if (i == 4) {
      EXPECT_TRUE(cell < 0.8f);
      // The stored value is the float just below 0.8, not 0.8 itself, so the exact constant is
      // compared.
      EXPECT_EQ(cell, 0.79999995f);
    }
  }
  EXPECT_LT(cell, 0.05f);
  EXPECT_GT(cell, 0.0499f);
  const float bottom = cell;
  Step();
  EXPECT_EQ(cell, bottom) << "it bottoms out";
  // Released: it grows back, passing 0.2 on the fourth step, whole after 19.
  game.meltCol = -1;
  for (int i = 1; i <= 19; ++i) {
    Step();
    if (i == 3) {
      EXPECT_FALSE(cell > 0.2f);
    }
    if (i == 4) {
      EXPECT_TRUE(cell > 0.2f);
    }
    if (i < 19) {
      EXPECT_LT(cell, 1.0f);
    }
  }
  EXPECT_EQ(cell, 1.0f);
  Step();
  EXPECT_EQ(cell, 1.0f);
}

// A tile is scaled by its solidity from before this frame's melting. After two frames the cell
// holds 0.9, yet the scale op issued just before its sprite (x = 5 x 64 - 32, y = 6 x 64) carries
// 0.95.
TEST_F(GameTest, TilesAreDrawnAtTheWidthBeforeThisFramesChange) {
  Start(1, 21);
  SkipIntro();
  NoLaunches();
  game.meltCol = 5, game.meltRow = 6;
  Step();
  Step();
  // Find the scale set just before the tile of cell [6][5].
  float scale = -1;
  for (std::size_t i = 1; i < out.ops.size(); ++i) {
    const DrawOp& op = out.ops[i];
    if (op.kind == DrawOpKind::kSprite && op.a == game.images.tiles &&
        op.b == 5 * 64 - 32 && op.c == 6 * 64) {
      ASSERT_EQ(out.ops[i - 1].kind, DrawOpKind::kScale);
      scale = out.ops[i - 1].v[0];
    }
  }
  EXPECT_EQ(scale, 0.95f);
  EXPECT_EQ(game.solidity(6, 5), 0.9f);
}

TEST_F(GameTest, ScoreLineAndGauges) {
  Start(2, 8);
  SkipIntro();
  NoLaunches();
  fw.GameScore = 50;
  game.waterLevel = game.waterCapacity;
  game.playerHealth = -1;
  Step();
  // The score is printed zero-padded to 12 digits.
  EXPECT_TRUE(DrewText("Score : 000000000050"));
  std::vector<float> heights;
  // Gauge heights are collected from the kImageRect ops in draw order.
  for (const DrawOp& op : out.ops)
    if (op.kind == DrawOpKind::kImageRect) heights.push_back(op.v[3]);
  // Full tank 254; health -1 still shows 2 pixels.
  EXPECT_EQ(heights, (std::vector<float>{254, 2}));
  game.playerHealth = -2;
  game.waterLevel = 0;
  Step();
  heights.clear();
  for (const DrawOp& op : out.ops)
    if (op.kind == DrawOpKind::kImageRect) heights.push_back(op.v[3]);
  EXPECT_EQ(heights, (std::vector<float>{4, 0}));
}

// Health 1 keeps the game going; health 0 ends it with endReason 1.
TEST_F(GameTest, HealthGoneEndsTheGame) {
  Start(0, 8);
  SkipIntro();
  NoLaunches();
  game.playerHealth = 1;
  Step();
  EXPECT_EQ(game.endReason, 0);
  game.playerHealth = 0;
  Step();
  EXPECT_EQ(game.endReason, 1);
}

}  // namespace

namespace {

// Turning widescreen on mid-game widens FieldColumns to 24, so a player at column 19 can walk
// right again (stepX 4). The tile map, startX and pickupCol keep the values set at the start.
TEST_F(GameTest, WidescreenChangeMidGameMovesOnlyTheWalkingLimits) {
  Start(1, 31);
  SkipIntro();
  NoLaunches();
  const std::vector<int32_t> tiles = game.TileMap;
  const int startX = game.startX, pickupCol = game.pickupCol;
  game.playerCol = 19;
  Step({kCtlRight});
  EXPECT_EQ(game.stepX, 0) << "column 19 is the edge of a 4:3 field";
  fw.Settings[kWidescreen] = 1;
  Step({kCtlRight});
  EXPECT_EQ(game.FieldColumns, 24);
  EXPECT_EQ(game.stepX, 4);
  EXPECT_EQ(game.TileMap, tiles);
  EXPECT_EQ(game.startX, startX);
  EXPECT_EQ(game.pickupCol, pickupCol);
}

TEST_F(GameTest, DumpNamesEveryFigure) {
  Start(1, 12);
  RegisterGameDump();
  ll ball = GridBall(4, 8, 1);
  ball.shootx = 1.5f;
  game.BallList = {ball};
  game.solidity(3, 2) = 0.95f;
  const std::string dump = BuildDump();
  for (const char* line :
       {"GameScore=0", "FieldColumns=19", "playerCol=9", "playerRow=1",
        "meltCol=-1", "pickupState=8", "introX=-64", "startX=576",
        "endReason=0", "BallList[1].x=4", "BallList[1].y=8",
        "BallList[1].shootx=1.5", "BallList[1].shoot=0", "BallList.count=1",
        "FlameList.count=0", "DropList.count=0", "PopupList.count=0"}) {
    // Each expected line is searched for with a newline on both sides, so a name cannot match as
    // the tail of a longer one. List entries are numbered from 1.
    EXPECT_NE(dump.find(std::string("\n") + line + "\n"), std::string::npos)
        << line;
  }
  const std::size_t at = dump.find("\nFloorSolidity[3]=");
  ASSERT_NE(at, std::string::npos);
  // 18 is the length of "\nFloorSolidity[3]=", so the substring is that row's comma-separated
  // values.
  const std::string row =
      dump.substr(at + 18, dump.find('\n', at + 1) - at - 18);
  // The third value is 0.95, so dump columns start at column 0.
  EXPECT_EQ(row.rfind("1,1,0.95,1,", 0), 0u) << row;
  // 30 commas mean 31 values in the row.
  EXPECT_EQ(std::count(row.begin(), row.end(), ','), 30);
  EXPECT_NE(dump.find("\nTileMap[16]=0,0,0"), std::string::npos);
}

}  // namespace
