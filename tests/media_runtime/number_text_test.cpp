// number_text_test.cpp - the hand-written float formatting and parsing give
// the same text and values as the standard library's to_chars/from_chars
// (which the native build has and the web build lacks), so dumps and files
// read the same on both builds.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "media/media.h"

namespace {

// Formats with std::to_chars given no format or precision, which writes the shortest text that
// reads back as the same value; result.ptr marks where that text ends, so the string is cut there
// and needs no terminator.
template <typename T>
std::string LibraryText(T value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Builds the text StrF is expected to give. Both zeros give "0" and any NaN gives "nan". A double
// that a float holds exactly is printed with the float's shortest text: 0.8f widened to double
// prints as "0.8", not the double's much longer digits. Every other value gets the double's
// shortest text.
std::string StrFReference(double value) {
  if (value == 0) return "0";
  if (std::isnan(value)) return "nan";
  const float asFloat = static_cast<float>(value);
  // The isfinite check sends infinities, and doubles the float cannot hold, down the double path,
  // so infinity is printed by the double overload.
  if (std::isfinite(asFloat) && static_cast<double>(asFloat) == value)
    return LibraryText(asFloat);
  return LibraryText(value);
}

}  // namespace

TEST(NumberText, ShortestFloatMatchesTheLibraryOnEdgesAndRandomBits) {
  const float edges[] = {
      0.0f, -0.0f, 1.0f, -1.0f, 0.1f, 0.5295f, 0.8f, 1.0f / 3, 100.0f, 1e7f,
      1e8f, 1.5e9f, 123456.0f, 1234567.0f, 16777216.0f, 3.0e38f,
      std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
      std::numeric_limits<float>::denorm_min(), 1e-5f, 1e-4f, 0.001f,
      // powers of two, where the range that reads back is lopsided
      8388608.0f, 0.25f, 9.5367431640625e-07f, 2.0f / 3,
      std::numeric_limits<float>::infinity(),
      -std::numeric_limits<float>::infinity(),
      std::numeric_limits<float>::quiet_NaN(),
      -std::numeric_limits<float>::quiet_NaN()};
  // The failure message prints the library's text, so a mismatch shows which edge value it was.
  for (const float v : edges)
    EXPECT_EQ(ShortestFloat(v), LibraryText(v)) << LibraryText(v);

  // Every power of two and its neighbours, then random bit patterns.
  std::mt19937 rng(15);
  // Exponent fields 0 to 254 cover the subnormals and every finite binade; 255 would be infinity
  // or NaN. The mantissas 0, 1 and all ones give the power of two, the value just above it, and
  // the largest value below the next power. For example, exponent 127 with mantissa 0 is 1.0f.
  for (uint32_t exponent = 0; exponent < 255; ++exponent)
    for (const uint32_t mantissa : {0u, 1u, 0x7FFFFFu}) {
      const float v = std::bit_cast<float>(exponent << 23 | mantissa);
      // ASSERT stops at the first mismatch rather than reporting thousands of them.
      ASSERT_EQ(ShortestFloat(v), LibraryText(v));
    }
  for (int i = 0; i < 60000; ++i) {
    // Any 32-bit pattern is a float, but NaN patterns are skipped.
    const float v = std::bit_cast<float>(static_cast<uint32_t>(rng()));
    if (std::isnan(v)) continue;
    ASSERT_EQ(ShortestFloat(v), LibraryText(v));
  }
  // Game-sized values: small decimals as the rules compute them.
  for (int i = -20000; i <= 20000; ++i) {
    // Mixes an exact binary fraction with an inexact decimal step. At i = 20000 this gives 312.5 +
    // 200 = 512.5, so the values span roughly -512.5 to 512.5.
    const float v =
        static_cast<float>(i) / 64.0f + static_cast<float>(i) * 0.01f;
    ASSERT_EQ(ShortestFloat(v), LibraryText(v));
  }
}

TEST(NumberText, StrFMatchesTheLibraryForDoubles) {
  std::mt19937_64 rng(15);
  for (int i = 0; i < 60000; ++i) {
    // Random doubles are not filtered here, so NaN and infinity reach StrF and must match the
    // reference's "nan" and "inf".
    const double v = std::bit_cast<double>(static_cast<uint64_t>(rng()));
    ASSERT_EQ(StrF(v), StrFReference(v));
  }
  // Exponent fields 0 to 2046 are every finite double exponent; 2047 is left out.
  for (uint64_t exponent = 0; exponent < 2047; ++exponent)
    for (const uint64_t mantissa : {0ull, 1ull, 0xFFFFFFFFFFFFFull}) {
      const double v = std::bit_cast<double>(exponent << 52 | mantissa);
      ASSERT_EQ(StrF(v), StrFReference(v));
    }
  // 0.1 + 0.2 is not exactly a float, so it takes the double path and prints
  // "0.30000000000000004". 5e-324 is the smallest subnormal double.
  for (const double v : {0.1 + 0.2, 1e21, 1e22, 1e23, 123456789012345678.0,
                         5e-324, 1.7976931348623157e308, -7.25e-5, 2.0 / 3})
    EXPECT_EQ(StrF(v), StrFReference(v));
}

TEST(NumberText, ParsingMatchesTheLibrary) {
  const char* const texts[] = {"0",
                               "-0",
                               "1",
                               "-2.5",
                               ".5",
                               "5.",
                               "2e3",
                               "2e",
                               "2e+",
                               "2e-3x",
                               "1.5E+2",
                               "007",
                               "0.30000000000000004",
                               "1e308",
                               "1e309",
                               "-1e400",
                               "1e-320",
                               "1e-400",
                               "2.4703282292062328e-324",
                               "123456789012345678901",
                               "0.000000000000000000000000000001",
                               ".",
                               "-",
                               "e5",
                               "-.e1",
                               "+1",
                               " 1",
                               "inf",
                               "nan",
                               "0x10",
                               "12abc"};
  for (const char* text : texts) {
    const std::string s = text;
    // Sentinels that neither parser is expected to leave behind on a value it accepts.
    double expected = -99, actual = -99;
    const auto library = std::from_chars(s.data(), s.data() + s.size(),
                                         expected, std::chars_format::general);
    bool outOfRange = false;
    const char* stop =
        ParseDecimal(s.data(), s.data() + s.size(), actual, outOfRange);
    // from_chars with chars_format::general accepts "inf" and "nan", so the isfinite test keeps
    // those from counting as read. It rejects a leading "+" or space, so ParseDecimal must also
    // refuse "+1" and " 1".
    const bool libraryReadsIt = library.ec != std::errc::invalid_argument &&
                                std::isfinite(expected) &&
                                library.ptr != s.data();
    const bool isWord =
        s == "inf" || s == "nan";  // ParseDecimal takes no words
    if (isWord) {
      EXPECT_EQ(stop, s.data()) << text;
      continue;
    }
    // Out-of-range text such as "1e309" still counts as read: both parsers must consume it.
    EXPECT_EQ(stop != s.data(),
              libraryReadsIt || library.ec == std::errc::result_out_of_range)
        << text;
    if (stop == s.data()) continue;
    // Both parsers must stop at the same character. "2e" and "0x10" are consumed only up to "2"
    // and "0".
    EXPECT_EQ(stop, library.ptr) << text;
    EXPECT_EQ(outOfRange, library.ec == std::errc::result_out_of_range) << text;
    // Values are compared only when in range; from_chars leaves its output unchanged on
    // result_out_of_range.
    if (!outOfRange) {
      EXPECT_EQ(actual, expected) << text;
    }
  }
  // The shortest text of any double reads back as that double.
  std::mt19937_64 rng(16);
  for (int i = 0; i < 20000; ++i) {
    const double v = std::bit_cast<double>(static_cast<uint64_t>(rng()));
    if (!std::isfinite(v)) continue;
    // EXPECT_EQ compares with ==, so a negative zero that prints as "0" still passes.
    EXPECT_EQ(ToFloat(StrF(v)), v);
  }
}
