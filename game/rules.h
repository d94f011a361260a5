// rules.h - the game's rules, one frame at a time, without a display.
//
// Owns: the set-up of a game and the frame step with every rule in its
// order (intro, launch timer, tiles, balls, pickup, droplets, flames,
// gauges), split over field.cpp, balls.cpp and player.cpp.
// Needs: `game` and `fw`; randomness only from the game's own stream
// (game.random), so nothing outside the game changes its course. Draw calls and
// sounds go into a FrameOutput.
#pragma once

#include "game/frame_output.h"

// Builds a new game: seeds the game's generator with `seed`, clears the lists
// (not the pop-ups), lays out floors and ladders, applies the difficulty.
void StartGame(int seed);

// Runs one frame of the play loop between BeginFrame and EndFrame: every
// rule in order, every draw into `out`. Sets game.endReason to 1 when the
// player's health is gone.
void StepFrame(const ControlInput& in, FrameOutput& out);

// FieldColumns from the Widescreen setting: 19, or 24 on a 16:9 layout.
int FieldColumnsForSettings();

// The sheet's frame offset of the player's look: the hero's costume
// (frames 32-63) on odd intro phases.
int CostumeOffset();

// The parts of a frame, in the order StepFrame runs them.
void PlayerStep(const ControlInput& in, FrameOutput& out);
void LaunchBall();
void BallPass(const ControlInput& in, FrameOutput& out);
void PickupStep(const ControlInput& in, FrameOutput& out);
void DropletPass(FrameOutput& out);
void FlamePass(FrameOutput& out);

// Droplet spawns of the player and the pickup.
void SpawnSprayDroplets(int direction);  // -1 left, 1 right
void SpawnPickupArrivalDroplets();
void SpawnPickupTakenDroplets();
