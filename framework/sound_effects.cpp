// sound_effects.cpp - sound-effect playback in rotating channel slots.
//
// Owns: PlaySound and the record of its calls the dump lists
// (fw.PlaySoundLog).
// Needs: the media layer's channels, ClampFloat and `fw`.
#include "framework/sound_effects.h"

#include "framework/draw.h"
#include "framework/state.h"
#include "media/media.h"

namespace {

// PlaySound records kept for the dump; trimmed when nobody collects them.
constexpr size_t kPlaySoundLogLimit = 4096;

void RecordPlaySound(int sound, float rate, float volume, float pan) {
  auto& log = fw.PlaySoundLog;
  if (log.size() >= kPlaySoundLogLimit) {
    log.erase(log.begin(), log.begin() + kPlaySoundLogLimit / 2);
  }
  log.push_back(Str(sound) + "," + StrF(rate) + "," + StrF(volume) + "," +
                StrF(pan));
}

}  // namespace

float EffectVolume() {
  return static_cast<float>(VolumeSetting(kSound)) *
         static_cast<float>(VolumeSetting(kMaster)) / 10000.0f;
}

void PlaySound(int sound, float rate, float volume, float pan) {
  rate = ClampFloat(rate, 0.25f, 4.0f);
  volume = ClampFloat(volume, 0.0f, 1.0f);
  pan = ClampFloat(pan, -1.0f, 1.0f);
  RecordPlaySound(sound, rate, volume, pan);
  if (sound < 1 || sound >= static_cast<int>(fw.Sounds.size())) return;
  if (fw.Sounds[sound] == 0) return;

  // Slots 21..255 then 20 again: the oldest effect is cut off first.
  fw.EffectSlot += 1;
  if (fw.EffectSlot > kLastEffectSlot) fw.EffectSlot = kFirstEffectSlot;
  const int slot = fw.EffectSlot;

  int& channel = fw.ChannelTable[slot];
  if (channel != 0 && ChannelPlaying(channel)) StopChannel(channel);
  if (channel == 0) channel = AllocChannel();
  const int cued = CueSound(fw.Sounds[sound], channel);
  if (cued != 0) channel = cued;
  fw.ChannelGain[slot] = volume;
  SetChannelVolume(channel, EffectVolume() * volume);
  SetChannelPan(channel, pan);
  SetChannelRate(channel, rate);
  ResumeChannel(channel);
}
