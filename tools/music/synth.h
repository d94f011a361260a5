// synth.h - the small synthesiser behind the demo music's samples.
//
// Owns: the signal building blocks (additive oscillators, envelopes, noise,
// filters), the instrument voices built from them, and 16-bit PCM WAV
// encoding. Needs: the standard library only.
//
// Everything is computed in double precision from fixed parameters and a
// fixed-seed noise generator, so the same binary always writes the same
// bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

inline constexpr int kSampleRate = 22050;

using Signal = std::vector<double>;

// Samples for `seconds` of sound.
int Frames(double seconds);

// Linear-congruential white noise in -1..1; one generator per sound, so the
// sounds do not depend on the order they are made in.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed) {}
  double Next();

 private:
  uint32_t state_;
};

// Chamberlin state-variable filter; cutoff may change per sample.
class Filter {
 public:
  struct Out {
    double low, band, high;
  };
  Out Step(double input, double cutoffHz, double resonance);

 private:
  double low_ = 0, band_ = 0;
};

// Exponential decay to 1/e after `tau` seconds, with a linear attack.
double Envelope(double t, double attack, double tau);

// Scales the signal so its peak is `peak`, then fades the last few
// milliseconds to zero so a cut-off note does not click.
void Finish(Signal& signal, double peak);

// Little-endian RIFF/WAVE bytes, mono, 16-bit PCM at kSampleRate.
std::string EncodeWav(const Signal& signal);

// --- instruments: each returns one finished sample -------------------------
// Drum kit 1 (acoustic-style) and kit 2 (electronic), sounds 1-8:
// 1 kick, 2 snare, 3 closed hat, 4 open hat, 5 low tom, 6 high tom,
// 7 clap, 8 cymbal.
Signal DrumKit1(int n);
Signal DrumKit2(int n);
// Pitched sets, recorded at C2 (bass) and C4 (lead, accompaniment) so that
// rate 1.0 is the key's root.
Signal Bass(int n);
Signal Lead(int n);
Signal Accompany(int n);

inline constexpr int kBassSamples = 3;
inline constexpr int kLeadSamples = 3;
inline constexpr int kAccompanySamples = 3;

}  // namespace synth
