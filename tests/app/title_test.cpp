// title_test.cpp - which controls start a game or step the difficulty on
// the title screen, and the latches around a game, frame by frame with a
// stand-in game.
#include "app/title.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/shell_state.h"
#include "framework/controls.h"
#include "framework/hooks.h"
#include "framework/state.h"
#include "media/input_state.h"
#include "media/keycodes.h"
#include "media/media.h"

namespace {

// What the stand-in game saw and what it leaves held when it returns.
struct StandInGame {
  int games = 0;
  int inGameStateSeen = -1;
  std::vector<int> keysHeldOnReturn;
  int64_t framesEndedOnReturn = -1;
};
StandInGame standIn;

void PlayStandInGame() {
  ++standIn.games;
  standIn.inGameStateSeen = fw.InGameState;
  for (const int key : standIn.keysHeldOnReturn) media::PressKey(key);
  standIn.framesEndedOnReturn = FramesEnded();
}

class TitleScreen : public testing::Test {
 protected:
  void SetUp() override {
    MediaOptions options;
    options.headless = true;
    ASSERT_TRUE(MediaInit(options));
    ResetFrameworkState();
    ResetShellState();
    joy = JoystickSurvey{};
    hooks = FrameHooks{};
    hooks.PlayGame = PlayStandInGame;
    standIn = StandInGame{};
    // Players 2-4 get Up on W, I, T and Down on S, K, G.
    const int up[] = {87, 73, 84};
    const int down[] = {83, 75, 71};
    for (int player = 2; player <= 4; ++player) {
      fw.Bindings[(player - 1) * 20 + 0] = up[player - 2];
      fw.Bindings[(player - 1) * 20 + 8] = down[player - 2];
    }
  }
  void TearDown() override {
    hooks = FrameHooks{};
    media::Input() = media::InputState{};
  }
  // Runs title frames; true if the title was left in one of them.
  static bool Frames(int count) {
    bool left = false;
    for (int i = 0; i < count; ++i) left = TitleFrame() || left;
    return left;
  }
};

TEST_F(TitleScreen, WhichControlsStartAGameAndWhichStepTheDifficulty) {
  struct Case {
    const char* what;
    int key;
    bool starts;
    int difficulty;  // afterwards, from Easy
  };
  const std::vector<Case> cases = {
      {"P1 button 1", kKeyZ, true, 0},
      {"P1 button 2", kKeyX, true, 0},
      {"P1 button 3", kKeyC, true, 0},
      {"P1 button 4", kKeyV, true, 0},
      {"P1 Left", kKeyLeft, true, 0},
      {"P1 Right", kKeyRight, true, 0},
      {"P1 Up", kKeyUp, false, 2},
      {"P1 Down", kKeyDown, false, 1},
      {"P2 Up", 87, false, 2},
      {"P2 Down", 83, false, 1},
      {"P3 Up", 73, true, 0},
      {"P4 Down", 71, true, 0},
      {"an unbound key", kKeyA, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetShellState();
    fw.Difficulty = 0;
    standIn = StandInGame{};
    Frames(2);
    media::PressKey(c.key);
    Frames(1);  // the press is seen...
    EXPECT_EQ(standIn.games, 0);
    Frames(1);  // ...and acted on one frame later
    EXPECT_EQ(standIn.games, c.starts ? 1 : 0);
    Frames(10);  // held: nothing more happens
    EXPECT_EQ(standIn.games, c.starts ? 1 : 0);
    EXPECT_EQ(fw.Difficulty, c.difficulty);
    media::ReleaseKey(c.key);
  }
}

TEST_F(TitleScreen, DifficultyWrapsBothWays) {
  struct Case {
    int from;
    int key;
    int to;
  };
  const Case cases[] = {{0, kKeyUp, 2},
                        {2, kKeyUp, 1},
                        {1, kKeyUp, 0},
                        {2, kKeyDown, 0},
                        {0, kKeyDown, 1}};
  for (const Case& c : cases) {
    ResetShellState();
    fw.Difficulty = c.from;
    media::PressKey(c.key);
    Frames(3);
    media::ReleaseKey(c.key);
    Frames(1);
    EXPECT_EQ(fw.Difficulty, c.to) << c.from << " key " << c.key;
  }
}

TEST_F(TitleScreen, AGameRunsInGameStateOneAndResetsTheSlide) {
  Frames(40);
  EXPECT_EQ(shell.CreditsSlide, 32);
  media::PressKey(kKeyZ);
  Frames(2);
  EXPECT_EQ(standIn.games, 1);
  EXPECT_EQ(standIn.inGameStateSeen, 1);
  EXPECT_EQ(fw.InGameState, 0);
  // The title frame that the game interrupted is not finished and shown
  // over the game's last picture: the next frame draws the title afresh,
  // with the panels sliding in again from their first position.
  EXPECT_EQ(FramesEnded(), standIn.framesEndedOnReturn);
  EXPECT_EQ(shell.CreditsSlide, 0);
  Frames(1);
  EXPECT_EQ(FramesEnded(), standIn.framesEndedOnReturn + 1);
  EXPECT_EQ(shell.CreditsSlide, 1);
  // Keyboard players get the pointer out of the way during play.
  EXPECT_EQ(fw.PointerX, fw.ScreenWidth);
  EXPECT_EQ(fw.PointerY, fw.ScreenHeight);
}

TEST_F(TitleScreen, AStartControlHeldThroughAGameWaitsForRelease) {
  media::PressKey(kKeyZ);
  Frames(2);
  ASSERT_EQ(standIn.games, 1);
  Frames(20);  // Z still held after the game
  EXPECT_EQ(standIn.games, 1);
  media::ReleaseKey(kKeyZ);
  Frames(1);
  media::PressKey(kKeyZ);
  Frames(2);
  EXPECT_EQ(standIn.games, 2);
}

TEST_F(TitleScreen, EscapeHeldWhenAGameReturnsDoesNotLeave) {
  standIn.keysHeldOnReturn = {kKeyEscape};
  media::PressKey(kKeyX);
  EXPECT_FALSE(Frames(1));  // the press is seen
  EXPECT_FALSE(Frames(1));  // the game runs and returns with Escape held
  ASSERT_EQ(standIn.games, 1);
  EXPECT_FALSE(Frames(10));
  media::ReleaseKey(kKeyEscape);
  EXPECT_FALSE(Frames(1));
  media::PressKey(kKeyEscape);
  EXPECT_TRUE(Frames(1));
}

TEST_F(TitleScreen, EscapeLeavesAtOnceWithoutAGame) {
  Frames(3);
  media::PressKey(kKeyEscape);
  EXPECT_TRUE(Frames(1));
  EXPECT_EQ(standIn.games, 0);
}

TEST_F(TitleScreen, NoGameStartsWhileTheSettingsPanelIsInTheWay) {
  for (const int offset : {20, -12, -250}) {
    ResetShellState();
    standIn = StandInGame{};
    fw.PanelOffset = offset;
    media::PressKey(kKeyZ);
    Frames(5);
    media::ReleaseKey(kKeyZ);
    Frames(1);
    EXPECT_EQ(standIn.games, 0) << "panel at " << offset;
  }
  fw.PanelOffset = -251;
  media::PressKey(kKeyZ);
  Frames(2);
  EXPECT_EQ(standIn.games, 1);
}

TEST_F(TitleScreen, MouseSchemeStartsOnAClickInsideThePrompt) {
  fw.ControlScheme = 1;
  Frames(40);  // the prompt has slid to the middle
  const float x = fw.ScreenWidth / 2.0f;
  const float y = fw.ScreenHeight / 2.0f;
  // A click outside the prompt's box does nothing, nor do the keys.
  media::SetPointerLogical(x, y + 60);
  media::PressKey(kKeyZ);
  media::PressMouseButton(1);
  Frames(3);
  media::ReleaseMouseButton(1);
  media::ReleaseKey(kKeyZ);
  Frames(1);
  EXPECT_EQ(standIn.games, 0);
  media::SetPointerLogical(x, y);
  Frames(1);
  media::PressMouseButton(1);
  Frames(2);
  EXPECT_EQ(standIn.games, 1);
}

}  // namespace
