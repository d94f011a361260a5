// song.cpp - the song-file grammar, the note table and line stretching.
//
// Owns: `Song` and the reading of song text into it. Needs: the media
// layer's string helpers only (Trim, Upper, Lower, Replace), so the parser
// can be driven from memory as well as from a file (song_file.cpp).
#include "sequencer/song.h"

#include <utility>

#include "media/media.h"

SongTables Song;

const std::string& SongTables::Line(int trackIndex, int k) const {
  static const std::string kNone;
  if (trackIndex < 0 || trackIndex >= kSongTracks) return kNone;
  if (k < 1 || k > track[trackIndex].lineCount) return kNone;
  return lines[trackIndex * kSongSlotsPerTrack + k];
}

void ResetSong() { Song = SongTables{}; }

namespace {

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The track a header line selects, or -1 when it names none of them.
int TrackOfHeader(const std::string& line) {
  static const std::array<const char*, kSongTracks> kHeaders = {
      "[DRUMS", "[CHORDS", "[BASS", "[MELODY", "[ACCOMPANY"};
  const std::string key = Replace(Upper(line), "]", "");
  for (int t = 0; t < kSongTracks; ++t) {
    if (key == kHeaders[t]) return t;
  }
  return -1;
}

void ApplyStretchLine(const std::string& upperLine, SongTrack& track) {
  if (EndsWith(upperLine, "FALSE")) {
    track.stretch = kStretchFalse;
  } else if (EndsWith(upperLine, "RANDOM")) {
    track.stretch = kStretchRandom;
  } else if (EndsWith(upperLine, "RANDOM+")) {
    track.stretch = kStretchRandomPlus;
  } else if (EndsWith(upperLine, "DOUBLE")) {
    track.stretch = kStretchDouble;
  }
}

void AddPatternLine(const std::string& line, int trackIndex) {
  SongTrack& track = Song.track[trackIndex];
  // Past the last slot of the row the line is dropped; the count stays at
  // the number of lines actually held, so picks never reach an empty slot
  // or the next track's row.
  if (track.lineCount >= kMaxSongLines) return;
  track.lineCount += 1;
  Song.lines[trackIndex * kSongSlotsPerTrack + track.lineCount] =
      Replace(line, "\"", "");
}

}  // namespace

int ReadSongLine(const std::string& rawLine, int section) {
  const std::string line = Trim(rawLine);
  if (line.empty()) return section;
  if (line[0] == '[') {
    // An unknown bracketed line keeps the current section.
    const int track = TrackOfHeader(line);
    return track >= 0 ? track : section;
  }
  if (section < 0 || section >= kSongTracks) return section;
  const std::string upper = Upper(line);
  if (upper.rfind("STRETCH", 0) == 0) {
    ApplyStretchLine(upper, Song.track[section]);
  } else if (line[0] == '"') {
    AddPatternLine(line, section);
  }
  return section;
}

void LoadSongText(const std::string& text) {
  ResetSong();
  int section = -1;
  size_t start = text.size() - SkipUtf8Bom(text).size();
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    section = ReadSongLine(text.substr(start, end - start), section);
    start = end + 1;
  }
}

float NoteRate(const std::string& key) {
  if (key.size() != 1) return 0.0f;
  // Two octaves and a bit of a tracker keyboard, one semitone per key.
  // The stored factors are used as they are, not recomputed powers of two.
  // "z" would be the octave below "q" but is kept as a rest.
  static const std::pair<char, float> kKeys[] = {
      {'z', 0.0f},    {'s', 0.5295f}, {'x', 0.561f}, {'d', 0.5945f},
      {'c', 0.63f},   {'v', 0.6675f}, {'g', 0.707f}, {'b', 0.749f},
      {'h', 0.7935f}, {'n', 0.841f},  {'j', 0.891f}, {'m', 0.944f},
      {'q', 1.0f},    {'2', 1.059f},  {'w', 1.122f}, {'3', 1.189f},
      {'e', 1.26f},   {'r', 1.335f},  {'5', 1.414f}, {'t', 1.498f},
      {'6', 1.587f},  {'y', 1.682f},  {'7', 1.782f}, {'u', 1.888f},
      {'i', 2.0f},    {'9', 2.118f},  {'o', 2.244f}, {'0', 2.378f},
      {'p', 2.52f},   {'[', 2.67f},   {'=', 2.828f}, {']', 2.996f},
  };
  const char c = Lower(key)[0];
  for (const auto& [k, factor] : kKeys) {
    if (k == c) return factor;
  }
  return 0.0f;
}

namespace {
std::string StretchOnce(const std::string& line) {
  std::string out;
  out.reserve(line.size() * 2);
  for (const char c : line) {
    out += c;
    out += ' ';
  }
  return out;
}
}  // namespace

std::string StretchLine(const std::string& line, int stretch, int roll) {
  int times = 0;
  switch (stretch) {
    case kStretchDefault:
      times = 1;
      break;
    case kStretchFalse:
      times = 0;
      break;
    case kStretchRandom:
      times = roll > 0 ? 1 : 0;
      break;
    case kStretchRandomPlus:
      times = roll == 2 ? 2 : (roll == 1 ? 1 : 0);
      break;
    case kStretchDouble:
      times = 2;
      break;
    default:
      times = 0;
      break;
  }
  std::string out = line;
  for (int i = 0; i < times; ++i) out = StretchOnce(out);
  return out;
}
