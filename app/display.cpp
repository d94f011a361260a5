// display.cpp - opening the display from the settings.
//
// Owns: ApplyGraphicsSettings (mode list, renderer, window or full screen,
// logical size) and BuildModeList.
// Needs: the media layer, LogLine, ShowMessage, `fw`, the common assets and
// the game's graphics loader through `hooks`.
#include "app/display.h"

#include <set>
#include <utility>

#include "app/common_assets.h"
#include "framework/frame.h"
#include "framework/hooks.h"
#include "framework/log.h"
#include "framework/state.h"

namespace {

const std::string kRule = "-=-=-=-=-=-=-=-=-=-=-=-=-=-";

// Full screen needs a mode of the display size at 32, 24 or 16 bits; 0
// means a window.
int FullScreenDepth() {
  for (const int depth : {32, 24, 16}) {
    if (GraphicsModeExists(fw.DisplayWidth, fw.DisplayHeight, depth, 0)) {
      return depth;
    }
  }
  return 0;
}

// Opens the display; when that fails, falls back to a window of the same
// size and then to the 800 x 600 window every system can show, so the
// program never runs on without a screen it believes is open.
void OpenDisplay(int depth) {
  if (OpenGraphics(fw.DisplayWidth, fw.DisplayHeight, depth, 60, 0)) return;
  LogLine("\tCould not open " + Str(fw.DisplayWidth) + "x" +
          Str(fw.DisplayHeight) + "," + Str(depth));
  if (depth != 0 && OpenGraphics(fw.DisplayWidth, fw.DisplayHeight, 0, 60, 0)) {
    return;
  }
  if (fw.DisplayWidth != 800 || fw.DisplayHeight != 600) {
    fw.DisplayWidth = fw.Settings[kWidth] = 800;
    fw.DisplayHeight = fw.Settings[kHeight] = 600;
    if (OpenGraphics(800, 600, 0, 60, 0)) return;
  }
  LogLine("\tCould not open a window");
}

void SelectRenderer() {
  switch (fw.Settings[kGfxEngine]) {
    case 0:
      SetGraphicsDriver(kDriverOpenGL);
      LogLine("\tUsing OpenGL Driver");
      break;
    case 1:
      SetGraphicsDriver(kDriverDirectX9);
      LogLine("\tUsing DirectX 9 Driver");
      break;
    case 2:
      SetGraphicsDriver(kDriverDirectX7);
      LogLine("\tUsing DirectX 7 Driver");
      break;
    default:
      break;  // the current renderer stays
  }
}

}  // namespace

void BuildModeList(const std::vector<GraphicsMode>& modes) {
  std::set<std::pair<int, int>> seen;
  fw.ModeCount = 0;
  for (const GraphicsMode& mode : modes) {
    const int w = mode.width;
    const int h = mode.height;
    const bool wide = h == (w * 9) / 16;
    const bool standard = h == (w * 3) / 4;
    if (w <= 0 || h <= 0 || !(wide || standard)) continue;
    if (!seen.insert({w, h}).second) continue;
    if (fw.ModeCount + 1 >= static_cast<int>(fw.ModeWidths.size())) break;
    ++fw.ModeCount;
    fw.ModeWidths[fw.ModeCount] = w;
    fw.ModeHeights[fw.ModeCount] = h;
    if (w == fw.Settings[kWidth] && h == fw.Settings[kHeight]) {
      fw.Settings[kResolutionIndex] = fw.ModeCount;
      fw.DisplayWidth = w;
      fw.DisplayHeight = h;
    }
  }
}

void ApplyGraphicsSettings() {
  std::vector<GraphicsMode> modes;
  const int modeCount = CountGraphicsModes();
  for (int i = 0; i < modeCount; ++i) modes.push_back(GetGraphicsMode(i));
  BuildModeList(modes);
  // A size that is not offered falls back to the size already open.
  fw.Settings[kWidth] = fw.DisplayWidth;
  fw.Settings[kHeight] = fw.DisplayHeight;

  LogLine("");
  LogLine(kRule);
  LogLine("Applying Graphical Settings");
  if (fw.GraphicsOpen == 1) {
    CloseGraphics();
    LogLine("\tChanged Graphics Mode ingame.");
  } else if (GraphicsIsOpen()) {
    CloseGraphics();
  }
  SelectRenderer();

  int depth = 0;
  if (fw.Settings[kFullscreen] == 1) {
    depth = FullScreenDepth();
    // The setting stays on, so the next Apply tries again.
    if (depth == 0)
      ShowMessage("Can't set to fullscreen in this resolution.", 1);
  }
  LogLine("\tResolution : " + Str(fw.DisplayWidth) + "x" +
          Str(fw.DisplayHeight) + "," + Str(depth));
  OpenDisplay(depth);

  fw.Settings[kWidescreen] = 0;
  fw.ScreenWidth = 1280;
  fw.ScreenHeight = 960;
  if (fw.DisplayHeight == (fw.DisplayWidth * 9) / 16) {
    fw.Settings[kWidescreen] = 1;
    fw.ScreenWidth = 1600;
    fw.ScreenHeight = 900;
    LogLine("\tWidescreen mode!");
  }
  SetVirtualResolution(static_cast<float>(fw.ScreenWidth),
                       static_cast<float>(fw.ScreenHeight));

  LoadCommonObjects();
  if (hooks.LoadGameGraphics) hooks.LoadGameGraphics();
  LogLine(kRule);
}
