// noise.h - the seeded white-noise generators of the synth kit.
//
// Owns: two 32-bit generators and the mapping of their bits to -1..1.
// Needs: the standard library. No clock or global state is read, so a
// seed always gives the same sequence. The two are different sequences
// on purpose: each tool's sounds were tuned against its own generator.
#pragma once

#include <cstdint>

namespace synth {

// Top 24 bits of a generator's state as a sample in -1..1, rounded in the
// sample's own precision.
template <typename Sample>
Sample NoiseSample(uint32_t bits) {
  return static_cast<Sample>(bits >> 8) / Sample{8388608} - Sample{1};
}

// Xorshift over a hashed seed (a seed of 0 still gives noise); used by the
// sound effects.
class XorShiftNoise {
 public:
  explicit XorShiftNoise(uint32_t seed);
  uint32_t NextBits();
  template <typename Sample>
  Sample Next() {
    return NoiseSample<Sample>(NextBits());
  }

 private:
  uint32_t state_;
};

// Linear-congruential generator straight from the seed; used by the demo
// music's instruments, one generator per sound so the sounds do not depend
// on the order they are made in.
class LcgNoise {
 public:
  explicit LcgNoise(uint32_t seed) : state_(seed) {}
  uint32_t NextBits();
  template <typename Sample>
  Sample Next() {
    return NoiseSample<Sample>(NextBits());
  }

 private:
  uint32_t state_;
};

}  // namespace synth
