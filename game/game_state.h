// game_state.h - everything one game works on, in one struct.
//
// Owns: `game`, holding the two play-field grids, the ball, flame, droplet
// and pop-up lists, the game's shared globals, the play loop's own variables
// and the game's image handles; ResetGameState() for tests; AddScore.
// Needs: framework/state.h (GameScore lives in `fw`).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/objects.h"
#include "media/media.h"

// Tile codes of TileMap.
enum TileCode : int {
  kTileEmpty = 0,
  kTileFloor = 1,
  kTileLadderTop = 2,
  kTileLadder = 3,
  kTileLadderFoot = 4,
};

inline constexpr int kFieldRows = 17;   // rows 0-16
inline constexpr int kFieldCols = 31;   // columns 0-30
inline constexpr int kGridStride = 50;  // row*50 + column
inline constexpr int kGridCells = 100000;

struct GameImages {
  int player = 0;   // ZozDashmite.png, 64 cells
  int tiles = 0;    // zedazu.png, 64 cells
  int balls = 0;    // Balls.png, 16 cells
  int flame = 0;    // flame.png
  int splash = 0;   // splash.png
  int water = 0;    // water.png (the pickup)
  int waterA = 0;   // water gauge background
  int waterB = 0;   // water gauge fill
  int health = 0;   // health gauge fill
  int healthB = 0;  // health gauge background
};

struct GameState {
  GameState();

  // --- play field ---
  std::vector<int32_t> TileMap;      // kGridCells, row*50 + column
  std::vector<float> FloorSolidity;  // 1.0 solid, lower = melting
  int FieldColumns = 19;

  int& tile(int row, int col) { return TileMap[row * kGridStride + col]; }
  float& solidity(int row, int col) {
    return FloorSolidity[row * kGridStride + col];
  }

  // --- lists ---
  std::vector<ll> BallList;  // appended at the end
  FrontList<ame> FlameList;
  FrontList<ash> DropList;
  std::vector<ore> PopupList;  // survives from game to game

  // --- handed to the score record ---
  int GameBadges = 0;
  std::array<int, 31> BadgeBest{};

  // --- the play loop's variables ---
  int playerCol = 0, playerRow = 1;
  int stepX = 0, stepY = 0;
  int animTick = 0;
  int pose = 0;
  int playerHealth = 100;
  int waterLevel = 0, waterCapacity = 500;
  int meltCol = -1, meltRow = 0;
  int meltLatch = 0, sprayLatch = 0;
  int riseFlag = 0;
  int spawnTimer = 0, spawnInterval = 900;
  int firstBallPending = 1;
  int ballsSeen = 0;
  int tutorial = 0;
  int hintStep = 0;
  int pickupCol = 0, pickupRow = 2;
  int pickupState = 8, pickupTick = 0;
  int introX = -64, introCount = 0, introPhase = 0;
  int startX = 0;
  int endReason = 0;
  float healthBarAlpha = 0.0f;

  // Frames run since the set-up and the seed it used (for tests, the dump
  // and replaying a game).
  int frame = 0;
  int seed = 0;

  // The generator the rules draw from: seeded at the start of every game
  // and again when play resumes after the pause menu. The pause menu's
  // scatter, the name entry, the music and the engine test use the
  // program's generator, so they cannot change a game's course.
  RandomStream random;

  GameImages images;
};

extern GameState game;

// Puts `game` back to its start-of-process values (pop-ups and images
// included).
void ResetGameState();

// Adds points to GameScore and posts a rising pop-up at (x, y).
void AddScore(int points, int x, int y, int r, int g, int b);

// One frame of the pop-ups: ages each, moves it up, calls draw(popup, alpha)
// and drops it once its time is up. UpdatePopups draws through this.
template <class DrawFn>
void AdvancePopups(DrawFn&& draw) {
  auto& list = game.PopupList;
  for (std::size_t i = 0; i < list.size();) {
    ore& p = list[i];
    p.t -= 1;
    p.y -= 0.25f;
    draw(static_cast<const ore&>(p), static_cast<float>(p.t) / 120.0f);
    if (p.t <= 0) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}
