// clock.cpp - the millisecond clock, Delay and the local date and time.
//
// Owns: the clock state, Delay and DelayUntil. A windowed run uses the real
// monotonic clock; a headless run (and any use before MediaInit, e.g. unit
// tests) uses a virtual clock that starts at 0 and moves only inside Delay, so
// scripted runs are reproducible to the millisecond and never wait for real
// time. The date and time are either the real local ones or, with a fixed start
// ("DD Mon YYYY HH:MM:SS"), that moment plus the clock's progress; both are
// counted on a plain calendar without time zones so that the result is the
// same on every machine.
// Needs: runtime.h (options), harness.h (events due during a Delay),
// web.h (the wait itself).
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <thread>

#include "media/harness.h"
#include "media/input_state.h"
#include "media/runtime.h"
#include "media/web.h"

namespace media {
namespace {
constexpr const char* kMonthNames[12] = {"Jan", "Feb", "Mar", "Apr",
                                         "May", "Jun", "Jul", "Aug",
                                         "Sep", "Oct", "Nov", "Dec"};

struct ClockState {
  bool isVirtual = true;
  int64_t virtualMs = 0;
  std::chrono::steady_clock::time_point realStart =
      std::chrono::steady_clock::now();
  // Calendar seconds (no time zone) at clock time `calendarAtMs`, when the
  // date and time are derived from the clock rather than read from the OS.
  std::optional<int64_t> calendarSeconds;
  int64_t calendarAtMs = 0;
  int64_t maxMs = -1;
};
ClockState clock_state;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's method).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

struct CivilTime {
  int64_t year;
  int month, day, hour, minute, second;
};

CivilTime CivilFromSeconds(int64_t seconds) {
  int64_t days = seconds / 86400;
  int64_t rest = seconds % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  const int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int64_t year = yoe + era * 400 + (month <= 2);
  return {year,
          month,
          day,
          static_cast<int>(rest / 3600),
          static_cast<int>(rest / 60 % 60),
          static_cast<int>(rest % 60)};
}

// The local wall-clock time of the OS, as calendar seconds.
int64_t RealLocalSeconds() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) *
             86400 +
         local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

CivilTime Now() {
  const ClockState& c = clock_state;
  if (!c.calendarSeconds) return CivilFromSeconds(RealLocalSeconds());
  const int64_t elapsedMs = ClockMs() - c.calendarAtMs;
  const int64_t elapsed =
      elapsedMs >= 0 ? elapsedMs / 1000 : -((-elapsedMs + 999) / 1000);
  return CivilFromSeconds(*c.calendarSeconds + elapsed);
}

void CheckTimeLimit() {
  const ClockState& c = clock_state;
  if (c.maxMs >= 0 && ClockMs() > c.maxMs && !Runtime().exiting) {
    std::fprintf(stderr,
                 "media: stopping: the clock passed the --max-ms limit of "
                 "%lld ms\n",
                 static_cast<long long>(c.maxMs));
    MediaExit(3);
  }
}

void AdvanceVirtual(int64_t toMs) {
  clock_state.virtualMs = toMs;
  CheckTimeLimit();
  RunDueScriptEvents();
}
}  // namespace

void ResetClockState() { clock_state = ClockState{}; }

void StartClock(bool virtualClock, const std::string& fixedNow, int64_t maxMs) {
  clock_state = ClockState{};
  clock_state.isVirtual = virtualClock;
  clock_state.maxMs = maxMs;
  int64_t seconds = 0;
  if (!fixedNow.empty() && ParseFixedNow(fixedNow, seconds)) {
    clock_state.calendarSeconds = seconds;
  } else if (virtualClock) {
    // Real date and time at virtual 0, then moving with the virtual clock.
    clock_state.calendarSeconds = RealLocalSeconds();
  }
  clock_state.calendarAtMs = ClockMs();
}

int64_t ClockMs() {
  if (clock_state.isVirtual) return clock_state.virtualMs;
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now() - clock_state.realStart)
      .count();
}

bool ParseFixedNow(const std::string& text, int64_t& seconds) {
  int day = 0, year = 0, hour = 0, minute = 0, second = 0, used = 0;
  char month[4] = {};
  if (std::sscanf(text.c_str(), "%2d %3s %4d %2d:%2d:%2d%n", &day, month, &year,
                  &hour, &minute, &second, &used) != 6 ||
      static_cast<size_t>(used) != text.size())
    return false;
  int monthNumber = 0;
  for (int i = 0; i < 12; ++i)
    if (Lower(month) == Lower(kMonthNames[i])) monthNumber = i + 1;
  if (monthNumber == 0 || year < 1 || hour < 0 || hour > 23 || minute < 0 ||
      minute > 59 || second < 0 || second > 59 || day < 1)
    return false;
  // The day must exist in that month (31 Feb is rejected, 29 Feb only in
  // leap years): it must survive a round trip through the calendar.
  const int64_t days = DaysFromCivil(year, monthNumber, day);
  const CivilTime check = CivilFromSeconds(days * 86400);
  if (check.day != day || check.month != monthNumber) return false;
  seconds = days * 86400 + hour * 3600 + minute * 60 + second;
  return true;
}

}  // namespace media

int Millisecs() {
  return static_cast<int>(static_cast<uint32_t>(media::ClockMs()));
}

void Delay(int ms) {
  const int64_t wait = ms > 0 ? ms : 0;
  if (media::clock_state.isVirtual) {
    // Step through every scripted moment inside the wait, so a key tapped
    // and released within one long Delay still counts as a hit.
    media::RunDueScriptEvents();
    const int64_t target = media::clock_state.virtualMs + wait;
    for (;;) {
      const std::optional<int64_t> next = media::NextTimedScriptEventMs();
      if (!next || *next > target || *next <= media::clock_state.virtualMs)
        break;
      // Each scripted moment is a poll of its own: only input given at the
      // very same moment falls between two polls (see ReleaseKey).
      ++media::Input().pollCount;
      media::AdvanceVirtual(*next);
    }
    ++media::Input().pollCount;
    media::AdvanceVirtual(target);
    return;
  }
  // In a web page this is where the browser gets to run: it draws the
  // canvas and delivers input only while the program waits.
  media::WebSleep(static_cast<int>(wait));
  media::CheckTimeLimit();
  PollInput();
}

bool FrameTimingReliable() { return media::WebFrameTimingReliable(); }

void DelayUntil(int ms) {
  const int wait = static_cast<int>(static_cast<uint32_t>(ms) -
                                    static_cast<uint32_t>(Millisecs()));
  if (wait <= 0) return;
  if (media::clock_state.isVirtual || media::IsWebBuild()) {
    // A web page must hand the wait to the browser (see Delay).
    Delay(wait);
    return;
  }
  // Millisecs() turns to the target exactly this long after the clock's
  // start.
  std::this_thread::sleep_until(
      media::clock_state.realStart +
      std::chrono::milliseconds(media::ClockMs() + wait));
  media::CheckTimeLimit();
  PollInput();
}

std::string CurrentDate() {
  const media::CivilTime t = media::Now();
  char text[32];
  std::snprintf(text, sizeof text, "%02d %s %04lld", t.day,
                media::kMonthNames[t.month - 1],
                static_cast<long long>(t.year));
  return text;
}

std::string CurrentTime() {
  const media::CivilTime t = media::Now();
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute,
                t.second);
  return text;
}
