// wav_reader_fuzz.cc - feeds arbitrary bytes to the WAV reader.
//
// Whatever the bytes: no crash, no read outside the input, and a sound it
// accepts is whole: a known channel count and rate, whole frames, and no
// more frames than the limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "media/audio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  media::SoundData sound;
  std::string why;
  if (!media::ParseWav(data, size, sound, &why)) {
    if (why.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  if (sound.channels != 1 && sound.channels != 2) std::abort();
  if (sound.sampleRate <= 0) std::abort();
  if (sound.samples.size() % static_cast<size_t>(sound.channels) != 0)
    std::abort();
  if (sound.frames() > media::kMaxSoundFrames) std::abort();
  return 0;
}
