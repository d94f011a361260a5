// Fuzz target for the replay reader: whatever the bytes, reading never
// crashes, overruns or allocates without bound, and a file it accepts writes
// out and reads back as the very same recording. Most inputs fail the
// checksum, so each is also read with its length and checksum made right,
// which takes the bytes through the structural checks behind it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "game/replay_file.h"

namespace {

void ReadAndRoundTrip(const std::string& bytes) {
  Recording first;
  std::string error;
  if (!DecodeReplay(bytes, first, error)) {
    if (error.empty()) __builtin_trap();  // a refusal always says why
    return;
  }
  Recording second;
  if (!DecodeReplay(EncodeReplay(first), second, error)) __builtin_trap();
  if (!(second == first)) __builtin_trap();
}

// The input as the body of a well-formed file: magic, version 1, the right
// length and checksum.
std::string Framed(const uint8_t* data, size_t size) {
  std::string bytes(kReplayMagic, sizeof kReplayMagic);
  bytes += '\x01';
  bytes += '\x00';
  const uint32_t length = static_cast<uint32_t>(bytes.size() + 4 + size + 4);
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>(length >> (8 * i));
  bytes.append(reinterpret_cast<const char*>(data), size);
  const uint32_t crc = Crc32(bytes.data(), bytes.size());
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>(crc >> (8 * i));
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReadAndRoundTrip(std::string(reinterpret_cast<const char*>(data), size));
  // A seed that is already a whole file is framed from its body on.
  const size_t prefix = sizeof kReplayMagic + 6;
  if (size >= prefix + 4 && std::memcmp(data, kReplayMagic, 8) == 0) {
    ReadAndRoundTrip(Framed(data + prefix, size - prefix - 4));
  } else {
    ReadAndRoundTrip(Framed(data, size));
  }
  return 0;
}
