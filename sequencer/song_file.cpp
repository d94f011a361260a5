// song_file.cpp - loading a song file by name from the music/ folder.
//
// Owns: LoadSong. Needs: song.h (the line reader), the media layer's text
// files (FileType, ReadFile, ReadLine, Eof, CloseStream).
#include "media/media.h"
#include "sequencer/song.h"

void LoadSong(const std::string& name) {
  // Emptied before the file is looked at, so a missing file leaves no
  // trace of the previous song.
  ResetSong();
  const std::string path = "music/" + name + ".ini";
  if (FileType(path) != 1) return;
  const int stream = ReadFile(path);
  if (stream == 0) return;
  int section = -1;
  bool firstLine = true;
  while (!Eof(stream)) {
    std::string line = ReadLine(stream);
    if (firstLine) line = std::string(SkipUtf8Bom(line));
    firstLine = false;
    section = ReadSongLine(line, section);
  }
  CloseStream(stream);
}
