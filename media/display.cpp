// display.cpp - opening, clearing and presenting the display.
//
// Owns: the selected renderer name, the open renderer, Flip's pacing, the
// display state that every other file reads (media::Display()), and the
// process-wide graphics state (media::Graphics()).
// Needs: the platform (window, headless flag), the clock (Millisecs, Delay),
// the renderer table, and OnFramePresented from the runtime half.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "media/backend.h"
#include "media/draw_state.h"
#include "media/input_state.h"
#include "media/renderer_software.h"

namespace media {

DisplayState& Display() {
  static DisplayState state;
  return state;
}

DisplayState::Area DisplayState::Viewport() const {
  const int ww = WindowWidth(), wh = WindowHeight();
  if (realWidth <= 0 || realHeight <= 0 || ww <= 0 || wh <= 0) return {};
  if (ww == realWidth && wh == realHeight) return {0, 0, ww, wh};
  // Compared in integers so a window of exactly the frame's shape gets no
  // bar from a rounding slip.
  Area area;
  if (static_cast<int64_t>(ww) * realHeight <=
      static_cast<int64_t>(wh) * realWidth) {
    area.w = ww;
    area.h =
        static_cast<int>(static_cast<int64_t>(ww) * realHeight / realWidth);
  } else {
    area.h = wh;
    area.w =
        static_cast<int>(static_cast<int64_t>(wh) * realWidth / realHeight);
  }
  area.w = std::max(area.w, 1);
  area.h = std::max(area.h, 1);
  area.x = (ww - area.w) / 2;
  area.y = (wh - area.h) / 2;
  return area;
}

Pixmap LetterboxPixmap(const Pixmap& frame) {
  const DisplayState& d = Display();
  Pixmap out;
  out.width = d.WindowWidth();
  out.height = d.WindowHeight();
  if (out.width <= 0 || out.height <= 0) return Pixmap{};
  out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
  for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  const DisplayState::Area area = d.Viewport();
  if (frame.empty() || area.w <= 0 || area.h <= 0) return out;
  for (int y = 0; y < area.h; ++y) {
    const int sy =
        static_cast<int>(static_cast<int64_t>(y) * frame.height / area.h);
    const uint8_t* src =
        frame.rgba.data() + static_cast<size_t>(sy) * frame.width * 4;
    uint8_t* dst = out.rgba.data() +
                   (static_cast<size_t>(area.y + y) * out.width + area.x) * 4;
    for (int x = 0; x < area.w; ++x) {
      const int sx =
          static_cast<int>(static_cast<int64_t>(x) * frame.width / area.w);
      std::memcpy(dst + x * 4, src + sx * 4, 4);
    }
  }
  return out;
}

GraphicsSystem& Graphics() {
  static GraphicsSystem system;
  return system;
}

void FlushBatch() {
  GraphicsSystem& g = Graphics();
  if (g.renderer && !g.batch.empty()) g.renderer->Submit(g.batch);
  g.batch.Clear();
}

void RetireTexture(uint64_t id) {
  GraphicsSystem& g = Graphics();
  if (g.renderer) g.retiredTextures.push_back(id);
}

std::vector<uint64_t> TakeRetiredTextures() {
  return std::exchange(Graphics().retiredTextures, {});
}

namespace {

const RendererEntry* FindRenderer(const std::string& name) {
  for (const RendererEntry& entry : RendererTable()) {
    if (name == entry.name) return &entry;
  }
  return nullptr;
}

// Marks the display open at width x height with the logical size reset to
// the real one (callers set their own logical size afterwards).
void MarkOpen(int width, int height, bool fullscreen, int hertz) {
  DisplayState& d = Display();
  d.open = true;
  d.fullscreen = fullscreen;
  d.realWidth = width;
  d.realHeight = height;
  d.logicalWidth = static_cast<float>(width);
  d.logicalHeight = static_cast<float>(height);
  d.hertz = hertz;
  d.minimised = false;
  GraphicsSystem& g = Graphics();
  g.batch.Clear();
  g.retiredTextures.clear();
  g.paced = false;
  g.renderer->Clear();
}

// Sleeps until the next 1/hertz slot. The deadline is kept on the wrapping
// 32-bit Millisecs clock, so differences are taken modulo 2^32.
void PaceToHertz(int hertz) {
  GraphicsSystem& g = Graphics();
  const double interval = 1000.0 / hertz;
  const auto since = [](double deadline, int now) {
    const uint32_t whole =
        static_cast<uint32_t>(static_cast<int64_t>(std::floor(deadline)));
    const int32_t wrapped =
        static_cast<int32_t>(whole - static_cast<uint32_t>(now));
    return wrapped + (deadline - std::floor(deadline));
  };
  int now = Millisecs();
  if (g.paced) {
    const double wait = since(g.nextFlipMs, now);
    if (wait > 0) {
      Delay(static_cast<int>(std::ceil(wait)));
      now = Millisecs();
    }
    g.nextFlipMs += interval;
    // Fell more than a frame behind: start counting again from now rather
    // than rushing the following frames out to catch up.
    if (since(g.nextFlipMs, now) < -interval) g.nextFlipMs = now + interval;
  } else {
    g.nextFlipMs = now + interval;
    g.paced = true;
  }
  // Keep the deadline small so the fraction stays exact.
  g.nextFlipMs = std::fmod(g.nextFlipMs, 4294967296.0);
}

}  // namespace

void ResetGraphicsForTests() {
  CloseGraphics();
  GraphicsSystem& g = Graphics();
  g.draw = DrawState{};
  g.batch.Clear();
  g.retiredTextures.clear();
  g.paced = false;
  DisplayState& d = Display();
  d.logicalWidth = d.logicalHeight = 0;
  d.realWidth = d.realHeight = 0;
  d.windowWidth = d.windowHeight = 0;
  d.driver = kDriverOpenGL;
}

bool OpenGraphicsWithRenderer(std::unique_ptr<Renderer> renderer, int width,
                              int height) {
  CloseGraphics();
  if (!renderer || width <= 0 || height <= 0) return false;
  WindowRequest request;
  request.title = Display().title;
  request.width = width;
  request.height = height;
  if (!renderer->Open(request)) return false;
  Graphics().renderer = std::move(renderer);
  MarkOpen(width, height, false, 0);
  return true;
}

}  // namespace media

void SetGraphicsDriver(const std::string& driver) {
  // Only the names of the table select anything; another name leaves the
  // current choice, so GraphicsDriver() always names a real renderer.
  if (media::FindRenderer(driver)) media::Display().driver = driver;
}

std::string GraphicsDriver() { return media::Display().driver; }

bool OpenGraphics(int width, int height, int depth, int hertz, int flags) {
  (void)flags;
  using namespace media;
  CloseGraphics();
  if (width <= 0 || height <= 0) return false;
  WindowRequest request;
  request.title = Display().title;
  request.width = width;
  request.height = height;
  request.fullscreen = depth != 0;

  std::unique_ptr<Renderer> renderer;
  if (CurrentPlatform().headless()) {
    // No window to draw into: every renderer name draws through the software
    // rasteriser into an off-screen buffer of the same size.
    renderer = CreateOffscreenSoftwareRenderer();
  } else {
    const RendererEntry* entry = FindRenderer(Display().driver);
    if (!entry) entry = &RendererTable().front();
    renderer = entry->create();
  }
  if (!renderer || !renderer->Open(request)) return false;
  Graphics().renderer = std::move(renderer);
  MarkOpen(width, height, request.fullscreen, hertz < 0 ? 0 : hertz);
  if (CurrentPlatform().headless()) {
    // A window of the frame's size, or the whole (headless) desktop.
    Display().fullscreen = false;
    if (request.fullscreen) SetFullscreen(true);
  }
  if (request.fullscreen) MoveMouse(width / 2.0f, height / 2.0f);
  return true;
}

void CloseGraphics() {
  using namespace media;
  GraphicsSystem& g = Graphics();
  g.batch.Clear();
  if (g.renderer) {
    g.renderer->Close();
    g.renderer.reset();
  }
  g.retiredTextures.clear();
  Display().open = false;
  Display().windowWidth = Display().windowHeight = 0;
  Display().minimised = false;
}

bool GraphicsIsOpen() { return media::Display().open; }

void SetVirtualResolution(float width, float height) {
  if (!(width > 0) || !(height > 0)) return;
  media::Display().logicalWidth = width;
  media::Display().logicalHeight = height;
}

void Cls() {
  media::GraphicsSystem& g = media::Graphics();
  if (!g.renderer) return;
  // Whatever was queued is covered by the clear anyway.
  g.batch.Clear();
  g.renderer->Clear();
}

void Flip(int sync) {
  using namespace media;
  GraphicsSystem& g = Graphics();
  if (!g.renderer) return;
  FlushBatch();
  const int hertz = Display().hertz;
  if (sync != 0 && hertz > 0) PaceToHertz(hertz);
  if (Display().minimised) {
    // Nobody sees the frame: rest instead of drawing 60 of them a second.
    Delay(50);
    return;
  }
  g.renderer->Present();
  OnFramePresented();
  AgeShortTaps();
}

void SetFullscreen(bool on) {
  using namespace media;
  DisplayState& d = Display();
  if (!d.open || d.fullscreen == on) return;
  CurrentPlatform().SetFullscreen(on);
  d.fullscreen = on;
}

bool IsFullscreen() { return media::Display().fullscreen; }

void ResizeWindow(int width, int height) {
  if (width <= 0 || height <= 0 || !media::Display().open) return;
  media::CurrentPlatform().ResizeWindow(width, height);
}

int WindowWidth() { return media::Display().WindowWidth(); }
int WindowHeight() { return media::Display().WindowHeight(); }

Pixmap GrabWindowPixmap() {
  media::GraphicsSystem& g = media::Graphics();
  if (!g.renderer) return Pixmap{};
  return g.renderer->ReadWindow();
}

namespace media {
Pixmap ReadBackClipped(int x, int y, int w, int h, int displayWidth,
                       int displayHeight, const ReadRows& readRows) {
  Pixmap out;
  if (w <= 0 || h <= 0) return out;
  out.width = w;
  out.height = h;
  out.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, displayWidth);
  const int y1 = std::min(y + h, displayHeight);
  if (x1 <= x0 || y1 <= y0) return out;
  const int cw = x1 - x0, ch = y1 - y0;
  std::vector<uint8_t> rows(static_cast<size_t>(cw) * ch * 4);
  if (!readRows(x0, y0, cw, ch, rows)) return out;
  for (int row = 0; row < ch; ++row) {
    const uint8_t* src = rows.data() + static_cast<size_t>(row) * cw * 4;
    uint8_t* dst = out.rgba.data() +
                   (static_cast<size_t>(y0 - y + row) * w + (x0 - x)) * 4;
    for (int col = 0; col < cw; ++col) {
      std::memcpy(dst + col * 4, src + col * 4, 3);
      dst[col * 4 + 3] = 255;  // the back buffer's own alpha means nothing
    }
  }
  return out;
}
}  // namespace media

void FlushGraphics() {
  media::GraphicsSystem& g = media::Graphics();
  if (!g.renderer) return;
  media::FlushBatch();
  g.renderer->Kick();
}

void SetAppTitle(const std::string& title) { media::Display().title = title; }
