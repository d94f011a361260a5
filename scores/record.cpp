// record.cpp - turning a finished game into a stored score record.
//
// Owns: RecordGameResult and StoreGameResult, and the result held while the
// name is typed so that closing the window then still records it.
// Needs: the name entry, DateStamp, the score list and its file, `fw`.
#include "scores/record.h"

#include <memory>
#include <string>

#include "framework/state.h"
#include "scores/dates.h"
#include "scores/name_entry.h"
#include "scores/score_file.h"

namespace {

// The finished game while its name is being typed.
struct PendingResult {
  bool active = false;
  Scores record;
  std::string nameBefore;  // PlayerName when the prompt opened
};
PendingResult pending;

Scores BuildRecord(int quit, const std::array<int, 31>& badgeBest,
                   int gameBadges) {
  Scores record;
  record.Score = fw.GameScore;
  record.Badges = gameBadges;
  for (size_t i = 1; i <= 30; ++i) record.Best[i] = badgeBest[i];
  record.Level = fw.GameLevel;
  record.GameMode = fw.Difficulty;
  record.GameFlags = fw.CurrentGameFlags;
  record.Quit = quit != 0 ? 1 : 0;
  return record;
}

void StoreRecord(const Scores& built, std::string name) {
  auto record = std::make_shared<Scores>(built);
  record->Timestamp = DateStamp("");
  record->Name = std::move(name);
  scores.LastResult = record;
  scores.ScoreList.push_back(std::move(record));
  // Saved (and sorted into place) now rather than only at exit, so a crash
  // or a killed process later in the run does not lose the result.
  SaveScores();
}

// The window closed while the name was being typed: the result goes in
// under the name as typed so far, or the name from before when it is empty.
void StoreOnQuit() {
  if (!pending.active) return;
  pending.active = false;
  if (scores.PlayerName.empty()) scores.PlayerName = pending.nameBefore;
  StoreRecord(pending.record, scores.PlayerName);
}

}  // namespace

void RecordGameResult(int quit, const std::array<int, 31>& badgeBest,
                      int gameBadges) {
  pending = PendingResult{};
  pending.active = true;
  pending.nameBefore = scores.PlayerName;
  pending.record = BuildRecord(quit, badgeBest, gameBadges);

  fw.BeforeQuit = StoreOnQuit;
  EnterName();
  fw.BeforeQuit = nullptr;
  if (!pending.active) return;
  pending.active = false;
  StoreRecord(pending.record, scores.PlayerName);
}

void StoreGameResult(int quit, const std::array<int, 31>& badgeBest,
                     int gameBadges) {
  StoreRecord(BuildRecord(quit, badgeBest, gameBadges), scores.PlayerName);
}
