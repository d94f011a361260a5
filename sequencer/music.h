// music.h - the sample sequencer: five voices layering WAV samples from a
// song's pattern pools, all choices drawn from a song seed.
//
// Owns: `music` (the sample table and the player's state) and the per-frame
// tick. Needs: song.h, the media layer's sounds, channels, clock and random
// generator, and fw.ChannelTable slots 0-4 plus the Music/Master settings
// (framework/state.h).
//
// Usage: LoadMusicSamples() once, PlaySong(name, seed, noteMs), then
// UpdateMusic() once per frame (EndFrame does this through hooks).
#pragma once

#include <array>
#include <string>

// The five voices, in the order they play on a step; each owns the
// ChannelTable entry of the same number.
enum MusicVoice : int {
  kVoiceDrumA = 0,
  kVoiceDrumB = 1,
  kVoiceBass = 2,
  kVoiceMelody = 3,
  kVoiceAccompany = 4,
};
inline constexpr int kMusicVoices = 5;
inline constexpr int kStepsPerBar = 64;
inline constexpr int kMusicFlags = 20;
inline constexpr int kMusicSampleSlots = 50;
inline constexpr float kDefaultPanSpread = 0.3f;

struct MusicState {
  // Sample table: slots 1-8 drum kit 1, 11-18 kit 2, 21-28 bass, 31-38
  // lead, 41-48 accompaniment. 0 = no sound.
  std::array<int, kMusicSampleSlots> samples{};
  int bassCount = 0, leadCount = 0, accompanyCount = 0;  // highest N found

  bool playing = false;
  int songSeed = 0;
  int nextTick = 0;  // Millisecs of the next step
  int stepMs = 0;
  int step = 0;       // 0-63 within the bar
  int barNo = 0;      // bar within the sequence, from 1
  int barsBuilt = 0;  // bars since the song started
  std::string chordSeq;

  std::array<std::string, kMusicVoices> pattern;  // after stretching
  // The bar being played: drum digits 0-9, or rate factors (0 = none).
  std::array<std::array<float, kStepsPerBar>, kMusicVoices> notes{};
  int bassNo = 1, leadNo = 1, accompanyNo = 1;  // current samples, 1-8

  std::array<int, kMusicFlags> mute{};       // 1 = silent this sequence
  std::array<int, kMusicFlags> nextMute{};   // mute flag of the next one
  std::array<int, kMusicFlags> entryRoll{};  // 1 or 2: how early it enters
  float panSpread = kDefaultPanSpread;
};

extern MusicState music;

// Puts `music` back to its starting values (stopped, no samples).
void ResetMusicState();

// Loads the sample sets from "music/" under the current folder.
void LoadMusicSamples();
// Loads song `name` and starts it; seed -1 takes the clock. noteMs is the
// length of one pattern character at the default stretch (two steps). A
// missing song file changes nothing but the (emptied) song tables.
void PlaySong(const std::string& name, int seed, int noteMs);
// Left/right spread of the voices' pan; PlaySong resets it to 0.3.
void SetMusicPanSpread(float spread);
// Stops stepping; notes already sounding ring out.
void StopMusic();
// The per-frame tick: plays at most one step per call.
void UpdateMusic();

// Builds the next bar (and a new sequence when the last one ended).
void BuildBar();
// A line of a track picked from the song seed, bar and salt, stretched by
// the track's mode.
std::string PickPattern(int trackIndex, int salt);
// A CHORDS line picked like PickPattern, never stretched.
std::string PickChordLine(int salt);

// Loads the sample set and starts song NAME from music/ (relative to the
// game folder). False when the song file is missing.
bool StartSong(const std::string& name, int seed, int noteMs);

// Registers the sequencer's dump source with the media layer (once).
void RegisterMusicDump();
