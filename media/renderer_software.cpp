// renderer_software.cpp - the software renderer ("DirectX 7" in the
// settings): SoftwareRaster's back buffer, shown through the window's SDL
// surface when there is a window.
//
// Owns: the software Renderer and its two factories.
// Needs: SoftwareRaster, the platform's window, SDL's window surface.
#include "media/renderer_software.h"

#include <SDL.h>

#include "media/draw_state.h"

namespace media {
namespace {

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
    }
    raster_.Resize(request.width, request.height);
    return true;
  }

  void Close() override {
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
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    const int w = std::min(surface->w, raster_.width());
    const int h = std::min(surface->h, raster_.height());
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, raster_.pixels(),
                      raster_.width() * 4, surface->format->format,
                      surface->pixels, surface->pitch);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(window_);
  }

  Pixmap ReadBack(int x, int y, int w, int h) override {
    return raster_.ReadBack(x, y, w, h);
  }

 private:
  bool useWindow_;
  bool ownsWindow_ = false;
  SDL_Window* window_ = nullptr;
  SoftwareRaster raster_;
};

}  // namespace

std::unique_ptr<Renderer> CreateSoftwareRenderer() {
  return std::make_unique<SoftwareRenderer>(true);
}

std::unique_ptr<Renderer> CreateOffscreenSoftwareRenderer() {
  return std::make_unique<SoftwareRenderer>(false);
}

}  // namespace media
