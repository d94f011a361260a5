// strings.cpp - the 1-based string helpers and number conversions.
//
// Owns: Mid, Instr, Left, Right, Replace, Trim, Upper, Lower, Str, StrF,
// ToInt, ToFloat, ShortestFloat, ParseDecimal, SkipUtf8Bom. Strings are
// 8-bit; positions count from 1.
// Needs: the C library's printf and strtod in the "C" locale (the program
// never changes it). Numbers are written and read by hand around them rather
// than with the floating-point to_chars/from_chars, which the web build's
// C++ library lacks; the text is the same on both builds.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "media/media.h"

std::string Mid(const std::string& text, int start, int length) {
  // A start before the text is taken as its first character.
  const size_t from = start < 1 ? 0 : static_cast<size_t>(start) - 1;
  if (from >= text.size() || length == 0) return "";
  if (length < 0) return text.substr(from);
  return text.substr(from, static_cast<size_t>(length));
}

int Instr(const std::string& text, const std::string& part, int start) {
  // An empty part is never "found": callers loop on Instr and would spin.
  if (part.empty()) return 0;
  const size_t from = start < 1 ? 0 : static_cast<size_t>(start) - 1;
  if (from >= text.size()) return 0;
  const size_t at = text.find(part, from);
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

std::string Left(const std::string& text, int n) {
  if (n <= 0) return "";
  return text.substr(0, static_cast<size_t>(n));
}

std::string Right(const std::string& text, int n) {
  if (n <= 0) return "";
  const size_t count = static_cast<size_t>(n);
  return count >= text.size() ? text : text.substr(text.size() - count);
}

std::string Replace(const std::string& text, const std::string& from,
                    const std::string& to) {
  if (from.empty()) return text;
  std::string out;
  size_t pos = 0;
  for (;;) {
    const size_t at = text.find(from, pos);
    if (at == std::string::npos) break;
    out.append(text, pos, at - pos);
    out += to;
    pos = at + from.size();
  }
  out.append(text, pos, std::string::npos);
  return out;
}

std::string Trim(const std::string& text) {
  const auto isBlank = [](char c) {
    return static_cast<unsigned char>(c) < 33;
  };
  size_t first = 0, last = text.size();
  while (first < last && isBlank(text[first])) ++first;
  while (last > first && isBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

std::string Upper(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string Lower(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string Str(int64_t value) { return std::to_string(value); }

namespace {

// A decimal digit string with the exponent of its first digit:
// value = 0.d1d2d3... * 10^(pointAt).
struct Decimal {
  std::string digits;
  int pointAt = 0;
};

// The correctly rounded `count`-digit decimal of a finite positive value.
Decimal RoundedDecimal(double value, int count) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", count - 1, value);
  Decimal d;
  const char* p = buffer;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') d.digits += *p;
  d.pointAt = std::atoi(p + 1) + 1;
  return d;
}

std::string DecimalText(const Decimal& d) {
  return "0." + d.digits + "e" + std::to_string(d.pointAt);
}

bool ReadsBackAs(const Decimal& d, double value, bool asFloat) {
  const std::string text = DecimalText(d);
  if (asFloat) return std::strtof(text.c_str(), nullptr) == value;
  return std::strtod(text.c_str(), nullptr) == value;
}

// One unit up or down in the last digit (count stays the same unless a
// carry adds a digit, which moves the point instead).
Decimal Nudge(Decimal d, int step) {
  int i = static_cast<int>(d.digits.size()) - 1;
  if (step > 0) {
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      d.digits.pop_back();
      ++d.pointAt;
    } else {
      ++d.digits[i];
    }
  } else {
    while (i >= 0 && d.digits[i] == '0') d.digits[i--] = '9';
    if (i < 0) return Decimal{};  // below zero: no such decimal
    --d.digits[i];
    if (d.digits[0] == '0') {
      if (d.digits.size() == 1) return Decimal{};
      d.digits.erase(d.digits.begin());
      d.digits.push_back('9');
      --d.pointAt;
    }
  }
  return d;
}

// The fewest digits that read back as `value` (a float's when `asFloat`),
// the nearest such decimal where several would.
Decimal ShortestDecimal(double value, bool asFloat) {
  const int most = asFloat ? 9 : 17;
  for (int count = 1; count < most; ++count) {
    const Decimal nearest = RoundedDecimal(value, count);
    if (ReadsBackAs(nearest, value, asFloat)) return nearest;
    // Beside a power of two the range that reads back is lopsided, so the
    // nearest decimal can miss it while its neighbour lands inside.
    for (const int step : {1, -1}) {
      const Decimal beside = Nudge(nearest, step);
      if (!beside.digits.empty() && ReadsBackAs(beside, value, asFloat))
        return beside;
    }
  }
  return RoundedDecimal(value, most);
}

// Plain or scientific, whichever is shorter (plain on a tie).
std::string ShortestText(double value, bool asFloat) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isinf(value)) return sign + "inf";
  if (value == 0) return sign + "0";
  Decimal d = ShortestDecimal(std::fabs(value), asFloat);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  const int count = static_cast<int>(d.digits.size());
  const int exponent = d.pointAt - 1;

  std::string scientific = d.digits.substr(0, 1);
  if (count > 1) scientific += "." + d.digits.substr(1);
  scientific += exponent < 0 ? "e-" : "e+";
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude < 10) scientific += '0';
  scientific += std::to_string(magnitude);

  std::string plain;
  if (d.pointAt <= 0) {
    plain = "0." + std::string(static_cast<size_t>(-d.pointAt), '0') + d.digits;
  } else if (d.pointAt >= count) {
    // A whole number is written out exactly, as printf("%.0f") would, not
    // as its shortest digits padded with zeros: same length, other digits.
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
    plain = whole;
  } else {
    plain = d.digits.substr(0, static_cast<size_t>(d.pointAt)) + "." +
            d.digits.substr(static_cast<size_t>(d.pointAt));
  }
  return sign + (scientific.size() < plain.size() ? scientific : plain);
}

}  // namespace

std::string ShortestFloat(float value) { return ShortestText(value, true); }

std::string StrF(double value) {
  if (value == 0) return "0";  // also folds -0
  if (std::isnan(value)) return "nan";
  // Most values reach here from float variables; printing those as doubles
  // would show the float's binary noise (0.8f -> 0.800000011920929), so a
  // value that is exactly a float is printed as the shortest float.
  const float asFloat = static_cast<float>(value);
  const bool isFloat =
      std::isfinite(asFloat) && static_cast<double>(asFloat) == value;
  return ShortestText(value, isFloat);
}

namespace {
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' ||
         c == '\f';
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}
}  // namespace

int64_t ToInt(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < text.size() && text[i] == '%') {
    base = 2;
    ++i;
  } else if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  // Accumulate the magnitude unsigned and saturate, so "99999999999999999999"
  // gives the largest value instead of wrapping to nonsense.
  constexpr uint64_t kMaxPositive = std::numeric_limits<int64_t>::max();
  constexpr uint64_t kMaxNegative = kMaxPositive + 1;
  const uint64_t limit = negative ? kMaxNegative : kMaxPositive;
  uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i]);
    if (digit >= base) break;
    if (magnitude >
        (limit - static_cast<uint64_t>(digit)) / static_cast<uint64_t>(base)) {
      magnitude = limit;
    } else {
      magnitude = magnitude * static_cast<uint64_t>(base) +
                  static_cast<uint64_t>(digit);
    }
  }
  if (!negative) return static_cast<int64_t>(magnitude);
  if (magnitude == kMaxNegative) return std::numeric_limits<int64_t>::min();
  return -static_cast<int64_t>(magnitude);
}

const char* ParseDecimal(const char* begin, const char* end, double& value,
                         bool& outOfRange) {
  outOfRange = false;
  const char* p = begin;
  bool negative = false;
  if (p < end && *p == '-') {
    negative = true;
    ++p;
  }
  const char* const first = p;
  bool anyDigit = false;
  while (p < end && *p >= '0' && *p <= '9') ++p, anyDigit = true;
  if (p < end && *p == '.') {
    ++p;
    while (p < end && *p >= '0' && *p <= '9') ++p, anyDigit = true;
  }
  if (!anyDigit) return begin;
  // An exponent counts only with at least one digit ("2e" reads as 2).
  if (p < end && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q < end && (*q == '+' || *q == '-')) ++q;
    if (q < end && *q >= '0' && *q <= '9') {
      while (q < end && *q >= '0' && *q <= '9') ++q;
      p = q;
    }
  }
  const std::string number(first, p);
  errno = 0;
  const double magnitude = std::strtod(number.c_str(), nullptr);
  if (errno == ERANGE && (std::isinf(magnitude) || magnitude == 0)) {
    outOfRange = true;
    return p;
  }
  value = negative ? -magnitude : magnitude;
  return p;
}

double ToFloat(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Only plain decimal forms: no "inf", "nan" or hexadecimal.
  if (i >= text.size() || !(DigitValue(text[i]) < 10 || text[i] == '.'))
    return 0;
  double value = 0;
  const char* begin = text.data() + i;
  bool outOfRange = false;
  const char* stop =
      ParseDecimal(begin, text.data() + text.size(), value, outOfRange);
  if (stop == begin) return 0;
  if (outOfRange) {
    // Too large saturates like ToInt; too small is 0.
    value = std::numeric_limits<double>::max();
    for (const char* p = begin; p < stop; ++p)
      if (*p == 'e' || *p == 'E') {
        if (p + 1 < stop && p[1] == '-') value = 0;
        break;
      }
  }
  return negative ? -value : value;
}

std::string_view SkipUtf8Bom(std::string_view text) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
  return text;
}
