// score_dump.cpp - the score subsystem's lines in the test dump.
//
// Owns: the dump source for PlayerName, ScoreList, the score panel's view
// and the pause menu's selection.
// Needs: the media layer's dump registry.
#include "scores/score_dump.h"

#include <algorithm>

#include "framework/pause_menu.h"
#include "media/media.h"
#include "scores/score_file.h"
#include "scores/score_panel.h"

namespace {

// The pin in the dump's established form: 0 none, n for the n-th column of
// the graph, 1000 + i for row i of the ranked list.
int64_t PinnedEntryCode(const PinnedScore& pin) {
  switch (pin.source) {
    case PinnedScore::Source::kGraphColumn:
      return pin.index;
    case PinnedScore::Source::kRankedRow:
      return 1000 + pin.index;
    case PinnedScore::Source::kNone:
      break;
  }
  return 0;
}

void WriteScores(DumpWriter& out) {
  out.Value("PlayerName", scores.PlayerName);
  out.Value("ScoresSetAside", scores.SetAsideRecords);
  out.Value("ScoresBackupKept",
            static_cast<int64_t>(scores.BackupKept ? 1 : 0));
  const auto& list = scores.ScoreList;
  out.Value("ScoreList.count", static_cast<int64_t>(list.size()));
  for (size_t k = 0; k < list.size(); ++k) {
    const Scores& r = *list[k];
    const std::string prefix = "ScoreList[" + std::to_string(k + 1) + "].";
    out.Value(prefix + "Score", r.Score);
    out.Value(prefix + "Name", r.Name);
    out.Value(prefix + "Badges", static_cast<int64_t>(r.Badges));
    out.Value(prefix + "Timestamp", r.Timestamp);
    out.Value(prefix + "Level", static_cast<int64_t>(r.Level));
    out.Value(prefix + "GameMode", static_cast<int64_t>(r.GameMode));
    out.Value(prefix + "GameFlags", static_cast<int64_t>(r.GameFlags));
    out.Value(prefix + "Quit", static_cast<int64_t>(r.Quit));
  }
  out.Value("GraphScroll", static_cast<int64_t>(panel.GraphScroll));
  out.Value("PinnedEntry", PinnedEntryCode(panel.Pinned));
  for (size_t i = 1; i < panel.TopTable.size(); ++i) {
    // The ranked record's 1-based position in ScoreList, 0 for an empty
    // slot (or a record no longer listed).
    int64_t position = 0;
    if (panel.TopTable[i]) {
      const auto it = std::find(list.begin(), list.end(), panel.TopTable[i]);
      if (it != list.end()) position = (it - list.begin()) + 1;
    }
    out.Value("TopTable[" + std::to_string(i) + "]", position);
  }
  if (pauseMenu.running) {
    out.Value("PauseSelection", static_cast<int64_t>(pauseMenu.selection));
  }
}
}  // namespace

void RegisterScoresDump() { RegisterDumpSource("scores", WriteScores); }
