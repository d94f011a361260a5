// pause_menu.h - the pause menu opened by Escape during play.
//
// Owns: the menu's frame loop, its selection and latches.
// Needs: the drawing helpers, the frame routine (EndMenuFrame ends the
// menu's own frames), ControlDown.
#pragma once

struct PauseMenuState {
  bool running = false;
  int selection = 0;  // 0 Continue, 1 Quit (2 for one frame after a wrap)
};
extern PauseMenuState pauseMenu;

// The menu's choices, as PauseMenu and EndFrame return them.
constexpr int kPauseContinue = 1;
constexpr int kPauseQuit = 99;

// Runs the menu until a choice is made: kPauseContinue or kPauseQuit.
int PauseMenu();
