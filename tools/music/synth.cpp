// synth.cpp - signal building blocks and WAV encoding for the music tool.
//
// Owns: Noise, Filter, Envelope, Finish, EncodeWav. Needs: synth.h.
#include "synth.h"

#include <algorithm>
#include <cmath>

#include "assetgen/wav.h"

namespace synth {

int Frames(double seconds) {
  return static_cast<int>(std::lround(seconds * kSampleRate));
}

double Noise::Next() {
  state_ = state_ * 1664525u + 1013904223u;
  return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
}

Filter::Out Filter::Step(double input, double cutoffHz, double resonance) {
  // Chamberlin's form is stable only well below a sixth of the rate.
  const double limited = std::clamp(cutoffHz, 10.0, kSampleRate / 6.5);
  const double f = 2.0 * std::sin(M_PI * limited / kSampleRate);
  const double q = 1.0 / std::max(resonance, 0.5);
  low_ += f * band_;
  const double high = input - low_ - q * band_;
  band_ += f * high;
  return {low_, band_, high};
}

double Envelope(double t, double attack, double tau) {
  if (t < 0) return 0;
  if (attack > 0 && t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

void Finish(Signal& signal, double peak) {
  double largest = 0;
  for (const double v : signal) largest = std::max(largest, std::fabs(v));
  if (largest > 0) {
    for (double& v : signal) v *= peak / largest;
  }
  const int fade = std::min<int>(Frames(0.006), signal.size());
  for (int i = 0; i < fade; ++i) {
    signal[signal.size() - 1 - i] *= static_cast<double>(i) / fade;
  }
}

std::string EncodeWav(const Signal& signal) {
  const std::vector<uint8_t> bytes = wav::EncodeMono16(signal, kSampleRate);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace synth
