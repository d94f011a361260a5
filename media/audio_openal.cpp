// audio_openal.cpp - the "OpenAL ..." drivers.
//
// Owns: the OpenAL device, context, one source per sounding channel (taken
// from a pool and given back once its sound ends) and one buffer per sound
// played. Pan is a position on the x axis relative to the listener, at a
// constant distance so the loudness does not change across the field.
// Needs: OpenAL (openal-soft), audio.h.
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "media/audio.h"

namespace media {
namespace {
constexpr size_t kMaxSources = 64;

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
      for (const auto& [sound, buffer] : buffers_) alDeleteBuffers(1, &buffer);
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
    if (Source* s = Find(channel)) {
      alSourceStop(s->id);
      alSourcei(s->id, AL_BUFFER, 0);
      s->channel = 0;
    }
  }

  void SetParams(int channel, const ChannelParams& params) override {
    if (Source* s = Find(channel)) Apply(s->id, params);
  }

  bool Playing(int channel) override {
    Source* s = Find(channel);
    if (!s) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(s->id, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_INITIAL;
  }

 private:
  struct Source {
    ALuint id = 0;
    int channel = 0;  // 0 = free
  };

  OpenALOutput() = default;

  static void Apply(ALuint id, const ChannelParams& params) {
    alSourcef(id, AL_GAIN, params.volume);
    alSourcef(id, AL_PITCH, params.rate);
    PlaceForPan(id, params.pan);
  }

  Source* Find(int channel) {
    for (Source& s : sources_)
      if (s.channel == channel) return &s;
    return nullptr;
  }

  Source* FreeSource() {
    for (Source& s : sources_) {
      if (s.channel == 0) return &s;
      ALint state = AL_STOPPED;
      alGetSourcei(s.id, AL_SOURCE_STATE, &state);
      if (state == AL_STOPPED) {
        alSourcei(s.id, AL_BUFFER, 0);
        s.channel = 0;
        return &s;
      }
    }
    if (sources_.size() >= kMaxSources) return nullptr;
    Source fresh;
    alGetError();
    alGenSources(1, &fresh.id);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    sources_.push_back(fresh);
    return &sources_.back();
  }

  ALuint BufferFor(const std::shared_ptr<const SoundData>& sound) {
    const auto it = buffers_.find(sound.get());
    if (it != buffers_.end()) return it->second;
    if (sound->samples.empty()) return 0;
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
    // Sounds live for the whole run, so the buffer never outlives its data.
    kept_.push_back(sound);
    buffers_[sound.get()] = buffer;
    return buffer;
  }

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::vector<Source> sources_;
  std::map<const SoundData*, ALuint> buffers_;
  std::vector<std::shared_ptr<const SoundData>> kept_;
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
