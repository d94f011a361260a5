// platform_headless.cpp - the platform of runs without a window.
//
// Owns: the fixed display-mode list offered headless. There is no window,
// no native event queue and no audio device: input comes only from the
// script and the clock is virtual (clock.cpp).
// Needs: runtime.h.
#include "media/runtime.h"

namespace media {
namespace {
constexpr int kDesktopWidth = 1920, kDesktopHeight = 1080;

class HeadlessPlatform final : public RuntimePlatform {
 public:
  bool headless() const override { return true; }
  // Succeeds without a window; the software renderer draws into memory.
  void* OpenWindow(const WindowRequest&) override { return nullptr; }
  void CloseWindow() override {}
  void* window() const override { return nullptr; }
  std::vector<GraphicsMode> Modes() override { return HeadlessModes(); }
  // The window is only a size: the frame is letterboxed into it for
  // `windowshot`, and the pointer maps through it as in a real window.
  void SetFullscreen(bool on) override {
    DisplayState& d = Display();
    if (on) {
      windowedWidth_ = d.WindowWidth();
      windowedHeight_ = d.WindowHeight();
      d.windowWidth = kDesktopWidth;
      d.windowHeight = kDesktopHeight;
    } else if (windowedWidth_ > 0) {
      d.windowWidth = windowedWidth_;
      d.windowHeight = windowedHeight_;
    } else {
      d.windowWidth = d.realWidth;
      d.windowHeight = d.realHeight;
    }
  }
  void ResizeWindow(int width, int height) override {
    DisplayState& d = Display();
    if (d.fullscreen) {
      windowedWidth_ = width;
      windowedHeight_ = height;
      return;
    }
    d.windowWidth = width;
    d.windowHeight = height;
  }
  void PumpEvents() override {}
  void WarpMouse(float, float) override {}
  void SetCursorVisible(bool) override {}

 private:
  int windowedWidth_ = 0, windowedHeight_ = 0;
};
}  // namespace

std::vector<GraphicsMode> HeadlessModes() {
  // (The desktop of a headless run is the largest of these.)
  static const int kSizes[][2] = {{640, 480},  {800, 600},  {1024, 768},
                                  {1280, 720}, {1280, 960}, {1280, 1024},
                                  {1366, 768}, {1600, 900}, {1920, 1080}};
  std::vector<GraphicsMode> modes;
  for (const auto& size : kSizes)
    for (const int depth : {16, 24, 32})
      modes.push_back({size[0], size[1], depth, 60});
  return modes;
}

std::unique_ptr<RuntimePlatform> CreateHeadlessPlatform() {
  return std::make_unique<HeadlessPlatform>();
}
}  // namespace media
