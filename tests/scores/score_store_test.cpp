// Loading and saving scores.dat, and recording a finished game.
#include <array>

#include "scores/dates.h"
#include "scores/record.h"
#include "test_support.h"

namespace {

using scores_test::WriteAll;

class ScoreStoreTest : public scores_test::ScratchFolderTest {};

const std::string kZeros30 =
    "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0";

TEST_F(ScoreStoreTest, MissingFileLeavesTheDefaults) {
  LoadScores();
  EXPECT_TRUE(scores.ScoreList.empty());
  EXPECT_EQ(scores.PlayerName, "Player");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "scores.dat"));
}

TEST_F(ScoreStoreTest, LoadSortsNewestFirstAndTheFileOrderNamesThePlayer) {
  WriteAll(folder_ / "scores.dat", "5|Old|0|100|0|0|0|0\r\n" + kZeros30 +
                                       "\r\n9|New|0|900|0|0|0|0\r\n" +
                                       kZeros30 + "\r\n");
  LoadScores();
  ASSERT_EQ(scores.ScoreList.size(), 2u);
  EXPECT_EQ(scores.ScoreList[0]->Name, "New");
  EXPECT_EQ(scores.PlayerName, "Old");
}

TEST_F(ScoreStoreTest, LoadRunsOncePerProcessAndKeepsThisRunsResults) {
  WriteAll(folder_ / "scores.dat",
           "5|Ann|0|100|0|0|0|0\r\n" + kZeros30 + "\r\n");
  LoadScores();
  auto fresh = std::make_shared<Scores>();
  fresh->Score = 42;
  fresh->Timestamp = 500;
  scores.ScoreList.push_back(fresh);
  // The display being re-applied loads the common assets again.
  LoadScores();
  ASSERT_EQ(scores.ScoreList.size(), 2u);
  EXPECT_EQ(scores.ScoreList[1], fresh);
}

TEST_F(ScoreStoreTest, SaveWritesTheListNewestFirstAndReadsBackTheSame) {
  for (int i = 0; i < 3; ++i) {
    auto r = std::make_shared<Scores>();
    r->Score = 10 * i;
    r->Name = "P" + std::to_string(i);
    r->Timestamp = StampOf(2010, 1 + i, 1, 0, 0, 0);
    r->Best[30] = i;
    scores.ScoreList.push_back(r);
  }
  ASSERT_TRUE(SaveScores());
  const std::string written = ReadFileText(folder_ / "scores.dat");
  EXPECT_EQ(written, FormatScoreFile(scores.ScoreList));
  EXPECT_EQ(written.substr(0, 5), "20|P2");
  // No temporary file is left beside it.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);

  const std::vector<ScoreRef> before = scores.ScoreList;
  ResetScoresState();
  LoadScores();
  ASSERT_EQ(scores.ScoreList.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(*scores.ScoreList[i], *before[i]);
  }
  ASSERT_TRUE(SaveScores());
  EXPECT_EQ(ReadFileText(folder_ / "scores.dat"), written);
}

TEST_F(ScoreStoreTest, DamagedFileLoadsWhatItCanAndIsLeftAlone) {
  std::string damaged = "\x7f\x45\x4c\x46\x02\x01";
  damaged += std::string(3, '\0');
  damaged += "7|Kept|0|300|0|1|0|0\r\n1|2|3\r\n";
  damaged += std::string(5000, '\xff') + "\n";
  damaged += "8|Cut|0|";  // truncated mid-record
  WriteAll(folder_ / "scores.dat", damaged);
  LoadScores();
  ASSERT_EQ(scores.ScoreList.size(), 2u);
  EXPECT_EQ(scores.ScoreList[0]->Name, "Kept");
  EXPECT_EQ(scores.ScoreList[0]->Best[3], 3);
  EXPECT_EQ(scores.ScoreList[1]->Name, "Cut");
  // Reading never writes: the damaged bytes are still there.
  EXPECT_EQ(ReadFileText(folder_ / "scores.dat"), damaged);
}

TEST_F(ScoreStoreTest, OversizedFileIsReadOnlyUpToTheLimit) {
  std::string big;
  const std::string pair = "1|Big|0|5|0|0|0|0\r\n" + kZeros30 + "\r\n";
  while (big.size() < kMaxScoreFileBytes + pair.size() * 10) big += pair;
  WriteAll(folder_ / "scores.dat", big);
  LoadScores();
  EXPECT_GT(scores.ScoreList.size(), 0u);
  EXPECT_LE(scores.ScoreList.size(), kMaxScoreFileBytes / pair.size() + 1);
}

TEST_F(ScoreStoreTest, FinishedGameIsRecordedAndSavedAtOnce) {
  StartHeadless(
      "t50 type Zed\n"
      "t400 tap Return\n");
  scores.PlayerName = "";
  fw.GameScore = 1250;
  fw.Difficulty = 2;
  fw.GameLevel = 0;
  fw.CurrentGameFlags = 0;
  std::array<int, 31> best{};
  best[30] = 1;
  best[0] = 99;  // entry 0 is never stored
  RecordGameResult(1, best, 0);

  ASSERT_EQ(scores.ScoreList.size(), 1u);
  const Scores& r = *scores.ScoreList[0];
  EXPECT_EQ(r.Name, "Zed");
  EXPECT_EQ(r.Score, 1250);
  EXPECT_EQ(r.GameMode, 2);
  EXPECT_EQ(r.Quit, 1);
  EXPECT_EQ(r.Best[30], 1);
  EXPECT_EQ(r.Best[0], 0);
  EXPECT_EQ(FormatDate(r.Timestamp), "06-12-2010");
  EXPECT_EQ(ReadFileText(folder_ / "scores.dat"), FormatScoreRecord(r));
}

}  // namespace
