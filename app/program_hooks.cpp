// program_hooks.cpp - wires the frame routine and the shell to the routines
// of the higher layers.
#include "framework/hooks.h"

#include "app/closing.h"
#include "app/setup.h"

FrameHooks hooks;

void InstallProgramHooks() {
  hooks = FrameHooks{};
  hooks.SaveSetup = SaveSetup;
  hooks.ShowClosingScreens = ShowClosingScreens;
}
