// kit.h - the synthesiser kit both sound tools build their sounds from.
//
// Owns: the building blocks shared by the sound effects (float samples at
// 44.1 kHz) and the demo music's instruments (double samples at 22.05 kHz):
// the signal and curve types, time and length in samples, an oscillator
// with a gliding frequency, seeded noise, envelopes, fades, one-pole and
// state-variable filters, mixing, saturation, normalising and the WAV
// encoding. Needs: the standard library, noise.h and wav.h.
//
// Kit<Sample, Rate> keeps each tool's sample type and rate: every block
// computes in Sample, in the same order for both, so the same sources
// always give the same bytes. Nothing here reads a clock or global state.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

#include "synth/noise.h"
#include "synth/wav.h"

namespace synth {

enum class Wave { kSine, kTriangle, kSquare, kSaw };

template <typename Sample, int Rate>
struct Kit {
  static constexpr int kRate = Rate;
  static constexpr Sample kPi = std::numbers::pi_v<Sample>;
  static constexpr Sample kTwoPi = 2 * kPi;

  using Signal = std::vector<Sample>;
  // Frequency or amplitude as a function of time in seconds.
  using Curve = std::function<Sample(Sample)>;

  // Samples for `seconds` of sound (none for a negative length).
  static int Frames(Sample seconds) {
    return std::max(0, static_cast<int>(std::lround(seconds * Rate)));
  }
  // Time in seconds of sample i.
  static Sample Time(size_t i) { return static_cast<Sample>(i) / Rate; }

  static Signal Silence(Sample seconds) {
    return Signal(Frames(seconds), Sample{0});
  }

  // An oscillator whose frequency follows freq(t); the phase is accumulated
  // in cycles (in double) so glides stay smooth.
  static Signal Tone(Wave wave, Sample seconds, const Curve& freq) {
    Signal s(Frames(seconds));
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      const Sample t = Time(i);
      const Sample p = static_cast<Sample>(phase - std::floor(phase));
      Sample v = 0;
      switch (wave) {
        case Wave::kSine:
          v = std::sin(kTwoPi * p);
          break;
        case Wave::kTriangle:
          v = p < Sample{0.5} ? 4 * p - 1 : 3 - 4 * p;
          break;
        case Wave::kSquare:
          v = p < Sample{0.5} ? Sample{1} : Sample{-1};
          break;
        case Wave::kSaw:
          v = 2 * p - 1;
          break;
      }
      s[i] = v;
      phase += static_cast<double>(freq(t)) / Rate;
    }
    return s;
  }

  // White noise in -1..1 from the xorshift generator and a fixed seed.
  static Signal WhiteNoise(Sample seconds, uint32_t seed) {
    Signal s(Frames(seconds));
    XorShiftNoise noise(seed);
    for (auto& v : s) v = noise.template Next<Sample>();
    return s;
  }

  // Linear attack to 1 over `attack` seconds, then exponential decay to 1/e
  // after each further `tau` seconds; silent before time 0.
  static Sample Decay(Sample t, Sample attack, Sample tau) {
    if (t < 0) return 0;
    if (attack > 0 && t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
  }
  // Decay as a curve.
  static Curve Pluck(Sample attack, Sample tau) {
    return [attack, tau](Sample t) { return Decay(t, attack, tau); };
  }
  static Curve Const(Sample v) {
    return [v](Sample) { return v; };
  }
  // Exponential glide from a to b over `seconds` (then holds b).
  static Curve Glide(Sample a, Sample b, Sample seconds) {
    return [a, b, seconds](Sample t) {
      if (t >= seconds) return b;
      return a * std::pow(b / a, t / seconds);
    };
  }

  // Multiplies every sample by amp(t).
  static void Multiply(Signal& s, const Curve& amp) {
    for (size_t i = 0; i < s.size(); ++i) s[i] *= amp(Time(i));
  }
  // Multiplies by env(t), then closes the last few milliseconds (8 ms, or a
  // quarter of a short signal) to silence so a part cut off while still
  // sounding does not click when it is mixed in.
  static void Envelope(Signal& s, const Curve& env) {
    Multiply(s, env);
    Fade(s, 0,
         std::min(static_cast<Sample>(0.008),
                  static_cast<Sample>(s.size()) / Rate / 4));
  }
  // Linear fade in and out at the ends (removes clicks); each is cut to the
  // signal's length.
  static void Fade(Signal& s, Sample fadeIn, Sample fadeOut) {
    const int size = static_cast<int>(s.size());
    const int in = std::min<int>(Frames(fadeIn), size);
    const int out = std::min<int>(Frames(fadeOut), size);
    for (int i = 0; i < in; ++i) s[i] *= static_cast<Sample>(i) / in;
    for (int i = 0; i < out; ++i) {
      s[s.size() - 1 - i] *= static_cast<Sample>(i) / out;
    }
  }

  // One-pole filters; the cutoff may follow a curve.
  static void LowPass(Signal& s, const Curve& cutoff) {
    Sample y = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      y += OnePole(cutoff(Time(i))) * (s[i] - y);
      s[i] = y;
    }
  }
  static void HighPass(Signal& s, const Curve& cutoff) {
    Sample low = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      low += OnePole(cutoff(Time(i))) * (s[i] - low);
      s[i] -= low;
    }
  }

  // State-variable filter with low, band and high outputs; the tuning may
  // change every sample. It is stable only well below a sixth of the rate,
  // so callers limit the cutoff.
  class StateVariable {
   public:
    struct Out {
      Sample low, band, high;
    };
    static Sample Tuning(Sample cutoffHz) {
      return 2 * std::sin(kPi * cutoffHz / Rate);
    }
    // Damping from a resonance (q) around 1..20.
    static Sample Damping(Sample resonance) {
      return 1 / std::max(resonance, Sample{0.5});
    }
    // Chamberlin's order: low moves first, from the last band output.
    Out Step(Sample input, Sample tuning, Sample damping) {
      low_ += tuning * band_;
      const Sample high = input - low_ - damping * band_;
      band_ += tuning * high;
      return {low_, band_, high};
    }
    // Band first, then low from the new band: a slightly brighter response
    // the sound effects were tuned with.
    Out StepBandFirst(Sample input, Sample tuning, Sample damping) {
      const Sample high = input - low_ - damping * band_;
      band_ += tuning * high;
      low_ += tuning * band_;
      return {low_, band_, high};
    }

   private:
    Sample low_ = 0, band_ = 0;
  };

  // Resonant band-pass over a whole signal (band-first state-variable
  // steps); the centre may follow a curve and is kept below a sixth of the
  // rate. q around 1..20.
  static void BandPass(Signal& s, const Curve& centre, Sample q) {
    StateVariable filter;
    const Sample damping = StateVariable::Damping(q);
    for (size_t i = 0; i < s.size(); ++i) {
      const Sample fc = std::min(centre(Time(i)), Rate / Sample{6});
      s[i] =
          filter.StepBandFirst(s[i], StateVariable::Tuning(fc), damping).band;
    }
  }

  // Adds b x gain into a starting at offset seconds, growing a if needed.
  static void MixInto(Signal& a, const Signal& b, Sample offsetSeconds,
                      Sample gain = 1) {
    const size_t offset = static_cast<size_t>(Frames(offsetSeconds));
    if (a.size() < offset + b.size()) a.resize(offset + b.size(), Sample{0});
    for (size_t i = 0; i < b.size(); ++i) a[offset + i] += b[i] * gain;
  }
  // Scales so the largest magnitude is peak (silence stays silent).
  static void Normalise(Signal& s, Sample peak) {
    Sample largest = 0;
    for (const Sample v : s) largest = std::max(largest, std::fabs(v));
    if (largest <= 0) return;
    const Sample k = peak / largest;
    for (auto& v : s) v *= k;
  }
  // Soft saturation (tanh) with drive, for buzz and grit.
  static void Drive(Signal& s, Sample drive) {
    for (auto& v : s) v = std::tanh(v * drive);
  }

  // 16-bit PCM (values outside -1..1 are clamped) in a RIFF WAVE container,
  // mono, at Rate.
  static std::vector<uint8_t> EncodeWav(const Signal& s) {
    return wav::EncodeMono16(s, Rate);
  }

 private:
  // Smoothing coefficient of a one-pole filter at cutoffHz.
  static Sample OnePole(Sample cutoffHz) {
    return 1 - std::exp(-kTwoPi * cutoffHz / Rate);
  }
};

}  // namespace synth
