// engine_test_test.cpp - budgets, floors and the frameskip fallback of the
// frame-rate benchmark, from simulated machines.
#include "framework/engine_test.h"

#include <algorithm>

#include "framework_fixture.h"

namespace fwtest {
namespace {

class EngineTestTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    logPath_ = Scratch() / "Debug.txt";
    OpenLog(logPath_.string());
  }
  std::vector<std::string> Log() {
    // Closing the log first means the file read back holds every line written up to this point in
    // the test.
    CloseLog();
    return ReadLogLines(logPath_);
  }
  bool Logged(const std::string& line) {
    const auto lines = Log();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  std::filesystem::path logPath_;
};

// A machine that holds `rate` up to `lastHeld` sprites and then drops to
// `dropped`.
EngineTestRateSource Machine(int lastHeld, int rate = 59, int dropped = 40) {
  // Captured by value, so the returned source stays valid after Machine returns; with a 60 target,
  // the default 59 is taken as holding the rate and 40 as dropping it.
  return [=](int sprites) { return sprites <= lastHeld ? rate : dropped; };
}

TEST_F(EngineTestTest, BudgetsFollowTheLargestCountThatHeldTheTarget) {
  struct Case {
    const char* machine;
    EngineTestRateSource rate;
    int main, glow, particles;
    bool frameskip;
  };
  // Both slow machines switch frameskip on and drop the target to 30. In these rows the main
  // budget never goes under 1000, the glow budget under 500 or the particle budget under 250.
  const Case cases[] = {
      {"drops at 6500", Machine(6000), 2400, 2400, 1200, false},
      {"never drops", Machine(20000, 60), 8000, 8000, 4000, false},
      {"drops at 1000", Machine(500), 1000, 500, 250, true},
      {"drops at 2500", Machine(2000), 1000, 800, 400, true},
      // Exactly target - 2 both records the step and ends the test.
      {"exactly 58 at 3000", [](int n) { return n < 3000 ? 60 : 58; }, 1200,
       1200, 600, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.machine);
    // EngineTest writes budgets, Ess and TargetFps, so each row starts from a fresh framework
    // state.
    ResetFrameworkState();
    // Set beforehand so the check below proves the benchmark hides the overlay.
    fw.OverlayVisible = 1;
    EngineTest(60, 2, c.rate);
    EXPECT_EQ(fw.SpriteBudgets[kMainSprites], c.main);
    EXPECT_EQ(fw.SpriteBudgets[kGlowPasses], c.glow);
    EXPECT_EQ(fw.SpriteBudgets[kParticles], c.particles);
    EXPECT_EQ(fw.Settings[kEss], c.frameskip ? 1 : 0);
    EXPECT_EQ(fw.TargetFps, c.frameskip ? 30 : 60);
    EXPECT_EQ(fw.OverlayVisible, 0);
  }
}

TEST_F(EngineTestTest, StopsAtTheFirstStepBelowTheTarget) {
  std::vector<int> stepsAsked;
  EngineTest(60, 2, [&](int sprites) {
    stepsAsked.push_back(sprites);
    return sprites <= 1500 ? 60 : 10;
  });
  // Steps rise by 500, and the first step below the target, 2000, is the last one asked.
  const std::vector<int> expected = {500, 1000, 1500, 2000};
  EXPECT_EQ(stepsAsked, expected);
}

TEST_F(EngineTestTest, TheWarmUpStepNeverDecides) {
  // A dreadful first step neither ends the test nor counts.
  EngineTest(60, 2, [](int sprites) { return sprites == 500 ? 5 : 60; });
  EXPECT_EQ(fw.SpriteBudgets[kMainSprites], 8000);
}

TEST_F(EngineTestTest, SlowMachineLogsItsResultsAndTheFallback) {
  EngineTest(60, 2, Machine(500));
  const std::vector<std::string> lines = Log();
  // Machine(500) holds only the warm-up step, which never counts, so the measured maxima logged
  // are 0 before the fallback line.
  const std::vector<std::string> expected = {
      "Starting Engine Test",
      "Aiming for 60,2",
      "Test Complete",
      "",
      "Engine Test Results",
      "",
      "\tMaximum Sprites Allowed for 60 Frames Per Second",
      "\tMain sprites : 0",
      "\tGlowy Sprites : 0",
      "\tParticles : 0",
      "",
      "Settings Overwritten, Set to Default Lower Limits at 30fps.",
      "",
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(EngineTestTest, WithFrameskipAlreadyOnItAimsFor30) {
  fw.Settings[kEss] = 1;
  // With Ess already 1 the aim is 30, and a machine that delivers exactly 30 holds every step.
  EngineTest(60, 2, Machine(20000, 30));
  EXPECT_EQ(fw.SpriteBudgets[kMainSprites], 8000);
  EXPECT_EQ(fw.TargetFps, 30);
  EXPECT_TRUE(Logged("Aiming for 30,2"));
  EXPECT_TRUE(
      Logged("Settings Overwritten, Set to Default Lower Limits at 30fps."));
}

// A step the clock cannot measure (a web page's coarse timer, a hidden tab)
// ends the test without calling the machine slow: no frameskip, the target
// kept, budgets from what was measured before, never below the floors.
TEST_F(EngineTestTest, UnmeasurableStepKeepsTheTargetAndTheFloors) {
  struct Case {
    const char* when;
    int unmeasurableFrom;
    int main, glow, particles;
  };
  const Case cases[] = {
      {"from the first step", 500, 1000, 500, 250},
      {"after holding 1500", 2000, 1000, 600, 300},
      {"after holding 6000", 6500, 2400, 2400, 1200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    ResetFrameworkState();
    std::vector<int> stepsAsked;
    EngineTest(60, 2, [&](int sprites) {
      stepsAsked.push_back(sprites);
      // Captures the row and the step list by reference; the first unmeasurable answer ends the
      // run, so it is the last step asked.
      return sprites >= c.unmeasurableFrom ? kRateUnmeasurable : 60;
    });
    EXPECT_EQ(stepsAsked.back(), c.unmeasurableFrom);
    EXPECT_EQ(fw.SpriteBudgets[kMainSprites], c.main);
    EXPECT_EQ(fw.SpriteBudgets[kGlowPasses], c.glow);
    EXPECT_EQ(fw.SpriteBudgets[kParticles], c.particles);
    EXPECT_EQ(fw.Settings[kEss], 0);
    EXPECT_EQ(fw.TargetFps, 60);
  }
  // The log opened in SetUp is read once, after all three rows have run.
  EXPECT_TRUE(Logged("Frame timing unavailable, lower limits kept at 60fps."));
  EXPECT_FALSE(
      Logged("Settings Overwritten, Set to Default Lower Limits at 30fps."));
}

TEST_F(EngineTestTest, HeadlessRunHoldsEveryStepAndRunsItsFrames) {
  // Without a rate source, a headless run holds every step, spending 40 frames on each of 8 steps.
  ASSERT_TRUE(MediaIsHeadless());
  const int64_t framesBefore = FramesEnded();
  EngineTest(60, 2);
  EXPECT_EQ(FramesEnded() - framesBefore, 40 * 8);
  EXPECT_EQ(fw.SpriteBudgets[kMainSprites], 8000);
  EXPECT_EQ(fw.SpriteBudgets[kGlowPasses], 8000);
  EXPECT_EQ(fw.SpriteBudgets[kParticles], 4000);
  EXPECT_EQ(fw.Settings[kEss], 0);
  EXPECT_FALSE(
      Logged("Settings Overwritten, Set to Default Lower Limits at 30fps."));
}

}  // namespace
}  // namespace fwtest
