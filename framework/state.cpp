// state.cpp - the one instance of the framework's process-wide state.
//
// Owns: `fw`, the values it starts with, and the frameskip test.
// Needs: framework/state.h only.
#include "framework/state.h"

#include <algorithm>

FrameworkState fw;

void SetDefaultSettingsAndBindings() {
  fw.Settings.fill(0);
  fw.Settings[kWidth] = 800;
  fw.Settings[kHeight] = 600;
  fw.Settings[kMaster] = 50;
  fw.Settings[kSound] = 50;
  fw.Settings[kMusic] = 50;

  fw.Bindings.fill(0);
  // Player 1: arrow keys for the directions, Z X C V for buttons 1-4.
  fw.Bindings[0] = 38;
  fw.Bindings[3] = 37;
  fw.Bindings[5] = 39;
  fw.Bindings[8] = 40;
  fw.Bindings[10] = 90;
  fw.Bindings[11] = 88;
  fw.Bindings[12] = 67;
  fw.Bindings[13] = 86;
}

void ResetFrameworkState() {
  fw = FrameworkState{};
  SetDefaultSettingsAndBindings();
  fw.SpriteBudgets[kMainSprites] = 50000;
  fw.SpriteBudgets[kGlowPasses] = 50000;
}

bool DrawnFrame() {
  // With the slow-system setting on, only every second frame is presented;
  // a setting value other than 0 or 1 counts as not drawn.
  const int ess = fw.Settings[kEss];
  return ess == 0 || (ess == 1 && fw.FrameParity == 0);
}

int VolumeSetting(int index) {
  if (index < 0 || index >= static_cast<int>(fw.Settings.size())) return 0;
  return std::clamp(fw.Settings[static_cast<size_t>(index)], 0, 100);
}
