// game_dump.cpp - the game's figures in the harness dump.
//
// Owns: RegisterGameDump and the "game" dump source: the score, the field
// width, every play-loop variable, the grids row by row, every ball's fields
// and the list sizes; the "replay" source (recording and watching).
// Needs: `game`, `fw`, the media layer's dump writer.
#include <string>

#include "framework/state.h"
#include "game/game.h"
#include "game/game_state.h"
#include "game/replay.h"
#include "media/media.h"

namespace {

// Writes one snapshot in a fixed order: score and field width, then the play-loop variables, the
// alpha, frame and seed, then the two grids, each ball, and finally the list sizes.
void WriteGameDump(DumpWriter& w) {
  const GameState& g = game;
  w.Value("GameScore", static_cast<int64_t>(fw.GameScore));
  w.Value("FieldColumns", static_cast<int64_t>(g.FieldColumns));
  // Each name is paired with a copy of its value taken here, so a new play-loop variable appears
  // in the dump only once it is given a row in this table.
  const std::pair<const char*, int> vars[] = {
      {"playerCol", g.playerCol},
      {"playerRow", g.playerRow},
      {"stepX", g.stepX},
      {"stepY", g.stepY},
      {"animTick", g.animTick},
      {"pose", g.pose},
      {"playerHealth", g.playerHealth},
      {"waterLevel", g.waterLevel},
      {"waterCapacity", g.waterCapacity},
      {"meltCol", g.meltCol},
      {"meltRow", g.meltRow},
      {"meltLatch", g.meltLatch},
      {"sprayLatch", g.sprayLatch},
      {"riseFlag", g.riseFlag},
      {"spawnTimer", g.spawnTimer},
      {"spawnInterval", g.spawnInterval},
      {"firstBallPending", g.firstBallPending},
      {"ballsSeen", g.ballsSeen},
      {"tutorial", g.tutorial},
      {"hintStep", g.hintStep},
      {"pickupCol", g.pickupCol},
      {"pickupRow", g.pickupRow},
      {"pickupState", g.pickupState},
      {"pickupTick", g.pickupTick},
      {"introX", g.introX},
      {"introCount", g.introCount},
      {"introPhase", g.introPhase},
      {"startX", g.startX},
      {"endReason", g.endReason},
  };
  for (const auto& [name, value] : vars)
    w.Value(name, static_cast<int64_t>(value));
  // healthBarAlpha is the one float among the loop's variables, so it is written through
  // ShortestFloat instead of as an integer.
  w.Value("healthBarAlpha", ShortestFloat(g.healthBarAlpha));
  w.Value("gameFrame", static_cast<int64_t>(g.frame));
  w.Value("gameSeed", static_cast<int64_t>(g.seed));

  // A non-const reference is needed only because tile() and solidity() are non-const members; this
  // loop reads the grids and never writes them.
  GameState& mut = game;
  // Only the 17 x 31 cells the field uses are written, not the whole stride-50 grid; for example,
  // row 3 becomes "TileMap[3]" holding 31 comma-separated codes.
  for (int r = 0; r < kFieldRows; ++r) {
    std::string tiles, solid;
    for (int c = 0; c < kFieldCols; ++c) {
      if (c > 0) tiles += ',', solid += ',';
      tiles += std::to_string(mut.tile(r, c));
      solid += ShortestFloat(mut.solidity(r, c));
    }
    w.Value("TileMap[" + std::to_string(r) + "]", tiles);
    w.Value("FloorSolidity[" + std::to_string(r) + "]", solid);
  }

  for (std::size_t k = 0; k < g.BallList.size(); ++k) {
    const ll& b = g.BallList[k];
    // Keys number the balls from 1, so the ball at index 0 writes "BallList[1].x".
    const std::string p = "BallList[" + std::to_string(k + 1) + "].";
    const std::pair<const char*, int> fields[] = {
        {"x", b.x},           {"y", b.y},
        {"ox", b.ox},         {"oy", b.oy},
        {"rot", b.rot},       {"of", b.of},
        {"health", b.health}, {"healthtick", b.healthtick},
        {"t", b.t},           {"o", b.o},
        {"j", b.j},           {"d", b.d},
    };
    for (const auto& [name, value] : fields)
      w.Value(p + name, static_cast<int64_t>(value));
    w.Value(p + "shootx", ShortestFloat(b.shootx));
    w.Value(p + "shooty", ShortestFloat(b.shooty));
    w.Value(p + "shoot", static_cast<int64_t>(b.shoot));
  }
  // The four counts are written even when a list is empty, and PopupList can still hold pop-ups
  // left over from an earlier game.
  w.Value("BallList.count", static_cast<int64_t>(g.BallList.size()));
  w.Value("FlameList.count", static_cast<int64_t>(g.FlameList.size()));
  w.Value("DropList.count", static_cast<int64_t>(g.DropList.size()));
  w.Value("PopupList.count", static_cast<int64_t>(g.PopupList.size()));
}

}  // namespace

void RegisterGameDump() {
  // The static flag means later calls return early, so each of the two sources is registered only
  // on the first call.
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterDumpSource("game", WriteGameDump);
  RegisterDumpSource("replay", WriteReplayDump);
}
