// clock_test.cpp - start-up options, the virtual clock, dates and --max-ms.
#include <gtest/gtest.h>

#include "media/keycodes.h"
#include "runtime_fixture.h"

// Eleven arguments. Both the "--max-ms=5000" form and the separate-value form are consumed.
// Unknown "-x" and the positional "rest" are passed through in their original order.
TEST(MediaOptionsTest, ParsesOwnOptionsAndLeavesTheRest) {
  const char* argv[] = {"zoz",           "--headless", "-x",
                        "--root",        "data",       "--script",
                        "s.txt",         "--now",      "01 Mar 2024 12:00:00",
                        "--max-ms=5000", "rest"};
  MediaOptions options;
  std::vector<std::string> rest;
  std::string error;
  ASSERT_TRUE(
      ParseMediaOptions(11, const_cast<char**>(argv), options, rest, error))
      << error;
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.rootDir, "data");
  EXPECT_EQ(options.scriptPath, "s.txt");
  EXPECT_EQ(options.fixedNow, "01 Mar 2024 12:00:00");
  EXPECT_EQ(options.maxMs, 5000);
  EXPECT_EQ(rest, (std::vector<std::string>{"-x", "rest"}));
}

TEST(MediaOptionsTest, BadValuesAreReported) {
  // Failures covered: a missing value, a negative number, a unit suffix, an ISO date, 30 February,
  // 29 February in the non-leap 2023, and hour 24.
  const std::vector<std::vector<const char*>> bad = {
      {"zoz", "--root"},
      {"zoz", "--max-ms", "-1"},
      {"zoz", "--max-ms", "12ms"},
      {"zoz", "--now", "2024-03-01 12:00:00"},
      {"zoz", "--now", "30 Feb 2024 12:00:00"},
      {"zoz", "--now", "29 Feb 2023 12:00:00"},
      {"zoz", "--now", "01 Mar 2024 24:00:00"},
  };
  for (const auto& args : bad) {
    MediaOptions options;
    std::vector<std::string> rest;
    std::string error;
    EXPECT_FALSE(ParseMediaOptions(static_cast<int>(args.size()),
                                   const_cast<char**>(args.data()), options,
                                   rest, error))
        << args.back();
    // Every refusal must also fill in the error text.
    EXPECT_FALSE(error.empty());
  }
}

using VirtualClock = HeadlessRuntime;

TEST_F(VirtualClock, StartsAtZeroAndMovesOnlyInDelay) {
  // A second read right away proves that reading alone does not advance the clock.
  EXPECT_EQ(Millisecs(), 0);
  EXPECT_EQ(Millisecs(), 0);
  Delay(16);
  EXPECT_EQ(Millisecs(), 16);
  Delay(-50);  // negative does nothing
  Delay(0);
  EXPECT_EQ(Millisecs(), 16);
  EXPECT_TRUE(MediaIsHeadless());
}

TEST_F(VirtualClock, FixedDateAdvancesWithTheClockAcrossLeapDayAndYear) {
  // The fixture starts at 28 Feb 2024 23:59:58.
  EXPECT_EQ(CurrentDate(), "28 Feb 2024");
  EXPECT_EQ(CurrentTime(), "23:59:58");
  // 58 s plus 1.999 s is 59.999 s, which still shows 23:59:59, so the time truncates to whole
  // seconds.
  Delay(1999);
  EXPECT_EQ(CurrentTime(), "23:59:59");
  Delay(1);
  EXPECT_EQ(CurrentDate(), "29 Feb 2024");
  EXPECT_EQ(CurrentTime(), "00:00:00");
  // 2024 is a leap year, so the step after 29 February takes one more day to reach 1 March.
  Delay(24 * 3600 * 1000);
  EXPECT_EQ(CurrentDate(), "01 Mar 2024");

  MediaShutdown();
  // Restarts with a new fixed date to check the year and century rollover.
  StartWithScript("", "31 Dec 1999 23:59:59");
  Delay(1000);
  EXPECT_EQ(CurrentDate(), "01 Jan 2000");
  EXPECT_EQ(CurrentTime(), "00:00:00");
}

TEST_F(VirtualClock, MillisecsWrapsAt32Bits) {
  Delay(0x7FFFFFFF);
  EXPECT_EQ(Millisecs(), 0x7FFFFFFF);
  // 0x7FFFFFFF is INT32_MAX, so one more tick wraps to INT32_MIN.
  Delay(1);
  EXPECT_EQ(Millisecs(), INT32_MIN);
}

TEST_F(VirtualClock, DelayUntilEndsOnTheTargetTick) {
  Delay(100);
  DelayUntil(140);
  EXPECT_EQ(Millisecs(), 140);
  DelayUntil(120);  // already passed: no wait
  DelayUntil(140);
  EXPECT_EQ(Millisecs(), 140);
  // Across the 32-bit wrap, the target is numerically smaller.
  Delay(0x7FFFFFFF - 140 - 5);
  DelayUntil(INT32_MIN + 5);
  EXPECT_EQ(Millisecs(), INT32_MIN + 5);
}

TEST_F(VirtualClock, DelayUntilRunsTheScriptEventsItPasses) {
  // Clears input, harness and clock state so that the script's ticks count from zero.
  MediaShutdown();
  media::ResetInputState();
  media::ResetHarnessState();
  media::ResetClockState();
  StartWithScript("t20 down A\nt25 up A\n");
  DelayUntil(30);
  EXPECT_EQ(Millisecs(), 30);
  EXPECT_EQ(KeyHit(kKeyA), 1) << "the press and release within the wait";
}

// On the real clock: one sleep, never short of the target tick.
TEST(RealClock, DelayUntilNeverWakesBeforeTheTarget) {
  media::StartClock(false, "", -1);
  for (const int ahead : {1, 3, 17}) {
    const int target = Millisecs() + ahead;
    DelayUntil(target);
    const int late = Millisecs() - target;
    EXPECT_GE(late, 0) << ahead << " ms ahead";
    // The generous upper bound allows for the operating system's sleep latency.
    EXPECT_LT(late, 1000) << ahead << " ms ahead";
  }
  media::ResetClockState();
}

TEST_F(VirtualClock, HeadlessModeListAndModeQueries) {
  // Index 27 is one past the last mode, so it returns a zeroed mode.
  EXPECT_EQ(CountGraphicsModes(), 27);
  const GraphicsMode first = GetGraphicsMode(0);
  EXPECT_EQ(first.width, 640);
  EXPECT_EQ(first.depth, 16);
  EXPECT_EQ(first.hertz, 60);
  EXPECT_EQ(GetGraphicsMode(27).width, 0);
  // Depth 0 matches any depth, and 8-bit depth is not in the list.
  EXPECT_TRUE(GraphicsModeExists(1600, 900, 32, 0));
  EXPECT_TRUE(GraphicsModeExists(1366, 768, 0, 0));
  EXPECT_FALSE(GraphicsModeExists(1600, 900, 8, 0));
  EXPECT_FALSE(GraphicsModeExists(1280, 800, 0, 0));
}

TEST_F(VirtualClock, PassingMaxMsEndsTheRunWithCode3) {
  MediaShutdown();
  StartWithScript("", "01 Jan 2024 00:00:00", 1000);
  Delay(1000);  // reaching the limit is fine
  EXPECT_EQ(Millisecs(), 1000);
  // EXPECT_EXIT runs the step in a child process, which must exit with code 3 and print text
  // matching "max-ms" to stderr.
  EXPECT_EXIT(Delay(1), ::testing::ExitedWithCode(3), "max-ms");
}
