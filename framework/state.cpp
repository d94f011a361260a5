// state.cpp - the one instance of the framework's process-wide state.
//
// Owns: `fw`, the values it starts with, and the frameskip test.
// Needs: framework/state.h only.
#include "framework/state.h"

FrameworkState fw;

namespace {

void SetDefaultBindings(std::array<int, 101>& bindings) {
  bindings.fill(0);
  // Player 1: arrow keys for the directions, Z X C V for buttons 1-4.
  bindings[0] = 38;
  bindings[3] = 37;
  bindings[5] = 39;
  bindings[8] = 40;
  bindings[10] = 90;
  bindings[11] = 88;
  bindings[12] = 67;
  bindings[13] = 86;
}

void SetDefaultSettingValues(std::array<int, 100>& settings) {
  settings.fill(0);
  settings[kWidth] = 800;
  settings[kHeight] = 600;
  settings[kMaster] = 50;
  settings[kSound] = 50;
  settings[kMusic] = 50;
}

}  // namespace

void ResetFrameworkState() {
  fw = FrameworkState{};
  SetDefaultSettingValues(fw.Settings);
  SetDefaultBindings(fw.Bindings);
  fw.SpriteBudgets[kMainSprites] = 50000;
  fw.SpriteBudgets[kGlowPasses] = 50000;
}

bool DrawnFrame() {
  // With the slow-system setting on, only every second frame is presented;
  // a setting value other than 0 or 1 counts as not drawn.
  const int ess = fw.Settings[kEss];
  return ess == 0 || (ess == 1 && fw.FrameParity == 0);
}
