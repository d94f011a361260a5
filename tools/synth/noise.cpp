// noise.cpp - the seeded white-noise generators.
//
// Owns: the implementation of noise.h. Needs: nothing else.
#include "synth/noise.h"

namespace synth {

XorShiftNoise::XorShiftNoise(uint32_t seed)
    : state_(seed * 747796405u + 2891336453u) {
  if (state_ == 0) state_ = 1;  // xorshift never leaves zero
}

uint32_t XorShiftNoise::NextBits() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

uint32_t LcgNoise::NextBits() {
  state_ = state_ * 1664525u + 1013904223u;
  return state_;
}

}  // namespace synth
