// The player step and the water pickup, driven through the real frame step
// with scripted controls.
#include "game_fixture.h"

namespace {

class PlayerTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Start(1, 42);
    SkipIntro();
    NoLaunches();
    FlatField();
    game.pickupState = -1;  // out of the way unless a test wants it
    game.pickupCol = 30, game.pickupRow = 16;
  }
  // The pickup stays gone only while its random reappearance fails; park it
  // in a cell that never takes it.
  void KeepPickupAway() {
    game.pickupState = -1;
    for (int c = 1; c <= 24; ++c)
      for (int r : {2, 5, 8}) game.tile(r, c) = kTileLadder;
  }
};

TEST_F(PlayerTest, WalkingTakesSixteenFramesAndLeftBeatsRight) {
  KeepPickupAway();
  const int col = game.playerCol;
  Step({kCtlRight});  // frame 1 starts the step
  EXPECT_EQ(game.stepX, 4);
  for (int i = 2; i <= 15; ++i) {
    Step();
    ASSERT_EQ(game.playerCol, col) << "frame " << i;
    ASSERT_EQ(game.stepX, 4 * i);
  }
  Step();  // frame 16 completes it
  EXPECT_EQ(game.playerCol, col + 1);
  EXPECT_EQ(game.stepX, 0);
  EXPECT_EQ(game.animTick, 0);

  // Both directions held: Left wins.
  Step({kCtlLeft, kCtlRight});
  EXPECT_EQ(game.stepX, -4);
  // Held walking continues without a pause: the next step starts on the
  // frame the previous one ends.
  Run(14, {kCtlLeft});
  EXPECT_EQ(game.stepX, -60);
  Step({kCtlLeft});
  EXPECT_EQ(game.playerCol, col);
  EXPECT_EQ(game.stepX, -4);
}

TEST_F(PlayerTest, WalkingStopsAtTheFieldEdges) {
  KeepPickupAway();
  game.playerCol = 1;
  Step({kCtlLeft});
  EXPECT_EQ(game.stepX, 0);
  game.playerCol = game.FieldColumns;
  Step({kCtlRight});
  EXPECT_EQ(game.stepX, 0);
}

TEST_F(PlayerTest, ClimbingTakesFortyEightFramesWithClimbingSounds) {
  KeepPickupAway();
  game.playerCol = 4, game.playerRow = 4;
  game.tile(3, 4) = kTileLadderFoot;  // a ladder arrives above him
  Step({kCtlUp});
  ASSERT_EQ(game.stepY, -4);
  const std::vector<SoundEvent> sounds = Run(46);
  EXPECT_EQ(game.playerRow, 4);
  Step();
  EXPECT_EQ(game.playerRow, 1);
  EXPECT_EQ(game.stepY, 0);
  // A step sound every 12 pixels: at 12, 24, ... 180.
  EXPECT_EQ(Count(sounds, 10), 15);
  for (const SoundEvent& s : sounds) {
    if (s.sound != 10) continue;
    EXPECT_GE(s.rate, 0.8f);
    EXPECT_LE(s.rate, 1.2f);
  }
  // Going down needs a ladder top above; walking beats climbing.
  game.tile(0, 4) = kTileLadderTop;
  Step({kCtlDown, kCtlRight});
  EXPECT_EQ(game.stepX, 4);
  EXPECT_EQ(game.stepY, 0);
}

TEST_F(PlayerTest, SprayingCostsWaterAndThePoseShowsEvenWhenEmpty) {
  KeepPickupAway();
  game.waterLevel = 0;
  Step({kCtlLeft, kCtlButton1});
  EXPECT_EQ(game.pose, -1);
  EXPECT_EQ(game.DropList.size(), 0u);
  EXPECT_FALSE(out.Played(2));
  EXPECT_EQ(game.stepX, 0) << "button 1 with a direction does not walk";
  // Next frame draws the left spray pose (frame 12).
  Step();
  const std::vector<DrawOp> drawn = Sprites(game.images.player);
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.front().d, 12 + 32) << "costume set after the intro";

  game.waterLevel = 10;
  std::vector<SoundEvent> sounds;
  Step({kCtlLeft, kCtlButton1});
  sounds = out.sounds;
  EXPECT_EQ(game.waterLevel, 9);
  EXPECT_EQ(game.DropList.size(), 3u);
  EXPECT_EQ(game.DropList.at(0).gx < 0, true);
  // Switching direction with the button held keeps the one spray sound.
  Step({kCtlRight, kCtlButton1});
  sounds.insert(sounds.end(), out.sounds.begin(), out.sounds.end());
  EXPECT_EQ(Count(sounds, 2), 1);
  EXPECT_GT(game.DropList.at(0).gx, 0);
  // Let go, press again: a new spray sound.
  Step();
  Step({kCtlRight, kCtlButton1});
  EXPECT_TRUE(out.Played(2));
  EXPECT_EQ(game.waterLevel, 7);

  // Left, button 1 and Right together spray both ways and end facing right.
  Step({kCtlLeft, kCtlRight, kCtlButton1});
  EXPECT_EQ(game.waterLevel, 5);
  EXPECT_EQ(game.pose, 1);
}

TEST_F(PlayerTest, EveryPlayersBindingsDriveTheOneCharacter) {
  KeepPickupAway();
  game.waterLevel = 10;
  ControlInput in;
  for (int p : {1, 3}) {
    in.Set(kCtlRight, p, true);
    in.Set(kCtlButton1, p, true);
  }
  const std::size_t before = game.DropList.size();
  StepWith(in);
  EXPECT_EQ(game.waterLevel, 8) << "two players' sprays cost two units";
  EXPECT_EQ(game.DropList.size() - before, 6u);
  EXPECT_EQ(Count(out.sounds, 2), 1);

  ControlInput walk;
  walk.Set(kCtlRight, 2, true);
  walk.Set(kCtlRight, 4, true);
  const int col = game.playerCol;
  StepWith(walk);
  EXPECT_EQ(game.stepX, 4) << "a second player's walk finds him moving";
  Run(15);
  EXPECT_EQ(game.playerCol, col + 1);
}

TEST_F(PlayerTest, MeltTargetTogglesOncePerPressAndReleasesSilently) {
  KeepPickupAway();
  game.playerCol = 6, game.playerRow = 7;
  // Held for many frames: chosen once.
  std::vector<SoundEvent> sounds = Run(20, {kCtlLeft, kCtlButton2});
  EXPECT_EQ(Count(sounds, 6), 1);
  EXPECT_EQ(game.meltCol, 5);
  EXPECT_EQ(game.meltRow, 6);
  EXPECT_EQ(game.stepX, 0) << "button 2 with a direction does not walk";
  // Released and pressed again: the same combination lets the cell go.
  Step();
  Step({kCtlLeft, kCtlButton2});
  EXPECT_EQ(game.meltCol, -1);
  EXPECT_EQ(game.meltRow, 6) << "the row stays when the player releases";
  EXPECT_FALSE(out.Played(6));
  // The other side: chosen with a sound.
  Step();
  Step({kCtlRight, kCtlButton2});
  EXPECT_EQ(game.meltCol, 7);
  EXPECT_TRUE(out.Played(6));
  // Pressing left now moves the target there (only one cell at a time).
  Step();
  Step({kCtlLeft, kCtlButton2});
  EXPECT_EQ(game.meltCol, 5);
  // Both directions together: left is chosen, right is not looked at.
  Step();
  game.meltCol = -1;
  Step({kCtlLeft, kCtlRight, kCtlButton2});
  EXPECT_EQ(game.meltCol, 5);
}

TEST_F(PlayerTest, NoMeltingFromTheTopOrBottomRow) {
  KeepPickupAway();
  for (int row : {1, 13}) {
    game.playerRow = row;
    Step();
    Step({kCtlRight, kCtlButton2});
    EXPECT_EQ(game.meltCol, -1) << "row " << row;
  }
  // At column 1 the cell to the left is column 0.
  game.playerRow = 4, game.playerCol = 1;
  Step();
  Step({kCtlLeft, kCtlButton2});
  EXPECT_EQ(game.meltCol, 0);
}

TEST_F(PlayerTest, WalkingUnderTheMeltTargetRisesThroughIt) {
  KeepPickupAway();
  game.playerCol = 6, game.playerRow = 7;
  Step({kCtlRight, kCtlButton2});
  ASSERT_EQ(game.meltCol, 7);
  Step();
  Step({kCtlRight});  // walk one cell right, under the target
  Run(15);
  // The rise starts on the frame the step ends.
  EXPECT_EQ(game.playerCol, 7);
  EXPECT_EQ(game.stepY, -4);
  EXPECT_EQ(game.riseFlag, 1);
  const std::vector<SoundEvent> sounds = Run(47);
  EXPECT_EQ(game.playerRow, 4);
  EXPECT_EQ(Count(sounds, 10), 0) << "no climbing sound while rising";
  EXPECT_EQ(game.meltCol, 7) << "the target stays where it was";
  EXPECT_EQ(game.meltRow, 6);
}

TEST_F(PlayerTest, PickupCycle) {
  game.pickupCol = 5, game.pickupRow = 5;
  game.pickupState = 8, game.pickupTick = 0;
  game.playerCol = 5, game.playerRow = 4;
  std::vector<int> states;
  std::vector<SoundEvent> sounds;
  for (int i = 0; i < 12; ++i) {
    Step();
    states.push_back(game.pickupState);
    sounds.insert(sounds.end(), out.sounds.begin(), out.sounds.end());
  }
  EXPECT_EQ(states,
            (std::vector<int>{8, 8, 9, 9, 9, 10, 10, 10, 11, 11, 11, 0}));
  EXPECT_EQ(Count(sounds, 11), 3);
  EXPECT_GT(game.DropList.size(), 0u) << "the arrival splash";

  const int score = static_cast<int>(fw.GameScore);
  Step({kCtlButton1});
  EXPECT_EQ(game.pickupState, 1);
  EXPECT_EQ(game.waterLevel, 120);
  EXPECT_EQ(fw.GameScore, score + 50);
  EXPECT_EQ(game.hintStep, 1);
  EXPECT_TRUE(out.Played(3));
  ASSERT_FALSE(game.PopupList.empty());
  const ore& popup = game.PopupList.back();
  EXPECT_EQ(popup.n, 50);
  EXPECT_EQ(popup.x, 5 * 64);
  EXPECT_EQ(popup.y, 4 * 64 + 64);
  EXPECT_EQ((std::vector<int>{popup.r, popup.g, popup.b}),
            (std::vector<int>{255, 255, 0}));

  // Frames 1-4 three frames each, frame 4 held 60 frames, then vanishing.
  states.clear();
  for (int i = 0; i < 80; ++i) {
    Step({kCtlButton1});
    states.push_back(game.pickupState);
  }
  EXPECT_EQ(game.waterLevel, 120) << "taken only once";
  std::vector<int> expected = {1, 2, 2, 2, 3, 3, 3, 4};
  expected.resize(8 + 59, 4);
  expected.insert(expected.end(),
                  {12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15, -1});
  expected.resize(80, -2);
  for (int i = 0; i < 80 && expected[i] != -2; ++i) {
    if (expected[i] == -1) {
      // Gone, unless it reappeared at once somewhere open.
      EXPECT_TRUE(states[i] == -1 || states[i] == 8) << i;
    } else {
      EXPECT_EQ(states[i], expected[i]) << "frame " << i;
    }
  }
}

TEST_F(PlayerTest, TakingWaterNearFullFillsToCapacity) {
  game.pickupCol = 5, game.pickupRow = 5;
  game.pickupState = 0;
  game.playerCol = 5, game.playerRow = 4;
  game.waterLevel = game.waterCapacity - 10;
  Step({kCtlButton1});
  EXPECT_EQ(game.waterLevel, game.waterCapacity);
  EXPECT_EQ(game.PopupList.back().n, 50);
  // From the wrong row nothing happens.
  game.pickupState = 0;
  game.playerRow = 7;
  Step({kCtlButton1});
  EXPECT_EQ(game.pickupState, 0);
}

TEST_F(PlayerTest, ThePickupReappearsOnlyInOpenBallRowCells) {
  Start(1, 42);
  SkipIntro();
  NoLaunches();
  game.pickupState = -1;
  int appeared = 0;
  for (int i = 0; i < 6000 && appeared < 20; ++i) {
    Step();
    if (game.pickupState == 8 && game.pickupTick == 0) {
      ++appeared;
      EXPECT_EQ(game.tile(game.pickupRow, game.pickupCol), kTileEmpty);
      EXPECT_TRUE(game.pickupRow == 2 || game.pickupRow == 5 ||
                  game.pickupRow == 8);
      EXPECT_GE(game.pickupCol, 1);
      EXPECT_LE(game.pickupCol, game.FieldColumns);
      game.pickupState = -1;
    }
  }
  EXPECT_EQ(appeared, 20);
}

}  // namespace
