// shell_state.h - the application shell's own process-wide state.
//
// Owns: the title screen's latches and credit slide, where the setup file
// lives, whether the setup file named an audio driver, and the command-line
// choices that later layers pick up. One instance, `shell`;
// ResetShellState() restores the values of a fresh start (tests call it).
// Needs: nothing but the standard library.
#pragma once

#include <string>

struct ShellState {
  // --- title screen ---
  int CreditsSlide = 0;  // 0..32 frames into the panels' slide-in
  int StartPressed = 0;  // a start control was held on the previous frame
  int StartLatch = 0;    // set until every start control is released
  int EscapeLatch = 0;   // set until Escape is released after a game
  // The demo: the clock reading of the title's last input, and how many
  // demos have been shown.
  bool IdleClockRunning = false;
  int IdleSinceMs = 0;
  int DemosShown = 0;
  int DemoPlaying = 0;  // 1 while the demo runs

  // --- setup file ---
  // Absolute folder that holds Setup.ini and Debug.txt, recorded when the
  // setup is read; "" = the current folder.
  std::string SetupFolder;
  // The setup file had an AudioDriver line, so no automatic preference.
  bool SetupNamedDriver = false;

  // --- command line ---
  bool PlaySongRequested = false;
  std::string PlaySongName;
  int PlaySongSeed = 0;
  int PlaySongNoteMs = 0;
  bool HelpRequested = false;     // --help: usage on stdout, exit 0
  bool VersionRequested = false;  // --version: name and version, exit 0
  // --fullscreen (1) / --windowed (0) for this run only; -1 = the setup
  // file's choice.
  int WindowModeOverride = -1;
  // The setup file's own window mode while an override is in force, so
  // saving the setup keeps it unless the player changes the mode.
  int SetupFullscreen = 0;
  std::string ReplayPath;  // --replay FILE: play it back and exit
};

extern ShellState shell;

void ResetShellState();
