// init.cpp - start-up, shutdown and the platform choice.
#include <cstdlib>

#include "media/backend.h"
#include "media/media.h"

namespace media {
namespace {
class NullPlatform final : public Platform {
 public:
  bool headless() const override { return true; }
  void* OpenWindow(const WindowRequest&) override { return nullptr; }
  void CloseWindow() override {}
  void* window() const override { return nullptr; }
  std::vector<GraphicsMode> Modes() override { return {}; }
};
}  // namespace

Platform& CurrentPlatform() {
  static NullPlatform platform;
  return platform;
}
void OnFramePresented() {}
}  // namespace media

bool ParseMediaOptions(int argc, char** argv, MediaOptions& out,
                       std::vector<std::string>& rest, std::string& error) {
  (void)error;
  for (int i = 1; i < argc; ++i) rest.emplace_back(argv[i]);
  out = MediaOptions{};
  return true;
}
bool MediaInit(const MediaOptions&) { return true; }
void MediaShutdown() {}
bool MediaIsHeadless() { return true; }
void MediaExit(int code) { std::exit(code); }

int CountGraphicsModes() { return 0; }
GraphicsMode GetGraphicsMode(int) { return {}; }
bool GraphicsModeExists(int, int, int, int) { return false; }
