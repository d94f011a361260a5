// program_hooks.cpp - wires the frame routine and the shell to the routines
// of the higher layers, and lists every subsystem's dump source.
//
// Owns: filling `hooks` (framework/hooks.h) once at start. The lower layers
// call upward only through it, so each can be built and tested without the
// ones above.
// Needs: every subsystem's public header.
#include "app/program_hooks.h"

#include "app/closing.h"
#include "app/display.h"
#include "app/setup.h"
#include "app/shell_dump.h"
#include "framework/dump.h"
#include "framework/hooks.h"
#include "framework/pause_menu.h"
#include "framework/screenshot.h"
#include "framework/settings_panel.h"
#include "game/game.h"
#include "game/replay.h"
#include "scores/record.h"
#include "scores/score_dump.h"
#include "scores/score_file.h"
#include "scores/score_panel.h"
#include "sequencer/music.h"

namespace {

// The scores are the first thing read from the user folder, so the log
// names the folders in use just before them (once: a re-applied display
// loads them again).
void LoadScoresNamingFolders() {
  static bool named = false;
  if (!named) {
    named = true;
    LogFileFolders();
  }
  LoadScores();
}

// The game's result goes to the score table, and its recording is saved
// beside scores.dat under a name that pairs it with that record.
void SaveReplayOfLastResult() {
  if (const ScoreRef record = scores.LastResult) {
    SaveReplayFor(record->Timestamp, record->GameMode, record->Score,
                  record->Name);
  }
}
void RecordResultAndReplay(int quit, const std::array<int, 31>& badgeBest,
                           int gameBadges) {
  RecordGameResult(quit, badgeBest, gameBadges);
  SaveReplayOfLastResult();
}
// A game ended by closing the program is stored without the name entry;
// its replay is kept all the same.
void StoreResultAndReplay(int quit, const std::array<int, 31>& badgeBest,
                          int gameBadges) {
  StoreGameResult(quit, badgeBest, gameBadges);
  SaveReplayOfLastResult();
}
}  // namespace

void InstallProgramHooks() {
  hooks = FrameHooks{};
  hooks.UpdatePopups = UpdatePopups;
  hooks.SaveSetup = SaveSetup;
  hooks.SaveScreenshot = SaveScreenshot;
  hooks.PauseMenu = PauseMenu;
  hooks.SettingsPanel = SettingsPanel;
  hooks.UpdateMusic = UpdateMusic;
  hooks.ShowClosingScreens = ShowClosingScreens;
  hooks.ApplyGraphicsSettings = ApplyGraphicsSettings;
  hooks.LoadScores = LoadScoresNamingFolders;
  hooks.SaveScores = SaveScoresNow;
  hooks.LoadGameGraphics = LoadGameGraphics;
  hooks.PlayGame = PlayGame;
  hooks.ScorePanel = ScorePanel;
  hooks.ResetScorePanelView = ResetScorePanelView;
  hooks.RecordGameResult = RecordResultAndReplay;
  hooks.StoreGameResult = StoreResultAndReplay;
  hooks.AbandonGame = AbandonGame;
  hooks.ScoreRecordPruned = DeleteReplayFor;
}

void RegisterDumpSources() {
  RegisterFrameworkDump();
  RegisterShellDump();
  RegisterGameDump();
  RegisterScoresDump();
  RegisterMusicDump();
}
