// song_parser_fuzz.cc - feeds arbitrary bytes to the song-file parser.
//
// Every input must parse without a crash or an out-of-range write, keep
// every track within its 998 lines and a known stretch mode, store no
// double quote, and the tables written back out as a song must read back
// the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sequencer/song.h"

namespace {

const char* const kHeaders[kSongTracks] = {"[DRUMS]", "[CHORDS]", "[BASS]",
                                           "[MELODY]", "[ACCOMPANY]"};

std::string StretchName(int mode) {
  switch (mode) {
    case kStretchFalse:
      return "FALSE";
    case kStretchRandom:
      return "RANDOM";
    case kStretchRandomPlus:
      return "RANDOM+";
    case kStretchDouble:
      return "DOUBLE";
    default:
      return "";
  }
}

std::string WriteBack(const SongTables& song) {
  std::string text;
  for (int t = 0; t < kSongTracks; ++t) {
    text += std::string(kHeaders[t]) + "\r\n";
    const std::string stretch = StretchName(song.track[t].stretch);
    if (!stretch.empty()) text += "STRETCH=" + stretch + "\r\n";
    for (int k = 1; k <= song.track[t].lineCount; ++k) {
      text += "\"" + song.Line(t, k) + "\"\r\n";
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  LoadSongText(text);
  const SongTables first = Song;
  for (int t = 0; t < kSongTracks; ++t) {
    const SongTrack& track = first.track[t];
    if (track.lineCount < 0 || track.lineCount > kMaxSongLines) std::abort();
    if (track.stretch != kStretchDefault &&
        StretchName(track.stretch).empty()) {
      std::abort();
    }
    for (int k = 1; k <= track.lineCount; ++k) {
      const std::string& line = first.Line(t, k);
      if (line.find('"') != std::string::npos) std::abort();
      if (line.size() > size) std::abort();
      const std::string stretched = StretchLine(line, kStretchDouble, 0);
      if (stretched.size() != line.size() * 4) std::abort();
      for (const char c : line) {
        const float rate = NoteRate(std::string(1, c));
        if (!(rate >= 0.0f && rate < 3.0f)) std::abort();
      }
    }
  }

  LoadSongText(WriteBack(first));
  for (int t = 0; t < kSongTracks; ++t) {
    if (Song.track[t].lineCount != first.track[t].lineCount) std::abort();
    if (Song.track[t].stretch != first.track[t].stretch) std::abort();
    for (int k = 1; k <= first.track[t].lineCount; ++k) {
      if (Song.Line(t, k) != first.Line(t, k)) std::abort();
    }
  }
  return 0;
}
