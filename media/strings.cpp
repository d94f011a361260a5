// strings.cpp - the 1-based string helpers and number conversions.
//
// Owns: Mid, Instr, Left, Right, Replace, Trim, Upper, Lower, Str, StrF,
// ToInt, ToFloat. Strings are 8-bit; positions count from 1.
// Needs: the standard library only (to_chars/from_chars, so the results do
// not depend on the locale).
#include <charconv>
#include <cmath>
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

std::string StrF(double value) {
  if (value == 0) return "0";  // also folds -0
  if (std::isnan(value)) return "nan";
  char buffer[64];
  // Most values reach here from float variables; printing those as doubles
  // would show the float's binary noise (0.8f -> 0.800000011920929), so a
  // value that is exactly a float is printed as the shortest float.
  const float asFloat = static_cast<float>(value);
  std::to_chars_result result;
  if (std::isfinite(asFloat) && static_cast<double>(asFloat) == value)
    result = std::to_chars(buffer, buffer + sizeof buffer, asFloat);
  else
    result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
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

double ToFloat(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Only plain decimal forms; from_chars would also take "inf" and "nan".
  if (i >= text.size() || !(DigitValue(text[i]) < 10 || text[i] == '.'))
    return 0;
  double value = 0;
  const char* begin = text.data() + i;
  const auto result = std::from_chars(begin, text.data() + text.size(), value,
                                      std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large: from_chars leaves value untouched; saturate like ToInt.
    value = std::numeric_limits<double>::max();
    for (const char* p = begin; p < result.ptr; ++p)
      if (*p == 'e' || *p == 'E') {
        if (p + 1 < result.ptr && p[1] == '-') value = 0;
        break;
      }
  } else if (result.ec != std::errc()) {
    return 0;
  }
  return negative ? -value : value;
}
