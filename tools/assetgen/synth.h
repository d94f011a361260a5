// synth.h - the small synthesiser the sound effects are made with.
//
// Owns: a mono float signal type and the building blocks the effects use:
// oscillators with a frequency that may glide, seeded noise, envelopes,
// simple filters, mixing, normalising, and the 16-bit PCM WAV encoder.
// Needs: the standard library. Everything is deterministic: the noise is
// seeded and no clock or global state is read.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace synth {

constexpr int kRate = 44100;

using Signal = std::vector<float>;

// Frequency or amplitude as a function of time in seconds.
using Curve = std::function<float(float)>;

Signal Silence(float seconds);
int Samples(float seconds);

enum class Wave { kSine, kTriangle, kSquare, kSaw };
// An oscillator whose frequency follows freq(t); phase is accumulated so
// glides stay smooth.
Signal Tone(Wave wave, float seconds, const Curve& freq);
// White noise in -1..1 from a fixed seed.
Signal WhiteNoise(float seconds, uint32_t seed);

// Multiplies by env(t), then closes the last few milliseconds to silence so
// a part cut off while still sounding does not click when it is mixed in.
void Envelope(Signal& s, const Curve& env);
// Attack (linear) then exponential decay with the given time constant.
Curve Pluck(float attack, float decay);
// Linear fade in and out at the ends (removes clicks).
void Fade(Signal& s, float fadeIn, float fadeOut);

// One-pole filters; cutoff may follow a curve.
void LowPass(Signal& s, const Curve& cutoff);
void HighPass(Signal& s, const Curve& cutoff);
// Resonant band-pass (state-variable filter); q around 1..20.
void BandPass(Signal& s, const Curve& centre, float q);

// Adds b x gain into a starting at offset seconds, growing a if needed.
void MixInto(Signal& a, const Signal& b, float offsetSeconds,
             float gain = 1.0f);
// Scales so the largest magnitude is peak.
void Normalise(Signal& s, float peak);
// Soft saturation (tanh) with drive, for buzz and grit.
void Drive(Signal& s, float drive);

// Converts to 16-bit PCM (values outside -1..1 are clamped) in a RIFF WAVE
// container, mono, at rate.
std::vector<uint8_t> EncodeWav(const Signal& s, int rate = kRate);

// Curve helpers.
inline Curve Const(float v) {
  return [v](float) { return v; };
}
// Exponential glide from a to b over seconds (then holds b).
Curve Glide(float a, float b, float seconds);

}  // namespace synth
