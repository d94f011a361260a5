// attract.h - the title screen's demo of the best recorded game.
#pragma once

#include <string>

// How long the title screen waits without input before its demo.
inline constexpr int kAttractIdleMs = 60000;

// Called once per title frame, after it has ended: notes any input, and
// once the title has had none for kAttractIdleMs and a replay of the
// selected difficulty exists, plays the best of them (highest score) as a
// demo until any input. True when a demo was shown.
bool AttractModeFrame();

// The replay file the demo would play for the selected difficulty, or ""
// (for tests and the dump).
std::string BestReplayForDifficulty();
