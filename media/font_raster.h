// font_raster.h - rendering a TrueType face's Latin-1 glyphs into one atlas.
//
// Owns: RasterizeFontFile / RasterizeFontBytes and the limits a font must
// keep. A damaged font that FreeType still opens can claim letters tens of
// thousands of pixels across; rendering them would take seconds and
// gigabytes. Each glyph's size is checked against the requested pixel size
// before it is drawn, and the atlas, the memory held and the time spent are
// capped; a face that breaks a cap is refused as a whole, with the reason.
// Needs: FreeType only (the fuzz target compiles this file alone).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace media {

struct FontGlyph {
  int atlasX = 0, atlasY = 0;  // top-left of the bitmap in the atlas
  int width = 0, height = 0;
  int left = 0;     // pen to the bitmap's left edge
  int top = 0;      // baseline up to the bitmap's top edge
  int advance = 0;  // whole pixels
};

struct RasterFont {
  std::vector<uint8_t> atlas;  // RGBA: white, alpha = coverage
  int atlasWidth = 0, atlasHeight = 0;
  std::array<FontGlyph, 256> glyphs{};
  int ascender = 0;  // line top to baseline
  int lineHeight = 0;
};

struct FontLimits {
  // No glyph's box or advance may exceed this many times the pixel size
  // (plus a few pixels for small sizes); real fonts stay well inside 2.
  int glyphScale = 4;
  int glyphSlack = 16;
  int maxAtlasSide = 8192;
  size_t maxBytes = size_t{64} << 20;  // atlas and glyph copies together
  int maxMilliseconds = 2000;          // rendering one face
};

inline constexpr int kMaxFontPixels = 1024;

// False (and `why` saying which limit or what failed) when the face cannot
// be opened or breaks a limit; `out` is then left empty.
bool RasterizeFontFile(const std::string& path, int sizePixels, RasterFont& out,
                       std::string& why, const FontLimits& limits = {});
bool RasterizeFontBytes(const uint8_t* data, size_t size, int sizePixels,
                        RasterFont& out, std::string& why,
                        const FontLimits& limits = {});

}  // namespace media
