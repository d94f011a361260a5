// display.h - opening the display and loading the common assets.
//
// Owns: the display-mode list and the logical layout size. The common fonts
// and assets it loads have their own headers, included here for the callers
// that apply the display and size its fonts.
// Needs: the media layer, the start-up log and `fw`.
#pragma once
#include <string>
#include <vector>

#include "app/common_assets.h"
#include "app/common_fonts.h"
#include "media/media.h"

// Opens (or reopens) the display from Settings, then loads the common
// assets and the game's own.
void ApplyGraphicsSettings();

// Rebuilds fw.ModeWidths/ModeHeights/ModeCount from the offered modes: 4:3
// and 16:9 sizes only, each size once, in the order offered. The entry that
// matches the requested Width x Height becomes ResolutionIndex and the
// display size; without a match the display size stays as it was.
void BuildModeList(const std::vector<GraphicsMode>& modes);
