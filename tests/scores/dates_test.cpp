// Date stamps and their text forms.
#include "scores/dates.h"

#include <gtest/gtest.h>

#include "media/media.h"

namespace {

// Each fixture test starts a headless media layer whose clock is pinned to one instant, so stamps
// built from the clock are predictable.
class DateStampTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MediaOptions options;
    options.headless = true;
    // DateStamp("") reads this instant, and a given date borrows its time of day, 12:34:56.
    options.fixedNow = "06 Dec 2010 12:34:56";
    // ASSERT here stops the test before any stamp is read from a media layer that failed to start.
    ASSERT_TRUE(MediaInit(options));
  }
  // Shutting down after each test lets the next SetUp initialise again from scratch.
  void TearDown() override { MediaShutdown(); }
};

TEST_F(DateStampTest, TodayAndGivenDatesFormatBack) {
  const int64_t now = DateStamp("");
  EXPECT_EQ(now, StampOf(2010, 12, 6, 12, 34, 56));
  EXPECT_EQ(FormatDate(now), "06-12-2010");
  EXPECT_EQ(FormatTime(now), "12:34:56");

  // A given date keeps the clock's time of day; case does not matter.
  const int64_t given = DateStamp("31 jan 2011");
  EXPECT_EQ(FormatDate(given), "31-01-2011");
  EXPECT_EQ(FormatTime(given), "12:34:56");
}

TEST_F(DateStampTest, UnknownMonthReadsAsZeroButStillOrdersByYear) {
  const int64_t odd = DateStamp("05 Xyz 2012");
  // The unknown month is stored as 0, which sorts after every month of the year before and before
  // January of the same year.
  EXPECT_EQ(odd, StampOf(2012, 0, 5, 12, 34, 56));
  EXPECT_GT(odd, DateStamp("30 Nov 2011"));
  EXPECT_LT(odd, DateStamp("01 Jan 2012"));
}

TEST(DateStamps, LaterMomentsHaveLargerStamps) {
  EXPECT_LT(StampOf(2010, 1, 31, 23, 59, 59), StampOf(2010, 2, 1, 0, 0, 0));
  EXPECT_LT(StampOf(2010, 12, 31, 23, 59, 59), StampOf(2011, 1, 1, 0, 0, 0));
  EXPECT_EQ(FormatDate(StampOf(2010, 1, 31, 0, 0, 0)), "31-01-2010");
  EXPECT_EQ(FormatDate(StampOf(2010, 12, 31, 0, 0, 0)), "31-12-2010");
}

TEST(DateStamps, FormatDateInvertsEveryDayOfTheStampCalendar) {
  // Days run to 31 in every month, so even StampOf(1999, 2, 31, ...) must format back as
  // "31-02-1999".
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= 31; ++day) {
      const int64_t stamp = StampOf(1999, month, day, 23, 59, 59);
      // "dd-mm-1999" plus its terminator needs 11 bytes, so 16 leaves room.
      char expected[16];
      std::snprintf(expected, sizeof expected, "%02d-%02d-1999", day, month);
      ASSERT_EQ(FormatDate(stamp), expected) << month << "/" << day;
      ASSERT_EQ(FormatTime(stamp), "23:59:59");
    }
  }
}

TEST(DateStamps, TimesArePaddedToTwoDigits) {
  EXPECT_EQ(FormatTime(StampOf(2010, 5, 5, 9, 5, 3)), "09:05:03");
  EXPECT_EQ(FormatTime(StampOf(2010, 5, 5, 0, 0, 0)), "00:00:00");
  // Years are zero-padded to four digits.
  EXPECT_EQ(FormatDate(StampOf(7, 5, 5, 0, 0, 0)), "05-05-0007");
}

TEST(DateStamps, DurationsShowTheChosenParts) {
  // 1h 2m 3s plus 999 ms is 3723999 ms; the extra 999 ms must not round the seconds up to 04.
  const int oneTwoThree = ((1 * 60 + 2) * 60 + 3) * 1000 + 999;
  struct Case {
    int ms, s, m, h;
    const char* text;
  };
  // The s, m and h flags each switch one part on; with none set the text is empty.
  const Case cases[] = {
      {oneTwoThree, 1, 1, 1, "01:02:03"},
      {oneTwoThree, 1, 0, 0, "03"},
      {oneTwoThree, 1, 1, 0, "02:03"},
      {oneTwoThree, 0, 1, 1, "01:02"},
      {oneTwoThree, 0, 0, 1, "01"},
      {oneTwoThree, 0, 0, 0, ""},
      {25 * 3600 * 1000, 1, 1, 1, "01:00:00"},  // hours wrap at 24
      {0, 1, 1, 1, "00:00:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatDuration(c.ms, c.s, c.m, c.h), c.text)
        << c.ms << " " << c.s << c.m << c.h;
  }
}

// Dates here use the "dd-mm-yyyy" form that FormatDate produces, and weekday 0 is Sunday.
TEST(DateStamps, WeekdaysAndMonthLengths) {
  struct Case {
    const char* date;
    int weekday, days;
  };
  const Case cases[] = {
      {"06-12-2010", 1, 31},  // Monday
      {"01-03-2000", 3, 31},  // Wednesday
      {"01-01-2000", 6, 31},  // Saturday (January counts in the year before)
      {"29-02-2000", 2, 29},  // Tuesday
      {"15-02-2100", 1, 29},  // no century rule for month lengths
      {"15-02-2011", 2, 28}, {"30-04-2011", 6, 30},
      {"11-09-2011", 0, 30},  // Sunday
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DayOfWeek(c.date), c.weekday) << c.date;
    EXPECT_EQ(DaysInMonth(c.date), c.days) << c.date;
  }
}

TEST(DateStamps, MonthNames) {
  EXPECT_EQ(MonthName(1, 0), "Jan");
  EXPECT_EQ(MonthName(9, 0), "Sep");
  EXPECT_EQ(MonthName(12, 1), "December");
  EXPECT_EQ(MonthName(5, 1), "May");
  // The second argument picks 0 for short or 1 for full names; a month outside 1-12 or any other
  // style gives "".
  EXPECT_EQ(MonthName(13, 0), "");
  EXPECT_EQ(MonthName(0, 1), "");
  EXPECT_EQ(MonthName(5, 2), "");
}

}  // namespace
