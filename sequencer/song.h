// song.h - song files: the five track pools, their stretch modes and the
// tracker-keyboard note table.
//
// Owns: `Song`, the program-wide tables that LoadSong fills (replaced on
// every load), NoteRate and the line stretching the player applies when it
// picks a line.
// Needs: the media layer's string helpers; LoadSong also its text files.
//
// A song file is plain text:
//   [DRUMS]            section headers, any case, "]" optional
//   STRETCH=RANDOM     how picked lines are slowed (FALSE, RANDOM, RANDOM+,
//   "1.2.1.2."         DOUBLE); a quoted line is one pattern of the pool
// Everything else (comments, blank lines, text before the first header) is
// ignored.
#pragma once

#include <array>
#include <string>
#include <vector>

// Track order is fixed; the player addresses tracks by these numbers.
enum SongTrackIndex : int {
  kTrackDrums = 0,
  kTrackChords = 1,
  kTrackBass = 2,
  kTrackMelody = 3,
  kTrackAccompany = 4,
};
inline constexpr int kSongTracks = 5;

// How a picked line is slowed down: every character is followed by a space
// once (x2) or twice (x4).
enum StretchMode : int {
  kStretchDefault = -1,    // no STRETCH line: always x2
  kStretchFalse = 0,       // as written
  kStretchRandom = 1,      // x2 unless the roll is 0
  kStretchRandomPlus = 2,  // roll 0: as written, 1: x2, 2: x4
  kStretchDouble = -2,     // always x4
};

// A track holds at most this many lines (numbered 1-998); more are ignored.
inline constexpr int kMaxSongLines = 998;
// Line storage: one row of slots per track, slot 0 of a row unused.
inline constexpr int kSongSlotsPerTrack = 1000;

struct SongTrack {
  int lineCount = 0;              // lines stored, 0-998
  int stretch = kStretchDefault;  // a StretchMode
};

struct SongTables {
  std::array<SongTrack, kSongTracks> track{};
  // Addressed as track * 1000 + line number.
  std::vector<std::string> lines =
      std::vector<std::string>(kSongTracks * kSongSlotsPerTrack);

  // Line k (1-based) of a track; "" outside 1..lineCount.
  const std::string& Line(int trackIndex, int k) const;
};

extern SongTables Song;

// Empties every track (counts 0, modes Default, no lines).
void ResetSong();

// Reads "music/<name>.ini" relative to the current folder into Song. The
// tables are emptied first, so a missing file leaves an empty song.
void LoadSong(const std::string& name);

// One line of song text into Song: `section` is the track being read (-1
// before the first header); returns the track for the next line.
int ReadSongLine(const std::string& line, int section);
// A whole song from memory (lines end in LF or CR LF), replacing Song.
void LoadSongText(const std::string& text);

// Playback-rate factor of one keyboard character (case-insensitive), 1.0
// for "q"; 0.0 for anything not on the keyboard (a rest).
float NoteRate(const std::string& key);

// The line as played under a stretch mode with the pick's roll r (0-2).
std::string StretchLine(const std::string& line, int stretch, int roll);
