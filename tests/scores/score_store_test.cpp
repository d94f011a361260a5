// Loading and saving scores.dat, and recording a finished game.
#include <array>

#include "framework/log.h"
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

// Another copy of the program saves into the same folder between this
// copy's load and its saves: what either added stays, what either pruned
// stays out, and nothing appears twice.
TEST_F(ScoreStoreTest, SavesMergeWhatAnotherCopyWroteMeanwhile) {
  const auto record = [](const std::string& name, int64_t stamp) {
    auto r = std::make_shared<Scores>();
    r->Name = name;
    r->Score = stamp * 10;
    r->Timestamp = stamp;
    return r;
  };
  const auto fileOf = [](std::vector<ScoreRef> list) {
    SortScoreList(list);
    return FormatScoreFile(list);
  };
  const auto namesInFile = [&] {
    std::vector<std::string> names;
    for (const ScoreRef& r :
         ParseScoreFile(ReadFileText(folder_ / "scores.dat")).records)
      names.push_back(r->Name);
    return names;
  };
  const ScoreRef a = record("A", 100), b = record("B", 200),
                 c = record("C", 300), d = record("D", 400);
  WriteAll(folder_ / "scores.dat", fileOf({a}));
  LoadScores();

  // The other copy records B; this one records C.
  WriteAll(folder_ / "scores.dat", fileOf({a, b}));
  scores.ScoreList.push_back(c);
  ASSERT_TRUE(SaveScores());
  EXPECT_EQ(namesInFile(), (std::vector<std::string>{"C", "B", "A"}));
  EXPECT_EQ(scores.ScoreList.size(), 3u);

  // Saving again with nothing new changes nothing (no duplicates).
  const std::string settled = ReadFileText(folder_ / "scores.dat");
  ASSERT_TRUE(SaveScores());
  EXPECT_EQ(ReadFileText(folder_ / "scores.dat"), settled);

  // The other copy pruned A from its table and recorded D: A stays out.
  WriteAll(folder_ / "scores.dat", fileOf({b, c, d}));
  ASSERT_TRUE(SaveScores());
  EXPECT_EQ(namesInFile(), (std::vector<std::string>{"D", "C", "B"}));
  EXPECT_EQ(scores.ScoreList.size(), 3u);
}

TEST_F(ScoreStoreTest, AFailedSaveIsShownAndLoggedAndKeepsTheResults) {
  OpenLog((folder_ / "Debug.txt").string());
  std::filesystem::create_directory(folder_ / "scores.dat");
  auto r = std::make_shared<Scores>();
  r->Name = "Kept";
  scores.ScoreList.push_back(r);
  EXPECT_FALSE(SaveScores());
  CloseLog();
  ASSERT_EQ(fw.MessageList.size(), 1u);
  EXPECT_EQ(fw.MessageList.front().txt,
            "Scores could not be saved: Is a directory");
  EXPECT_NE(ReadFileText(folder_ / "Debug.txt")
                .find("scores.dat : Is a directory\r\n"),
            std::string::npos);
  // The result is still there for the next save.
  EXPECT_EQ(scores.ScoreList.size(), 1u);
  std::filesystem::remove(folder_ / "scores.dat");
  EXPECT_TRUE(SaveScores());
  EXPECT_NE(ReadFileText(folder_ / "scores.dat").find("Kept"),
            std::string::npos);
}

// Closing the window while the name is typed (the close button, Alt+F4
// or a signal all arrive as the same request) still records the result:
// under the name as typed, or the name from before when it was emptied.
TEST_F(ScoreStoreTest, ClosingAtTheNamePromptRecordsTheResult) {
  struct Case {
    const char* what;
    const char* typing;
    const char* storedName;
  };
  for (const Case& c : {Case{"name typed so far", "t50 type Zed\n", "AnnZed"},
                        Case{"name emptied",
                             "t50 tap Backspace\nt200 tap Backspace\n"
                             "t350 tap Backspace\n",
                             "Ann"}}) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(folder_ / "scores.dat");
    // The program ends inside the name entry, so it runs in a child.
    const auto recordThenClose = [&] {
      StartHeadless(std::string(c.typing) + "t600 close\n");
      scores.PlayerName = "Ann";
      fw.GameScore = 4321;
      std::array<int, 31> best{};
      RecordGameResult(0, best, 3);
    };
    EXPECT_EXIT(recordThenClose(), ::testing::ExitedWithCode(0), "");
    const ParsedScores saved =
        ParseScoreFile(ReadFileText(folder_ / "scores.dat"));
    ASSERT_EQ(saved.records.size(), 1u);
    EXPECT_EQ(saved.records[0]->Name, c.storedName);
    EXPECT_EQ(saved.records[0]->Score, 4321);
    EXPECT_EQ(saved.records[0]->Badges, 3);
    EXPECT_EQ(saved.records[0]->Quit, 0);
  }
}

// Files up to the read limit are read whole; past it, reading stops at the
// last whole record, and the first save keeps the whole file as
// scores.dat.bak and logs how many records it set aside.
TEST_F(ScoreStoreTest, LargeFilesAreReadWholeAndOversizedOnesKeptAside) {
  const std::string pair = "1|Big|0|5|0|0|0|0\r\n" + kZeros30 + "\r\n";
  struct Case {
    size_t bytes;
    bool cut;
  };
  for (const Case& c : {Case{5u << 20, false}, Case{70u << 20, true}}) {
    SCOPED_TRACE(c.bytes);
    ResetScoresState();
    std::filesystem::remove(folder_ / "scores.dat.bak");
    const size_t records = c.bytes / pair.size();
    std::string text;
    text.reserve(records * pair.size());
    for (size_t i = 0; i < records; ++i) text += pair;
    WriteAll(folder_ / "scores.dat", text);

    LoadScores();
    if (!c.cut) {
      EXPECT_EQ(scores.ScoreList.size(), records);
      EXPECT_EQ(scores.SetAsideRecords, 0);
      continue;
    }
    const size_t read = scores.ScoreList.size();
    EXPECT_EQ(read, kMaxScoreFileBytes / pair.size());
    EXPECT_EQ(read + static_cast<size_t>(scores.SetAsideRecords), records);
    for (const ScoreRef& r : scores.ScoreList) {
      ASSERT_EQ(r->Name, "Big") << "no half line becomes a record";
    }
    ASSERT_TRUE(SaveScores());
    EXPECT_TRUE(scores.BackupKept);
    EXPECT_EQ(std::filesystem::file_size(folder_ / "scores.dat.bak"),
              text.size());
    EXPECT_EQ(std::filesystem::file_size(folder_ / "scores.dat"),
              read * pair.size());
    // A later save leaves the backup as it is.
    WriteAll(folder_ / "scores.dat.bak", "kept");
    ASSERT_TRUE(SaveScores());
    EXPECT_EQ(ReadFileText(folder_ / "scores.dat.bak"), "kept");
  }
}

// A save that cannot keep the backup leaves the oversized file alone.
TEST_F(ScoreStoreTest, OversizedFileIsNotShrunkWhenTheBackupFails) {
  const std::string pair = "1|Big|0|5|0|0|0|0\r\n" + kZeros30 + "\r\n";
  std::string text;
  while (text.size() <= kMaxScoreFileBytes) text += pair;
  WriteAll(folder_ / "scores.dat", text);
  LoadScores();
  ASSERT_EQ(scores.SetAsideRecords, 1);
  std::filesystem::create_directory(folder_ / "scores.dat.bak");
  EXPECT_FALSE(SaveScores());
  EXPECT_EQ(std::filesystem::file_size(folder_ / "scores.dat"), text.size());
}

TEST_F(ScoreStoreTest, ByteOrderMarkDoesNotCostTheFirstRecord) {
  WriteAll(folder_ / "scores.dat",
           "\xEF\xBB\xBF"
           "39211|Medium|0|100|0|1|0|0\r\n" +
               kZeros30 + "\r\n");
  LoadScores();
  ASSERT_EQ(scores.ScoreList.size(), 1u);
  EXPECT_EQ(scores.ScoreList[0]->Score, 39211);
  EXPECT_EQ(scores.PlayerName, "Medium");
}

}  // namespace
