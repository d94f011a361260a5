// audio.h - sounds, channels and the sound drivers (inside media/ only).
//
// Owns: the decoded sound format every driver plays, the WAV reader, and the
// interface one sound driver implements (silent, our own mixer, OpenAL).
// Channel bookkeeping that is the same for every driver (cueing, the start
// log) lives in audio.cpp; a driver only sounds what it is told.
// Needs: nothing outside media/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace media {

// Decoded PCM: 16-bit signed, interleaved when stereo.
struct SoundData {
  int sampleRate = 0;
  int channels = 0;  // 1 or 2
  std::vector<int16_t> samples;
  int64_t frames() const {
    return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0;
  }
  int64_t LengthMs() const {
    return sampleRate > 0 ? frames() * 1000 / sampleRate : 0;
  }
};

// Largest WAV file LoadSound reads, and the most sample frames it keeps.
inline constexpr size_t kMaxWavFileBytes = 256u << 20;
inline constexpr int64_t kMaxSoundFrames = 48000LL * 60 * 20;  // 20 minutes

// Reads a RIFF/WAVE image of 8- or 16-bit PCM, mono or stereo. False (with
// the reason in `why` when given) for anything malformed, truncated or
// beyond the limits above; never reads outside `bytes`.
bool ParseWav(const uint8_t* bytes, size_t size, SoundData& out,
              std::string* why = nullptr);

struct ChannelParams {
  float volume = 1;  // 0..1
  float pan = 0;     // -1 left .. 1 right
  float rate = 1;    // speed multiplier
};

// One sound driver. Channels are the public channel handles.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Starts `sound` on `channel` from its beginning, replacing what it had.
  virtual void Start(int channel, std::shared_ptr<const SoundData> sound,
                     const ChannelParams& params) = 0;
  virtual void Stop(int channel) = 0;
  virtual void SetParams(int channel, const ChannelParams& params) = 0;
  // Still sounding (false once the sound ran out or was stopped).
  virtual bool Playing(int channel) = 0;
};

// One sound being mixed by our own mixer.
struct MixVoice {
  std::shared_ptr<const SoundData> sound;
  double position = 0;        // in sound frames
  double step = 1;            // sound frames per output frame
  float left = 1, right = 1;  // gains
  bool done = false;          // ran past its last frame
  // Frames left of the short fade after a stop, -1 while playing: cutting a
  // waveform off mid-swing clicks, a few milliseconds of fade does not.
  int release = -1;
};
inline constexpr int kReleaseFrames = 220;  // 5 ms at 44.1 kHz
// Gains for a channel's volume and pan: centre is full level on both sides;
// panning fades the far side only.
void PanGains(const ChannelParams& params, float& left, float& right);
// Adds `voice` into `out` (interleaved stereo, `frames` frames), resampling
// with linear interpolation, and advances it.
void MixVoiceInto(MixVoice& voice, float* out, int frames);
// Limits a mixed buffer to -1..1 so loud sums saturate instead of wrapping.
void ClampMix(float* out, int samples);

// Tracks each channel for its sound's duration by the media clock.
std::unique_ptr<AudioOutput> CreateSilentOutput();
// Our mixer over SDL's audio device; nullptr (with `error`) when no device.
std::unique_ptr<AudioOutput> CreateMixerOutput(std::string& error);
// OpenAL on `device` ("" = the default device); nullptr when it won't open.
std::unique_ptr<AudioOutput> CreateOpenALOutput(const std::string& device,
                                                std::string& error);
// The OpenAL output devices; false when OpenAL has no device at all.
bool ListOpenALDevices(std::vector<std::string>& devices);

// Called by MediaInit/MediaShutdown.
// `noSound` (--nosound): the drivers are listed as usual, so the setup
// file keeps the player's choice, but every one of them plays silent.
void StartAudio(bool headless, bool noSound = false);
void StopAudio();

}  // namespace media
