// music_dump.cpp - the sequencer's figures for the test harness's dumps:
// the loaded song's tables and the player's state.
//
// Owns: nothing but the registration. Needs: song.h, music.h, the media
// layer's DumpWriter.

#include "media/media.h"
#include "sequencer/music.h"
#include "sequencer/song.h"

namespace {

void WriteMusicDump(DumpWriter& out) {
  for (int t = 0; t < kSongTracks; ++t) {
    const std::string index = "[" + Str(t) + "]";
    out.Value("Song.lineCount" + index, int64_t{Song.track[t].lineCount});
    out.Value("Song.stretch" + index, int64_t{Song.track[t].stretch});
    // Counts from 1 up to lineCount, as Song.Line does, so slot 0 of each row is never written.
    for (int k = 1; k <= Song.track[t].lineCount; ++k) {
      out.Value("Song.line" + index + "[" + Str(k) + "]", Song.Line(t, k));
    }
  }
  out.Value("music.playing", int64_t{music.playing ? 1 : 0});
  out.Value("music.songSeed", int64_t{music.songSeed});
  out.Value("music.step", int64_t{music.step});
  out.Value("music.barNo", int64_t{music.barNo});
  out.Value("music.barsBuilt", int64_t{music.barsBuilt});
  out.Value("music.stepMs", int64_t{music.stepMs});
  out.Value("music.chordSeq", music.chordSeq);
  for (int v = 0; v < kMusicVoices; ++v) {
    const std::string index = "[" + Str(v) + "]";
    out.Value("music.pattern" + index, music.pattern[v]);
    // Joins the voice's 64 note values with commas into one value, so each voice gives one key
    // instead of 64.
    std::string row;
    for (int i = 0; i < kStepsPerBar; ++i) {
      if (i > 0) row += ',';
      row += ShortestFloat(music.notes[v][i]);
    }
    out.Value("music.notes" + index, row);
    out.Value("music.mute" + index, int64_t{music.mute[v]});
    out.Value("music.nextMute" + index, int64_t{music.nextMute[v]});
    out.Value("music.entryRoll" + index, int64_t{music.entryRoll[v]});
  }
}

}  // namespace

void RegisterMusicDump() {
  // The function-local flag makes later calls return at once, so this function registers the
  // source only on its first call.
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterDumpSource("music", WriteMusicDump);
}
