// attract.cpp - the title screen's demo of the best recorded game.
//
// Owns: the idle clock of the title screen and starting the demo: the
// replay of the highest score of the selected table whose file is still
// there and reads back whole.
// Needs: `shell` (idle clock, latches), the score list, the game's replay
// files and WatchReplay, controls (any input), the media layer's clock.
#include "app/attract.h"

#include <algorithm>
#include <vector>

#include "app/shell_state.h"
#include "framework/controls.h"
#include "framework/hooks.h"
#include "framework/log.h"
#include "framework/state.h"
#include "game/replay.h"
#include "media/media.h"
#include "scores/score_file.h"

namespace {

// Keys, pad, mouse buttons or the pointer moving: the title is not idle.
bool AnyActivity() {
  const bool moved =
      fw.PointerX != fw.PrevPointerX || fw.PointerY != fw.PrevPointerY;
  return moved || DetectInput() > 0 || MouseDown(1) || MouseDown(2) ||
         MouseDown(3);
}

// The selected table's records, best score first (the newer of equal
// scores first).
std::vector<ScoreRef> RankedRecords() {
  std::vector<ScoreRef> table;
  for (const ScoreRef& record : scores.ScoreList) {
    if (record->GameMode == fw.Difficulty && record->Level == fw.GameLevel &&
        record->GameFlags == fw.CurrentGameFlags)
      table.push_back(record);
  }
  std::stable_sort(
      table.begin(), table.end(),
      [](const ScoreRef& a, const ScoreRef& b) { return a->Score > b->Score; });
  return table;
}

bool LoadBestReplay(Recording& out, std::string& path) {
  for (const ScoreRef& record : RankedRecords()) {
    const std::string file =
        ReplayFileFor(record->Timestamp, record->GameMode, record->Score);
    if (FileType(file) != 1) continue;
    std::string error;
    if (LoadReplayFile(file, out, error)) {
      path = file;
      return true;
    }
    LogLine("\tReplay " + file + " refused: " + error);
  }
  return false;
}

}  // namespace

std::string BestReplayForDifficulty() {
  Recording rec;
  std::string path;
  return LoadBestReplay(rec, path) ? path : "";
}

bool AttractModeFrame() {
  const int now = Millisecs();
  if (!shell.IdleClockRunning || AnyActivity()) {
    shell.IdleClockRunning = true;
    shell.IdleSinceMs = now;
    return false;
  }
  const int idle = static_cast<int>(static_cast<unsigned>(now) -
                                    static_cast<unsigned>(shell.IdleSinceMs));
  if (idle < kAttractIdleMs || fw.SettingsOpen == 1) return false;

  Recording rec;
  std::string path;
  // Without a replay the title stays as it is; look again after another
  // idle minute rather than every frame.
  shell.IdleSinceMs = now;
  if (!LoadBestReplay(rec, path)) return false;

  ++shell.DemosShown;
  shell.DemoPlaying = 1;
  WatchReplay(rec, ReplayView::kDemo);
  shell.DemoPlaying = 0;
  // The input that ended the demo neither starts a game nor leaves the
  // title: both wait for a release.
  shell.StartLatch = 1;
  shell.StartPressed = 1;
  shell.EscapeLatch = 1;
  shell.IdleSinceMs = Millisecs();
  return true;
}
