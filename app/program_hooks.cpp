// program_hooks.cpp - wires the frame routine and the shell to the routines
// of the higher layers.
#include "framework/hooks.h"

FrameHooks hooks;

void InstallProgramHooks() {
  hooks = FrameHooks{};
}
