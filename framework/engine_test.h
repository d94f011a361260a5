// engine_test.h - the frame-rate benchmark that sizes the sprite budgets.
//
// Owns: EngineTest, which draws ever more sprites until the frame rate
// drops and turns the largest count that held the target into
// fw.SpriteBudgets (falling back to frameskip on a slow machine).
// Needs: the drawing helpers, EndFrame, LogLine and `fw`.
#pragma once
#include <functional>

// The frame rate the test judges a step by, given that step's sprite count;
// kRateUnmeasurable when the clock could not measure it.
using EngineTestRateSource = std::function<int(int sprites)>;
constexpr int kRateUnmeasurable = -1;

// Runs the whole test with its own frames. Without a rate source the test
// reads the measured fw.DisplayedFps. In a headless run, whose virtual clock
// makes any measurement meaningless, every step holds the target and the
// frames are only cleared (no test screen, no sprite load), so scripted runs
// start at once with the top budgets. When a step cannot be measured (a web
// page's coarse timer or hidden tab) the test stops and the budgets take
// their floors without frameskip: a guess the machine likely holds at the
// full rate, rather than a slow-machine verdict the setup file would keep.
void EngineTest(int targetFps, float spriteScale,
                const EngineTestRateSource& rateSource = {});

// One frame of the test: the test screen, sprites + 1 transparent sprites
// and EndFrame. Also what bench_sprites times.
void EngineTestFrame(int sprites, float spriteScale);
