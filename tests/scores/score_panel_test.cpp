// Ranking, pruning, hover, pin and scrolling of the score panel, and the
// badge bit helpers.
#include "scores/score_panel.h"

#include "framework/draw.h"
#include "media/keycodes.h"
#include "test_support.h"

namespace {

class ScorePanelTest : public scores_test::ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    StartHeadless("");
  }

  // Appends a result older than every result added before it.
  ScoreRef AddOlder(int64_t score, int mode = 0) {
    auto r = std::make_shared<Scores>();
    r->Score = score;
    r->Name = "R" + std::to_string(scores.ScoreList.size() + 1);
    r->Timestamp = 1000000 - static_cast<int64_t>(scores.ScoreList.size());
    r->GameMode = mode;
    scores.ScoreList.push_back(r);
    return r;
  }

  void PointAt(int x, int y) {
    fw.PointerX = x;
    fw.PointerY = y;
  }

  // Holds or releases the left button through the input script's clock.
  // (A fresh media layer starts with every button up.)
  void SetLeftButton(bool down) {
    StartHeadless(down ? "t1 mousedown 1\n" : "");
    Delay(5);
    ASSERT_EQ(MouseDown(1), down);
  }

  static constexpr int kSlide = 320;
  int W() const { return fw.ScreenWidth; }
  int B() const { return fw.ScreenHeight - 10; }
  // Centre of the n-th graph column (newest = 1), unscrolled.
  int Column(int n) const { return W() + 306 - kSlide - 18 * (n - 1); }
  int RowY(int i) const { return B() - 426 + 17 * (i - 1) + 5; }
};

TEST_F(ScorePanelTest, RanksByScoreWithEqualScoresNewestFirst) {
  const ScoreRef a = AddOlder(50);
  const ScoreRef b = AddOlder(80);
  const ScoreRef c = AddOlder(50);
  const ScoreRef other = AddOlder(999, 1);  // another table
  const ScoreRef d = AddOlder(10);
  EXPECT_EQ(RankScoreTable(0, 0, 0), 80);
  EXPECT_EQ(panel.TopTable[1], b);
  EXPECT_EQ(panel.TopTable[2], a);
  EXPECT_EQ(panel.TopTable[3], c);
  EXPECT_EQ(panel.TopTable[4], d);
  EXPECT_EQ(panel.TopTable[5], nullptr);
  EXPECT_EQ(std::count(panel.TopTable.begin(), panel.TopTable.end(), other), 0);
}

TEST_F(ScorePanelTest, BestIsAtLeastOne) {
  EXPECT_EQ(RankScoreTable(0, 0, 0), 1);
  AddOlder(0);
  AddOlder(-40);
  EXPECT_EQ(RankScoreTable(0, 0, 0), 1);
  EXPECT_EQ(ScorePanel(kSlide, 0, 0, 0), 0);
}

TEST_F(ScorePanelTest, PruningKeepsFiftyNewestAndTheTwentyFiveBest) {
  // 60 results: 50 newest with scores 100-149, then ten older ones of which
  // two are high enough to rank among the 25 best.
  for (int i = 0; i < 50; ++i) AddOlder(100 + i);
  const ScoreRef oldHigh1 = AddOlder(1000);
  for (int i = 0; i < 4; ++i) AddOlder(1);
  const ScoreRef oldHigh2 = AddOlder(900);
  for (int i = 0; i < 4; ++i) AddOlder(2);
  for (int i = 0; i < 5; ++i) AddOlder(5, 2);  // another table: untouched
  ScorePanel(kSlide, 0, 0, 0);
  EXPECT_EQ(scores.ScoreList.size(), 52u + 5u);
  const auto kept = [&](const ScoreRef& r) {
    return std::find(scores.ScoreList.begin(), scores.ScoreList.end(), r) !=
           scores.ScoreList.end();
  };
  EXPECT_TRUE(kept(oldHigh1));
  EXPECT_TRUE(kept(oldHigh2));
  // Showing it again changes nothing more.
  ScorePanel(kSlide, 0, 0, 0);
  EXPECT_EQ(scores.ScoreList.size(), 57u);
}

TEST_F(ScorePanelTest, TheTwentySixthBestIsNotProtected) {
  for (int i = 0; i < 50; ++i) AddOlder(10);
  // 24 older ones that outrank the newest 50, then two more of which only
  // the first ranks 25th: the second ties it and, being older, ranks 26th.
  for (int i = 0; i < 24; ++i) AddOlder(500 + i);
  const ScoreRef rank25 = AddOlder(100);
  const ScoreRef rank26 = AddOlder(100);
  ScorePanel(kSlide, 0, 0, 0);
  EXPECT_EQ(panel.TopTable[25], rank25);
  const auto& list = scores.ScoreList;
  EXPECT_NE(std::find(list.begin(), list.end(), rank25), list.end());
  EXPECT_EQ(std::find(list.begin(), list.end(), rank26), list.end());
  EXPECT_EQ(list.size(), 75u);
}

TEST_F(ScorePanelTest, HoverShowsAResultAndAPinKeepsItUntilAnotherIsHovered) {
  const ScoreRef newest = AddOlder(30);
  const ScoreRef middle = AddOlder(70);
  AddOlder(20);
  const PinnedScore kSecondColumn{PinnedScore::Source::kGraphColumn, 2};

  PointAt(Column(1), B() - 20);
  ScorePanel(kSlide, 0, 0, 0);
  EXPECT_EQ(panel.HoverEntry, newest);
  EXPECT_EQ(panel.Pinned, PinnedScore{});

  // Button held over the second column pins it.
  PointAt(Column(2), B() - 20);
  SetLeftButton(true);
  ScorePanel(kSlide, 0, 0, 0);
  EXPECT_EQ(panel.Pinned, kSecondColumn);
  SetLeftButton(false);

  // Moving away keeps the pinned result's details.
  PointAt(10, 10);
  ScorePanel(kSlide, 0, 0, 0);
  EXPECT_EQ(panel.HoverEntry, middle);

  // Hovering a row of the ranked list wins over the pin.
  PointAt(W() - kSlide + 20, RowY(2));
  ScorePanel(kSlide, 0, 0, 0);
  EXPECT_EQ(panel.HoverEntry, newest);  // second best is the 30
  EXPECT_EQ(panel.Pinned, kSecondColumn);

  // Pinning a row keeps its rank.
  PointAt(W() - kSlide + 20, RowY(1));
  SetLeftButton(true);
  ScorePanel(kSlide, 0, 0, 0);
  EXPECT_EQ(panel.Pinned, (PinnedScore{PinnedScore::Source::kRankedRow, 1}));
  SetLeftButton(false);
  PointAt(10, 10);
  ScorePanel(kSlide, 0, 0, 0);
  EXPECT_EQ(panel.HoverEntry, middle);

  ResetScorePanelView();
  ScorePanel(kSlide, 0, 0, 0);
  EXPECT_EQ(panel.HoverEntry, nullptr);
}

TEST_F(ScorePanelTest, GraphScrollsWhileThePointerRestsAtAnEnd) {
  for (int i = 0; i < 80; ++i) AddOlder(i);
  PointAt(W() - 12 - kSlide + 10, B() - 50);  // left end
  for (int frame = 0; frame < 200; ++frame) ScorePanel(kSlide, 0, 0, 0);
  EXPECT_EQ(panel.GraphScroll, 1000);
  PointAt(W() + 270 - kSlide + 10, B() - 50);  // right end
  for (int frame = 0; frame < 10; ++frame) ScorePanel(kSlide, 0, 0, 0);
  EXPECT_EQ(panel.GraphScroll, 920);
  // Scrolled, the n-th column sits GraphScroll pixels further right. The
  // first frame pruned results 51-55 (scores 50-54): the 25 oldest hold the
  // best scores, so the 60th column now shows the score 64.
  PointAt(Column(60) + 920, B() - 20);
  ScorePanel(kSlide, 0, 0, 0);
  ASSERT_NE(panel.HoverEntry, nullptr);
  EXPECT_EQ(panel.HoverEntry->Score, 64);
}

TEST_F(ScorePanelTest, ReportsACompletedGameInTheTable) {
  AddOlder(5)->Best[30] = 1;
  AddOlder(6);
  EXPECT_EQ(ScorePanel(kSlide, 0, 0, 0), 1);
  EXPECT_EQ(ScorePanel(kSlide, 1, 0, 0), 0);
}

// What the panel leaves on screen, read back from a headless display.
class ScorePanelScreenTest : public ScorePanelTest {
 protected:
  void SetUp() override {
    ScorePanelTest::SetUp();
    ASSERT_TRUE(OpenGraphics(1280, 960, 0, 60, 0));
    SetVirtualResolution(1280, 960);
    fw.ScreenWidth = 1280;
    fw.ScreenHeight = 960;
  }

  // One panel frame over a plain grey screen.
  void DrawPanel() {
    Cls();
    ResetDrawState();
    SetDrawColor(kGrey, kGrey, kGrey, 1);
    DrawRect(0, 0, 1280, 960);
    ScorePanel(kSlide, 0, 0, 0);
  }
  // True when something was drawn at (x, y) over the grey.
  static bool Covered(int x, int y) {
    const Pixmap p = GrabPixmap(x, y, 1, 1);
    if (p.empty()) return false;
    return p.rgba[0] != kGrey || p.rgba[1] != kGrey || p.rgba[2] != kGrey;
  }
  static constexpr int kGrey = 100;
  // Inside the thank-you box (top right), the detail box above the list,
  // the panel's own background and the first row of the ranked list.
  bool ThankYouShown() const { return Covered(W() - kSlide, 3); }
  bool DetailShown() const { return Covered(W() - kSlide, B() - 563); }
  bool BackgroundShown() const { return Covered(W() - kSlide, B() - 300); }
  bool FirstRowLit() const {
    const Pixmap p = GrabPixmap(W() - kSlide, RowY(1), 1, 1);
    // A white hover band; the panel alone darkens the grey.
    return !p.empty() && p.rgba[0] > kGrey;
  }
};

TEST_F(ScorePanelScreenTest, BoxesAppearOnlyWhenTheirRulesHold) {
  // An empty table: the background only.
  PointAt(W() - kSlide + 20, RowY(1));
  DrawPanel();
  EXPECT_TRUE(BackgroundShown());
  EXPECT_FALSE(ThankYouShown());
  EXPECT_FALSE(DetailShown());
  EXPECT_FALSE(FirstRowLit());

  // Ten ranked results ask for no thanks; the eleventh does.
  for (int i = 0; i < 10; ++i) AddOlder(100 - i);
  PointAt(10, 10);
  DrawPanel();
  EXPECT_FALSE(ThankYouShown());
  EXPECT_FALSE(DetailShown());
  AddOlder(1);
  DrawPanel();
  EXPECT_TRUE(ThankYouShown());

  // Hovering a row shows its band and the detail box.
  PointAt(W() - kSlide + 20, RowY(1));
  DrawPanel();
  EXPECT_TRUE(FirstRowLit());
  EXPECT_TRUE(DetailShown());
}

TEST(Badges, BitHelpers) {
  EXPECT_EQ(BadgeEarned(0b101, 1), 1);
  EXPECT_EQ(BadgeEarned(0b101, 2), 0);
  EXPECT_EQ(BadgeEarned(0b101, 3), 1);
  EXPECT_EQ(BadgeEarned(1 << 29, 30), 1);
  EXPECT_EQ(SetBadge(0, 3, 1), 4);
  EXPECT_EQ(SetBadge(7, 2, 0), 5);
  // Setting any badge also clears bits 30 and 31.
  EXPECT_EQ(SetBadge(static_cast<int>(0xC0000001u), 2, 1), 3);
  EXPECT_EQ(panel.BadgeCount, 0);
}

}  // namespace
