// effects.h - the game's sound effects and the common fanfare.
//
// Owns: one recipe per effect, built from the synthesiser's parts.
// Needs: synth.h. Each recipe returns a finished, normalised signal at
// synth::kRate, between 0.05 and 1.5 seconds long.
#pragma once

#include <string>
#include <vector>

#include "assetgen/synth.h"

namespace sfx {

struct Effect {
  std::string file;  // name in its folder
  synth::Signal (*make)();
};

// 001.wav - 011.wav of the game folder, in number order.
const std::vector<Effect>& GameEffects();
// badgeget.wav of the common folder (also the splash sound).
synth::Signal Fanfare();

}  // namespace sfx
