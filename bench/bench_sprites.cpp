// bench_sprites.cpp - sprite throughput of each renderer (not a test).
//
// Draws the engine test's load: a 16 x 16 cell at scale 2, turned and
// placed at random in the 1280 x 960 logical space, alpha-blended and
// tinted, on an 800 x 600 window. For every renderer it prints the largest
// count (steps of 500 up to 20000) that still holds 58 frames per second
// and the unpaced milliseconds per frame (median of 30) at 5000 and 20000
// sprites. For comparison it runs the same load as a plain OpenGL 1.x loop
// that fills one vertex array per frame and draws it with one call.
//
// Then the engine test's own work on every renderer: its frames exactly as
// the game runs them (test screen, logos, n + 1 transparent sprites and
// EndFrame, judged by DisplayedFps after each step of eight frames), next to
// plain loops drawing the same work with the same 1 ms pacing sleeps: one
// through the media layer without the framework (waiting before Flip, as
// EndFrame does), and one straight on the renderer's own API (OpenGL 1.x,
// SDL's renderer; presenting, then waiting). Their counts are judged
// by the real mean frame time of each step; the milliseconds per frame
// include the pacing (a frame never takes less than about 15 ms).
//
// Needs a display and the generated Files/ tree: run it under Xvfb
// (./zoz.sh bench) after a build. `bench_sprites engine OpenGL` runs only
// that part on that renderer (see main).
#include <GL/gl.h>
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/program_hooks.h"
#include "framework/engine_test.h"
#include "framework/frame.h"
#include "framework/hooks.h"
#include "framework/state.h"
#include "media/media.h"

namespace {

constexpr int kDisplayWidth = 800, kDisplayHeight = 600;
constexpr float kLogicalWidth = 1280, kLogicalHeight = 960;
constexpr int kMaxSprites = 20000, kStep = 500;
constexpr double kTargetFps = 58.0;
constexpr float kSpriteScale = 2.0f;

struct Sprite {
  float x, y, degrees;
};

std::vector<Sprite> MakeSprites() {
  std::mt19937 random(240);
  std::uniform_int_distribution<int> x(1, static_cast<int>(kLogicalWidth));
  std::uniform_int_distribution<int> y(1, static_cast<int>(kLogicalHeight));
  std::uniform_int_distribution<int> turn(1, 360);
  std::vector<Sprite> sprites(kMaxSprites + 1);
  for (Sprite& s : sprites) {
    s.degrees = static_cast<float>(turn(random));
    s.y = static_cast<float>(y(random));
    s.x = static_cast<float>(x(random));
  }
  return sprites;
}

// A 4 x 4 sheet of 16 x 16 cells, each a disc on the mask colour.
Pixmap MakeSheet() {
  Pixmap sheet;
  sheet.width = sheet.height = 64;
  sheet.rgba.assign(64 * 64 * 4, 0);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const float dx = (x % 16) - 7.5f, dy = (y % 16) - 7.5f;
      uint8_t* p = &sheet.rgba[(y * 64 + x) * 4];
      const bool inside = dx * dx + dy * dy < 56;
      p[0] = inside ? 255 : 0;
      p[1] = inside ? static_cast<uint8_t>(128 + x) : 0;
      p[2] = inside ? static_cast<uint8_t>(64 + y * 2) : 0;
      p[3] = 255;
    }
  }
  return sheet;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

using FrameFn = std::function<void(int count)>;

double TimeFrame(const FrameFn& frame, int count) {
  const auto start = std::chrono::steady_clock::now();
  frame(count);
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now() - start)
      .count();
}

// Median unpaced milliseconds per frame over 30 frames.
double MsPerFrame(const FrameFn& frame, int count) {
  for (int i = 0; i < 3; ++i) frame(count);
  std::vector<double> times;
  for (int i = 0; i < 30; ++i) times.push_back(TimeFrame(frame, count));
  return Median(times);
}

// The engine test's way: 8 frames a step, stop at the first step that
// falls short.
int LargestCountHolding(const FrameFn& frame) {
  int best = 0;
  for (int count = kStep; count <= kMaxSprites; count += kStep) {
    frame(count);  // settle after the change of load
    double total = 0;
    for (int i = 0; i < 8; ++i) total += TimeFrame(frame, count);
    if (1000.0 / (total / 8) < kTargetFps) break;
    best = count;
  }
  return best;
}

void Report(const char* name, const FrameFn& frame) {
  const int best = LargestCountHolding(frame);
  const double at5000 = MsPerFrame(frame, 5000);
  const double at20000 = MsPerFrame(frame, 20000);
  std::printf(
      "%-28s %6d sprites at %.0f fps   %7.2f ms @ 5000   %7.2f ms @ 20000\n",
      name, best, kTargetFps, at5000, at20000);
  std::fflush(stdout);
}

bool OpenDisplay(const char* driver) {
  SetGraphicsDriver(driver);
  if (!OpenGraphics(kDisplayWidth, kDisplayHeight, 0, 0, 0)) {
    std::printf("%-28s could not open the display\n", driver);
    return false;
  }
  SetVirtualResolution(kLogicalWidth, kLogicalHeight);
  return true;
}

// ---------------------------------------------------------------------------
// The plain OpenGL 1.x loop, for comparison with the "OpenGL" renderer.
// ---------------------------------------------------------------------------
struct PlainVertex {
  float x, y, u, v;
  uint8_t r, g, b, a;
};

void RunPlainGl(const Pixmap& sheet, const std::vector<Sprite>& sprites) {
  if (!OpenDisplay(kDriverOpenGL)) return;
  // Cell 0 of the sheet, masked (black -> transparent), filtered.
  std::vector<uint8_t> cell(16 * 16 * 4);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const uint8_t* src = &sheet.rgba[(y * 64 + x) * 4];
      uint8_t* dst = &cell[(y * 16 + x) * 4];
      std::copy(src, src + 4, dst);
      if (!src[0] && !src[1] && !src[2]) dst[3] = 0;
    }
  }
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               cell.data());
  std::vector<PlainVertex> vertices;
  const float toRealX = kDisplayWidth / kLogicalWidth;
  const float toRealY = kDisplayHeight / kLogicalHeight;
  const FrameFn frame = [&](int count) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    vertices.resize(static_cast<size_t>(count + 1) * 6);
    PlainVertex* out = vertices.data();
    for (int i = 0; i <= count; ++i) {
      const Sprite& s = sprites[i];
      const float radians = s.degrees * 3.14159265f / 180.0f;
      const float c = std::cos(radians) * kSpriteScale;
      const float sn = std::sin(radians) * kSpriteScale;
      const float lx[4] = {-8, 8, 8, -8}, ly[4] = {-8, -8, 8, 8};
      const float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
      PlainVertex quad[4];
      for (int k = 0; k < 4; ++k) {
        quad[k] = {(s.x + lx[k] * c - ly[k] * sn) * toRealX,
                   (s.y + lx[k] * sn + ly[k] * c) * toRealY,
                   u[k],
                   v[k],
                   200,
                   220,
                   255,
                   204};
      }
      *out++ = quad[0];
      *out++ = quad[1];
      *out++ = quad[2];
      *out++ = quad[0];
      *out++ = quad[2];
      *out++ = quad[3];
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, sizeof(PlainVertex), &vertices[0].x);
    glTexCoordPointer(2, GL_FLOAT, sizeof(PlainVertex), &vertices[0].u);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(PlainVertex), &vertices[0].r);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    Flip(0);  // swaps the buffers
  };
  Report("plain GL 1.x loop", frame);
  glDeleteTextures(1, &texture);
  CloseGraphics();
}

// ---------------------------------------------------------------------------
// The engine test's own work.
// ---------------------------------------------------------------------------
constexpr float kEngineSpriteScale = 2.0f;
constexpr double kPaceMs = 1000.0 / 60.0 - 2.0;  // EndFrame's pacing

std::string CommonFile(const char* name) {
  return std::string(ZOZ_FILES_DIR) + "/Common/" + name;
}

// The art the test draws, as plain pixels for the plain loops: cell 0 of
// the icons (masked, crisp) and the two logos (masked, filtered). Black is
// the mask colour.
struct EngineArt {
  Pixmap icon, logo, community;
  bool Load() {
    Pixmap icons;
    if (!LoadPixmapPNG(CommonFile("icons.png"), icons) || icons.width < 16 ||
        icons.height < 16 || !LoadPixmapPNG(CommonFile("logo.png"), logo) ||
        !LoadPixmapPNG(CommonFile("Kelvane.png"), community))
      return false;
    icon.width = icon.height = 16;
    icon.rgba.resize(16 * 16 * 4);
    for (int y = 0; y < 16; ++y)
      std::copy_n(&icons.rgba[static_cast<size_t>(y) * icons.width * 4], 64,
                  &icon.rgba[static_cast<size_t>(y) * 64]);
    for (Pixmap* p : {&icon, &logo, &community}) {
      for (size_t i = 0; i < p->rgba.size(); i += 4)
        if (!p->rgba[i] && !p->rgba[i + 1] && !p->rgba[i + 2])
          p->rgba[i + 3] = 0;
    }
    return true;
  }
};

// The engine test's draws as quads in logical pixels; the plain loops turn
// them into their own vertices.
struct EngineQuad {
  float corner[4][2];  // around the quad, logical pixels
  uint8_t r, g, b, a;
};

// A w x h box whose point (hx, hy) goes at (x, y), scaled and turned about
// that point (y down, so positive degrees turn clockwise).
EngineQuad PlaceBox(float x, float y, float w, float h, float hx, float hy,
                    float scale, float degrees, uint8_t r, uint8_t g, uint8_t b,
                    uint8_t a) {
  const float radians = degrees * 3.14159265f / 180.0f;
  const float c = std::cos(radians), sn = std::sin(radians);
  const float lx[4] = {-hx, w - hx, w - hx, -hx};
  const float ly[4] = {-hy, -hy, h - hy, h - hy};
  EngineQuad q{{}, r, g, b, a};
  for (int k = 0; k < 4; ++k) {
    const float px = lx[k] * scale, py = ly[k] * scale;
    q.corner[k][0] = x + px * c - py * sn;
    q.corner[k][1] = y + px * sn + py * c;
  }
  return q;
}

// The test screen: the turned stripes, then the two logos (index 0 and 1
// of what follows the stripes).
std::vector<EngineQuad> Backdrop() {
  std::vector<EngineQuad> quads;
  float v = 50;
  for (int y = 0; y <= kLogicalHeight; y += 10) {
    v += 0.5f;
    quads.push_back(PlaceBox(-100, 3.0f * y, kLogicalWidth + 1800, 30, 0, 0, 1,
                             -45, 0, 0, static_cast<uint8_t>(v), 255));
  }
  return quads;
}

EngineQuad Logo(const Pixmap& art, float x, float y) {
  return PlaceBox(x, y, static_cast<float>(art.width),
                  static_cast<float>(art.height), art.width / 2.0f,
                  art.height / 2.0f, 1.5f, 0, 255, 255, 255, 255);
}

EngineQuad TestSprite(const Sprite& s) {
  return PlaceBox(s.x, s.y, 16, 16, 8, 8, kEngineSpriteScale, s.degrees, 0, 0,
                  0, 0);
}

// EndFrame's wait: 1 ms sleeps (at least one) until 1000/60 - 2 ms have
// passed since the previous frame ended. The plain loops present first and
// then wait, as a loop of their own would.
class PlainPacer {
 public:
  void Wait() {
    do {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (std::chrono::duration<double, std::milli>(Clock::now() - last_)
                 .count() < kPaceMs);
  }
  void FrameEnded() { last_ = Clock::now(); }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point last_ = Clock::now();
};

double CpuMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Processor time a frame takes, which the machine's other load hardly
// moves: of the program's own thread (queueing, the driver's work on it,
// the frame routine) and of the whole process (the driver's or the
// rasteriser's threads as well; not the X server's).
struct CpuCost {
  double thread = 0, process = 0;
};
CpuCost CpuPerFrame(const FrameFn& frame, int count) {
  constexpr int kFrames = 20;
  for (int i = 0; i < 3; ++i) frame(count);
  const double thread = CpuMs(CLOCK_THREAD_CPUTIME_ID);
  const double process = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
  for (int i = 0; i < kFrames; ++i) frame(count);
  return {(CpuMs(CLOCK_THREAD_CPUTIME_ID) - thread) / kFrames,
          (CpuMs(CLOCK_PROCESS_CPUTIME_ID) - process) / kFrames};
}

void ReportRow(const char* name, int held, const FrameFn& frame) {
  const double at5000 = MsPerFrame(frame, 5000);
  const double at20000 = MsPerFrame(frame, 20000);
  const CpuCost cpu = CpuPerFrame(frame, 5000);
  std::printf(
      "%-28s %6d sprites at %.0f fps   %7.2f ms @ 5000   %7.2f ms @ 20000"
      "   cpu @ 5000: %5.2f ms thread, %5.2f ms process\n",
      name, held, kTargetFps, at5000, at20000, cpu.thread, cpu.process);
  std::fflush(stdout);
}

// The framework state the test needs: the logical screen, the art loaded as
// the game loads it, the program's EndFrame hooks.
bool PrepareEngineTest() {
  ResetFrameworkState();
  fw.ScreenWidth = static_cast<int>(kLogicalWidth);
  fw.ScreenHeight = static_cast<int>(kLogicalHeight);
  fw.DisplayWidth = kDisplayWidth;
  fw.DisplayHeight = kDisplayHeight;
  InstallProgramHooks();
  // Closing the window ends the run without writing setup or score files
  // into the current folder.
  hooks.ShowClosingScreens = nullptr;
  hooks.SaveSetup = nullptr;
  hooks.SaveScores = nullptr;
  AutoMidHandle(1);
  fw.Icons =
      LoadCellImage(CommonFile("icons.png"), 16, 16, 0, 64, kImageMasked);
  fw.LogoImage =
      LoadImage(CommonFile("logo.png"), kImageMasked | kImageFiltered);
  fw.CommunityLogoImage =
      LoadImage(CommonFile("Kelvane.png"), kImageMasked | kImageFiltered);
  return fw.Icons && fw.LogoImage && fw.CommunityLogoImage;
}

// The engine test itself, as the game runs it: the count it settles on.
void RunEngineTestRow(const char* driver, const char* label) {
  if (!OpenDisplay(driver)) return;
  if (!PrepareEngineTest()) {
    std::printf("%-28s cannot load Files/Common (build first)\n", label);
    CloseGraphics();
    return;
  }
  int best = 0;
  bool ended = false;
  EngineTest(60, kEngineSpriteScale, [&](int sprites) {
    const int rate = fw.DisplayedFps;
    if (!ended && sprites > kStep && rate >= kTargetFps) best = sprites;
    if (sprites > kStep && rate <= kTargetFps) ended = true;
    return rate;
  });
  // A slow result turns frameskip on, which would present only every
  // second frame of the timings below.
  fw.Settings[kEss] = 0;
  ReportRow(label, best,
            [](int count) { EngineTestFrame(count, kEngineSpriteScale); });
  CloseGraphics();
}

// The same work through the media layer alone: no framework, no EndFrame.
void RunMediaLoopRow(const char* driver, const char* label,
                     const std::vector<Sprite>& sprites) {
  if (!OpenDisplay(driver)) return;
  if (!PrepareEngineTest()) {
    CloseGraphics();
    return;
  }
  PlainPacer pacer;
  const FrameFn frame = [&](int count) {
    Cls();
    SetRotation(-45);
    SetScale(1, 1);
    SetAlpha(1);
    SetBlend(kBlendAlpha);
    float v = 50;
    for (int y = 0; y <= kLogicalHeight; y += 10) {
      v += 0.5f;
      SetColor(0, 0, static_cast<int>(v));
      DrawRect(-100, 3.0f * y, kLogicalWidth + 1800, 30);
    }
    SetRotation(0);
    SetColor(255, 255, 255);
    SetScale(1.5f, 1.5f);
    DrawImage(fw.LogoImage, kLogicalWidth * 0.3f, kLogicalHeight * 0.3f, 0);
    DrawImage(fw.CommunityLogoImage, kLogicalWidth * 0.7f,
              kLogicalHeight * 0.7f, 0);
    SetScale(kEngineSpriteScale, kEngineSpriteScale);
    SetColor(0, 0, 0);
    SetAlpha(0);
    for (int i = 0; i <= count; ++i) {
      SetRotation(sprites[i].degrees);
      DrawImage(fw.Icons, sprites[i].x, sprites[i].y, 0);
    }
    FlushGraphics();
    pacer.Wait();
    Flip(0);
    pacer.FrameEnded();
  };
  ReportRow(label, LargestCountHolding(frame), frame);
  CloseGraphics();
}

// The same work as a plain OpenGL 1.x loop: one vertex array, four draws.
void RunPlainGlEngineRow(const EngineArt& art,
                         const std::vector<Sprite>& sprites) {
  if (!OpenDisplay(kDriverOpenGL)) return;
  const auto upload = [](const Pixmap& p, GLint filter) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, p.width, p.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, p.rgba.data());
    return name;
  };
  const GLuint textures[3] = {upload(art.logo, GL_LINEAR),
                              upload(art.community, GL_LINEAR),
                              upload(art.icon, GL_NEAREST)};
  std::vector<EngineQuad> fixed = Backdrop();
  const size_t stripes = fixed.size();
  fixed.push_back(Logo(art.logo, kLogicalWidth * 0.3f, kLogicalHeight * 0.3f));
  fixed.push_back(
      Logo(art.community, kLogicalWidth * 0.7f, kLogicalHeight * 0.7f));
  std::vector<PlainVertex> vertices;
  const float toRealX = kDisplayWidth / kLogicalWidth;
  const float toRealY = kDisplayHeight / kLogicalHeight;
  const auto emit = [&](const EngineQuad& q) {
    const float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
    PlainVertex corner[4];
    for (int k = 0; k < 4; ++k)
      corner[k] = {q.corner[k][0] * toRealX,
                   q.corner[k][1] * toRealY,
                   u[k],
                   v[k],
                   q.r,
                   q.g,
                   q.b,
                   q.a};
    for (const int k : {0, 1, 2, 0, 2, 3}) vertices.push_back(corner[k]);
  };
  PlainPacer pacer;
  const FrameFn frame = [&](int count) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    vertices.clear();
    for (const EngineQuad& q : fixed) emit(q);
    for (int i = 0; i <= count; ++i) emit(TestSprite(sprites[i]));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, sizeof(PlainVertex), &vertices[0].x);
    glTexCoordPointer(2, GL_FLOAT, sizeof(PlainVertex), &vertices[0].u);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(PlainVertex), &vertices[0].r);
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(stripes * 6));
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    GLint first = static_cast<GLint>(stripes * 6);
    for (int t = 0; t < 3; ++t) {
      const GLsizei n =
          t < 2 ? 6 : static_cast<GLsizei>(vertices.size()) - first;
      glBindTexture(GL_TEXTURE_2D, textures[t]);
      glDrawArrays(GL_TRIANGLES, first, n);
      first += n;
    }
    Flip(0);  // swaps the buffers
    pacer.Wait();
    pacer.FrameEnded();
  };
  ReportRow("  plain GL 1.x loop", LargestCountHolding(frame), frame);
  glDeleteTextures(3, textures);
  CloseGraphics();
}

// The same work as a plain loop on SDL's renderer, in a window of its own:
// SDL_RenderGeometry per texture, batching on.
void RunPlainSdlEngineRow(const EngineArt& art,
                          const std::vector<Sprite>& sprites) {
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_Window* window = SDL_CreateWindow(
      "bench_sprites", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
      kDisplayWidth, kDisplayHeight, 0);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)
             : nullptr;
  if (!renderer) {
    std::printf("%-28s could not open SDL's renderer\n", "  plain SDL loop");
    if (window) SDL_DestroyWindow(window);
    return;
  }
  const auto upload = [&](const Pixmap& p, SDL_ScaleMode mode) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                          SDL_TEXTUREACCESS_STATIC, p.width, p.height);
    SDL_UpdateTexture(t, nullptr, p.rgba.data(), p.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, mode);
    return t;
  };
  SDL_Texture* textures[3] = {upload(art.logo, SDL_ScaleModeLinear),
                              upload(art.community, SDL_ScaleModeLinear),
                              upload(art.icon, SDL_ScaleModeNearest)};
  const std::vector<EngineQuad> stripes = Backdrop();
  const EngineQuad logos[2] = {
      Logo(art.logo, kLogicalWidth * 0.3f, kLogicalHeight * 0.3f),
      Logo(art.community, kLogicalWidth * 0.7f, kLogicalHeight * 0.7f)};
  std::vector<SDL_Vertex> vertices;
  const float toRealX = kDisplayWidth / kLogicalWidth;
  const float toRealY = kDisplayHeight / kLogicalHeight;
  const auto emit = [&](const EngineQuad& q) {
    const float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
    SDL_Vertex corner[4];
    for (int k = 0; k < 4; ++k)
      corner[k] = {{q.corner[k][0] * toRealX, q.corner[k][1] * toRealY},
                   {q.r, q.g, q.b, q.a},
                   {u[k], v[k]}};
    for (const int k : {0, 1, 2, 0, 2, 3}) vertices.push_back(corner[k]);
  };
  const auto draw = [&](SDL_Texture* texture) {
    SDL_RenderGeometry(renderer, texture, vertices.data(),
                       static_cast<int>(vertices.size()), nullptr, 0);
    vertices.clear();
  };
  PlainPacer pacer;
  const FrameFn frame = [&](int count) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (const EngineQuad& q : stripes) emit(q);
    draw(nullptr);
    for (int t = 0; t < 2; ++t) {
      emit(logos[t]);
      draw(textures[t]);
    }
    for (int i = 0; i <= count; ++i) emit(TestSprite(sprites[i]));
    draw(textures[2]);
    SDL_RenderPresent(renderer);
    pacer.Wait();
    pacer.FrameEnded();
  };
  ReportRow("  plain SDL renderer loop", LargestCountHolding(frame), frame);
  for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
}

}  // namespace

// Arguments: "sprites" or "engine" runs only that part; renderer names
// ("OpenGL", "DirectX 9", "DirectX 7") run only those. None: everything.
int main(int argc, char** argv) {
  std::vector<std::string> only(argv + 1, argv + argc);
  const auto wanted = [&](const std::string& name) {
    bool anyOfKind = false;
    const bool part = name == "sprites" || name == "engine";
    for (const std::string& a : only) {
      const bool aPart = a == "sprites" || a == "engine";
      if (aPart != part) continue;
      anyOfKind = true;
      if (a == name) return true;
    }
    return !anyOfKind;
  };
  MediaOptions options;
  options.headless = false;
  if (!MediaInit(options)) {
    std::fprintf(stderr, "bench_sprites: no display (run it under xvfb-run)\n");
    return 1;
  }
  const Pixmap sheet = MakeSheet();
  const std::string sheetPath =
      (std::filesystem::temp_directory_path() / "bench_sprites_sheet.png")
          .string();
  if (!SavePixmapPNG(sheet, sheetPath, 1)) {
    std::fprintf(stderr, "bench_sprites: cannot write %s\n", sheetPath.c_str());
    return 1;
  }
  AutoMidHandle(1);
  const int image = LoadCellImage(sheetPath, 16, 16, 0, 16, 3);
  std::filesystem::remove(sheetPath);
  if (!image) {
    std::fprintf(stderr, "bench_sprites: cannot load the sprite sheet\n");
    return 1;
  }
  const std::vector<Sprite> sprites = MakeSprites();

  std::printf(
      "%d x %d display, %.0f x %.0f logical, 16 x 16 cell at scale %.0f\n",
      kDisplayWidth, kDisplayHeight, kLogicalWidth, kLogicalHeight,
      kSpriteScale);
  const FrameFn engineFrame = [&](int count) {
    Cls();
    SetBlend(kBlendAlpha);
    SetScale(kSpriteScale, kSpriteScale);
    SetColor(200, 220, 255);
    SetAlpha(0.8f);
    for (int i = 0; i <= count; ++i) {
      SetRotation(sprites[i].degrees);
      DrawImage(image, sprites[i].x, sprites[i].y, 0);
    }
    Flip(0);
  };
  for (const char* driver : {kDriverOpenGL, kDriverDirectX9, kDriverDirectX7}) {
    if (!wanted("sprites") || !wanted(driver)) continue;
    if (!OpenDisplay(driver)) continue;
    const std::string label =
        std::string(driver) +
        (std::string(driver) == kDriverOpenGL     ? " (GL 1.x)"
         : std::string(driver) == kDriverDirectX9 ? " (SDL renderer)"
                                                  : " (software)");
    Report(label.c_str(), engineFrame);
    CloseGraphics();
    // The baseline right after the renderer it is the baseline of, so both
    // meet the same machine load.
    if (std::string(driver) == kDriverOpenGL) RunPlainGl(sheet, sprites);
  }

  EngineArt art;
  if (!art.Load()) {
    std::fprintf(stderr, "bench_sprites: no art in %s (build first)\n",
                 ZOZ_FILES_DIR);
    return 1;
  }
  std::printf(
      "\nThe engine test's work: stripes, two logos, n + 1 transparent "
      "16 x 16 cells at scale 2, paced (ms include the pacing)\n");
  // Each engine test row is followed by its plain loops, so all meet the
  // same machine load.
  for (const char* driver : {kDriverOpenGL, kDriverDirectX9, kDriverDirectX7}) {
    if (!wanted("engine") || !wanted(driver)) continue;
    const std::string name = driver;
    RunEngineTestRow(driver, ("engine test, " + name).c_str());
    RunMediaLoopRow(driver, "  media-layer loop", sprites);
    if (name == kDriverOpenGL) RunPlainGlEngineRow(art, sprites);
    if (name == kDriverDirectX9) RunPlainSdlEngineRow(art, sprites);
  }
  MediaShutdown();
  return 0;
}
