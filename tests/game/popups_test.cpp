// Score pop-ups: AddScore and the per-frame advance the frame routine draws.
#include "game_fixture.h"

namespace {

TEST_F(GameTest, PopupRisesFadesAndIsDroppedAfterItsLastDraw) {
  fw.GameScore = 10;
  AddScore(250, 100, 200, 120, 255, 255);
  EXPECT_EQ(fw.GameScore, 260) << "points count at once";
  ASSERT_EQ(game.PopupList.size(), 1u);
  std::vector<float> alphas;
  float lastY = 0;
  // The 130-frame cap ends the loop even if the pop-up were never dropped; the test expects the
  // list to empty after its 120th draw.
  for (int frame = 0; frame < 130 && !game.PopupList.empty(); ++frame) {
    AdvancePopups([&](const ore& p, float alpha) {
      alphas.push_back(alpha);
      lastY = p.y;
    });
  }
  // Draw k shows alpha (120 - k) / 120, so the first draw has 119/120 and the 120th has 0, by
  // which point the pop-up has risen 30 pixels.
  ASSERT_EQ(alphas.size(), 120u);
  EXPECT_FLOAT_EQ(alphas.front(), 119.0f / 120.0f);
  EXPECT_FLOAT_EQ(alphas.back(), 0.0f);
  EXPECT_FLOAT_EQ(lastY, 200 - 30);
  EXPECT_TRUE(game.PopupList.empty());
}

TEST_F(GameTest, PopupsAdvanceIndependentlyAndZeroPointsStillShow) {
  // The first pop-up advances 60 frames alone, then 60 more alongside the second, reaching 120 and
  // being dropped while the second reaches t = 60.
  AddScore(0, 0, 0, 1, 1, 1);
  for (int i = 0; i < 60; ++i) AdvancePopups([](const ore&, float) {});
  AddScore(5, 0, 0, 1, 1, 1);
  for (int i = 0; i < 60; ++i) AdvancePopups([](const ore&, float) {});
  ASSERT_EQ(game.PopupList.size(), 1u) << "the older one is gone";
  EXPECT_EQ(game.PopupList.front().n, 5);
  EXPECT_EQ(game.PopupList.front().t, 60);
}

}  // namespace
