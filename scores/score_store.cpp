// score_store.cpp - reading and writing scores.dat in the game folder.
//
// Owns: LoadScores (once per process) and SaveScores (atomic replace).
// Needs: the pure reader/writer of score_file.cpp, media WriteFileAtomic,
// the start-up log.
#include <iterator>

#include "framework/log.h"
#include "media/media.h"
#include "scores/score_file.h"

namespace {
constexpr const char* kScoreFile = "scores.dat";

// The file's first kMaxScoreFileBytes bytes, exactly as stored (the reader
// needs raw bytes: zero bytes end lines there).
bool ReadScoreFileText(std::string& text) {
  return ReadFileBytes(kScoreFile, text, kMaxScoreFileBytes);
}
}  // namespace

void LoadScores() {
  // Re-applying the display settings reloads the common assets and calls
  // this again; reading the file then would drop this run's results.
  if (scores.loaded) return;
  scores.loaded = true;
  if (FileType(kScoreFile) != 1) return;
  std::string text;
  if (!ReadScoreFileText(text)) return;
  ParsedScores parsed = ParseScoreFile(text);
  scores.ScoreList = std::move(parsed.records);
  if (parsed.anyRecord) scores.PlayerName = parsed.firstName;
  SortScoreList(scores.ScoreList);
}

bool SaveScores() {
  SortScoreList(scores.ScoreList);
  if (!WriteFileAtomic(kScoreFile, FormatScoreFile(scores.ScoreList))) {
    LogLine("\tCould not write scores.dat");
    return false;
  }
  return true;
}

void SaveScoresNow() { SaveScores(); }
