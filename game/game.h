// game.h - what the rest of the program calls in the game.
//
// Owns: the entry points the shell and the frame routine wire up.
// Needs: nothing; the definitions live in play_game.cpp and game_dump.cpp.
#pragma once

// One whole game: set-up, the play loop until health is gone or Quit is
// chosen, "Game Over", then the hand-over to the score system.
void PlayGame();
// When the program closes during a game (in play or paused): the game ends
// as the pause menu's Quit would end it and its result is stored, without
// the name entry. Does nothing outside a game.
void AbandonGame();

// Runs the engine test, then loads the game's images (and the title logo).
void LoadGameGraphics();

// Moves, fades, draws and retires the score pop-ups; once per frame from
// EndFrame.
void UpdatePopups();

// Adds the game's figures to the harness dump (once).
void RegisterGameDump();
