// record.cpp - turning a finished game into a stored score record.
//
// Owns: RecordGameResult.
// Needs: the name entry, DateStamp, the score list and its file, `fw`.
#include "scores/record.h"

#include <memory>

#include "framework/state.h"
#include "scores/dates.h"
#include "scores/name_entry.h"
#include "scores/score_file.h"

void RecordGameResult(int quit, const std::array<int, 31>& badgeBest,
                      int gameBadges) {
  EnterName();
  StoreGameResult(quit, badgeBest, gameBadges);
}

void StoreGameResult(int quit, const std::array<int, 31>& badgeBest,
                     int gameBadges) {
  auto record = std::make_shared<Scores>();
  record->Score = fw.GameScore;
  record->Timestamp = DateStamp("");
  record->Badges = gameBadges;
  record->Name = scores.PlayerName;
  for (size_t i = 1; i <= 30; ++i) record->Best[i] = badgeBest[i];
  record->Level = fw.GameLevel;
  record->GameMode = fw.Difficulty;
  record->GameFlags = fw.CurrentGameFlags;
  record->Quit = quit != 0 ? 1 : 0;
  scores.LastResult = record;
  scores.ScoreList.push_back(std::move(record));
  // Saved (and sorted into place) now rather than only at exit, so a crash
  // or a killed process later in the run does not lose the result.
  SaveScores();
}
