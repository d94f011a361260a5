// audio_wav.cpp - the RIFF/WAVE reader.
//
// Owns: turning a WAV file image into SoundData. The reader trusts no size
// field: every chunk is checked against the bytes actually present, sizes
// are capped, and anything it does not understand is refused, so a damaged
// file costs one missing sound and nothing else.
// Needs: audio.h.
#include <cstring>

#include "media/audio.h"

namespace media {
namespace {
uint16_t U16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// The tail every PCM sub-format GUID shares (after its 2-byte format code).
constexpr uint8_t kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                   0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

bool Fail(std::string* why, const char* reason) {
  if (why) *why = reason;
  return false;
}
}  // namespace

bool ParseWav(const uint8_t* bytes, size_t size, SoundData& out,
              std::string* why) {
  out = SoundData{};
  if (!bytes || size < 12) return Fail(why, "too short for a RIFF header");
  if (size > kMaxWavFileBytes) return Fail(why, "file too large");
  if (std::memcmp(bytes, "RIFF", 4) != 0 ||
      std::memcmp(bytes + 8, "WAVE", 4) != 0)
    return Fail(why, "not a RIFF/WAVE file");

  bool haveFormat = false;
  int channels = 0, bits = 0;
  uint32_t sampleRate = 0;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;

  size_t at = 12;
  while (at + 8 <= size) {
    const uint8_t* chunk = bytes + at;
    const size_t chunkSize = U32(chunk + 4);
    const size_t bodyAt = at + 8;
    if (chunkSize > size - bodyAt) return Fail(why, "chunk runs past the end");
    const uint8_t* body = bytes + bodyAt;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (haveFormat) return Fail(why, "two format chunks");
      if (chunkSize < 16) return Fail(why, "format chunk too short");
      const uint16_t tag = U16(body);
      channels = U16(body + 2);
      sampleRate = U32(body + 4);
      const uint16_t blockAlign = U16(body + 12);
      bits = U16(body + 14);
      if (tag == kFormatExtensible) {
        if (chunkSize < 40) return Fail(why, "extensible format too short");
        const uint16_t validBits = U16(body + 18);
        if (U16(body + 24) != kFormatPcm ||
            std::memcmp(body + 26, kGuidTail, sizeof kGuidTail) != 0)
          return Fail(why, "not PCM");
        if (validBits != bits) return Fail(why, "packed sample widths");
      } else if (tag != kFormatPcm) {
        return Fail(why, "not PCM");
      }
      if (channels < 1 || channels > 2) return Fail(why, "not mono or stereo");
      if (bits != 8 && bits != 16) return Fail(why, "not 8 or 16 bits");
      if (sampleRate < 1000 || sampleRate > 384000)
        return Fail(why, "sample rate out of range");
      if (blockAlign != channels * bits / 8)
        return Fail(why, "block size does not match the format");
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (data) return Fail(why, "two data chunks");
      data = body;
      dataSize = chunkSize;
    }
    // Chunks are padded to even sizes; a missing final pad byte is harmless.
    at = bodyAt + chunkSize + (chunkSize & 1);
  }
  if (!haveFormat) return Fail(why, "no format chunk");
  if (!data) return Fail(why, "no data chunk");

  const size_t frameBytes = static_cast<size_t>(channels * bits / 8);
  const int64_t frames = static_cast<int64_t>(dataSize / frameBytes);
  if (frames > kMaxSoundFrames) return Fail(why, "sound too long");

  out.sampleRate = static_cast<int>(sampleRate);
  out.channels = channels;
  out.samples.resize(static_cast<size_t>(frames) * channels);
  for (size_t i = 0; i < out.samples.size(); ++i) {
    out.samples[i] = bits == 8 ? static_cast<int16_t>((data[i] - 128) * 256)
                               : static_cast<int16_t>(U16(data + i * 2));
  }
  return true;
}

}  // namespace media
