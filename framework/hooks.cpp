// hooks.cpp - the one table of upward calls.
//
// Owns: `hooks`, empty until the shell fills it at start-up.
// Needs: hooks.h.
#include "framework/hooks.h"

FrameHooks hooks;
