// display.h - opening the display and loading the common assets.
//
// Owns: the display-mode list, the logical layout size, the common fonts,
// icons, logos and sound effects.
// Needs: the media layer, the start-up log, the drawing helpers and `fw`.
#pragma once
#include <string>
#include <vector>

#include "media/media.h"

// Opens (or reopens) the display from Settings, then loads the common
// assets and the game's own.
void ApplyGraphicsSettings();
void LoadCommonObjects();

// Rebuilds fw.ModeWidths/ModeHeights/ModeCount from the offered modes: 4:3
// and 16:9 sizes only, each size once, in the order offered. The entry that
// matches the requested Width x Height becomes ResolutionIndex and the
// display size; without a match the display size stays as it was.
void BuildModeList(const std::vector<GraphicsMode>& modes);

// Glyph size factors for the common fonts: small displays get larger glyphs
// because the fixed logical layout is scaled down onto them.
struct FontSizeFactors {
  float large = 1;  // "a": headings and most interface fonts
  float small = 1;  // "b": the two small interface fonts
};
FontSizeFactors FontSizeFactorsFor(int displayWidth);
// Pixel size common font `index` (1-13) is loaded at on a display this wide.
int CommonFontSize(int index, int displayWidth);
