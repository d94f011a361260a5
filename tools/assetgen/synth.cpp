// synth.cpp - oscillators, filters and the WAV encoding of the effects.
//
// Owns: the implementation of synth.h.
// Needs: <cmath> and the tools' one WAV writer (wav.h).
#include "assetgen/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "assetgen/wav.h"

namespace synth {

namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
}  // namespace

// Rounds to the nearest sample and clamps negatives to zero, so 0.9 s gives 39690 samples.
int Samples(float seconds) {
  return std::max(0, static_cast<int>(std::lround(seconds * kRate)));
}

Signal Silence(float seconds) { return Signal(Samples(seconds), 0.0f); }

Signal Tone(Wave wave, float seconds, const Curve& freq) {
  Signal s(Samples(seconds));
  // Kept in double and advanced by freq(t)/kRate after each sample, so the first sample is at
  // phase 0 and only the fractional part p picks the wave value.
  double phase = 0;  // in cycles
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float p = static_cast<float>(phase - std::floor(phase));
    float v = 0;
    switch (wave) {
      case Wave::kSine:
        v = std::sin(kTwoPi * p);
        break;
      case Wave::kTriangle:
        // Rises from -1 at p = 0 to 1 at p = 0.5, then falls back.
        v = p < 0.5f ? 4 * p - 1 : 3 - 4 * p;
        break;
      case Wave::kSquare:
        v = p < 0.5f ? 1.0f : -1.0f;
        break;
      case Wave::kSaw:
        v = 2 * p - 1;
        break;
    }
    s[i] = v;
    phase += static_cast<double>(freq(t)) / kRate;
  }
  return s;
}

Signal WhiteNoise(float seconds, uint32_t seed) {
  Signal s(Samples(seconds));
  // The seed is scrambled by a multiply and add; a zero state is replaced because the xorshift
  // steps would keep it zero forever.
  uint32_t state = seed * 747796405u + 2891336453u;
  if (state == 0) state = 1;
  for (auto& v : s) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The top 24 bits over 2^23, minus 1, give a value from -1 up to just under 1.
    v = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
  }
  return s;
}

void Envelope(Signal& s, const Curve& env) {
  for (size_t i = 0; i < s.size(); ++i)
    s[i] *= env(static_cast<float>(i) / kRate);
  // The closing fade lasts 8 ms, or a quarter of the signal if that is shorter.
  Fade(s, 0.0f, std::min(0.008f, static_cast<float>(s.size()) / kRate / 4));
}

Curve Pluck(float attack, float decay) {
  return [attack, decay](float t) {
    // Linear from 0 to 1 over attack, then decays: Pluck(0.003, 0.06) is about 0.37 at t = 0.063.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
  };
}

void Fade(Signal& s, float fadeIn, float fadeOut) {
  const int in = std::min<int>(Samples(fadeIn), static_cast<int>(s.size()));
  const int out = std::min<int>(Samples(fadeOut), static_cast<int>(s.size()));
  // The ramps start at 0, so the first sample (when in > 0) and the last sample (when out > 0)
  // become silent; a zero length skips its loop.
  for (int i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / in;
  for (int i = 0; i < out; ++i)
    s[s.size() - 1 - i] *= static_cast<float>(i) / out;
}

void LowPass(Signal& s, const Curve& cutoff) {
  float y = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const float fc = cutoff(static_cast<float>(i) / kRate);
    // One-pole coefficient: at fc = 900 Hz, a is about 0.12.
    const float a = 1.0f - std::exp(-kTwoPi * fc / kRate);
    y += a * (s[i] - y);
    s[i] = y;
  }
}

void HighPass(Signal& s, const Curve& cutoff) {
  float low = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const float fc = cutoff(static_cast<float>(i) / kRate);
    const float a = 1.0f - std::exp(-kTwoPi * fc / kRate);
    low += a * (s[i] - low);
    // The high-pass output is the input minus the tracked low-pass.
    s[i] -= low;
  }
}

void BandPass(Signal& s, const Curve& centre, float q) {
  float low = 0, band = 0;
  // A q below 0.5 is raised to 0.5, so damping never exceeds 2.
  const float damp = 1.0f / std::max(q, 0.5f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float fc =
        std::min(centre(static_cast<float>(i) / kRate), kRate / 6.0f);
    const float f = 2.0f * std::sin(std::numbers::pi_v<float> * fc / kRate);
    const float high = s[i] - low - damp * band;
    band += f * high;
    low += f * band;
    s[i] = band;
  }
}

void MixInto(Signal& a, const Signal& b, float offsetSeconds, float gain) {
  // Grows a so that b fits; an offset of 0.07 s is 3087 samples.
  const size_t offset = static_cast<size_t>(Samples(offsetSeconds));
  if (a.size() < offset + b.size()) a.resize(offset + b.size(), 0.0f);
  for (size_t i = 0; i < b.size(); ++i) a[offset + i] += b[i] * gain;
}

void Normalise(Signal& s, float peak) {
  float largest = 0;
  for (float v : s) largest = std::max(largest, std::fabs(v));
  // Silent or empty signals are left as they are.
  if (largest <= 0) return;
  const float k = peak / largest;
  for (auto& v : s) v *= k;
}

void Drive(Signal& s, float drive) {
  for (auto& v : s) v = std::tanh(v * drive);
}

std::vector<uint8_t> EncodeWav(const Signal& s, int rate) {
  return wav::EncodeMono16(s, rate);
}

Curve Glide(float a, float b, float seconds) {
  return [a, b, seconds](float t) {
    if (t >= seconds) return b;
    // Exponential interpolation: Glide(140, 55, 0.12) gives about 87.7 at t = 0.06.
    return a * std::pow(b / a, t / seconds);
  };
}

}  // namespace synth
