// engine_test.cpp - the frame-rate benchmark that sizes the sprite budgets.
//
// Owns: EngineTest: steps of 500 more sprites, eight frames each, until the
// rate falls below the target; the budgets, floors and the frameskip
// fallback; the results in the start-up log.
// Needs: the media layer (drawing, Rand, headless flag), the drawing
// helpers, EndFrame, LogLine and `fw`.
#include "framework/engine_test.h"

#include <algorithm>

#include "framework/draw.h"
#include "framework/frame.h"
#include "framework/log.h"
#include "framework/state.h"
#include "media/media.h"

namespace {

constexpr int kStep = 500;
constexpr int kMaxSprites = 20000;
constexpr int kFramesPerStep = 8;
constexpr int kTolerance = 2;
constexpr int kFloorMain = 1000;
constexpr int kFloorGlow = 500;
constexpr int kFloorParticles = 250;

// Diagonal stripes and the two logos: the test screen's face. They cover
// the screen several times over; without a real renderer they would only
// cost time, so a headless run clears the frame and draws nothing else.
void DrawTestScreen(bool headless) {
  BeginFrame(1);
  if (headless) return;
  ResetDrawState();
  SetDrawRotation(-45);
  float v = 50;
  for (int y = 0; y <= fw.ScreenHeight; y += 10) {
    v += 0.5f;
    SetDrawColor(0, 0, v);
    DrawRect(-100, static_cast<float>(3 * y),
             static_cast<float>(fw.ScreenWidth + 1800), 30);
  }
  ResetDrawState();
  SetDrawScale(1.5f);
  DrawImage(fw.LogoImage, fw.ScreenWidth * 0.3f, fw.ScreenHeight * 0.3f, 0);
  DrawImage(fw.CommunityLogoImage, fw.ScreenWidth * 0.7f,
            fw.ScreenHeight * 0.7f, 0);
  SetDrawScale(1);
}

// Fully transparent, rotated icons that load the renderer without showing
// anything; they bypass the budgets on purpose.
void DrawSpriteLoad(int sprites, float spriteScale) {
  for (int j = 0; j <= sprites; ++j) {
    SetDrawRotation(static_cast<float>(Rand(1, 360)));
    SetDrawColor(0, 0, 0, 0);
    SetDrawScale(spriteScale);
    const int y = Rand(1, fw.ScreenHeight);
    const int x = Rand(1, fw.ScreenWidth);
    DrawImage(fw.Icons, static_cast<float>(x), static_cast<float>(y), 0);
  }
}

void LogResults(int target) {
  LogLine("");
  LogLine("Engine Test Results");
  LogLine("");
  LogLine("\tMaximum Sprites Allowed for " + Str(target) +
          " Frames Per Second");
  LogLine("\tMain sprites : " + Str(fw.SpriteBudgets[kMainSprites]));
  LogLine("\tGlowy Sprites : " + Str(fw.SpriteBudgets[kGlowPasses]));
  LogLine("\tParticles : " + Str(fw.SpriteBudgets[kParticles]));
  LogLine("");
}

}  // namespace

void EngineTestFrame(int sprites, float spriteScale) {
  const bool headless = MediaIsHeadless();
  DrawTestScreen(headless);
  if (!headless) DrawSpriteLoad(sprites, spriteScale);
  EndFrame(0);
}

void EngineTest(int targetFps, float spriteScale,
                const EngineTestRateSource& rateSource) {
  fw.OverlayVisible = 0;
  const int target = fw.Settings[kEss] == 1 ? 30 : targetFps;
  fw.TargetFps = target;
  fw.SpriteBudgets[kMainSprites] = 500;
  fw.SpriteBudgets[kGlowPasses] = 500;
  fw.SpriteBudgets[kParticles] = 250;
  int best = 0;

  LogLine("Starting Engine Test");
  LogLine("Aiming for " + Str(target) + "," + StrF(spriteScale));

  const bool headless = MediaIsHeadless();
  FrameTimingReliable();  // only the test's own frames count
  bool measured = true;
  for (int n = kStep; n <= kMaxSprites; n += kStep) {
    for (int frame = 0; frame < kFramesPerStep; ++frame) {
      EngineTestFrame(n, spriteScale);
    }
    int rate = fw.DisplayedFps;
    if (rateSource) {
      rate = rateSource(n);
    } else if (headless) {
      rate = target;
    } else if (!FrameTimingReliable()) {
      rate = kRateUnmeasurable;
    }
    if (rate == kRateUnmeasurable) {
      measured = false;
      break;
    }
    // The first step only warms up.
    if (n > kStep && rate >= target - kTolerance) best = n;
    if (n > kStep && rate <= target - kTolerance) n = kMaxSprites;
  }
  LogLine("Test Complete");

  fw.SpriteBudgets[kMainSprites] = best * 4 / 10;
  fw.SpriteBudgets[kGlowPasses] = best * 4 / 10;
  fw.SpriteBudgets[kParticles] = best * 2 / 10;
  LogResults(target);

  if (!measured) {
    // What the steps measured before the clock failed still counts; the
    // rest is a guess, not a verdict that the machine is slow.
    fw.SpriteBudgets[kMainSprites] =
        std::max(fw.SpriteBudgets[kMainSprites], kFloorMain);
    fw.SpriteBudgets[kGlowPasses] =
        std::max(fw.SpriteBudgets[kGlowPasses], kFloorGlow);
    fw.SpriteBudgets[kParticles] =
        std::max(fw.SpriteBudgets[kParticles], kFloorParticles);
    LogLine("Frame timing unavailable, lower limits kept at " +
            Str(fw.TargetFps) + "fps.");
    LogLine("");
    fw.OverlayVisible = 0;
    return;
  }

  // A machine that cannot hold even 1000 main sprites runs at 30 frames a
  // second with frameskip and the lowest budgets.
  if (fw.SpriteBudgets[kMainSprites] < kFloorMain) {
    fw.SpriteBudgets[kMainSprites] = kFloorMain;
    fw.TargetFps = 30;
    fw.Settings[kEss] = 1;
  }
  if (fw.SpriteBudgets[kGlowPasses] < kFloorGlow)
    fw.SpriteBudgets[kGlowPasses] = kFloorGlow;
  if (fw.SpriteBudgets[kParticles] < kFloorParticles)
    fw.SpriteBudgets[kParticles] = kFloorParticles;
  if (fw.TargetFps == 30) {
    LogLine("Settings Overwritten, Set to Default Lower Limits at 30fps.");
  }
  LogLine("");
  fw.OverlayVisible = 0;
}
