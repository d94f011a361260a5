// game_fixture.h - a game driven frame by frame without a display.
//
// Resets the framework and game state, starts a game with a fixed seed and
// steps the real rules with scripted controls, keeping each frame's draw
// calls and sounds for the assertions.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/state.h"
#include "game/frame_output.h"
#include "game/game_state.h"
#include "game/rules.h"
#include "media/media.h"

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFrameworkState();
    ResetGameState();
    // Distinct handles so the draw calls show which sheet they use.
    GameImages& img = game.images;
    img.player = 101, img.tiles = 102, img.balls = 103, img.flame = 104;
    img.splash = 105, img.water = 106, img.waterA = 107, img.waterB = 108;
    img.health = 109, img.healthB = 110;
  }

  void Start(int difficulty, int seed = 1234, bool widescreen = false) {
    fw.Difficulty = difficulty;
    fw.Settings[kWidescreen] = widescreen ? 1 : 0;
    StartGame(seed);
  }

  // Jumps past the walk-in so the player can be controlled at once.
  static void SkipIntro() {
    game.introX = game.startX;
    game.introPhase = 5;
    game.animTick = 0;
  }
  // Keeps the launch timer from ever launching a ball.
  static void NoLaunches() {
    game.spawnTimer = -1000000;
    game.firstBallPending = 1;
  }
  // Floors only: no ladders anywhere.
  static void FlatField() {
    for (int r = 0; r < kFieldRows; ++r)
      for (int c = 0; c < kFieldCols; ++c)
        game.tile(r, c) = (r % 3 == 0) ? kTileFloor : kTileEmpty;
  }

  // One frame of the rules with the given controls of player 1 held.
  const FrameOutput& Step(std::initializer_list<int> held = {}) {
    ControlInput in;
    for (int c : held) in.Set(c, 1, true);
    return StepWith(in);
  }
  const FrameOutput& StepWith(const ControlInput& in) {
    out.Clear();
    StepFrame(in, out);
    return out;
  }
  // Steps n frames holding the same controls; returns the sounds of all.
  std::vector<SoundEvent> Run(int n, std::initializer_list<int> held = {}) {
    std::vector<SoundEvent> sounds;
    for (int i = 0; i < n; ++i) {
      Step(held);
      sounds.insert(sounds.end(), out.sounds.begin(), out.sounds.end());
    }
    return sounds;
  }

  static int Count(const std::vector<SoundEvent>& sounds, int sound) {
    int n = 0;
    for (const SoundEvent& s : sounds) n += s.sound == sound;
    return n;
  }
  std::vector<std::string> Texts() const { return out.texts; }
  bool DrewText(const std::string& text) const {
    for (const std::string& t : out.texts)
      if (t == text) return true;
    return false;
  }
  std::vector<DrawOp> Sprites(int image) const {
    std::vector<DrawOp> found;
    for (const DrawOp& op : out.ops)
      if (op.kind == DrawOpKind::kSprite && op.a == image) found.push_back(op);
    return found;
  }

  static ll GridBall(int x, int y, int d = 1) {
    ll b;
    b.x = x, b.y = y, b.d = d;
    return b;
  }

  FrameOutput out;
};
