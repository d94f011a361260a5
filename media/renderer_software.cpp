// renderer_software.cpp - the software renderer ("DirectX 7" in the
// settings): SoftwareRaster's back buffer, shown through the window's SDL
// surface when there is a window.
//
// Owns: the software Renderer and its two factories.
// A window of another size than the frame shows the finished frame scaled
// into its letterboxed place. On X11 the window surface is handed to the
// window system on a thread of its own.
// Needs: SoftwareRaster, the platform's window, SDL's window surface, the
// display state's window size.
#include "media/renderer_software.h"

#include <SDL.h>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "media/draw_state.h"

namespace media {
namespace {

// Shows the window surface from a thread of its own. SDL's X11 present
// waits until the X server has copied the whole frame out of the shared
// surface (about 3 ms for 800 x 600 under Xvfb), and the frame routine
// presents after its wait, so every frame grew by that much: the engine
// test read 55 frames a second with almost nothing drawn. Handed over here,
// the copy overlaps the next frame instead, as a GPU driver's swap does.
// The surface must not change while the copy runs: every use of it, and of
// SDL calls that may replace it, waits first (Wait).
class SurfacePresenter {
 public:
  explicit SurfacePresenter(SDL_Window* window)
      : window_(window), thread_([this] { Loop(); }) {}
  ~SurfacePresenter() {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  SurfacePresenter(const SurfacePresenter&) = delete;
  SurfacePresenter& operator=(const SurfacePresenter&) = delete;

  void Show() {
    {
      std::lock_guard lock(mutex_);
      pending_ = true;
    }
    wake_.notify_all();
  }
  void Wait() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return !pending_; });
  }

 private:
  void Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return quit_ || pending_; });
      if (pending_) {
        lock.unlock();
        SDL_UpdateWindowSurface(window_);
        lock.lock();
        pending_ = false;
        done_.notify_all();
      } else if (quit_) {
        return;
      }
    }
  }

  SDL_Window* const window_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  bool pending_ = false, quit_ = false;
  std::thread thread_;  // last: starts once the rest is built
};

// Only X11's window surface is known to be safe to show from another thread
// (Xlib runs thread-safe there, and SDL replaces the surface only in calls
// made on the program's thread). ZOZ_SYNC_PRESENT keeps every present on
// the program's thread.
bool PresentOnThread() {
  const char* video = SDL_GetCurrentVideoDriver();
  const char* off = std::getenv("ZOZ_SYNC_PRESENT");
  if (off && *off && std::strcmp(off, "0") != 0) return false;
  return video && std::strcmp(video, "x11") == 0;
}

class SoftwareRenderer final : public Renderer {
 public:
  explicit SoftwareRenderer(bool useWindow) : useWindow_(useWindow) {}
  ~SoftwareRenderer() override { Close(); }

  const char* name() const override { return kDriverDirectX7; }

  bool Open(const WindowRequest& request) override {
    if (request.width <= 0 || request.height <= 0) return false;
    if (useWindow_ && !CurrentPlatform().headless()) {
      WindowRequest windowed = request;
      windowed.opengl = false;
      window_ =
          static_cast<SDL_Window*>(CurrentPlatform().OpenWindow(windowed));
      if (!window_) return false;
      ownsWindow_ = true;
      if (PresentOnThread())
        presenter_ = std::make_unique<SurfacePresenter>(window_);
    }
    raster_.Resize(request.width, request.height);
    return true;
  }

  void Close() override {
    presenter_.reset();  // finishes the present under way
    if (ownsWindow_ && CurrentPlatform().window() == window_)
      CurrentPlatform().CloseWindow();
    ownsWindow_ = false;
    window_ = nullptr;
  }

  void Clear() override { raster_.Clear(); }

  void Submit(const Batch& batch) override {
    // The rasteriser reads image pixels directly, so freed images need no
    // bookkeeping here.
    TakeRetiredTextures();
    raster_.Draw(batch);
  }

  void Present() override {
    if (!window_ || CurrentPlatform().window() != window_) return;
    if (presenter_) presenter_->Wait();
    // Fetched every time: a resized window gets a new surface.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    const auto [areaX, areaY, areaW, areaH] = Display().Viewport();
    const DisplayState::Area area{areaX, areaY, areaW, areaH};
    if (area.x == 0 && area.y == 0 && area.w == raster_.width() &&
        area.h == raster_.height() && surface->w == area.w &&
        surface->h == area.h) {
      // The window is the frame's size: a plain copy.
      if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
      SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_RGBA32,
                        raster_.pixels(), raster_.width() * 4,
                        surface->format->format, surface->pixels,
                        surface->pitch);
      if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    } else {
      // The finished frame scaled into its letterboxed place, bars black.
      SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(
          const_cast<uint32_t*>(raster_.pixels()), raster_.width(),
          raster_.height(), 32, raster_.width() * 4, SDL_PIXELFORMAT_RGBA32);
      if (!frame) return;
      SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
      SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
      // (SDL writes the clipped rectangle back into `place`.)
      SDL_Rect place{areaX, areaY, areaW, areaH};
      SDL_BlitScaled(frame, nullptr, surface, &place);
      SDL_FreeSurface(frame);
    }
    if (presenter_) {
      presenter_->Show();
    } else {
      SDL_UpdateWindowSurface(window_);
    }
  }
  Pixmap ReadWindow() override {
    if (!window_ || CurrentPlatform().window() != window_)
      return Renderer::ReadWindow();
    if (presenter_) presenter_->Wait();
    // What the window surface holds: exactly what was shown.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return Pixmap{};
    Pixmap out;
    out.width = surface->w;
    out.height = surface->h;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return Pixmap{};
    SDL_ConvertPixels(out.width, out.height, surface->format->format,
                      surface->pixels, surface->pitch, SDL_PIXELFORMAT_RGBA32,
                      out.rgba.data(), out.width * 4);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return out;
  }

  Pixmap ReadBack(int x, int y, int w, int h) override {
    return raster_.ReadBack(x, y, w, h);
  }

 private:
  bool useWindow_;
  bool ownsWindow_ = false;
  SDL_Window* window_ = nullptr;
  SoftwareRaster raster_;
  std::unique_ptr<SurfacePresenter> presenter_;
};

}  // namespace

std::unique_ptr<Renderer> CreateSoftwareRenderer() {
  return std::make_unique<SoftwareRenderer>(true);
}

std::unique_ptr<Renderer> CreateOffscreenSoftwareRenderer() {
  return std::make_unique<SoftwareRenderer>(false);
}

}  // namespace media
