// strings_test.cpp - the string helpers and number conversions.
#include <gtest/gtest.h>

#include <limits>

#include "media/media.h"

// Positions are one-based. A start below 1 becomes 1 without shortening the count, so Mid("Hello",
// -7, 2) is "He" rather than empty. A negative length, or no length, runs to the end.
TEST(Strings, MidLeftRightTakeOneBasedPositionsAndClampOutOfRange) {
  EXPECT_EQ(Mid("Hello", 2, 3), "ell");
  EXPECT_EQ(Mid("Hello", 2), "ello");    // default: to the end
  EXPECT_EQ(Mid("Hello", 4, -5), "lo");  // negative length: to the end
  EXPECT_EQ(Mid("Hello", 3, 99), "llo");
  EXPECT_EQ(Mid("Hello", 6, 1), "");    // past the end
  EXPECT_EQ(Mid("Hello", 0, 2), "He");  // start below 1 counts as 1
  EXPECT_EQ(Mid("Hello", -7, 2), "He");
  EXPECT_EQ(Mid("Hello", 2, 0), "");
  EXPECT_EQ(Left("Hello", 2), "He");
  EXPECT_EQ(Left("Hello", 9), "Hello");
  EXPECT_EQ(Left("Hello", -1), "");
  EXPECT_EQ(Right("Hello", 2), "lo");
  EXPECT_EQ(Right("Hello", 9), "Hello");
  EXPECT_EQ(Right("Hello", 0), "");
}

// Instr returns a one-based position, or 0 for no match. Start 3 finds the match at 6 because the
// one at 2 lies before it. Start 7 finds nothing because the last match is at 6.
TEST(Strings, InstrFindsAtOrAfterStartAndNeverMatchesEmpty) {
  EXPECT_EQ(Instr("a-+-b-+-c", "-+-"), 2);
  EXPECT_EQ(Instr("a-+-b-+-c", "-+-", 3), 6);
  EXPECT_EQ(Instr("a-+-b-+-c", "-+-", 7), 0);
  EXPECT_EQ(Instr("abc", "c", -4), 3);
  EXPECT_EQ(Instr("abc", "abcd"), 0);
  EXPECT_EQ(Instr("abc", "", 1), 0);  // a search loop on "" must end
  EXPECT_EQ(Instr("abc", "a", 99), 0);
}

// Replace scans left to right and never rescans inserted text, so "aaa" grows to six letters once
// instead of growing forever. Trim drops spaces and ASCII control bytes such as \x01 and \x1f, but
// keeps bytes of 0x80 and above.
TEST(Strings, ReplaceTrimAndCase) {
  EXPECT_EQ(Replace("aaa", "a", "aa"), "aaaaaa");  // no rescanning
  EXPECT_EQ(Replace("a.b.c", ".", ""), "abc");
  EXPECT_EQ(Replace("abc", "", "x"), "abc");
  EXPECT_EQ(Trim(" \t\r\n x y \x01\x1f"), "x y");
  EXPECT_EQ(Trim(std::string("\xe9 ") + "\xe9"), "\xe9 \xe9");  // 8-bit kept
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Upper("Zoz-1 \xe9"), "ZOZ-1 \xe9");  // ASCII only
  EXPECT_EQ(Lower("ZoZ \xc9"), "zoz \xc9");
}

// ToInt skips leading blanks and takes a sign. "%" starts binary and "$" starts hex. Reading stops
// at the first digit that does not belong, so "$7FzA" is 127. Results past the int64 limits
// saturate, and text with no digits gives 0.
TEST(Strings, ToIntReadsTheLeadingNumber) {
  const struct {
    const char* text;
    int64_t value;
  } cases[] = {
      {"42", 42},
      {"  \t-17xyz", -17},
      {"+8", 8},
      {"%1011", 11},
      {"-%11", -3},
      {"%102", 2},  // stops at the first non-binary digit
      {"$ff", 255},
      {"$7FzA", 127},
      {"-$10", -16},
      {"", 0},
      {"abc", 0},
      {"-", 0},
      {"$", 0},
      {"12 34", 12},
      {"9223372036854775807", std::numeric_limits<int64_t>::max()},
      {"99999999999999999999999", std::numeric_limits<int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
      {"-99999999999999999999999", std::numeric_limits<int64_t>::min()},
      {"$FFFFFFFFFFFFFFFFFF", std::numeric_limits<int64_t>::max()},
  };
  for (const auto& c : cases) EXPECT_EQ(ToInt(c.text), c.value) << c.text;
}

TEST(Strings, ToFloatAndNumberFormatting) {
  // ToFloat reads a leading decimal number and ignores trailing text. Words such as "inf" give 0.
  EXPECT_DOUBLE_EQ(ToFloat(" -2.5e1kg"), -25.0);
  EXPECT_DOUBLE_EQ(ToFloat(".5"), 0.5);
  EXPECT_DOUBLE_EQ(ToFloat("+3"), 3.0);
  EXPECT_EQ(ToFloat("inf"), 0.0);  // only plain decimal numbers
  EXPECT_EQ(ToFloat("x1"), 0.0);

  EXPECT_EQ(Str(-1234567890123LL), "-1234567890123");
  const struct {
    double value;
    const char* text;
  } floats[] = {
      {0.8, "0.8"},
      {0.8f, "0.8"},
      {1.0, "1"},
      {-0.0, "0"},
      {2.5, "2.5"},
      {1e21, "1e+21"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1.0f / 3, "0.33333334"},
  };
  // 0.8f holds exactly as a float, so it prints as "0.8", while 1.0f / 3 prints the float's eight
  // digits. 1e21 is written with an exponent.
  for (const auto& f : floats) EXPECT_EQ(StrF(f.value), f.text);
  // Shortest text still reads back as the same value.
  for (const double v : {0.1, 123.456, 1.0 / 3.0, -7.25e-5})
    EXPECT_EQ(ToFloat(StrF(v)), v);
}

// Only one complete three-byte mark at the very start is removed. A second mark, a mark later in
// the text, or two bytes of one are left alone.
TEST(Strings, SkipUtf8BomDropsOnlyALeadingMark) {
  const std::string bom = "\xEF\xBB\xBF";
  struct Case {
    std::string text, expected;
  };
  for (const Case& c : {Case{bom + "Music=7", "Music=7"}, Case{bom, ""},
                        Case{"Music=7", "Music=7"},
                        Case{"x" + bom, "x" + bom},        // not at the start
                        Case{bom + bom + "a", bom + "a"},  // only one
                        Case{"\xEF\xBB", "\xEF\xBB"}}) {   // a partial mark
    EXPECT_EQ(SkipUtf8Bom(c.text), c.expected);
  }
}
