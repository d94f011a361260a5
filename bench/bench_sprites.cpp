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
// Needs a display: run it under Xvfb (./zoz.sh bench).
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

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

}  // namespace

int main() {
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
  MediaShutdown();
  return 0;
}
