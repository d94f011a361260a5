// audio_mixer.cpp - the "FreeMixer" driver: our own mixer on SDL's audio
// device.
//
// Owns: the SDL audio device and the voices it mixes. The device callback
// runs on SDL's audio thread, so every change from the game thread takes
// the device lock; the callback itself never allocates.
// Mixing: each voice steps through its sound at rate x (sound rate / device
// rate) with linear interpolation, gain per side from volume and pan, and
// the sum is clamped so that many loud voices saturate instead of wrapping.
// Needs: SDL2 audio, audio.h.
#include <SDL.h>

#include <algorithm>
#include <map>
#include <vector>

#include "media/audio.h"

namespace media {
namespace {
// Mixes every live voice into SDL's float stereo stream on SDL's audio thread. MixerOutput keeps
// one voice per channel in voices_ and moves stopped or replaced voices into releasing_ to fade
// out. Game-thread calls take the device lock, and Start and Stop first sweep finished voices into
// a local vector so they are destroyed after the unlock. Each callback zeroes the buffer, adds
// every voice through MixVoiceInto and clamps the sum.
constexpr int kDeviceRate = 44100;
constexpr int kMaxVoices = 256;  // far above what the game sounds at once

class MixerOutput final : public AudioOutput {
 public:
  static std::unique_ptr<MixerOutput> Open(std::string& error) {
    if (!SDL_WasInit(SDL_INIT_AUDIO) &&
        SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return nullptr;
    }
    auto mixer = std::unique_ptr<MixerOutput>(new MixerOutput());
    SDL_AudioSpec want{}, have{};
    want.freq = kDeviceRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &MixerOutput::Callback;
    // The callback gets a raw pointer to this object, so the destructor closes the device before
    // the object goes away.
    want.userdata = mixer.get();
    mixer->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (mixer->device_ == 0) {
      error = SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return nullptr;
    }
    // StepFor divides by this rate, so it is stored before the device is unpaused and the callback
    // starts.
    mixer->deviceRate_ = have.freq;
    SDL_PauseAudioDevice(mixer->device_, 0);
    return mixer;
  }

  ~MixerOutput() override {
    if (device_ != 0) {
      SDL_CloseAudioDevice(device_);
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }

  void Start(int channel, std::shared_ptr<const SoundData> sound,
             const ChannelParams& params) override {
    MixVoice voice;
    voice.sound = std::move(sound);
    // A 22050 Hz sound at rate 1 on a 44100 Hz device steps 0.5, so each sound frame spans two
    // output frames.
    voice.step = StepFor(*voice.sound, params.rate);
    PanGains(params, voice.left, voice.right);
    // An empty sound counts as finished at once, so Playing reports false and the next sweep
    // removes it.
    voice.done = voice.sound->frames() == 0;
    // Finished voices are destroyed outside the lock.
    std::vector<MixVoice> finished;
    SDL_LockAudioDevice(device_);
    DropFinishedLocked(finished);
    const auto it = voices_.find(channel);
    if (it != voices_.end()) {
      // The old voice fades out in releasing_ rather than being cut off. A new channel beyond
      // kMaxVoices is dropped without a sound.
      ReleaseLocked(std::move(it->second));
      it->second = std::move(voice);
    } else if (static_cast<int>(voices_.size()) < kMaxVoices) {
      voices_.emplace(channel, std::move(voice));
    }
    SDL_UnlockAudioDevice(device_);
  }

  void Stop(int channel) override {
    std::vector<MixVoice> finished;
    SDL_LockAudioDevice(device_);
    DropFinishedLocked(finished);
    const auto it = voices_.find(channel);
    if (it != voices_.end()) {
      ReleaseLocked(std::move(it->second));
      voices_.erase(it);
    }
    SDL_UnlockAudioDevice(device_);
  }

  void SetParams(int channel, const ChannelParams& params) override {
    SDL_LockAudioDevice(device_);
    const auto it = voices_.find(channel);
    if (it != voices_.end()) {
      it->second.step = StepFor(*it->second.sound, params.rate);
      PanGains(params, it->second.left, it->second.right);
    }
    SDL_UnlockAudioDevice(device_);
  }

  bool Playing(int channel) override {
    SDL_LockAudioDevice(device_);
    const auto it = voices_.find(channel);
    // A voice that ran out stays in voices_ until the next Start or Stop sweep, so the done flag
    // decides the answer.
    const bool playing = it != voices_.end() && !it->second.done;
    SDL_UnlockAudioDevice(device_);
    return playing;
  }

 private:
  MixerOutput() = default;

  double StepFor(const SoundData& sound, float rate) const {
    return static_cast<double>(sound.sampleRate) * rate / deviceRate_;
  }

  void DropFinishedLocked(std::vector<MixVoice>& finished) {
    for (auto it = voices_.begin(); it != voices_.end();) {
      if (it->second.done) {
        finished.push_back(std::move(it->second));
        it = voices_.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = releasing_.begin(); it != releasing_.end();) {
      if (it->done) {
        finished.push_back(std::move(*it));
        it = releasing_.erase(it);
      } else {
        ++it;
      }
    }
  }

  // A stopped or replaced voice fades out over a few milliseconds.
  void ReleaseLocked(MixVoice voice) {
    // A voice that already finished or is already fading needs no fade. When releasing_ is full,
    // the voice is dropped without fading.
    if (voice.done || voice.release >= 0) return;
    if (releasing_.size() >= static_cast<size_t>(kMaxVoices)) return;
    voice.release = kReleaseFrames;
    releasing_.push_back(std::move(voice));
  }

  static void Callback(void* userdata, Uint8* stream, int bytes) {
    // Each stereo float frame is 8 bytes, so a 8192-byte buffer is 1024 frames.
    static_cast<MixerOutput*>(userdata)->Mix(
        reinterpret_cast<float*>(stream),
        bytes / static_cast<int>(2 * sizeof(float)));
  }

  // SDL holds the device lock while this runs, so voices_ and releasing_ cannot change mid-mix.
  void Mix(float* out, int frames) {
    std::fill(out, out + frames * 2, 0.0f);
    for (auto& [channel, voice] : voices_) MixVoiceInto(voice, out, frames);
    for (MixVoice& voice : releasing_) MixVoiceInto(voice, out, frames);
    ClampMix(out, frames * 2);
  }

  SDL_AudioDeviceID device_ = 0;
  int deviceRate_ = kDeviceRate;
  std::map<int, MixVoice> voices_;
  std::vector<MixVoice> releasing_;  // stopped voices fading out
};
}  // namespace

void PanGains(const ChannelParams& p, float& left, float& right) {
  // With volume 0.8 and pan 0.5, left is 0.8 * 0.5 = 0.4 and right is 0.8 * min(1, 1.5) = 0.8.
  left = p.volume * std::min(1.0f, 1.0f - p.pan);
  right = p.volume * std::min(1.0f, 1.0f + p.pan);
}

void MixVoiceInto(MixVoice& v, float* out, int frames) {
  if (v.done || !v.sound) return;
  constexpr float kScale = 1.0f / 32768.0f;
  const SoundData& s = *v.sound;
  const int64_t total = s.frames();
  const int16_t* samples = s.samples.data();
  for (int i = 0; i < frames; ++i) {
    const int64_t index = static_cast<int64_t>(v.position);
    if (index >= total) {
      v.done = true;
      return;
    }
    // At position 10.25, index is 10 and t is 0.25, which gives samples[10] plus a quarter of the
    // step to samples[11].
    const float t = static_cast<float>(v.position - static_cast<double>(index));
    // The last frame interpolates with itself, so nothing past the end is read.
    const int64_t next = index + 1 < total ? index + 1 : index;
    float l, r;
    if (s.channels == 2) {
      l = samples[index * 2] + (samples[next * 2] - samples[index * 2]) * t;
      r = samples[index * 2 + 1] +
          (samples[next * 2 + 1] - samples[index * 2 + 1]) * t;
    } else {
      l = r = samples[index] + (samples[next] - samples[index]) * t;
    }
    float fade = 1.0f;
    if (v.release >= 0) {
      if (v.release == 0) {
        v.done = true;
        return;
      }
      // The fade runs 220/220, 219/220 down to 1/220. When the count reaches 0, the voice is
      // marked done before adding anything.
      fade = static_cast<float>(v.release) / kReleaseFrames;
      --v.release;
    }
    out[i * 2] += l * kScale * v.left * fade;
    out[i * 2 + 1] += r * kScale * v.right * fade;
    v.position += v.step;
  }
  // Marking the voice done here lets Playing turn false as soon as the buffer that used up the
  // sound has been mixed.
  if (static_cast<int64_t>(v.position) >= total) v.done = true;
}

void ClampMix(float* out, int samples) {
  for (int i = 0; i < samples; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

std::unique_ptr<AudioOutput> CreateMixerOutput(std::string& error) {
  return MixerOutput::Open(error);
}

}  // namespace media
