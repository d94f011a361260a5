// The pause menu: entry and exit waits, navigation and its latch, Escape,
// the result through the frame routine, and the reseed on exit.
#include "framework/pause_menu.h"

#include <vector>

#include "media/keycodes.h"
#include "panel_support.h"

namespace {

// The selection seen in each of the menu's frames (the settings panel hook
// runs inside every EndFrame).
std::vector<int> selections;

class PauseMenuTest : public panels_test::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    selections.clear();
    hooks.SettingsPanel = [] {
      if (pauseMenu.running) selections.push_back(pauseMenu.selection);
    };
    hooks.PauseMenu = PauseMenu;
  }

  // Opens the menu the way play does: Escape held on a drawn frame while
  // a game runs, released a little later. Returns EndFrame's result.
  int PauseFromPlay() {
    fw.InGameState = 1;
    Delay(1);  // the script's t0 events: Escape goes down
    const int code = EndFrame(0);
    EXPECT_EQ(fw.InGameState, 1);
    EXPECT_FALSE(pauseMenu.running);
    return code;
  }

  // Distinct selections in the order they were seen.
  std::vector<int> SelectionSteps() const {
    std::vector<int> steps;
    for (int s : selections) {
      if (steps.empty() || steps.back() != s) steps.push_back(s);
    }
    return steps;
  }
};

TEST_F(PauseMenuTest, EscapeHeldOnEntryIsWaitedOutThenEscapeContinues) {
  StartHeadless(
      "t0 down Escape\n"
      "t500 up Escape\n"
      "t1500 tap Escape\n");
  EXPECT_EQ(PauseFromPlay(), 1);
  // The menu ran frames between the two presses and left only once the
  // second Escape was released.
  EXPECT_GT(selections.size(), 30u);
  EXPECT_FALSE(KeyDown(kKeyEscape));
}

TEST_F(PauseMenuTest, UpSelectsQuitAndEscapeThenQuits) {
  StartHeadless(
      "t0 down Escape\n"
      "t100 up Escape\n"
      "t400 tap Up\n"
      "t800 tap Escape\n");
  EXPECT_EQ(PauseFromPlay(), 99);
  EXPECT_EQ(SelectionSteps(), (std::vector<int>{0, 1}));
}

TEST_F(PauseMenuTest, DownFromQuitWrapsToContinue) {
  StartHeadless(
      "t0 tap Escape\n"
      "t400 tap Down\n"      // Quit
      "t800 tap Down\n"      // past the end, wraps to Continue
      "t1200 tap Space\n");  // select
  EXPECT_EQ(PauseFromPlay(), 1);
  EXPECT_EQ(SelectionSteps(), (std::vector<int>{0, 1, 0}));
}

TEST_F(PauseMenuTest, HoldingAMoveDoesNotRepeat) {
  StartHeadless(
      "t0 tap Escape\n"
      "t300 down Down\n"
      "t1500 up Down\n"
      "t1800 tap Escape\n");
  EXPECT_EQ(PauseFromPlay(), 99);  // one step only: Quit
  EXPECT_EQ(SelectionSteps(), (std::vector<int>{0, 1}));
}

TEST_F(PauseMenuTest, ASelectHeldOnEntryWaitsForItsRelease) {
  StartHeadless(
      "t0 tap Escape\n"
      "t0 down Space\n"
      "t1000 up Space\n"
      "t1300 tap Space\n");
  EXPECT_EQ(PauseFromPlay(), 1);
  // Still running long after entry with Space held: the held press did not
  // count.
  EXPECT_GT(selections.size(), 60u);
}

TEST_F(PauseMenuTest, QuitWithAGameButtonReturnsNinetyNine) {
  // Player 1's Down (arrow) moves, button 1 (Z) selects.
  StartHeadless(
      "t0 tap Escape\n"
      "t400 tap Down\n"
      "t800 tap Z\n");
  EXPECT_EQ(PauseFromPlay(), 99);
}

TEST_F(PauseMenuTest, TheScatterSeedDoesNotLeakIntoTheGame) {
  StartHeadless("t0 tap Escape\nt500 tap Escape\n");
  SeedRnd(5);
  PauseFromPlay();
  EXPECT_NE(RndSeed(), 37171650);
  EXPECT_NE(RndSeed(), 5);
}

// The menu's frames are ended by EndMenuFrame, which serves everything but
// the pause itself: with play's state and Escape held it opens nothing,
// where EndFrame would.
TEST_F(PauseMenuTest, TheMenusOwnFrameEndNeverOpensAPause) {
  static int opened = 0;
  opened = 0;
  hooks.PauseMenu = [] {
    ++opened;
    return kPauseContinue;
  };
  StartHeadless("t0 down Escape\n");
  fw.InGameState = 1;
  Delay(1);
  EXPECT_EQ(EndMenuFrame(1), 0);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(EndFrame(0), kPauseContinue);
  EXPECT_EQ(opened, 1);
}

TEST_F(PauseMenuTest, NoPauseOutsidePlay) {
  StartHeadless("t0 down Escape\n");
  fw.InGameState = 0;
  Delay(1);
  EXPECT_EQ(EndFrame(0), 0);
  EXPECT_TRUE(selections.empty());
}

}  // namespace
