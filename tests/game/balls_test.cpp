// Balls, droplets and flames: the passes driven alone where a scenario needs
// exact control, and through the whole frame where the order matters.
#include <cmath>
#include <cstdint>

#include "game_fixture.h"

namespace {

class BallTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Start(1, 17);
    SkipIntro();
    NoLaunches();
    FlatField();
    game.pickupState = -1;
    // The player waits in the bottom corridor, out of every ball's way.
    game.playerCol = 1, game.playerRow = 13;
  }
  ll& Only() { return game.BallList.front(); }
  void Pass() {
    out.Clear();
    BallPass(ControlInput{}, out);
  }
  // A droplet placed so that its first update leaves it at (x, y).
  static void DropAt(float x, float y) {
    ash drop;
    drop.x = x, drop.y = y, drop.alp = 1.0f;
    game.DropList.push_front(drop);
  }
};

TEST_F(BallTest, RollStepLengthBurningAndExtinguished) {
  struct Row {
    int t, framesAfterStart;
  };
  // The first rest frame both starts the step and moves it once, so a step
  // ends 30 frames (burning, 2 px) or 14 frames (extinguished, 4 px) after
  // the frame it started.
  for (const Row row : {Row{0, 30}, Row{11, 14}}) {
    game.BallList = {GridBall(5, 8, 1)};
    Only().t = row.t;
    Only().health = row.t == 11 ? 4 : 0;
    int guard = 0;
    do {
      Pass();  // bounces may delay the start of an extinguished ball
    } while (Only().ox == 0 && ++guard < 500);
    ASSERT_NE(Only().ox, 0);
    const int startX = Only().x;
    const int dir = Only().ox > 0 ? 1 : -1;
    for (int k = 1; k < row.framesAfterStart; ++k) {
      Pass();
      ASSERT_EQ(Only().x, startX) << "t " << row.t << " frame " << k;
    }
    Pass();
    EXPECT_EQ(Only().x, startX + dir);
    EXPECT_EQ(Only().ox, 0);
  }
}

TEST_F(BallTest, NewBallStandsStillOnceThenRollsItsWay) {
  game.BallList = {GridBall(5, 8, 0)};
  Pass();
  EXPECT_EQ(Only().ox, 0);
  ASSERT_TRUE(Only().d == 1 || Only().d == -1);
  const int d = Only().d;
  Pass();
  EXPECT_EQ(Only().ox, 4 * d);
  EXPECT_EQ(Only().o, 1);
}

TEST_F(BallTest, BallsKeepToTheFieldEdges) {
  for (const auto& [x, d] : {std::pair{1, -1}, std::pair{19, 1}}) {
    game.BallList = {GridBall(x, 8, d)};
    for (int i = 0; i < 3; ++i) {
      Pass();
      if (Only().d != d) break;  // a new direction was drawn
      EXPECT_EQ(Only().ox, 0) << "x " << x;
    }
  }
}

TEST_F(BallTest, LaddersNeedARollStepFirstAndAreTakenAtRandom) {
  game.tile(12, 6) = kTileLadderFoot;
  int climbedWithoutStep = 0, climbedAfterStep = 0;
  for (int seed = 1; seed <= 60; ++seed) {
    game.random.Seed(seed);
    game.BallList = {GridBall(6, 11, 1)};
    Pass();
    climbedWithoutStep += Only().oy != 0;
    game.BallList = {GridBall(6, 11, 1)};
    Only().o = 1;
    Pass();
    if (Only().oy != 0) {
      ++climbedAfterStep;
      EXPECT_EQ(Only().oy, -4);
      EXPECT_EQ(Only().o, 0);
      EXPECT_EQ(Only().ox, 0) << "climbing, not rolling";
    }
  }
  EXPECT_EQ(climbedWithoutStep, 0);
  EXPECT_GT(climbedAfterStep, 5);
  EXPECT_LT(climbedAfterStep, 40);

  // A climb of three rows lasts 95 frames from its first.
  game.random.Seed(1);
  do {
    game.BallList = {GridBall(6, 11, 1)};
    Only().o = 1;
    Pass();
  } while (Only().oy == 0);
  for (int k = 1; k < 94; ++k) Pass();
  EXPECT_EQ(Only().y, 11);
  Pass();
  EXPECT_EQ(Only().y, 8);
  EXPECT_EQ(Only().oy, 0);
}

TEST_F(BallTest, TutorialBallStaysInRowsEightAndEleven) {
  game.tutorial = 1;
  game.tile(9, 6) = kTileLadderTop;     // down from row 8
  game.tile(9, 8) = kTileLadderFoot;    // up from row 8
  game.tile(12, 10) = kTileLadderFoot;  // up from row 11
  int climbedFrom11 = 0;
  for (int seed = 1; seed <= 60; ++seed) {
    game.random.Seed(seed);
    for (const int x : {6, 8, 10}) {
      game.BallList = {GridBall(x, x == 10 ? 11 : 8, 1)};
      Only().o = 1;
      Pass();
      if (x != 10) {
        EXPECT_EQ(Only().oy, 0) << "x " << x << " seed " << seed;
      }
      if (x == 10) climbedFrom11 += Only().oy < 0;
    }
  }
  EXPECT_GT(climbedFrom11, 0);
}

TEST_F(BallTest, SinkingStartsBelowPointEight) {
  for (const auto& [solidity, sinks] :
       {std::pair{0.8f, false}, std::pair{0.79999995f, true}}) {
    game.BallList = {GridBall(5, 8, 1)};
    game.solidity(9, 5) = solidity;
    Pass();
    EXPECT_EQ(Only().of, sinks ? 4 : 0) << solidity;
    EXPECT_EQ(Only().ox, sinks ? 0 : 4) << "a sinking ball does not roll";
  }
}

TEST_F(BallTest, BurningBallFallsThroughAMeltedCellAndHurtsOnTheWay) {
  game.BallList = {GridBall(5, 5, 1)};
  game.solidity(6, 5) = 0.5f;
  game.playerCol = 5, game.playerRow = 7;
  int frames = 0;
  while (Only().y == 5 && frames < 200) {
    Step();
    ++frames;
  }
  // 31 frames to sink 64 pixels, 64 more to fall the remaining 128.
  EXPECT_EQ(frames, 95);
  EXPECT_EQ(Only().y, 8);
  EXPECT_EQ(Only().of, 0);
  EXPECT_LT(game.playerHealth, 100);
  EXPECT_EQ((100 - game.playerHealth) % 2, 0) << "Medium costs 2 a touch";
}

TEST_F(BallTest, ExtinguishedBallIsCaughtFourFramesAfterTheCellPassesPointTwo) {
  fw.GameScore = 1000;
  game.tutorial = 1;
  game.meltCol = 5, game.meltRow = 6;
  Run(20);  // melt the cell to the bottom first
  ASSERT_LT(game.solidity(6, 5), 0.05f);
  ll ball = GridBall(5, 5, 1);
  ball.t = 11, ball.health = 4;
  game.BallList = {ball};
  int released = -1, caught = -1;
  std::vector<SoundEvent> sounds;
  for (int frame = 1; frame <= 40 && caught < 0; ++frame) {
    Step();
    sounds.insert(sounds.end(), out.sounds.begin(), out.sounds.end());
    if (released < 0 && game.meltCol == -1) {
      released = frame;
      EXPECT_EQ(Only().of, 64);
      EXPECT_EQ(game.meltRow, -1);
    }
    if (game.BallList.empty()) {
      caught = frame;
      // Caught on the frame the regrowing cell passes 0.2.
      EXPECT_GT(game.solidity(6, 5), 0.2f);
      EXPECT_LT(game.solidity(6, 5) - 0.05f, 0.2f);
    }
  }
  EXPECT_EQ(released, 15);
  EXPECT_EQ(caught, released + 4);
  EXPECT_EQ(fw.GameScore, 1250);
  EXPECT_EQ(game.tutorial, 0);
  EXPECT_EQ(Count(sounds, 1), 1);
  const ore& popup = game.PopupList.back();
  EXPECT_EQ(popup.n, 250);
  EXPECT_EQ(popup.x, 5 * 64);
  EXPECT_EQ(popup.y, 5 * 64 + 64 + 8 - 64) << "64 pixels above the ball";
  EXPECT_EQ((std::vector<int>{popup.r, popup.g, popup.b}),
            (std::vector<int>{120, 255, 255}));
}

TEST_F(BallTest, GoingOutStandsStillFortyTwoFramesThenRollsFast) {
  game.hintStep = 1;
  ll ball = GridBall(5, 8, 1);
  ball.ox = 10, ball.health = 3, ball.t = 2;
  game.BallList = {ball};
  std::vector<SoundEvent> sounds;
  for (int frame = 1; frame <= 55; ++frame) {
    Pass();
    sounds.insert(sounds.end(), out.sounds.begin(), out.sounds.end());
    if (frame == 1) {
      EXPECT_EQ(game.hintStep, 2);
    }
    if (frame == 12) {
      EXPECT_EQ(Only().ox, 34);
      EXPECT_EQ(Only().t, 4);
      EXPECT_TRUE(out.Played(5));
    }
    if (frame == 53) {
      EXPECT_EQ(Only().health, 3);
    }
    if (frame == 54) {
      EXPECT_EQ(Only().ox, 34) << "still mid-cell";
      EXPECT_EQ(Only().t, 11);
      EXPECT_EQ(Only().health, 4);
    }
  }
  EXPECT_EQ(Only().ox, 38);
  EXPECT_EQ(Count(sounds, 5), 1);
  EXPECT_EQ(game.FlameList.size(), 0u) << "a ball going out gives no flames";
}

// A bounce lifts the ball up to 96 pixels over 60 frames; from the ball row
// it reaches the player's row above only while it is more than 72 up.
TEST_F(BallTest, ExtinguishedBallBouncesAndReachesThePlayerAbove) {
  game.playerCol = 5, game.playerRow = 7;
  auto outBall = [] {
    ll ball = GridBall(5, 8, 1);
    ball.t = 11, ball.health = 4;
    return ball;
  };
  int seed = 0;
  do {
    game.random.Seed(++seed);
    game.BallList = {outBall()};
    Pass();
  } while (Only().j != 1 && seed < 500);
  ASSERT_EQ(Only().j, 1);
  EXPECT_TRUE(out.Played(4));
  EXPECT_EQ(Only().ox, 0) << "a bouncing ball does not roll";

  game.playerHealth = 100;
  int hurtFrames = 0, highest = 1 << 30;
  for (int frame = 2; frame <= 60; ++frame) {
    const int before = game.playerHealth;
    Pass();
    ASSERT_EQ(Only().j, frame);
    ASSERT_EQ(Only().ox, 0);
    for (const DrawOp& op : Sprites(game.images.balls))
      highest = std::min(highest, op.c);
    hurtFrames += game.playerHealth < before;
  }
  EXPECT_EQ(highest, 8 * 64 + 8 - 96);
  // Over 72 pixels up for j = 17..43.
  EXPECT_EQ(hurtFrames, 27);
  EXPECT_EQ(game.playerHealth, 100 - 27 * 2);
  Pass();
  EXPECT_LE(Only().j, 1) << "over after 60 frames (or bounced again)";

  // Only extinguished balls bounce: on a rest frame the bounce is the first
  // draw, 1 in 7 - Difficulty within a column of the player, else 1 in
  // 13 - Difficulty.
  struct Odds {
    int difficulty, playerCol, drawTop;
  };
  for (const Odds odds : {Odds{0, 4, 6}, Odds{0, 7, 12}, Odds{1, 6, 5},
                          Odds{1, 2, 11}, Odds{2, 5, 4}, Odds{2, 9, 10}}) {
    fw.Difficulty = odds.difficulty;
    game.playerCol = odds.playerCol;
    int bounces = 0;
    for (int s = 1; s <= 300; ++s) {
      game.random.Seed(s);
      const bool expected = game.random.Rand(0, odds.drawTop) == 1;
      game.random.Seed(s);
      game.BallList = {outBall()};
      Pass();
      ASSERT_EQ(Only().j == 1, expected)
          << "difficulty " << odds.difficulty << " column " << odds.playerCol
          << " seed " << s;
      bounces += expected;
      game.random.Seed(s);
      game.BallList = {GridBall(5, 8, 1)};
      Pass();
      ASSERT_EQ(Only().j, 0) << "a burning ball never bounces";
    }
    EXPECT_GT(bounces, 0);
  }
}

TEST_F(BallTest, FiftyOneHitsRaiseEachLevel) {
  game.BallList = {GridBall(5, 8, 1)};
  const float bx = 5 * 64, by = 8 * 64;
  fw.GameScore = 0;
  for (int hit = 1; hit <= 153; ++hit) {
    DropAt(bx, by);
    DropletPass(out);
    ASSERT_TRUE(game.DropList.empty()) << "the droplet dies on a hit";
    EXPECT_EQ(Only().health, hit / 51) << "hit " << hit;
  }
  EXPECT_EQ(Only().health, 3);
  EXPECT_EQ(Only().healthtick, 0);
  // Some hits score 5, each shown 48 pixels above the droplet.
  EXPECT_GT(fw.GameScore, 0);
  EXPECT_EQ(fw.GameScore % 5, 0);
  EXPECT_EQ(static_cast<std::size_t>(fw.GameScore / 5), game.PopupList.size());
  for (const ore& popup : game.PopupList) {
    EXPECT_EQ(popup.n, 5);
    EXPECT_EQ(popup.y, by - 48);
  }
  // From level 3 on the water passes through unchanged.
  DropAt(bx, by);
  DropletPass(out);
  ASSERT_EQ(game.DropList.size(), 1u);
  EXPECT_GT(game.DropList.at(0).alp, 0.9f);
  EXPECT_EQ(Only().healthtick, 0);
}

TEST_F(BallTest, OneDropletWetsOverlappingBallsFlyingOnesIncluded) {
  ll flying = GridBall(5, 8, 1);
  flying.shoot = 20;  // still flying in, but hit at its grid cell
  game.BallList = {GridBall(5, 8, 1), flying, GridBall(7, 8, 1)};
  DropAt(5 * 64 + 10, 8 * 64 - 10);
  DropletPass(out);
  EXPECT_EQ(game.BallList[0].healthtick, 1);
  EXPECT_EQ(game.BallList[1].healthtick, 1);
  EXPECT_EQ(game.BallList[2].healthtick, 0);
  // A faded droplet (alpha 0.1 or less after its update) wets nothing.
  ash faint;
  faint.x = 5 * 64, faint.y = 8 * 64, faint.alp = 0.12f;
  game.DropList.push_front(faint);
  DropletPass(out);
  EXPECT_EQ(game.BallList[0].healthtick, 1);
}

TEST_F(BallTest, ContactDamageByDifficulty) {
  for (int difficulty = 0; difficulty <= 2; ++difficulty) {
    fw.Difficulty = difficulty;
    game.playerHealth = 100;
    game.playerCol = 5, game.playerRow = 4;
    // A ball going out, halfway down a fall, level with the player.
    ll ball = GridBall(5, 2, 1);
    ball.oy = 88, ball.t = 5, ball.health = 3;
    game.BallList = {ball};
    std::vector<SoundEvent> sounds;
    for (int i = 0; i < 3; ++i) {
      Pass();
      sounds.insert(sounds.end(), out.sounds.begin(), out.sounds.end());
    }
    EXPECT_EQ(game.playerHealth, 100 - 3 * (difficulty + 1));
    EXPECT_EQ(Count(sounds, 7), 3);

    // A flame at the player: one hit, and the flame is gone.
    game.BallList.clear();
    game.FlameList.clear();
    game.playerHealth = 100;
    ame flame;
    flame.x = 5 * 64 + 12, flame.y = 4 * 64 + 20, flame.alp = 1;
    flame.size = 20, flame.d = 200;
    game.FlameList.push_front(flame);
    out.Clear();
    FlamePass(out);
    EXPECT_EQ(game.playerHealth, 100 - (difficulty + 1));
    EXPECT_TRUE(out.Played(7));
    EXPECT_TRUE(game.FlameList.empty());
    // A fading flame does not burn.
    flame.alp = 0.21f;
    game.FlameList.push_front(flame);
    FlamePass(out);
    EXPECT_EQ(game.playerHealth, 100 - (difficulty + 1));
  }
}

TEST_F(BallTest, FlyingBallLandsAndNeverTouchesThePlayer) {
  game.BallList = {GridBall(5, 8, 1)};
  ll& ball = Only();
  ball.shoot = 48;
  ball.shootx = 1200;
  ball.shooty = 960 + 150;
  game.playerCol = 5, game.playerRow = 7;
  int frames = 0;
  while (Only().shoot > 0 && frames < 200) {
    Pass();
    ++frames;
    EXPECT_EQ(game.FlameList.size(), static_cast<std::size_t>(3 * frames));
  }
  EXPECT_GE(frames, 46);
  EXPECT_LT(frames, 60);
  EXPECT_EQ(Only().x, 5);
  EXPECT_EQ(Only().ox, 0) << "no grid movement while flying";
  EXPECT_EQ(game.playerHealth, 100);
}

TEST_F(BallTest, ParticlesDieWithinFiftyFrames) {
  game.BallList = {GridBall(5, 8, 1)};
  Pass();
  game.BallList.clear();
  game.waterLevel = 100;
  game.playerRow = 4;
  SpawnSprayDroplets(1);
  SpawnPickupTakenDroplets();
  ASSERT_GT(game.FlameList.size(), 0u);
  // Alpha falls by 0.02 a frame from at most 1; in 32-bit floats fifty
  // steps from 1 leave a sliver above 0, so the longest-lived go on the 51st.
  for (int i = 0; i < 50; ++i) {
    DropletPass(out);
    FlamePass(out);
  }
  EXPECT_LE(game.DropList.size(), 3u);
  DropletPass(out);
  FlamePass(out);
  EXPECT_EQ(game.FlameList.size(), 0u);
  EXPECT_EQ(game.DropList.size(), 0u);
}

// A long game with many balls and scripted play: the field's limits hold on
// every frame, and the same seed and script give the same game.
std::vector<uint64_t> PlayScripted(GameTest& t, int seed, int frames) {
  (void)t;
  fw.Difficulty = 2;
  StartGame(seed);
  std::vector<uint64_t> trace;
  FrameOutput out;
  for (int frame = 0; frame < frames; ++frame) {
    ControlInput in;
    const int phase = (frame / 40) % 6;
    in.Set(phase == 0 ? kCtlLeft : kCtlRight, 1, phase < 3);
    in.Set(kCtlButton1, 1, phase == 1 || phase == 4);
    in.Set(kCtlButton2, 1, phase == 2);
    in.Set(kCtlUp, 1, phase == 3);
    in.Set(kCtlDown, 1, phase == 5);
    game.waterLevel = game.waterCapacity;  // spray all game long
    game.playerHealth = 100;               // and never lose
    game.spawnTimer += 2;                  // a crowded field
    out.Clear();
    StepFrame(in, out);
    for (const ll& b : game.BallList) {
      if (b.shoot > 0) continue;
      EXPECT_TRUE(b.y == 2 || b.y == 5 || b.y == 8 || b.y == 11) << b.y;
      EXPECT_GE(b.x, 1);
      EXPECT_LE(b.x, game.FieldColumns);
      EXPECT_LT(std::abs(b.ox), 64);
      EXPECT_LT(std::abs(b.oy), 192);
      EXPECT_GE(b.of, 0);
      EXPECT_LE(b.of, 64);
      EXPECT_GE(b.t, 0);
      EXPECT_LE(b.t, 11);
      if (::testing::Test::HasFailure()) return trace;
    }
    EXPECT_TRUE(game.playerRow % 3 == 1 || game.stepY != 0);
    // A running hash of the state; unsigned so it may wrap.
    auto mix = [](uint64_t h, long long v) {
      return h * 1000003u + static_cast<uint64_t>(v);
    };
    uint64_t h = mix(static_cast<uint64_t>(fw.GameScore), game.playerCol);
    h = mix(h, game.playerRow);
    for (const ll& b : game.BallList)
      h = mix(h, b.x * 97 + b.y * 13 + b.ox + b.oy + b.health);
    h = mix(h, static_cast<long long>(game.FlameList.size()));
    h = mix(h, static_cast<long long>(game.DropList.size()));
    trace.push_back(h);
  }
  return trace;
}

TEST_F(BallTest, LongScriptedGameKeepsTheFieldLimitsAndReplaysExactly) {
  const std::vector<uint64_t> first = PlayScripted(*this, 2024, 2000);
  EXPECT_GT(game.BallList.size(), 10u);
  const std::vector<uint64_t> second = PlayScripted(*this, 2024, 2000);
  EXPECT_EQ(first, second);
  const std::vector<uint64_t> other = PlayScripted(*this, 2025, 2000);
  EXPECT_NE(first, other);
}

}  // namespace
