// music.cpp - the sequencer: sample sets, song start, bar building, pattern
// picks and the per-frame step clock.
//
// Owns: `music`. Needs: song.h (the pools and NoteRate), the media layer
// (sounds, channels, clock, SeedRnd/Rand, FileType) and `fw` (ChannelTable
// entries 0-4, the Music and Master settings).
//
// Every choice is drawn from the program's one random generator, reseeded
// from the song seed at song start, at every bar and at every pick, so a
// seed always gives the same tune. Seeds are computed in 32 bits and wrap.
#include "sequencer/music.h"

#include <cstdint>

#include "framework/log.h"
#include "framework/state.h"
#include "media/media.h"
#include "sequencer/song.h"

MusicState music;

void ResetMusicState() { music = MusicState{}; }

namespace {

// songSeed * 1024 + barNo + barsBuilt + salt, wrapping like the 32-bit
// arithmetic the seeds were designed around.
int BarSeed(int salt) {
  const uint32_t seed = static_cast<uint32_t>(music.songSeed) * 1024u +
                        static_cast<uint32_t>(music.barNo) +
                        static_cast<uint32_t>(music.barsBuilt) +
                        static_cast<uint32_t>(salt);
  return static_cast<int>(seed);
}

void SeedTimes1024(int seed) {
  SeedRnd(static_cast<int>(static_cast<uint32_t>(seed) * 1024u));
}

// Draws the pick of PickPattern and PickChordLine: the line number only.
std::string PickLine(int trackIndex, int salt) {
  SeedRnd(BarSeed(salt));
  const int discard = music.barsBuilt * 4 + salt;
  for (int i = 0; i < discard; ++i) Rand(0, 1000);
  if (trackIndex < 0 || trackIndex >= kSongTracks) return "";
  // With an empty track the draw still happens (it moves the generator),
  // and Line() gives "" for a number outside the stored lines.
  const int k = Rand(1, Song.track[trackIndex].lineCount);
  return Song.Line(trackIndex, k);
}

int DrumDigit(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

void FillBar() {
  for (int v = 0; v < kMusicVoices; ++v) {
    auto& row = music.notes[v];
    const std::string& line = music.pattern[v];
    const int64_t length = static_cast<int64_t>(line.size());
    // An empty pattern keeps its voice silent for the sequence.
    if (length == 0) {
      row.fill(0.0f);
      continue;
    }
    const bool drum = v == kVoiceDrumA || v == kVoiceDrumB;
    for (int i = 0; i < kStepsPerBar; ++i) {
      if (drum) {
        // Drum patterns restart at every bar.
        row[i] = static_cast<float>(DrumDigit(line[i % length]));
      } else {
        // Melodic patterns run on across the bars of a sequence.
        const int64_t position =
            (i + (static_cast<int64_t>(music.barNo) - 1) * kStepsPerBar) %
            length;
        const char c = line[position < 0 ? position + length : position];
        row[i] = c == ' ' ? 0.0f : NoteRate(std::string(1, c));
      }
    }
  }
}

void StartSequence() {
  music.bassNo = Rand(1, music.bassCount);
  music.leadNo = Rand(1, music.leadCount);
  music.accompanyNo = Rand(1, music.accompanyCount);
  music.barNo = 1;
  music.chordSeq = PickChordLine(13);
  for (int i = 0; i < kMusicFlags; ++i) {
    music.mute[i] = music.nextMute[i];
    music.nextMute[i] = Rand(0, 1);
    music.entryRoll[i] = Rand(1, 2);
  }
  // Every sequence keeps at least one drum voice and one melodic voice.
  if (music.mute[kVoiceDrumA] == 1 && music.mute[kVoiceDrumB] == 1) {
    music.mute[Rand(0, 1)] = 0;
  }
  if (music.mute[kVoiceBass] == 1 && music.mute[kVoiceMelody] == 1 &&
      music.mute[kVoiceAccompany] == 1) {
    music.mute[Rand(2, 4)] = 0;
  }
  music.pattern[kVoiceDrumA] = PickPattern(kTrackDrums, 3);
  music.pattern[kVoiceDrumB] = PickPattern(kTrackDrums, 7);
  music.pattern[kVoiceBass] = PickPattern(kTrackBass, 13);
  music.pattern[kVoiceMelody] = PickPattern(kTrackMelody, 19);
  music.pattern[kVoiceAccompany] = PickPattern(kTrackAccompany, 29);
}

// 2: the last 8 steps of the sequence; 1: the rest of its last chord.
int FillState() {
  const int64_t length = static_cast<int64_t>(music.chordSeq.size());
  const int64_t bar = static_cast<int64_t>(music.barNo) - 1;
  const int64_t p8 = music.step / 8 + bar * 8;
  if (p8 >= 2 * length - 1) return 2;
  const int64_t p16 = music.step / 16 + bar * 4;
  if (p16 >= length - 1) return 1;
  return 0;
}

float ChordFactor() {
  const int64_t index =
      music.step / 16 + (static_cast<int64_t>(music.barNo) - 1) * 4;
  if (index < 0 || index >= static_cast<int64_t>(music.chordSeq.size())) {
    return 0.0f;
  }
  return NoteRate(std::string(1, music.chordSeq[index]));
}

int SampleSlot(int voice, float value) {
  switch (voice) {
    case kVoiceDrumA:
      return static_cast<int>(value);
    case kVoiceDrumB:
      return static_cast<int>(value) + 10;
    case kVoiceBass:
      return 20 + music.bassNo;
    case kVoiceMelody:
      return 30 + music.leadNo;
    default:
      return 40 + music.accompanyNo;
  }
}

void Trigger(int voice, int sound, float rate) {
  int& entry = fw.ChannelTable[voice];
  // Every note gets a fresh channel; the voice's previous one is stopped
  // if it still sounds, and dropped.
  if (entry != 0) {
    FreeChannel(entry);
    entry = 0;
  }
  entry = AllocChannel();
  if (entry == 0) return;
  const int channel = CueSound(sound, entry);
  if (channel == 0) return;
  entry = channel;
  const float spread = music.panSpread;
  switch (voice) {
    case kVoiceDrumA:
    case kVoiceAccompany:
      SetChannelPan(channel, spread);
      break;
    case kVoiceDrumB:
    case kVoiceBass:
      SetChannelPan(channel, -spread);
      break;
    default:
      break;  // the melody stays centred
  }
  if (voice != kVoiceDrumA && voice != kVoiceDrumB) {
    SetChannelRate(channel, rate);
  }
  float volume = static_cast<float>(VolumeSetting(kMusic)) *
                 static_cast<float>(VolumeSetting(kMaster)) / 100.0f / 100.0f;
  // The frame routine refreshes every music slot's volume from the settings
  // each frame, times the slot's own gain: keep the accompaniment's half
  // level there too, or it would be at full level from the next frame.
  const float gain = voice == kVoiceAccompany ? 0.5f : 1.0f;
  fw.ChannelGain[voice] = gain;
  volume *= gain;
  SetChannelVolume(channel, volume);
  ResumeChannel(channel);
}

void PlayVoices(int fill, float chordFactor) {
  for (int v = 0; v < kMusicVoices; ++v) {
    bool silent = music.mute[v] == 1;
    // A voice that comes back next sequence enters early: for the whole
    // last chord or only its last 8 steps, by its entry roll.
    if (silent && music.nextMute[v] == 0 &&
        (fill == 2 || (fill == 1 && music.entryRoll[v] == 1))) {
      silent = false;
    }
    const float value = music.notes[v][music.step];
    const bool drum = v == kVoiceDrumA || v == kVoiceDrumB;
    const bool note = drum ? (value > 0.0f && value < 9.0f) : value != 0.0f;
    if (!note || silent) continue;
    const int slot = SampleSlot(v, value);
    if (slot < 0 || slot >= kMusicSampleSlots) continue;
    // A slot whose file was missing sounds nothing and, like a rest, lets
    // the previous note ring on.
    const int sound = music.samples[slot];
    if (sound == 0) continue;
    Trigger(v, sound, value * chordFactor);
  }
}

}  // namespace

void LoadMusicSamples() {
  music.samples.fill(0);
  // A sample that will not load leaves its voice silent; the log names it.
  for (int n = 1; n <= 8; ++n) {
    const std::string path = "music/d1-" + Str(n) + ".wav";
    music.samples[n] = LoadSound(path, 0);
    LogLoadFailure(music.samples[n], path);
  }
  for (int n = 1; n <= 8; ++n) {
    const std::string path = "music/d2-" + Str(n) + ".wav";
    music.samples[n + 10] = LoadSound(path, 0);
    LogLoadFailure(music.samples[n + 10], path);
  }
  struct SampleSet {
    const char* stem;
    int base;
    int* count;
  };
  const SampleSet sets[] = {{"bass", 20, &music.bassCount},
                            {"lead", 30, &music.leadCount},
                            {"accompany", 40, &music.accompanyCount}};
  for (const SampleSet& set : sets) {
    *set.count = 0;
    for (int n = 1; n <= 8; ++n) {
      const std::string path =
          "music/" + std::string(set.stem) + Str(n) + ".wav";
      if (FileType(path) != 1) continue;
      music.samples[set.base + n] = LoadSound(path, 0);
      LogLoadFailure(music.samples[set.base + n], path);
      *set.count = n;
    }
  }
}

void PlaySong(const std::string& name, int seed, int noteMs) {
  LoadSong(name);
  if (FileType("music/" + name + ".ini") != 1) return;

  SeedTimes1024(seed);
  if (seed == -1) {
    seed = Millisecs();
    SeedTimes1024(seed);
  }
  music.songSeed = seed;

  music.panSpread = kDefaultPanSpread;
  music.chordSeq.clear();
  music.step = -1;
  music.barNo = -1;
  music.barsBuilt = -1;
  music.nextTick = Millisecs();
  music.stepMs = noteMs / 2;
  for (int& flag : music.nextMute) flag = Rand(0, 1);

  BuildBar();
  // A quarter-second lead-in before the first step.
  music.nextTick = static_cast<int>(static_cast<uint32_t>(Millisecs()) + 250u);
  music.playing = true;
}

void SetMusicPanSpread(float spread) { music.panSpread = spread; }

void StopMusic() { music.playing = false; }

void BuildBar() {
  SeedRnd(BarSeed(0));
  music.barsBuilt += 1;
  music.barNo += 1;
  const int bars = static_cast<int>(music.chordSeq.size() / 4);
  if (music.chordSeq.empty() || music.barNo > bars) StartSequence();
  FillBar();
}

std::string PickPattern(int trackIndex, int salt) {
  const std::string line = PickLine(trackIndex, salt);
  const int roll = Rand(0, 2);
  if (trackIndex < 0 || trackIndex >= kSongTracks) return line;
  return StretchLine(line, Song.track[trackIndex].stretch, roll);
}

std::string PickChordLine(int salt) { return PickLine(kTrackChords, salt); }

void UpdateMusic() {
  if (!music.playing) return;
  // Compared as a wrapping difference so the 32-bit clock may roll over.
  const uint32_t now = static_cast<uint32_t>(Millisecs());
  const int32_t ahead =
      static_cast<int32_t>(now - static_cast<uint32_t>(music.nextTick));
  if (ahead <= 0) return;
  // One step per call at most: after a stall the steps catch up one frame
  // at a time instead of being skipped.
  music.nextTick = static_cast<int>(static_cast<uint32_t>(music.nextTick) +
                                    static_cast<uint32_t>(music.stepMs));
  music.step += 1;
  if (music.step >= kStepsPerBar) {
    music.step = 0;
    BuildBar();
  }
  const int fill = FillState();
  PlayVoices(fill, ChordFactor());
}

bool StartSong(const std::string& name, int seed, int noteMs) {
  if (FileType("music/" + name + ".ini") != 1) return false;
  LoadMusicSamples();
  PlaySong(name, seed, noteMs);
  return music.playing;
}
