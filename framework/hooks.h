// hooks.h - the routines the lower layers call in the layers above them.
//
// Owns: one table of function pointers that EndFrame, the panels, the
// display set-up and the play loop call (score pop-ups, setup saving,
// screenshots, panels, music tick, closing screens, the display set-up, the
// score file, the game and its result). The shell fills it at start-up
// (app/program_hooks.cpp); tests fill only what they need. An empty entry
// is skipped.
// Needs: nothing.
#pragma once

#include <array>
#include <cstdint>

struct FrameHooks {
  void (*UpdatePopups)() = nullptr;        // game: rising score numbers
  void (*SaveSetup)() = nullptr;           // shell: write Setup.ini
  void (*SaveScreenshot)() = nullptr;      // F11
  int (*PauseMenu)() = nullptr;            // returns 1 continue, 99 quit
  void (*SettingsPanel)() = nullptr;       // the Tab panel
  void (*UpdateMusic)() = nullptr;         // sequencer tick
  void (*ShowClosingScreens)() = nullptr;  // never returns
  // shell: reopen the display and reload every asset (the panel's Apply)
  void (*ApplyGraphicsSettings)() = nullptr;

  // Called by the shell, owned by later layers.
  void (*LoadScores)() = nullptr;        // scores: read scores.dat once
  void (*SaveScores)() = nullptr;        // scores: write scores.dat
  void (*LoadGameGraphics)() = nullptr;  // game: images + engine test
  void (*PlayGame)() = nullptr;          // game: one whole game
  // scores: the title screen's score panel; returns its result code.
  int (*ScorePanel)(int slide, int mode, int level, int flags) = nullptr;
  void (*ResetScorePanelView)() = nullptr;  // GraphScroll, PinnedEntry = 0

  // Called by the game, owned by the scores: name entry, then the result
  // stored and saved (see scores/record.h).
  void (*RecordGameResult)(int quit, const std::array<int, 31>& badgeBest,
                           int gameBadges) = nullptr;
  // The same without the name entry (the program is closing: nobody may be
  // there to type).
  void (*StoreGameResult)(int quit, const std::array<int, 31>& badgeBest,
                          int gameBadges) = nullptr;

  // Called by the closing screens, owned by the game: a game still under
  // way is ended as a quit and its result stored.
  void (*AbandonGame)() = nullptr;

  // Called by the scores when the panel prunes a record (its replay goes
  // with it), owned by the game.
  void (*ScoreRecordPruned)(int64_t timestamp, int gameMode,
                            int64_t score) = nullptr;
};

extern FrameHooks hooks;
