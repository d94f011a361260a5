// hooks.h - the routines the frame routine calls into higher layers.
//
// Owns: one table of function pointers that EndFrame and the panels call
// (score pop-ups, setup saving, screenshots, panels, music tick, closing
// screens). The program's entry fills it with the real routines; tests fill
// only what they need. An empty entry is skipped.
// Needs: nothing.
#pragma once

struct FrameHooks {
  void (*UpdatePopups)() = nullptr;        // game: rising score numbers
  void (*SaveSetup)() = nullptr;           // shell: write Setup.ini
  void (*SaveScreenshot)() = nullptr;      // F11
  int (*PauseMenu)() = nullptr;            // returns 1 continue, 99 quit
  void (*SettingsPanel)() = nullptr;       // the Tab panel
  void (*UpdateMusic)() = nullptr;         // sequencer tick
  void (*ShowClosingScreens)() = nullptr;  // never returns

  // Called by the shell, owned by later layers.
  void (*LoadScores)() = nullptr;        // scores: read scores.dat once
  void (*SaveScores)() = nullptr;        // scores: write scores.dat
  void (*LoadGameGraphics)() = nullptr;  // game: images + engine test
  void (*PlayGame)() = nullptr;          // game: one whole game
  // scores: the title screen's score panel; returns its result code.
  int (*ScorePanel)(int slide, int mode, int level, int flags) = nullptr;
  void (*ResetScorePanelView)() = nullptr;  // GraphScroll, PinnedEntry = 0
};

extern FrameHooks hooks;

// Fills `hooks` with the program's real routines (defined by the shell).
void InstallProgramHooks();
// Registers every subsystem's dump source, in the order the dump lists them
// (defined by the shell; once per process).
void RegisterDumpSources();
