// instruments.cpp - the drum kits and pitched sample sets of the demo music.
//
// Owns: the recipe of every sample and the music's own oscillators
// (additive harmonics, two-operator FM, falling sweeps, metallic squares).
// Needs: instruments.h and the synth kit.
//
// Pitched samples are additive (a sum of harmonics kept below about 5 kHz),
// because the sequencer plays them up to four times faster than recorded
// and anything near the top of the band would fold back as noise.
#include "instruments.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace music {
namespace {

constexpr double kTwoPi = 2.0 * M_PI;
constexpr double kC2 = 65.406;
constexpr double kC4 = 261.626;
constexpr double kHarmonicCeiling = 5000.0;

using synth::LcgNoise;

// The kit's state-variable filter (Chamberlin's order), its cutoff kept in
// 10 Hz .. rate / 6.5 where that form is stable.
class Filter {
 public:
  Synth::StateVariable::Out Step(double input, double cutoffHz,
                                 double resonance) {
    const double limited = std::clamp(cutoffHz, 10.0, kSampleRate / 6.5);
    return filter_.Step(input, Synth::StateVariable::Tuning(limited),
                        Synth::StateVariable::Damping(resonance));
  }

 private:
  Synth::StateVariable filter_;
};
double Cents(double cents) { return std::pow(2.0, cents / 1200.0); }

// Harmonics 1..K of a (possibly moving) base frequency, weighted by
// weight(k); harmonics above the ceiling are left out.
Signal Harmonics(double seconds, const std::function<double(double)>& freqAt,
                 const std::function<double(int)>& weight) {
  Signal out(Synth::Frames(seconds));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double f = freqAt(Synth::Time(i));
    double sum = 0;
    for (int k = 1; k * f < kHarmonicCeiling; ++k) {
      const double w = weight(k);
      if (w != 0) sum += w * std::sin(k * phase);
    }
    out[i] = sum;
    phase += kTwoPi * f / kSampleRate;
  }
  return out;
}

double SawWeight(int k) { return 1.0 / k; }
double SquareWeight(int k) { return k % 2 == 1 ? 1.0 / k : 0.0; }

// Two-operator FM: carrier at f, modulator at ratio * f.
Signal Fm(double seconds, double f, double ratio,
          const std::function<double(double)>& indexAt) {
  Signal out(Synth::Frames(seconds));
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Synth::Time(i);
    out[i] = std::sin(kTwoPi * f * t +
                      indexAt(t) * std::sin(kTwoPi * f * ratio * t));
  }
  return out;
}

// A sine whose pitch falls from start to end with time constant `tau`.
Signal Sweep(double seconds, double startHz, double endHz, double tau) {
  Signal out(Synth::Frames(seconds));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = std::sin(phase);
    const double f =
        endHz + (startHz - endHz) * std::exp(-Synth::Time(i) / tau);
    phase += kTwoPi * f / kSampleRate;
  }
  return out;
}

// The six detuned square oscillators of a metallic cymbal tone.
double Metal(double t) {
  static const double kHz[] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
  double sum = 0;
  for (const double hz : kHz) sum += std::sin(kTwoPi * hz * t) > 0 ? 1 : -1;
  return sum / 6.0;
}

// Scales to `peak`, then fades the last 6 ms so a cut-off note does not
// click.
Signal Finished(Signal signal, double peak = 0.85) {
  Synth::Normalise(signal, peak);
  Synth::Fade(signal, 0, 0.006);
  return signal;
}

Signal Kick(double seconds, double startHz, double endHz, double tau,
            double drive, uint32_t seed) {
  Signal out = Sweep(seconds, startHz, endHz, 0.035);
  LcgNoise noise(seed);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Synth::Time(i);
    const double body = out[i] * Synth::Decay(t, 0.002, tau);
    const double click = noise.Next<double>() * std::exp(-t / 0.004) * 0.25;
    out[i] = std::tanh(drive * (body + click));
  }
  return Finished(out);
}

Signal Snare(double toneHz, double toneTau, double noiseTau, double noiseHz,
             uint32_t seed) {
  Signal out(Synth::Frames(0.4));
  LcgNoise noise(seed);
  Filter filter;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Synth::Time(i);
    const double tone = (std::sin(kTwoPi * toneHz * t) +
                         0.5 * std::sin(kTwoPi * toneHz * 1.83 * t)) *
                        std::exp(-t / toneTau);
    const double hiss = filter.Step(noise.Next<double>(), noiseHz, 0.8).band *
                        std::exp(-t / noiseTau);
    out[i] = 0.6 * tone + 1.4 * hiss;
  }
  return Finished(out, 0.8);
}

Signal Hat(double seconds, double tau, double metal, double cutoffHz,
           double attack, uint32_t seed) {
  Signal out(Synth::Frames(seconds));
  LcgNoise noise(seed);
  Filter filter;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Synth::Time(i);
    const double source = metal * Metal(t) + (1 - metal) * noise.Next<double>();
    out[i] =
        filter.Step(source, cutoffHz, 0.7).high * Synth::Decay(t, attack, tau);
  }
  return Finished(out, 0.6);
}

Signal Tom(double startHz, double endHz, double tau, uint32_t seed) {
  Signal out = Sweep(tau * 3.0, startHz, endHz, 0.08);
  LcgNoise noise(seed);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Synth::Time(i);
    out[i] = (out[i] + 0.15 * noise.Next<double>() * std::exp(-t / 0.01)) *
             Synth::Decay(t, 0.002, tau);
  }
  return Finished(out, 0.8);
}

Signal Clap(uint32_t seed) {
  Signal out(Synth::Frames(0.35));
  LcgNoise noise(seed);
  Filter filter;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Synth::Time(i);
    double amp = std::exp(-(t - 0.03) / 0.09) * (t >= 0.03 ? 1 : 0);
    for (const double burst : {0.0, 0.011, 0.022}) {
      if (t >= burst) amp += std::exp(-(t - burst) / 0.004);
    }
    out[i] = filter.Step(noise.Next<double>(), 1300, 1.5).band * amp;
  }
  return Finished(out, 0.7);
}

Signal Cowbell() {
  Signal out(Synth::Frames(0.4));
  Filter filter;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Synth::Time(i);
    const double squares = (std::sin(kTwoPi * 540 * t) > 0 ? 1 : -1) +
                           (std::sin(kTwoPi * 800 * t) > 0 ? 1 : -1);
    const double amp = t < 0.01 ? 1.0 : std::exp(-(t - 0.01) / 0.07);
    out[i] = filter.Step(squares, 800, 2.0).band * amp;
  }
  return Finished(out, 0.55);
}

Signal Zap() {
  Signal out = Sweep(0.4, 1400, 90, 0.05);
  Synth::Multiply(out, [](double t) { return Synth::Decay(t, 0.001, 0.12); });
  return Finished(out, 0.6);
}

}  // namespace

Signal DrumKit1(int n) {
  switch (n) {
    case 1:
      return Kick(0.5, 160, 46, 0.18, 1.3, 101);
    case 2:
      return Snare(185, 0.06, 0.13, 3000, 102);
    case 3:
      return Hat(0.12, 0.035, 0.5, 6000, 0.0005, 103);
    case 4:
      return Hat(0.7, 0.22, 0.5, 6000, 0.0005, 104);
    case 5:
      return Tom(130, 92, 0.22, 105);
    case 6:
      return Tom(200, 150, 0.18, 106);
    case 7:
      return Clap(107);
    default:
      return Hat(1.8, 0.6, 0.4, 4000, 0.002, 108);
  }
}

Signal DrumKit2(int n) {
  switch (n) {
    case 1:
      return Kick(0.9, 130, 50, 0.42, 1.8, 201);
    case 2:
      return Snare(230, 0.05, 0.08, 2200, 202);
    case 3:
      return Hat(0.08, 0.02, 0.0, 7500, 0.006, 203);
    case 4:
      return Hat(0.45, 0.13, 0.0, 8000, 0.004, 204);
    case 5:
      return Tom(210, 185, 0.12, 205);
    case 6:
      return Tom(320, 290, 0.1, 206);
    case 7:
      return Cowbell();
    default:
      return Zap();
  }
}

Signal Bass(int n) {
  if (n == 1) {  // plucked saw through a closing low-pass
    Signal out = Harmonics(
        1.2, [](double) { return kC2; }, SawWeight);
    Filter filter;
    for (size_t i = 0; i < out.size(); ++i) {
      const double t = Synth::Time(i);
      out[i] = filter.Step(out[i], 160 + 1400 * std::exp(-t / 0.12), 1.3).low *
               Synth::Decay(t, 0.004, 0.5);
    }
    return Finished(out);
  }
  if (n == 2) {  // hollow square with a sine an octave down
    Signal out = Harmonics(
        1.3, [](double) { return kC2; }, SquareWeight);
    Filter filter;
    for (size_t i = 0; i < out.size(); ++i) {
      const double t = Synth::Time(i);
      const double sub = 0.6 * std::sin(kTwoPi * kC2 * 0.5 * t);
      out[i] = (filter.Step(out[i], 900, 0.9).low + sub) *
               Synth::Decay(t, 0.005, 0.7);
    }
    return Finished(out);
  }
  // rubbery FM bass
  Signal out = Fm(1.0, kC2, 1.0,
                  [](double t) { return 0.6 + 3.0 * std::exp(-t / 0.15); });
  Synth::Multiply(out, [](double t) { return Synth::Decay(t, 0.003, 0.4); });
  return Finished(out);
}

Signal Lead(int n) {
  if (n == 1) {  // square with a vibrato that comes in late
    Signal out = Harmonics(
        1.1,
        [](double t) {
          const double depth = t < 0.2 ? 0 : std::min(1.0, (t - 0.2) / 0.3);
          return kC4 * (1 + 0.006 * depth * std::sin(kTwoPi * 5.5 * t));
        },
        SquareWeight);
    Synth::Multiply(out, [](double t) { return Synth::Decay(t, 0.01, 1.5); });
    return Finished(out, 0.7);
  }
  if (n == 2) {  // two slightly detuned soft saws
    const auto soft = [](int k) { return std::pow(k, -1.4); };
    Signal a = Harmonics(
        1.1, [](double) { return kC4; }, soft);
    const Signal b = Harmonics(
        1.1, [](double) { return kC4 * Cents(8); }, soft);
    for (size_t i = 0; i < a.size(); ++i) {
      a[i] = (a[i] + b[i]) * Synth::Decay(Synth::Time(i), 0.02, 0.9);
    }
    return Finished(a, 0.7);
  }
  // bell
  Signal out =
      Fm(1.6, kC4, 3.5, [](double t) { return 2.5 * std::exp(-t / 0.3); });
  Synth::Multiply(out, [](double t) { return Synth::Decay(t, 0.002, 0.5); });
  return Finished(out, 0.7);
}

Signal Accompany(int n) {
  if (n == 1) {  // slow pad of three detuned saws
    const auto soft = [](int k) { return std::pow(k, -1.6); };
    Signal out(Synth::Frames(1.5), 0.0);
    for (const double cents : {-7.0, 0.0, 7.0}) {
      const double f = kC4 * Cents(cents);
      const Signal voice = Harmonics(
          1.5, [f](double) { return f; }, soft);
      for (size_t i = 0; i < out.size(); ++i) out[i] += voice[i];
    }
    Synth::Multiply(out, [](double t) { return Synth::Decay(t, 0.12, 1.2); });
    return Finished(out, 0.7);
  }
  if (n == 2) {  // drawbar organ with a key click
    Signal out = Harmonics(
        1.3, [](double) { return kC4; },
        [](int k) {
          switch (k) {
            case 1:
              return 1.0;
            case 2:
              return 0.6;
            case 3:
              return 0.5;
            case 4:
              return 0.3;
            case 6:
              return 0.2;
            case 8:
              return 0.15;
            default:
              return 0.0;
          }
        });
    LcgNoise noise(401);
    for (size_t i = 0; i < out.size(); ++i) {
      const double t = Synth::Time(i);
      out[i] = out[i] * Synth::Decay(t, 0.008, 3.0) +
               0.3 * noise.Next<double>() * std::exp(-t / 0.003);
    }
    return Finished(out, 0.65);
  }
  // electric piano: soft FM with a faint tine
  Signal out = Fm(1.5, kC4, 1.0,
                  [](double t) { return 0.2 + 1.8 * std::exp(-t / 0.25); });
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Synth::Time(i);
    out[i] =
        (out[i] + 0.08 * std::sin(kTwoPi * kC4 * 7 * t) * std::exp(-t / 0.05)) *
        Synth::Decay(t, 0.002, 0.6);
  }
  return Finished(out, 0.7);
}

}  // namespace music
