// game_state.cpp - the one instance of the game's state and AddScore.
//
// Owns: `game` and its reset; AddScore.
// Needs: framework/state.h for GameScore.
#include "game/game_state.h"

#include "framework/state.h"

GameState::GameState()
    : TileMap(kGridCells, 0), FloorSolidity(kGridCells, 1.0f) {}

GameState game;

void ResetGameState() { game = GameState{}; }

void AddScore(int points, int x, int y, int r, int g, int b) {
  fw.GameScore += points;
  ore popup;
  popup.n = points;
  popup.x = static_cast<float>(x);
  popup.y = static_cast<float>(y);
  popup.t = 120;
  popup.r = r;
  popup.g = g;
  popup.b = b;
  game.PopupList.push_back(popup);
}
