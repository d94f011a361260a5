// display.cpp - opening, clearing and presenting the display.
#include <string>

#include "media/backend.h"

namespace media {
DisplayState& Display() {
  static DisplayState state;
  return state;
}
const std::vector<RendererEntry>& RendererTable();
}  // namespace media

void SetGraphicsDriver(const std::string& driver) {
  media::Display().driver = driver;
}
std::string GraphicsDriver() { return media::Display().driver; }
bool OpenGraphics(int, int, int, int, int) { return false; }
void CloseGraphics() {}
bool GraphicsIsOpen() { return media::Display().open; }
void SetVirtualResolution(float width, float height) {
  media::Display().logicalWidth = width;
  media::Display().logicalHeight = height;
}
void Cls() {}
void Flip(int) {}
void SetAppTitle(const std::string& title) { media::Display().title = title; }
