// platform_headless.cpp - the platform of runs without a window.
//
// Owns: the fixed display-mode list offered headless. There is no window,
// no native event queue and no audio device: input comes only from the
// script and the clock is virtual (clock.cpp).
// Needs: runtime.h.
#include "media/runtime.h"

namespace media {
namespace {
class HeadlessPlatform final : public RuntimePlatform {
 public:
  bool headless() const override { return true; }
  // Succeeds without a window; the software renderer draws into memory.
  void* OpenWindow(const WindowRequest&) override { return nullptr; }
  void CloseWindow() override {}
  void* window() const override { return nullptr; }
  std::vector<GraphicsMode> Modes() override { return HeadlessModes(); }
  void PumpEvents() override {}
  void WarpMouse(float, float) override {}
  void SetCursorVisible(bool) override {}
};
}  // namespace

std::vector<GraphicsMode> HeadlessModes() {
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
