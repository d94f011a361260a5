// wav.h - the one WAV writer of the asset tools (part of the synth kit).
//
// Owns: encoding a mono signal as 16-bit PCM in a RIFF WAVE container.
// Needs: the standard library. Used by the sound effects (float samples at
// 44.1 kHz) and the demo music (double samples at 22.05 kHz); each keeps
// its own sample type, so every generated file keeps its bytes.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace wav {

namespace detail {
inline void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    out.push_back(static_cast<uint8_t>((value >> (8 * i)) & 0xff));
  }
}
}  // namespace detail

// Little-endian RIFF/WAVE bytes, mono, 16-bit PCM at `rate`. Samples are
// clamped to -1..1 and rounded to the nearest step in their own precision.
template <typename Sample>
std::vector<uint8_t> EncodeMono16(const std::vector<Sample>& signal, int rate) {
  using detail::PutLe;
  const uint32_t dataBytes = static_cast<uint32_t>(signal.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  for (char c : {'R', 'I', 'F', 'F'}) out.push_back(static_cast<uint8_t>(c));
  PutLe(out, 36 + dataBytes, 4);
  for (char c : {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '}) {
    out.push_back(static_cast<uint8_t>(c));
  }
  PutLe(out, 16, 4);                               // fmt chunk size
  PutLe(out, 1, 2);                                // PCM
  PutLe(out, 1, 2);                                // mono
  PutLe(out, static_cast<uint32_t>(rate), 4);      // frames a second
  PutLe(out, static_cast<uint32_t>(rate) * 2, 4);  // bytes a second
  PutLe(out, 2, 2);                                // bytes a frame
  PutLe(out, 16, 2);                               // bits a sample
  for (char c : {'d', 'a', 't', 'a'}) out.push_back(static_cast<uint8_t>(c));
  PutLe(out, dataBytes, 4);
  for (const Sample v : signal) {
    const long sample = std::lround(std::clamp(v, Sample{-1}, Sample{1}) *
                                    static_cast<Sample>(32767));
    PutLe(out, static_cast<uint32_t>(static_cast<int16_t>(sample)) & 0xffff, 2);
  }
  return out;
}

}  // namespace wav
