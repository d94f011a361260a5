// The score record's order and the scores.dat reader and writer.
#include "scores/score_file.h"

#include <gtest/gtest.h>

#include <climits>

#include "scores/dates.h"

namespace {

ScoreRef Record(int64_t score, const std::string& name, int64_t stamp,
                int mode = 0) {
  auto r = std::make_shared<Scores>();
  r->Score = score;
  r->Name = name;
  r->Timestamp = stamp;
  r->GameMode = mode;
  return r;
}

const std::string kZeros30 =
    "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0";

TEST(ScoreOrder, CompareIsTheStampDifferenceInThirtyTwoBits) {
  Scores older, newer;
  older.Timestamp = 1000;
  newer.Timestamp = 1600;
  EXPECT_EQ(older.Compare(&newer), 600);
  EXPECT_EQ(newer.Compare(&older), -600);
  EXPECT_EQ(older.Compare(&older), 0);
  EXPECT_EQ(older.Compare(nullptr), 1);
  // Only the low 32 bits of the difference count.
  newer.Timestamp = 1000 + (int64_t{1} << 32) + 5;
  EXPECT_EQ(older.Compare(&newer), 5);
}

TEST(ScoreOrder, SortPutsNewestFirstEvenForStampsFarApart) {
  // Stamps more than 2^31 apart, as a damaged file may hold: the list must
  // still come out newest first.
  std::vector<ScoreRef> list = {
      Record(1, "a", 5),         Record(2, "b", INT64_MAX),
      Record(3, "c", -7),        Record(4, "d", int64_t{1} << 40),
      Record(5, "e", INT64_MIN), Record(6, "f", 5)};
  SortScoreList(list);
  std::string order;
  for (const ScoreRef& r : list) order += r->Name;
  EXPECT_EQ(order, "bdafce");  // equal stamps keep their order
}

TEST(ScoreFile, RecordWritesAndReadsBackExactly) {
  Scores r;
  r.Score = 750;
  r.Name = "Ann";
  r.Badges = 5;
  r.Timestamp = StampOf(2010, 12, 6, 12, 34, 56);
  r.Level = 0;
  r.GameMode = 2;
  r.GameFlags = 0;
  r.Quit = 1;
  const std::string text = FormatScoreRecord(r);
  EXPECT_EQ(text, "750|Ann|5|" + std::to_string(r.Timestamp) + "|0|2|0|1\r\n" +
                      kZeros30 + "\r\n");

  const ParsedScores parsed = ParseScoreFile(text);
  ASSERT_EQ(parsed.records.size(), 1u);
  EXPECT_EQ(*parsed.records[0], r);
}

TEST(ScoreFile, WholeFileRoundTripsByteForByte) {
  std::vector<ScoreRef> list = {Record(9000000000LL, "Bob the Great", 300, 1),
                                Record(-12, "Zo\xeb \xdf\xff", 200, 2),
                                Record(0, "", 100, 0)};
  list[0]->Best[1] = 7;
  list[0]->Best[30] = 1;
  list[1]->Badges = 1073741823;
  list[1]->Level = 4;
  list[1]->GameFlags = 3;
  list[2]->Quit = 1;
  const std::string text = FormatScoreFile(list);
  const ParsedScores parsed = ParseScoreFile(text);
  ASSERT_EQ(parsed.records.size(), list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(*parsed.records[i], *list[i]) << i;
  }
  EXPECT_EQ(FormatScoreFile(parsed.records), text);
}

TEST(ScoreFile, ReadingQuirks) {
  // LF-only line ends, junk and blank lines between records, the file out of
  // date order, a record whose second line is missing at the end.
  const std::string text =
      "junk line\n"
      "\n"
      "10|  First  |0|100|0|1|0|0\n"
      "1|2|3\n"
      "garbage\r\n"
      "20|Second|-3|300|-1|-2|-4|-1\r\n" +
      kZeros30 +
      "\r\n"
      "30|Last|0|200|0|0|0|0";
  const ParsedScores parsed = ParseScoreFile(text);
  ASSERT_EQ(parsed.records.size(), 3u);
  // The first record of the file names the player, trimmed.
  EXPECT_TRUE(parsed.anyRecord);
  EXPECT_EQ(parsed.firstName, "First");
  const Scores& first = *parsed.records[0];
  EXPECT_EQ(first.Best[1], 1);
  EXPECT_EQ(first.Best[3], 3);
  EXPECT_EQ(first.Best[4], 0);  // short second line: zeros after it
  // Negative 32-bit fields read as their absolute values.
  const Scores& second = *parsed.records[1];
  EXPECT_EQ(second.Badges, 3);
  EXPECT_EQ(second.Level, 1);
  EXPECT_EQ(second.GameMode, 2);
  EXPECT_EQ(second.GameFlags, 4);
  EXPECT_EQ(second.Quit, 1);
  // Last line of the file, no second line: all-zero Best.
  const Scores& last = *parsed.records[2];
  EXPECT_EQ(last.Score, 30);
  EXPECT_EQ(last.Best, (std::array<int, 31>{}));

  std::vector<ScoreRef> list = parsed.records;
  SortScoreList(list);
  EXPECT_EQ(list[0]->Name, "Second");
  EXPECT_EQ(list[1]->Name, "Last");
  EXPECT_EQ(list[2]->Name, "First");
}

TEST(ScoreFile, ShortRecordLinesAndOddNumbers) {
  struct Case {
    const char* line;
    int64_t score, stamp;
    int badges, mode, quit;
  };
  const Case cases[] = {
      {"5|x", 5, 0, 0, 0, 0},                         // fields 3-8 missing
      {"abc|x|7z|12 |0|2", 0, 12, 7, 2, 0},           // digits stop at junk
      {" +42 |x| 1|-99|0|0|0|+1", 42, -99, 1, 0, 1},  // signs, spaces
      {"-5|x|0|0|0|0|0|0", -5, 0, 0, 0, 0},           // score keeps its sign
      {"99999999999999999999999|x|99999999999|-99999999999999999999|0|"
       "-99999999999|0|0",
       INT64_MAX, INT64_MIN, INT_MAX, INT_MAX, 0},  // overlong: clamped
      {"|x", 0, 0, 0, 0, 0},
      // Read as every number of the program is: $ hex and % binary too.
      {"$1F|x|%101|$10|0|0|0|0", 31, 16, 5, 0, 0},
  };
  for (const Case& c : cases) {
    const ParsedScores parsed = ParseScoreFile(std::string(c.line) + "\n");
    ASSERT_EQ(parsed.records.size(), 1u) << c.line;
    const Scores& r = *parsed.records[0];
    EXPECT_EQ(r.Score, c.score) << c.line;
    EXPECT_EQ(r.Timestamp, c.stamp) << c.line;
    EXPECT_EQ(r.Badges, c.badges) << c.line;
    EXPECT_EQ(r.GameMode, c.mode) << c.line;
    EXPECT_EQ(r.Quit, c.quit) << c.line;
  }
}

TEST(ScoreFile, ZeroBytesEndLinesAndBinaryJunkIsSkipped) {
  std::string text = "1|A|0|5|0|0|0|0";
  text.push_back('\0');
  text += "3|4\n";
  text += std::string("\x01\x02\xff\xfe|\x80", 6) + "\n\n";
  const ParsedScores parsed = ParseScoreFile(text);
  ASSERT_EQ(parsed.records.size(), 2u);
  EXPECT_EQ(parsed.records[0]->Name, "A");
  EXPECT_EQ(parsed.records[0]->Best[1], 3);
  EXPECT_EQ(parsed.records[0]->Best[2], 4);
  EXPECT_EQ(parsed.records[1]->Score, 0);
}

TEST(ScoreFile, NamesCannotBreakTheLineLayout) {
  // A name that somehow holds the separator or a line end is written so the
  // record still reads back as one record with all its fields.
  Scores r;
  r.Score = 77;
  r.Name = "a|b\r\nc";
  r.Timestamp = 123;
  r.Quit = 1;
  const ParsedScores parsed = ParseScoreFile(FormatScoreRecord(r));
  ASSERT_EQ(parsed.records.size(), 1u);
  EXPECT_EQ(parsed.records[0]->Score, 77);
  EXPECT_EQ(parsed.records[0]->Timestamp, 123);
  EXPECT_EQ(parsed.records[0]->Quit, 1);
}

TEST(ScoreFile, EnormousNamesAreCut) {
  const std::string line = "1|" + std::string(100000, 'n') + "|0|0|0|0|0|0\n";
  const ParsedScores parsed = ParseScoreFile(line);
  ASSERT_EQ(parsed.records.size(), 1u);
  EXPECT_EQ(parsed.records[0]->Name.size(), kMaxNameLength);
}

TEST(ScoreFile, ByteOrderMarkAtTheStartIsSkipped) {
  const std::string record = "39211|Medium|0|5|0|1|0|0\r\n" + kZeros30 + "\r\n";
  const ParsedScores withMark = ParseScoreFile("\xEF\xBB\xBF" + record);
  ASSERT_EQ(withMark.records.size(), 1u);
  EXPECT_EQ(withMark.records[0]->Score, 39211);
  EXPECT_EQ(withMark.firstName, "Medium");
  // Anywhere else the bytes are part of the line, as before.
  const ParsedScores inName = ParseScoreFile(
      "7|\xEF\xBB\xBF"
      "Ann|0|5|0|1|0|0\r\n" +
      kZeros30 + "\r\n");
  ASSERT_EQ(inName.records.size(), 1u);
  EXPECT_EQ(inName.records[0]->Name,
            "\xEF\xBB\xBF"
            "Ann");
}

// Past the read limit the reader stops after the last whole record, wherever
// the limit falls: inside a record's first line, between its two lines, or
// inside its second. The counter finds exactly the records left over.
TEST(ScoreFile, ReadingStopsAtTheLastWholeRecordBeforeTheLimit) {
  const std::string head =
      "39211|" + std::string(250, 'N') + "|1|2|3|4|5|6\r\n";
  std::string best;
  for (int i = 1; i <= 30; ++i)
    best += (i > 1 ? "|" : "") + std::to_string(2147483600 + i);
  best += "\r\n";
  const size_t pair = head.size() + best.size();
  const size_t whole = (kMaxScoreFileBytes - 4096) / pair;
  struct Case {
    const char* where;
    size_t intoRecord;  // bytes of the cut record below the limit
  };
  for (const Case& c : {Case{"inside the first line", 3},
                        Case{"between the lines", head.size()},
                        Case{"inside the second line", head.size() + 5}}) {
    SCOPED_TRACE(c.where);
    // A junk line (no "|", skipped) shifts the records so the limit lands
    // where the case wants it.
    const size_t junk = kMaxScoreFileBytes - whole * pair - c.intoRecord;
    std::string text(junk - 2, 'x');
    text += "\r\n";
    text.reserve(kMaxScoreFileBytes + 3 * pair);
    for (size_t i = 0; i < whole + 2; ++i) text += head + best;

    const ParsedScores parsed = ParseScoreFile(text);
    EXPECT_TRUE(parsed.cut);
    ASSERT_EQ(parsed.records.size(), whole);
    EXPECT_EQ(parsed.bytesUsed, junk + whole * pair);
    EXPECT_EQ(parsed.records.back()->Best[30], 2147483630);
    EXPECT_EQ(parsed.records.back()->Name, std::string(250, 'N'));

    // Fed in uneven pieces, the rest counts as the two records it holds.
    ScoreRecordCounter counter;
    const std::string_view rest =
        std::string_view(text).substr(parsed.bytesUsed);
    for (size_t at = 0; at < rest.size(); at += 37)
      counter.Feed(rest.substr(at, 37));
    EXPECT_EQ(counter.Finish(), 2);
  }
  // A file that ends exactly at the limit is whole.
  std::string exact;
  while (exact.size() + pair <= kMaxScoreFileBytes) exact += head + best;
  exact += std::string(kMaxScoreFileBytes - exact.size(), '\n');
  const ParsedScores atLimit = ParseScoreFile(exact);
  EXPECT_FALSE(atLimit.cut);
  EXPECT_EQ(atLimit.records.size(), exact.size() / pair);
}

}  // namespace
