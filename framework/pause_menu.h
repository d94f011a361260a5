// pause_menu.h - the pause menu opened by Escape during play.
//
// Owns: the menu's frame loop, its selection and latches.
// Needs: the drawing helpers, the frame routine (re-entered for the menu's
// own frames), ControlDown.
#pragma once

struct PauseMenuState {
  bool running = false;
  int selection = 0;  // 0 Continue, 1 Quit (2 for one frame after a wrap)
};
extern PauseMenuState pauseMenu;

// Runs the menu until a choice is made; 1 continue, 99 quit.
int PauseMenu();
