// effects.h - the game's sound effects and the common fanfare.
//
// Owns: one recipe per effect, built from the synthesiser's parts.
// Needs: the synth kit. Each recipe returns a finished, normalised signal
// at Synth::kRate, between 0.05 and 1.5 seconds long.
#pragma once

#include <string>
#include <vector>

#include "synth/kit.h"

namespace sfx {

// The effects' sample type and rate.
using Synth = synth::Kit<float, 44100>;

struct Effect {
  std::string file;  // name in its folder
  Synth::Signal (*make)();
};

// 001.wav - 011.wav of the game folder, in number order.
const std::vector<Effect>& GameEffects();
// badgeget.wav of the common folder (also the splash sound).
Synth::Signal Fanfare();

}  // namespace sfx
