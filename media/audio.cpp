// audio.cpp - the sound functions of media.h over the selected driver.
//
// Owns: the driver list and choice, loaded sounds, channels (cued, playing,
// done) and the start log, plus the silent driver. Channel bookkeeping is
// the same for every driver so that the log, ChannelPlaying and the channel
// parameters behave alike whether a device is open or not.
// Needs: audio.h (drivers, WAV reader), handles.h, the media clock.
#include "media/audio.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>

#include "media/handles.h"
#include "media/runtime.h"

namespace media {
namespace {
constexpr const char* kSilentDriver = "Silent";
constexpr const char* kMixerDriver = "FreeMixer";
constexpr const char* kOpenALPrefix = "OpenAL ";
constexpr const char* kOpenALDefault = "OpenAL Default";
constexpr size_t kMaxDriverNames = 100;
constexpr size_t kMaxLogEvents = 65536;

struct Channel {
  enum class State { kIdle, kCued, kStarted };
  State state = State::kIdle;
  int sound = 0;
  std::shared_ptr<const SoundData> data;
  ChannelParams params;
  bool implicit = false;  // made by CueSound(sound, 0), dropped once done
};

struct AudioState {
  bool headless = true;
  bool noSound = false;     // --nosound: drivers keep their names, play silent
  bool toldSilent = false;  // the one "playing silent" line is out
  std::vector<std::string> drivers;  // as AudioDrivers reports them
  bool openALEnabled = false;
  std::string driverName;  // "" before any
  std::unique_ptr<AudioOutput> output;
  std::map<int, std::shared_ptr<const SoundData>> sounds;
  std::map<int, Channel> channels;
  std::deque<ChannelEvent> log;  // oldest dropped first once full
};
AudioState audio_state;

// While alive, stderr goes nowhere. The sound libraries report a missing
// device in dozens of lines of their own (ALSA's configuration search,
// OpenAL's device probing); the program says it once, in one line.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      ::dup2(saved_, STDERR_FILENO);
      ::close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

void TellPlayingSilent(const std::string& reason) {
  if (audio_state.toldSilent) return;
  audio_state.toldSilent = true;
  std::fprintf(stderr, "zozdashmite: no sound device (%s); playing silent\n",
               reason.c_str());
}

// ------------------------------------------------------------------------
// Silent driver: no device; a channel "plays" for its sound's length at its
// rate, measured on the media clock, so game logic that waits for a sound
// to end behaves as it would with one.
class SilentOutput final : public AudioOutput {
 public:
  void Start(int channel, std::shared_ptr<const SoundData> sound,
             const ChannelParams& params) override {
    Voice& v = voices_[channel];
    v.frames = static_cast<double>(sound->frames());
    v.framesPerMs = sound->sampleRate / 1000.0;
    v.position = 0;
    v.rate = params.rate;
    v.lastMs = ClockMs();
  }
  void Stop(int channel) override { voices_.erase(channel); }
  void SetParams(int channel, const ChannelParams& params) override {
    const auto it = voices_.find(channel);
    if (it == voices_.end()) return;
    Advance(it->second);  // progress so far counts at the old rate
    it->second.rate = params.rate;
  }
  bool Playing(int channel) override {
    const auto it = voices_.find(channel);
    if (it == voices_.end()) return false;
    Advance(it->second);
    if (it->second.position < it->second.frames) return true;
    voices_.erase(it);
    return false;
  }

 private:
  struct Voice {
    double frames = 0, framesPerMs = 0, position = 0, rate = 1;
    int64_t lastMs = 0;
  };
  void Advance(Voice& v) {
    const int64_t now = ClockMs();
    v.position += static_cast<double>(now - v.lastMs) * v.framesPerMs * v.rate;
    v.lastMs = now;
  }
  std::map<int, Voice> voices_;
};

float Clamp(float value, float low, float high, float ifNaN) {
  if (std::isnan(value)) return ifNaN;
  return value < low ? low : value > high ? high : value;
}

Channel* FindChannel(int handle) {
  if (KindOfHandle(handle) != HandleKind::kChannel) return nullptr;
  const auto it = audio_state.channels.find(handle);
  return it == audio_state.channels.end() ? nullptr : &it->second;
}

AudioOutput& Output() {
  if (!audio_state.output) audio_state.output = CreateSilentOutput();
  return *audio_state.output;
}

bool SameName(const std::string& a, const std::string& b) {
  return Lower(a) == Lower(b);
}

// Channels made implicitly by CueSound that have finished are forgotten,
// so a long session of fire-and-forget effects does not grow without end.
void ForgetFinishedChannels() {
  for (auto it = audio_state.channels.begin();
       it != audio_state.channels.end();) {
    Channel& c = it->second;
    if (c.implicit && c.state == Channel::State::kStarted &&
        !Output().Playing(it->first)) {
      ReleaseHandle(it->first);
      it = audio_state.channels.erase(it);
    } else {
      ++it;
    }
  }
}

std::unique_ptr<AudioOutput> OpenDriver(const std::string& name,
                                        std::string& error) {
  if (SameName(name, kSilentDriver) || audio_state.noSound)
    return CreateSilentOutput();
  const QuietStderr quiet;
  if (SameName(name, kMixerDriver)) return CreateMixerOutput(error);
  if (SameName(name, kOpenALDefault)) return CreateOpenALOutput("", error);
  if (Lower(name).rfind(Lower(kOpenALPrefix), 0) == 0)
    return CreateOpenALOutput(name.substr(std::string(kOpenALPrefix).size()),
                              error);
  error = "no such driver";
  return nullptr;
}

bool IsOpenALName(const std::string& name) {
  return Lower(name).rfind(Lower(kOpenALPrefix), 0) == 0 ||
         SameName(name, kOpenALDefault);
}

void SwitchOutput(std::unique_ptr<AudioOutput> next, const std::string& name) {
  // Whatever was sounding on the old driver is cut; channels stay valid.
  for (auto& [handle, channel] : audio_state.channels)
    if (channel.state == Channel::State::kStarted)
      channel.state = Channel::State::kIdle;
  audio_state.output = std::move(next);
  audio_state.driverName = name;
}
}  // namespace

void ResetAudioState() {
  audio_state.output.reset();
  audio_state = AudioState{};
}

void StartAudio(bool headless, bool noSound) {
  ResetAudioState();
  audio_state.headless = headless;
  audio_state.noSound = noSound;
  // OpenAL's own log stays at errors-off unless the player asks for it.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  if (headless) {
    audio_state.drivers = {kSilentDriver};
    SwitchOutput(CreateSilentOutput(), kSilentDriver);
    return;
  }
  audio_state.drivers = {kMixerDriver};
  // The OpenAL names are offered from the start so the settings can list
  // them; selecting one still needs EnableOpenAL first.
  std::vector<std::string> devices;
  bool listed = false;
  {
    const QuietStderr quiet;
    listed = ListOpenALDevices(devices);
  }
  if (listed) {
    audio_state.drivers.push_back(kOpenALDefault);
    for (const std::string& device : devices) {
      if (audio_state.drivers.size() >= kMaxDriverNames) break;
      audio_state.drivers.push_back(kOpenALPrefix + device);
    }
  }
  SetAudioDriver(kMixerDriver);
}

void StopAudio() { ResetAudioState(); }

}  // namespace media

using media::audio_state;
using media::Channel;

std::vector<std::string> AudioDrivers() { return audio_state.drivers; }

bool AudioDriverExists(const std::string& name) {
  for (const std::string& driver : audio_state.drivers)
    if (media::SameName(driver, name)) return true;
  return false;
}

bool SetAudioDriver(const std::string& name) {
  std::string listed;
  for (const std::string& driver : audio_state.drivers)
    if (media::SameName(driver, name)) listed = driver;
  if (listed.empty()) return false;
  if (media::IsOpenALName(listed) && !audio_state.openALEnabled) return false;
  // Already running: keep it (and what it is playing).
  if (listed == audio_state.driverName && audio_state.output) return true;
  std::string error;
  std::unique_ptr<media::AudioOutput> output = media::OpenDriver(listed, error);
  if (!output) {
    // The program goes on without sound rather than stopping.
    media::TellPlayingSilent(listed + ": " + error);
    media::SwitchOutput(media::CreateSilentOutput(), media::kSilentDriver);
    return false;
  }
  media::SwitchOutput(std::move(output), listed);
  return true;
}

std::string AudioDriverName() { return audio_state.driverName; }

bool EnableOpenAL() {
  if (audio_state.headless) return false;
  if (audio_state.openALEnabled) return true;
  std::vector<std::string> devices;
  bool listed = false;
  {
    const media::QuietStderr quiet;
    listed = media::ListOpenALDevices(devices);
  }
  if (!listed) return false;
  audio_state.openALEnabled = true;
  // Normally listed at start already; add whatever is missing.
  std::vector<std::string> names = {media::kOpenALDefault};
  for (const std::string& device : devices)
    names.push_back(media::kOpenALPrefix + device);
  for (const std::string& name : names) {
    if (AudioDriverExists(name)) continue;
    if (audio_state.drivers.size() >= media::kMaxDriverNames) break;
    audio_state.drivers.push_back(name);
  }
  return true;
}

int LoadSound(const std::string& path, int /*flags*/) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return 0;
  const std::streamoff size = file.tellg();
  if (size <= 0 || static_cast<uint64_t>(size) > media::kMaxWavFileBytes)
    return 0;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  file.seekg(0);
  if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) return 0;
  auto sound = std::make_shared<media::SoundData>();
  if (!media::ParseWav(bytes.data(), bytes.size(), *sound)) return 0;
  const int handle = media::NewHandle(HandleKind::kSound);
  audio_state.sounds[handle] = std::move(sound);
  return handle;
}

int SoundLengthMs(int sound) {
  const auto it = audio_state.sounds.find(sound);
  if (it == audio_state.sounds.end() ||
      media::KindOfHandle(sound) != HandleKind::kSound)
    return 0;
  return static_cast<int>(it->second->LengthMs());
}

int AllocChannel() {
  const int handle = media::NewHandle(HandleKind::kChannel);
  audio_state.channels[handle] = Channel{};
  return handle;
}

int CueSound(int sound, int channel) {
  const auto found = audio_state.sounds.find(sound);
  if (found == audio_state.sounds.end() ||
      media::KindOfHandle(sound) != HandleKind::kSound)
    return 0;
  media::ForgetFinishedChannels();
  Channel* target = media::FindChannel(channel);
  if (!target) {
    channel = AllocChannel();
    target = media::FindChannel(channel);
    target->implicit = true;
  } else if (target->state == Channel::State::kStarted) {
    media::Output().Stop(channel);
  }
  target->state = Channel::State::kCued;
  target->sound = sound;
  target->data = found->second;
  return channel;
}

void ResumeChannel(int channel) {
  Channel* c = media::FindChannel(channel);
  if (!c || c->state != Channel::State::kCued) return;
  c->state = Channel::State::kStarted;
  media::Output().Start(channel, c->data, c->params);
  // Bounded, in case nobody ever takes the log (only scripted runs do).
  if (audio_state.log.size() >= media::kMaxLogEvents)
    audio_state.log.pop_front();
  audio_state.log.push_back({Millisecs(), channel, c->sound, c->params.volume,
                             c->params.pan, c->params.rate});
}

void StopChannel(int channel) {
  Channel* c = media::FindChannel(channel);
  if (!c) return;
  if (c->state == Channel::State::kStarted) media::Output().Stop(channel);
  c->state = Channel::State::kIdle;
}

void FreeSound(int sound) {
  if (media::KindOfHandle(sound) != HandleKind::kSound) return;
  // Channels hold their own reference to the samples.
  audio_state.sounds.erase(sound);
  media::ReleaseHandle(sound);
}

void FreeChannel(int channel) {
  media::Channel* c = media::FindChannel(channel);
  if (!c) return;
  if (c->state == media::Channel::State::kStarted)
    media::Output().Stop(channel);
  audio_state.channels.erase(channel);
  media::ReleaseHandle(channel);
}

bool ChannelPlaying(int channel) {
  Channel* c = media::FindChannel(channel);
  return c && c->state == Channel::State::kStarted &&
         media::Output().Playing(channel);
}

namespace {
void UpdateParams(int channel, void (*change)(media::ChannelParams&, float),
                  float value) {
  Channel* c = media::FindChannel(channel);
  if (!c) return;
  change(c->params, value);
  if (c->state == Channel::State::kStarted)
    media::Output().SetParams(channel, c->params);
}
}  // namespace

void SetChannelVolume(int channel, float volume) {
  UpdateParams(
      channel,
      [](media::ChannelParams& p, float v) {
        p.volume = media::Clamp(v, 0, 1, 0);
      },
      volume);
}

void SetChannelPan(int channel, float pan) {
  UpdateParams(
      channel,
      [](media::ChannelParams& p, float v) {
        p.pan = media::Clamp(v, -1, 1, 0);
      },
      pan);
}

void SetChannelRate(int channel, float rate) {
  // Rates at or below zero would never finish; keep to a wide audible band.
  UpdateParams(
      channel,
      [](media::ChannelParams& p, float v) {
        p.rate = media::Clamp(v, 1.0f / 64, 64, 1);
      },
      rate);
}

std::vector<ChannelEvent> TakeChannelLog() {
  std::vector<ChannelEvent> log(audio_state.log.begin(), audio_state.log.end());
  audio_state.log.clear();
  return log;
}

namespace media {
std::unique_ptr<AudioOutput> CreateSilentOutput() {
  return std::make_unique<SilentOutput>();
}
}  // namespace media
