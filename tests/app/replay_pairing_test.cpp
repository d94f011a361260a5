// A score record and its replay go together: when the score panel prunes a
// record from its table, the replay saved beside scores.dat for it goes too,
// and the replays of kept records and of other tables stay.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/program_hooks.h"
#include "framework/hooks.h"
#include "game/replay.h"
#include "scores/score_file.h"
#include "scores/score_panel.h"

namespace {

namespace fs = std::filesystem;

class ReplayPairing : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (fs::temp_directory_path() / "zoz_pairing_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    start_ = fs::current_path();
    fs::current_path(folder_);
    fs::create_directory(kReplayFolder);
    ResetScoresState();
    InstallProgramHooks();
  }
  void TearDown() override {
    hooks = FrameHooks{};
    ResetScoresState();
    fs::current_path(start_);
    fs::remove_all(folder_);
  }

  // A record with a replay file beside it.
  static void Add(int64_t stamp, int mode, int64_t score) {
    auto record = std::make_shared<Scores>();
    record->Timestamp = stamp, record->GameMode = mode, record->Score = score;
    scores.ScoreList.push_back(record);
    std::ofstream(ReplayFileFor(stamp, mode, score)) << "replay";
  }
  static bool HasReplay(int64_t stamp, int mode, int64_t score) {
    return fs::exists(ReplayFileFor(stamp, mode, score));
  }

  fs::path folder_, start_;
};

TEST_F(ReplayPairing, PruningARecordRemovesItsReplayOnly) {
  // Sixty Easy games, newest last, scores a shuffle of 0..590; one old
  // Medium game.
  auto score = [](int i) { return int64_t{10} * (i * 37 % 60); };
  for (int i = 0; i < 60; ++i) Add(1000 + i, 0, score(i));
  Add(10, 1, 5);
  SortScoreList(scores.ScoreList);

  RankScoreTable(0, 0, 0);
  PruneScoreTable(0, 0, 0);

  // Kept: the 50 newest, and older games among the 25 best (350 and up).
  for (int i = 0; i < 60; ++i) {
    const bool kept = i >= 10 || score(i) >= 350;
    EXPECT_EQ(HasReplay(1000 + i, 0, score(i)), kept)
        << "game " << i << " score " << score(i);
  }
  EXPECT_TRUE(HasReplay(10, 1, 5)) << "another table is not pruned";
  EXPECT_EQ(scores.ScoreList.size(), 61u - 6u);
}

}  // namespace
