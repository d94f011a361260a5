// synth.cpp - signal building blocks and WAV encoding for the music tool.
//
// Owns: Noise, Filter, Envelope, Finish, EncodeWav. Needs: synth.h.
#include "synth.h"

#include <algorithm>
#include <cmath>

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

namespace {
void PutLe(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    out += static_cast<char>((value >> (8 * i)) & 0xFF);
  }
}
}  // namespace

std::string EncodeWav(const Signal& signal) {
  const uint32_t dataBytes = static_cast<uint32_t>(signal.size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  PutLe(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  PutLe(out, 16, 4);               // fmt chunk size
  PutLe(out, 1, 2);                // PCM
  PutLe(out, 1, 2);                // mono
  PutLe(out, kSampleRate, 4);      // frames a second
  PutLe(out, kSampleRate * 2, 4);  // bytes a second
  PutLe(out, 2, 2);                // bytes a frame
  PutLe(out, 16, 2);               // bits a sample
  out += "data";
  PutLe(out, dataBytes, 4);
  for (const double v : signal) {
    const long s = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
    PutLe(out, static_cast<uint32_t>(static_cast<int16_t>(s)) & 0xFFFF, 2);
  }
  return out;
}

}  // namespace synth
