// audio_openal.cpp - the "OpenAL ..." drivers.
//
// Owns: the OpenAL device, context, one source per sounding channel (taken
// from a pool and given back once its sound ends) and one buffer per sound
// played. A stopped channel's source is faded rather than cut: its gain
// goes to 0 (the library ramps gain changes over a mixing update) and the
// source is only stopped once the mixer has moved on past that ramp. Pan is
// a position on the x axis relative to the listener, at a constant distance
// so the loudness does not change across the field.
// Needs: OpenAL (openal-soft), audio.h.
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>

#include "media/audio.h"

namespace media {
namespace {
constexpr size_t kMaxSources = 64;
// A fading source is stopped once it has played this many more sound frames
// (two mixing updates and more, so the gain ramp has been mixed), or after
// kMaxFadeTime whatever the mixer did, so a stalled device cannot hold
// sources for ever.
constexpr ALint kFadeFrames = 2048;
constexpr auto kMaxFadeTime = std::chrono::seconds(1);

// Splits the double-NUL-terminated list OpenAL returns for device queries.
std::vector<std::string> SplitDeviceList(const ALCchar* list) {
  std::vector<std::string> names;
  if (!list) return names;
  while (*list) {
    names.emplace_back(list);
    list += names.back().size() + 1;
  }
  return names;
}

void PlaceForPan(ALuint source, float pan) {
  const float x = pan;
  const float z = -std::sqrt(std::max(0.0f, 1.0f - pan * pan));
  alSource3f(source, AL_POSITION, x, 0.0f, z);
}

class OpenALOutput final : public AudioOutput {
 public:
  static std::unique_ptr<OpenALOutput> Open(const std::string& device,
                                            std::string& error) {
    auto out = std::unique_ptr<OpenALOutput>(new OpenALOutput());
    out->device_ = alcOpenDevice(device.empty() ? nullptr : device.c_str());
    if (!out->device_) {
      error = "the OpenAL device would not open";
      return nullptr;
    }
    out->context_ = alcCreateContext(out->device_, nullptr);
    if (!out->context_ || !alcMakeContextCurrent(out->context_)) {
      error = "no OpenAL context";
      return nullptr;
    }
    return out;
  }

  ~OpenALOutput() override {
    if (context_) {
      for (const Source& s : sources_) {
        alSourceStop(s.id);
        alDeleteSources(1, &s.id);
      }
      for (const auto& [data, held] : buffers_)
        alDeleteBuffers(1, &held.buffer);
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context_);
    }
    if (device_) alcCloseDevice(device_);
  }

  void Start(int channel, std::shared_ptr<const SoundData> sound,
             const ChannelParams& params) override {
    Stop(channel);
    const ALuint buffer = BufferFor(sound);
    Source* source = FreeSource();
    if (!buffer || !source) return;
    source->channel = channel;
    alSourcei(source->id, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source->id, AL_SOURCE_RELATIVE, AL_TRUE);
    Apply(source->id, params);
    alSourcePlay(source->id);
  }

  void Stop(int channel) override {
    Source* s = Find(channel);
    if (!s) return;
    s->channel = 0;
    if (!SourcePlaying(s->id)) {
      Release(*s);
      return;
    }
    alSourcef(s->id, AL_GAIN, 0.0f);
    s->fading = true;
    s->fadeFrom = SampleOffset(s->id);
    s->fadeStarted = std::chrono::steady_clock::now();
  }

  void SetParams(int channel, const ChannelParams& params) override {
    if (Source* s = Find(channel)) Apply(s->id, params);
  }

  bool Playing(int channel) override {
    Source* s = Find(channel);
    return s && SourcePlaying(s->id);
  }

 private:
  struct Source {
    ALuint id = 0;
    int channel = 0;      // 0 = free (or fading out)
    bool fading = false;  // stopped by the program, gain ramping to 0
    ALint fadeFrom = 0;   // sample offset when the fade began
    std::chrono::steady_clock::time_point fadeStarted;
  };

  OpenALOutput() = default;

  static void Apply(ALuint id, const ChannelParams& params) {
    alSourcef(id, AL_GAIN, params.volume);
    alSourcef(id, AL_PITCH, params.rate);
    PlaceForPan(id, params.pan);
  }

  Source* Find(int channel) {
    if (channel == 0) return nullptr;
    for (Source& s : sources_)
      if (s.channel == channel) return &s;
    return nullptr;
  }

  static bool SourcePlaying(ALuint id) {
    ALint state = AL_STOPPED;
    alGetSourcei(id, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_INITIAL;
  }

  static ALint SampleOffset(ALuint id) {
    ALint offset = 0;
    alGetSourcei(id, AL_SAMPLE_OFFSET, &offset);
    return offset;
  }

  // Whether a fading source has been mixed past its gain ramp.
  static bool FadeDone(const Source& s) {
    if (!SourcePlaying(s.id)) return true;
    const ALint played = SampleOffset(s.id) - s.fadeFrom;
    return played < 0 || played >= kFadeFrames ||
           std::chrono::steady_clock::now() - s.fadeStarted >= kMaxFadeTime;
  }

  static void Release(Source& s) {
    alSourceStop(s.id);
    alSourcei(s.id, AL_BUFFER, 0);
    s.channel = 0;
    s.fading = false;
  }

  Source* FreeSource() {
    Source* oldestFade = nullptr;
    for (Source& s : sources_) {
      if (s.fading) {
        if (FadeDone(s)) {
          Release(s);
          return &s;
        }
        if (!oldestFade || s.fadeStarted < oldestFade->fadeStarted)
          oldestFade = &s;
        continue;
      }
      if (s.channel == 0) return &s;
      if (!SourcePlaying(s.id)) {
        Release(s);
        return &s;
      }
    }
    if (sources_.size() < kMaxSources) {
      Source fresh;
      alGetError();
      alGenSources(1, &fresh.id);
      if (alGetError() == AL_NO_ERROR) {
        sources_.push_back(fresh);
        return &sources_.back();
      }
    }
    // Every source busy: cutting a fade short beats dropping the new sound.
    if (oldestFade) {
      Release(*oldestFade);
      return oldestFade;
    }
    return nullptr;
  }

  ALuint BufferFor(const std::shared_ptr<const SoundData>& sound) {
    const auto it = buffers_.find(sound.get());
    if (it != buffers_.end()) return it->second.buffer;
    if (sound->samples.empty()) return 0;
    DropUnusedBuffers();
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    alBufferData(buffer,
                 sound->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 sound->samples.data(),
                 static_cast<ALsizei>(sound->samples.size() * sizeof(int16_t)),
                 sound->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &buffer);
      return 0;
    }
    // Holding the sound keeps its address from being reused by another
    // sound while the buffer is filed under it.
    buffers_[sound.get()] = {sound, buffer};
    return buffer;
  }

  // Buffers of sounds the program has freed (only this map still holds
  // them, as after the effects are reloaded). OpenAL refuses to delete a
  // buffer a source still has attached, a fading one say; that one is
  // tried again next time.
  void DropUnusedBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
      if (it->second.sound.use_count() == 1) {
        alGetError();
        alDeleteBuffers(1, &it->second.buffer);
        if (alGetError() == AL_NO_ERROR) {
          it = buffers_.erase(it);
          continue;
        }
      }
      ++it;
    }
  }

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::vector<Source> sources_;
  struct HeldBuffer {
    std::shared_ptr<const SoundData> sound;
    ALuint buffer = 0;
  };
  std::map<const SoundData*, HeldBuffer> buffers_;
};
}  // namespace

std::unique_ptr<AudioOutput> CreateOpenALOutput(const std::string& device,
                                                std::string& error) {
  return OpenALOutput::Open(device, error);
}

bool ListOpenALDevices(std::vector<std::string>& devices) {
  const bool all = alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT");
  devices = SplitDeviceList(alcGetString(
      nullptr, all ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER));
  if (!devices.empty()) return true;
  // Some setups list nothing yet open a default device fine.
  ALCdevice* probe = alcOpenDevice(nullptr);
  if (!probe) return false;
  alcCloseDevice(probe);
  return true;
}

}  // namespace media
