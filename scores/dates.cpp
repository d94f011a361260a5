// dates.cpp - date stamps and their text forms.
//
// Owns: the stamp arithmetic and the formatting routines declared in
// dates.h. All of it is 64-bit integer arithmetic; only DateStamp reads the
// clock.
// Needs: media CurrentDate / CurrentTime and ToInt.
#include "scores/dates.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "media/media.h"

namespace {

// The absolute value of a date or time part's leading number (the media
// layer's text to number); the most negative number counts as the largest.
int64_t AbsInt(const std::string& text) {
  const int64_t value = ToInt(text);
  if (value == INT64_MIN) return INT64_MAX;
  return value < 0 ? -value : value;
}

// The last `digits` characters of zeros followed by the number.
std::string Padded(int64_t value, int digits) {
  const std::string text = std::string(digits, '0') + std::to_string(value);
  return text.substr(text.size() - digits);
}

constexpr std::array<const char*, 12> kShortMonths = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<const char*, 12> kLongMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

}  // namespace

int64_t StampOf(int64_t year, int64_t month, int64_t day, int64_t hour,
                int64_t minute, int64_t second) {
  // Unsigned arithmetic wraps instead of overflowing on absurd years; real
  // dates stay far inside the range.
  const auto u = [](int64_t v) { return static_cast<uint64_t>(v); };
  const uint64_t stamp =
      ((((u(year) * 12 + u(month)) * 31 + u(day)) * 24 + u(hour)) * 60 +
       u(minute)) *
          60 +
      u(second);
  return static_cast<int64_t>(stamp);
}

int64_t DateStamp(const std::string& date) {
  const std::string d = Upper(date.empty() ? CurrentDate() : date);
  const int64_t year = AbsInt(Mid(d, 8, 4));
  const std::string monthText = Mid(d, 4, 3);
  int64_t month = 0;
  for (size_t m = 0; m < kShortMonths.size(); ++m) {
    if (monthText == Upper(kShortMonths[m])) month = m + 1;
  }
  const int64_t day = AbsInt(Mid(d, 1, 2));
  const std::string t = CurrentTime();
  const int64_t hour = AbsInt(Mid(t, 1, 2));
  const int64_t minute = AbsInt(Mid(t, 4, 2));
  const int64_t second = AbsInt(Mid(t, 7, 2));
  return StampOf(year, month, day, hour, minute, second);
}

std::string FormatTime(int64_t stamp) {
  const int64_t second = stamp % 60;
  stamp /= 60;
  const int64_t minute = stamp % 60;
  stamp /= 60;
  const int64_t hour = stamp % 24;
  return Padded(hour, 2) + ":" + Padded(minute, 2) + ":" + Padded(second, 2);
}

std::string FormatDate(int64_t stamp) {
  const int64_t days = stamp / 86400;
  const int64_t x = days - 32;
  const int64_t year = x / 372;
  const int64_t month = (x / 31) % 12 + 1;
  const int64_t day = x % 31 + 1;
  return Padded(day, 2) + "-" + Padded(month, 2) + "-" + Padded(year, 4);
}

std::string FormatDuration(int ms, int showSeconds, int showMinutes,
                           int showHours) {
  const int64_t s = ms / 1000;
  std::string text;
  if (showSeconds == 1) text = Padded(s % 60, 2);
  const int64_t m = s / 60;
  if (showSeconds == 1 && showMinutes == 1) text = ":" + text;
  if (showMinutes == 1) text = Padded(m % 60, 2) + text;
  const int64_t h = m / 60;
  if (showMinutes == 1 && showHours == 1) text = ":" + text;
  if (showHours == 1) text = Padded(h % 24, 2) + text;
  return text;
}

int DayOfWeek(const std::string& date) {
  const int64_t d = ToInt(Mid(date, 1, 2));
  int64_t m = ToInt(Mid(date, 4, 2));
  int64_t y = ToInt(Mid(date, 7, 4));
  m -= 2;
  if (m < 1) {
    m += 12;
    y -= 1;
  }
  const int64_t yy = y % 100;
  const int64_t k = y / 100;
  const int64_t w = d +
                    static_cast<int64_t>(std::floor((13.0 * m - 1.0) / 5.0)) +
                    yy + yy / 4 + k / 4 - 2 * k;
  int64_t day = w % 7;
  if (day < 0) day += 7;
  return static_cast<int>(day);
}

int DaysInMonth(const std::string& date) {
  const int64_t m = ToInt(Mid(date, 4, 2));
  const int64_t y = ToInt(Mid(date, 7, 4));
  if (m == 4 || m == 6 || m == 9 || m == 11) return 30;
  if (m == 2) return y % 4 == 0 ? 29 : 28;
  return 31;
}

std::string MonthName(int month, int style) {
  if (month < 1 || month > 12) return "";
  if (style == 0) return kShortMonths[month - 1];
  if (style == 1) return kLongMonths[month - 1];
  return "";
}
