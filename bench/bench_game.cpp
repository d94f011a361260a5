// bench_game.cpp - how long the game's frame takes late in a hard game.
//
// Builds a crowded field (60 burning balls on the grid, their flames, and a
// player spraying without pause, so thousands of particles live at once),
// then times the rules alone and the rules plus drawing on the headless
// software rasteriser. Reports mean and worst milliseconds per frame.
//
// Usage: bench_game [frames] [game folder] [renderer] [best]
//   (run from the repository root; the folder defaults to Files/240, whose
//   images make the drawing real). Without a renderer name the frame is
//   drawn headless on the software rasteriser at 1280 x 960 with a fast
//   machine's budgets. With one ("OpenGL", "DirectX 9", "DirectX 7") it is
//   drawn in a real 800 x 600 window (run under xvfb-run), with the budgets
//   the engine test gives for `best` sprites held at 58 fps (default 4500).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "framework/draw.h"
#include "framework/state.h"
#include "game/game_state.h"
#include "game/render.h"
#include "game/rules.h"
#include "media/media.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Timing {
  double totalMs = 0, worstMs = 0;
  int frames = 0;
  std::vector<double> all;
  void Add(double ms) {
    totalMs += ms;
    worstMs = std::max(worstMs, ms);
    ++frames;
    all.push_back(ms);
  }
  double MeanMs() const { return frames ? totalMs / frames : 0; }
  // The time 99 frames in 100 stay within: on a shared machine the single
  // worst frame is often the scheduler's, not the game's.
  double P99Ms() const {
    if (all.empty()) return 0;
    std::vector<double> sorted = all;
    std::sort(sorted.begin(), sorted.end());
    return sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
  }
};

void LoadImages(const std::string& folder) {
  AutoMidHandle(1);
  const int flags = kImageMasked | kImageFiltered;
  auto cells = [&](const char* name, int count) {
    return LoadCellImage(folder + "/" + name, 64, 64, 0, count, flags);
  };
  GameImages& img = game.images;
  img.player = cells("ZozDashmite.png", 64);
  img.tiles = cells("zedazu.png", 64);
  img.balls = cells("Balls.png", 16);
  img.flame = cells("flame.png", 16);
  img.splash = cells("splash.png", 16);
  img.water = cells("water.png", 16);
  img.waterA = LoadImage(folder + "/watera.png", flags);
  img.waterB = LoadImage(folder + "/waterb.png", flags);
  img.health = LoadImage(folder + "/health.png", flags);
  img.healthB = LoadImage(folder + "/healthb.png", flags);
  fw.CommonFonts[1] = fw.CommonFonts[2] = fw.CommonFonts[3] =
      LoadImageFont(folder + "/../Common/SVBasicManual.ttf", 24, 4);
}

// A hard game well past its start: 60 burning balls spread over the ball
// rows, and the player standing in the middle spraying both ways.
void BuildLateGame() {
  fw.Difficulty = 2;
  StartGame(4242);
  game.introX = game.startX;
  game.introPhase = 5;
  game.tutorial = 0;
  game.firstBallPending = 0;
  game.ballsSeen = 1;
  game.spawnTimer = -1000000;  // the field stays at 60 balls
  for (int i = 0; i < 60; ++i) {
    ll ball;
    ball.x = 1 + i % game.FieldColumns;
    ball.y = 2 + 3 * (i % 4);
    ball.d = (i % 2) ? 1 : -1;
    game.BallList.push_back(ball);
  }
  game.playerRow = 4;
}

ControlInput SprayInput() {
  ControlInput in;
  in.Set(kCtlLeft, 1, true);
  in.Set(kCtlButton1, 1, true);
  in.Set(kCtlRight, 2, true);
  in.Set(kCtlButton1, 2, true);
  return in;
}

// One frame under the bench's conditions: water and health topped up so the
// load never eases off.
void RulesFrame(FrameOutput& out, const ControlInput& in) {
  game.waterLevel = game.waterCapacity;
  game.playerHealth = 100;
  for (ll& ball : game.BallList) {
    // Keep every ball burning so the flames never thin out.
    ball.health = 0, ball.healthtick = 0, ball.t = 0;
  }
  out.Clear();
  StepFrame(in, out);
}

// This thread's CPU time: what the frame cost, without the time other
// processes on a busy machine took from it.
double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

double Ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;
  const std::string folder = argc > 2 ? argv[2] : "Files/240";

  const std::string renderer = argc > 3 ? argv[3] : "";
  const int best = argc > 4 ? std::max(0, std::atoi(argv[4])) : 4500;
  const bool windowed = !renderer.empty();

  MediaOptions options;
  options.headless = !windowed;
  if (!MediaInit(options)) {
    std::fprintf(stderr, "media layer failed to start\n");
    return 1;
  }
  ResetFrameworkState();
  SetGraphicsDriver(windowed ? renderer : std::string(kDriverDirectX7));
  const int displayWidth = windowed ? 800 : 1280;
  const int displayHeight = windowed ? 600 : 960;
  if (!OpenGraphics(displayWidth, displayHeight, 0, 0, 0)) {
    std::fprintf(stderr, "could not open the display\n");
    return 1;
  }
  SetVirtualResolution(1280, 960);
  if (windowed) {
    // The shares the engine test gives a machine that held `best` sprites.
    fw.SpriteBudgets[kMainSprites] = std::max(1000, best * 4 / 10);
    fw.SpriteBudgets[kGlowPasses] = std::max(500, best * 4 / 10);
    fw.SpriteBudgets[kParticles] = std::max(250, best * 2 / 10);
    std::printf("%s, 800 x 600 window, budgets %d/%d/%d\n", renderer.c_str(),
                fw.SpriteBudgets[kMainSprites], fw.SpriteBudgets[kGlowPasses],
                fw.SpriteBudgets[kParticles]);
  } else {
    // A fast machine's budgets, as the engine test would set them.
    fw.SpriteBudgets[kMainSprites] = 8000;
    fw.SpriteBudgets[kGlowPasses] = 8000;
    fw.SpriteBudgets[kParticles] = 4000;
  }
  LoadImages(folder);
  if (game.images.flame == 0)
    std::fprintf(stderr, "note: images not found under %s\n", folder.c_str());

  BuildLateGame();
  const ControlInput in = SprayInput();
  FrameOutput out;
  out.recordDraws = false;
  for (int i = 0; i < 120; ++i) RulesFrame(out, in);  // let the flames build
  const GameState warm = game;

  Timing rules, rulesCpu;
  std::size_t peakFlames = 0, peakDrops = 0;
  game.random.Seed(99);
  for (int i = 0; i < frames; ++i) {
    const auto a = Clock::now();
    const double cpu = ThreadCpuMs();
    RulesFrame(out, in);
    rulesCpu.Add(ThreadCpuMs() - cpu);
    rules.Add(Ms(a, Clock::now()));
    peakFlames = std::max(peakFlames, game.FlameList.size());
    peakDrops = std::max(peakDrops, game.DropList.size());
  }

  game = warm;
  game.random.Seed(99);
  out.recordDraws = true;
  Timing drawn;
  std::size_t opsPerFrame = 0;
  for (int i = 0; i < frames; ++i) {
    const auto a = Clock::now();
    BeginFrame(1);
    RulesFrame(out, in);
    RenderFrame(out);
    Flip(0);
    drawn.Add(Ms(a, Clock::now()));
    opsPerFrame = std::max(opsPerFrame, out.ops.size());
  }

  std::printf("frames timed: %d each\n", frames);
  std::printf("load: %zu balls, up to %zu flames and %zu droplets\n",
              game.BallList.size(), peakFlames, peakDrops);
  std::printf("rules alone:        mean %.3f ms, p99 %.3f ms, worst %.3f ms\n",
              rules.MeanMs(), rules.P99Ms(), rules.worstMs);
  std::printf("rules alone, CPU:   mean %.3f ms, p99 %.3f ms, worst %.3f ms\n",
              rulesCpu.MeanMs(), rulesCpu.P99Ms(), rulesCpu.worstMs);
  std::printf(
      "rules plus drawing: mean %.3f ms, p99 %.3f ms, worst %.3f ms (%zu "
      "draw calls a frame at most)\n",
      drawn.MeanMs(), drawn.P99Ms(), drawn.worstMs, opsPerFrame);
  MediaShutdown();
  return 0;
}
