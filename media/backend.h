// backend.h - the contracts inside the media layer.
//
// Owns: the narrow interfaces between the public media functions and the
// back ends (platform, renderer, audio), the registration tables that pick a
// back end by name, and the small shared state they all read (display size,
// logical size, headless flag).
// Needs: nothing outside media/. Never included outside media/.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "media/media.h"

namespace media {

// ---------------------------------------------------------------------------
// Shared display state (one instance; written by OpenGraphics and
// SetVirtualResolution, read by drawing and by the pointer mapping).
// ---------------------------------------------------------------------------
struct DisplayState {
  bool open = false;
  bool fullscreen = false;
  int realWidth = 0, realHeight = 0;  // pixels of the opened display
  float logicalWidth = 0, logicalHeight = 0;
  int hertz = 0;
  std::string title = "";
  std::string driver = kDriverOpenGL;  // selected renderer name
  // The window the frame is shown in (0 = exactly the frame's size). It
  // changes when the player resizes the window or it goes full screen; the
  // frame keeps its size and is scaled into the window, aspect kept.
  int windowWidth = 0, windowHeight = 0;
  bool minimised = false;  // nothing is shown; Flip sleeps instead
  struct Area {
    int x = 0, y = 0, w = 0, h = 0;
  };
  // Where the frame lands in the window: the largest rectangle of the
  // frame's shape that fits, centred (black bars fill the rest).
  Area Viewport() const;
  int WindowWidth() const { return windowWidth > 0 ? windowWidth : realWidth; }
  int WindowHeight() const {
    return windowHeight > 0 ? windowHeight : realHeight;
  }
  // logical -> real scale factors
  float ScaleX() const {
    return logicalWidth > 0 ? realWidth / logicalWidth : 1.0f;
  }
  float ScaleY() const {
    return logicalHeight > 0 ? realHeight / logicalHeight : 1.0f;
  }
};
DisplayState& Display();

// ---------------------------------------------------------------------------
// Platform: the window, the event queue, the clock. SDL or headless.
// ---------------------------------------------------------------------------
struct WindowRequest {
  std::string title;
  int width = 0, height = 0;
  bool fullscreen = false;
  bool opengl = false;  // create the window for an OpenGL context
};

class Platform {
 public:
  virtual ~Platform() = default;
  virtual bool headless() const = 0;
  // The native window (SDL_Window*) or nullptr when there is none (headless).
  virtual void* OpenWindow(const WindowRequest& request) = 0;
  virtual void CloseWindow() = 0;
  virtual void* window() const = 0;
  virtual std::vector<GraphicsMode> Modes() = 0;
  // Switches the open window between a window and the desktop's full
  // screen without closing it, so the renderer and its textures stay.
  virtual void SetFullscreen(bool on) = 0;
  // Resizes the window's drawing area (not the frame).
  virtual void ResizeWindow(int width, int height) = 0;
};
Platform& CurrentPlatform();

// Called by Flip after the back buffer is presented (and on skipped
// presents never). The harness takes its pending `shot`s here.
void OnFramePresented();

// ---------------------------------------------------------------------------
// Images as the renderers see them: decoded pixels kept for the whole run, so
// textures can be rebuilt whenever the renderer changes.
// ---------------------------------------------------------------------------
struct TextureSource {
  uint64_t id = 0;       // unique for the life of the process, never reused
  uint32_t version = 0;  // bumped whenever the pixels change (GrabImage)
  int width = 0;         // pixels of the whole texture
  int height = 0;
  bool filtered = false;  // bilinear sampling, else nearest
  // RGBA8, row-major. Masked images already have alpha 0 where the mask
  // colour was, so every renderer treats them as ordinary alpha images.
  const std::vector<uint8_t>* rgba = nullptr;
};

// ---------------------------------------------------------------------------
// The batch: what the drawing functions append and a renderer replays.
// Positions are in real display pixels; colours are already tinted and carry
// the alpha. A new command starts only when the texture or the blend
// changes (or the primitive kind).
// ---------------------------------------------------------------------------
struct Vertex {
  float x, y;
  float u, v;  // 0..1 over the texture
  uint8_t r, g, b, a;
};

enum class Primitive : uint8_t { kTriangles, kLines };

struct BatchCommand {
  const TextureSource* texture = nullptr;  // nullptr = flat colour
  int blend = kBlendSolid;
  Primitive primitive = Primitive::kTriangles;
  uint32_t first = 0;  // index into Batch::vertices
  uint32_t count = 0;  // vertices (3 per triangle, 2 per line)
};

struct Batch {
  std::vector<Vertex> vertices;
  std::vector<BatchCommand> commands;
  void Clear() {
    vertices.clear();
    commands.clear();
  }
  bool empty() const { return commands.empty(); }
};

// `frame` scaled (nearest pixel) into the window's Viewport, black around.
Pixmap LetterboxPixmap(const Pixmap& frame);

// ---------------------------------------------------------------------------
// Renderer: one per `GFX Engine` name.
// ---------------------------------------------------------------------------
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual const char* name() const = 0;
  // Opens the display (through the platform's window when it has one).
  virtual bool Open(const WindowRequest& request) = 0;
  virtual void Close() = 0;
  virtual void Clear() = 0;                     // back buffer to black
  virtual void Submit(const Batch& batch) = 0;  // replay in order
  virtual void Present() = 0;
  // Starts work already submitted without waiting for it (GL: glFlush).
  virtual void Kick() {}
  // A frame's batch is handed over (and kicked) each time it grows to this
  // many vertices, so a driver that draws on other threads starts on the
  // first sprites while the rest are still being queued; 0 keeps the whole
  // frame for Flip.
  virtual size_t PipelineVertices() const { return 0; }
  // Pixels of the back buffer (as last drawn), RGBA, top row first.
  virtual Pixmap ReadBack(int x, int y, int w, int h) = 0;
  // The whole window as last presented: the scaled frame and its bars.
  virtual Pixmap ReadWindow() {
    const DisplayState& d = Display();
    return LetterboxPixmap(ReadBack(0, 0, d.realWidth, d.realHeight));
  }
};

// A read-back of (x, y, w, h) from a display of displayWidth x
// displayHeight: an opaque pixmap, black where the area lies off the display.
// `readRows` fetches the on-display part (cx, cy, cw, ch) as RGBA rows, top
// row first, into `rows`; false leaves the whole pixmap black.
using ReadRows = std::function<bool(int cx, int cy, int cw, int ch,
                                    std::vector<uint8_t>& rows)>;
Pixmap ReadBackClipped(int x, int y, int w, int h, int displayWidth,
                       int displayHeight, const ReadRows& readRows);

struct RendererEntry {
  const char* name;
  std::unique_ptr<Renderer> (*create)();
};
// The registration table, in the order the settings cycle through them.
const std::vector<RendererEntry>& RendererTable();

}  // namespace media
