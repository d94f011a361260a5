// A whole game on Easy played by a simple scripted player through the real
// rules: walk in, collect water, spray the tutorial ball out, melt the floor
// under its path, catch it, then stay near burning balls until health runs
// out. Each milestone must come, in order.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bot.h"
#include "game_fixture.h"

namespace {

TEST_F(GameTest, ScriptedEasyGameFromWalkInToGameOver) {
  Start(0, 5150);
  Bot bot;
  long long scoreAtWater = -1;
  while (bot.phase != Bot::kOver && game.frame < 40000) {
    StepWith(bot.Controls());
    const Bot::Phase before = bot.phase;
    bot.AfterFrame();
    if (before == Bot::kWater && bot.phase != Bot::kWater) {
      scoreAtWater = fw.GameScore;
      EXPECT_EQ(game.hintStep, 1);
    }
    if (before == Bot::kExtinguish && bot.phase == Bot::kMelt) {
      EXPECT_EQ(game.hintStep, 2);
    }
    if (before == Bot::kMelt && bot.phase != Bot::kMelt) {
      EXPECT_EQ(fw.GameScore, bot.scoreBeforeCatch + 250);
    }
  }
  EXPECT_EQ(bot.phase, Bot::kOver) << "stuck at frame " << game.frame;
  EXPECT_EQ(scoreAtWater, 50);
  EXPECT_GT(bot.waterFrame, 235) << "no control before the walk-in ends";
  EXPECT_GT(bot.outFrame, bot.waterFrame);
  EXPECT_GT(bot.catchFrame, bot.outFrame);
  EXPECT_GT(bot.hurtFrame, 0);
  EXPECT_EQ(game.endReason, 1);
  EXPECT_LE(game.playerHealth, 0);
  EXPECT_FALSE(DrewText("Collect Water")) << "the hints went with the tutorial";
  EXPECT_FALSE(DrewText("Extinguish the Flame"));
}

// Not a check: writes the bot's game as an input script for the program run
// headless, so the same game can be watched in shots. The seed and the
// frame count at which the program's game starts come from a dump of that
// run made on a frame line ("f<n> dump"; gameSeed, and frame minus
// gameFrame). A dump on a time line lands inside a frame and reads one less.
//   ZOZ_BOT_SEED=<seed> ZOZ_BOT_F0=<frames> ZOZ_BOT_SCRIPT=<out>
//   [ZOZ_BOT_DIFFICULTY=<0-2>]
//   test_game --gtest_also_run_disabled_tests --gtest_filter='*WriteBot*'
TEST_F(GameTest, DISABLED_WriteBotScript) {
  const char* seedText = std::getenv("ZOZ_BOT_SEED");
  const char* f0Text = std::getenv("ZOZ_BOT_F0");
  const char* path = std::getenv("ZOZ_BOT_SCRIPT");
  ASSERT_TRUE(seedText && f0Text && path);
  const long long f0 = std::atoll(f0Text);
  const char* shotDir = std::getenv("ZOZ_BOT_SHOTS");
  const std::string shots = shotDir ? shotDir : "/tmp";
  const char* difficultyText = std::getenv("ZOZ_BOT_DIFFICULTY");
  Start(difficultyText ? std::atoi(difficultyText) : 0, std::atoi(seedText));
  std::ofstream script(path);
  const struct {
    int control;
    const char* key;
  } keys[] = {{kCtlUp, "Up"},     {kCtlLeft, "Left"}, {kCtlRight, "Right"},
              {kCtlDown, "Down"}, {kCtlButton1, "Z"}, {kCtlButton2, "X"}};
  ControlInput held;
  Bot bot;
  Bot::Phase shown = bot.phase;
  while (bot.phase != Bot::kOver && game.frame < 40000) {
    const ControlInput in = bot.Controls();
    // Game frame k reads its controls after the program's frame f0 + k - 1
    // has ended.
    const long long due = f0 + game.frame;
    for (const auto& k : keys) {
      if (in.Down(k.control, 1) != held.Down(k.control, 1)) {
        script << "f" << due << (in.Down(k.control, 1) ? " down " : " up ")
               << k.key << "\n";
      }
    }
    held = in;
    StepWith(in);
    bot.AfterFrame();
    if (bot.phase != shown || game.frame % 600 == 0) {
      const std::string name = shots + "/bot_" + std::to_string(game.frame) +
                               "_phase" + std::to_string(bot.phase);
      script << "f" << f0 + game.frame << " shot " << name << ".png\n";
      script << "f" << f0 + game.frame << " dump " << name << ".txt\n";
      shown = bot.phase;
    }
  }
  for (const auto& k : keys) {
    if (held.Down(k.control, 1))
      script << "f" << f0 + game.frame << " up " << k.key << "\n";
  }
  std::printf("bot game: %d frames, score %lld, water %d out %d catch %d\n",
              game.frame, fw.GameScore, bot.waterFrame, bot.outFrame,
              bot.catchFrame);
}

}  // namespace
