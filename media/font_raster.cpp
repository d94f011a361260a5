// font_raster.cpp - rendering a TrueType face's Latin-1 glyphs into one atlas.
//
// Owns: the FreeType library handle, the glyph checks and the shelf packing
// (see font_raster.h).
// Needs: FreeType.
#include "media/font_raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <chrono>
#include <memory>

namespace media {
namespace {

// Holds the one FreeType library for the process; it is freed when statics are destroyed, and
// `failed` remembers a failed start so it is not retried on every font load.
struct LibraryHolder {
  FT_Library library = nullptr;
  bool failed = false;
  ~LibraryHolder() {
    if (library) FT_Done_FreeType(library);
  }
};

// Starts the library on the first call. After a failed start it keeps returning null, which
// RasterizeFace reports as "no font engine".
FT_Library Library() {
  static LibraryHolder holder;
  if (!holder.library && !holder.failed) {
    if (FT_Init_FreeType(&holder.library) != 0) {
      holder.library = nullptr;
      holder.failed = true;
    }
  }
  return holder.library;
}

// Lets FacePtr close the face on every return path of RenderFace.
struct FaceCloser {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using FacePtr = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceCloser>;

// Coverage of one rendered glyph as 8-bit rows.
struct GlyphBitmap {
  int width = 0, height = 0;
  std::vector<uint8_t> coverage;
};

// Copies a rendered glyph into packed rows of exactly `width` bytes, dropping FreeType's row
// padding. Mono bitmaps hold 8 pixels per byte, high bit first, and become 0 or 255; gray bitmaps
// are copied as they are; any other pixel mode is left at 0.
GlyphBitmap CopyBitmap(const FT_Bitmap& bitmap) {
  GlyphBitmap out;
  out.width = static_cast<int>(bitmap.width);
  out.height = static_cast<int>(bitmap.rows);
  out.coverage.assign(static_cast<size_t>(out.width) * out.height, 0);
  for (int y = 0; y < out.height; ++y) {
    // The pitch may exceed the width. The signed ptrdiff_t keeps the offset correct when the pitch
    // is negative.
    const uint8_t* row =
        bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < out.width; ++x) {
      uint8_t value = 0;
      if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
        // The pixel at x = 10 is in byte 1 under mask 0x80 >> 2 = 0x20.
        value = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
      } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        value = row[x];
      }
      out.coverage[static_cast<size_t>(y) * out.width + x] = value;
    }
  }
  return out;
}

// 26.6 fixed point to whole pixels, rounded up, as a 64-bit magnitude.
int64_t PixelsUp(FT_Pos value) {
  // Takes the magnitude so a negative bearing is held to the same bound as a positive one: 65
  // becomes (65 + 63) >> 6 = 2, and -64 becomes 1.
  const int64_t v = value < 0 ? -static_cast<int64_t>(value) : value;
  return (v + 63) >> 6;
}

bool Render(FT_Face face, int sizePixels, const FontLimits& limits,
            RasterFont& font, std::string& why) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  // The largest size in pixels allowed for any line or glyph measure, computed in 64 bits. For
  // instance, a glyphScale of 3 and a glyphSlack of 8 at size 20 allow 68.
  const int64_t largest =
      static_cast<int64_t>(limits.glyphScale) * sizePixels + limits.glyphSlack;

  const FT_Size_Metrics& metrics = face->size->metrics;
  if (PixelsUp(metrics.ascender) > largest ||
      PixelsUp(metrics.height) > largest) {
    why = "line height beyond " + std::to_string(largest) + " pixels";
    return false;
  }
  // The ascender is rounded up and the line height is truncated. DrawText places each glyph's top
  // at ascender - g.top.
  font.ascender = static_cast<int>((metrics.ascender + 63) >> 6);
  font.lineHeight = static_cast<int>(metrics.height >> 6);

  std::array<GlyphBitmap, 256> bitmaps;
  size_t bytesHeld = 0;
  // Codes 0-31 are never loaded, so their glyphs stay all zero: they draw nothing and advance
  // nothing.
  for (int code = 32; code < 256; ++code) {
    // The time is checked before each glyph, so a slow face is stopped between glyphs, not in the
    // middle of one.
    if (Clock::now() - start >
        std::chrono::milliseconds(limits.maxMilliseconds)) {
      why = "rendering took longer than " +
            std::to_string(limits.maxMilliseconds) + " ms";
      return false;
    }
    // The outline's box first: a glyph too large is refused before it is
    // drawn, which is where the time and memory would go.
    if (FT_Load_Char(face, code, FT_LOAD_DEFAULT) != 0) continue;
    FT_GlyphSlot slot = face->glyph;
    const int64_t boxW = PixelsUp(slot->metrics.width);
    const int64_t boxH = PixelsUp(slot->metrics.height);
    // The advance is bounded as well, because TextWidth and DrawText add up advances.
    const int64_t advance = PixelsUp(slot->advance.x);
    if (boxW > largest || boxH > largest || advance > largest ||
        PixelsUp(slot->metrics.horiBearingX) > largest ||
        PixelsUp(slot->metrics.horiBearingY) > largest) {
      why = "glyph " + std::to_string(code) + " is " + std::to_string(boxW) +
            " x " + std::to_string(boxH) + " pixels at size " +
            std::to_string(sizePixels);
      return false;
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) continue;
    // The rendered bitmap is checked too: its size need not match the box.
    if (slot->bitmap.width > static_cast<unsigned>(largest) ||
        slot->bitmap.rows > static_cast<unsigned>(largest) ||
        slot->bitmap_left < -largest || slot->bitmap_left > largest ||
        slot->bitmap_top < -largest || slot->bitmap_top > largest) {
      why = "glyph " + std::to_string(code) + " renders " +
            std::to_string(slot->bitmap.width) + " x " +
            std::to_string(slot->bitmap.rows) + " pixels at size " +
            std::to_string(sizePixels);
      return false;
    }
    FontGlyph& g = font.glyphs[code];
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    // The advance is truncated to whole pixels, while the bound above rounded it up.
    g.advance = static_cast<int>(slot->advance.x >> 6);
    bitmaps[code] = CopyBitmap(slot->bitmap);
    g.width = bitmaps[code].width;
    g.height = bitmaps[code].height;
    bytesHeld += bitmaps[code].coverage.size();
    // Only the coverage copies are counted here. The atlas bytes are added to this total before
    // the final check.
    if (bytesHeld > limits.maxBytes) {
      why = "glyphs need more than " + std::to_string(limits.maxBytes >> 20) +
            " MiB";
      return false;
    }
  }

  // Shelf packing with a one-pixel transparent gap around every glyph.
  int widest = 0;
  for (const FontGlyph& g : font.glyphs) widest = std::max(widest, g.width);
  // The atlas is at least 512 wide, and always wide enough for the widest glyph plus one gap on
  // each side.
  const int atlasWidth = std::max(512, widest + 2);
  int penX = 1, penY = 1, shelf = 0;
  for (int code = 32; code < 256; ++code) {
    FontGlyph& g = font.glyphs[code];
    // When the glyph and its right gap would pass the edge, a new shelf opens below the tallest
    // glyph of the current one. Example: with a width of 512, penX 500 and a glyph 12 wide, 500 +
    // 12 + 1 = 513 > 512, so the glyph wraps. Empty glyphs still take one pixel of pen travel.
    if (penX + g.width + 1 > atlasWidth) {
      penX = 1;
      penY += shelf + 1;
      shelf = 0;
    }
    g.atlasX = penX;
    g.atlasY = penY;
    penX += g.width + 1;
    shelf = std::max(shelf, g.height);
  }
  const int atlasHeight = penY + shelf + 1;
  const size_t atlasBytes = static_cast<size_t>(atlasWidth) * atlasHeight * 4;
  // The atlas uses 4 bytes per pixel; its sides and the total memory are both bounded.
  if (atlasWidth > limits.maxAtlasSide || atlasHeight > limits.maxAtlasSide ||
      bytesHeld + atlasBytes > limits.maxBytes) {
    why = "atlas of " + std::to_string(atlasWidth) + " x " +
          std::to_string(atlasHeight) + " pixels is too large";
    return false;
  }
  font.atlasWidth = atlasWidth;
  font.atlasHeight = atlasHeight;
  font.atlas.assign(atlasBytes, 0);
  // Every pixel starts white with zero alpha, so the gaps are transparent and only alpha carries
  // the glyph shape.
  for (size_t i = 0; i < font.atlas.size(); i += 4) {
    font.atlas[i] = font.atlas[i + 1] = font.atlas[i + 2] = 255;
  }
  for (int code = 32; code < 256; ++code) {
    const FontGlyph& g = font.glyphs[code];
    const GlyphBitmap& bm = bitmaps[code];
    for (int y = 0; y < g.height; ++y) {
      for (int x = 0; x < g.width; ++x) {
        const size_t at =
            (static_cast<size_t>(g.atlasY + y) * atlasWidth + g.atlasX + x) * 4;
        font.atlas[at + 3] = bm.coverage[static_cast<size_t>(y) * g.width + x];
      }
    }
  }
  return true;
}

// Takes ownership of the face at once, so it is closed even when the size is refused. The render
// goes into a local and is moved into `out` only on success.
bool RenderFace(FT_Face rawFace, int sizePixels, RasterFont& out,
                std::string& why, const FontLimits& limits) {
  const FacePtr face(rawFace);
  if (FT_Set_Pixel_Sizes(face.get(), 0, static_cast<FT_UInt>(sizePixels)) !=
      0) {
    why = "size " + std::to_string(sizePixels) + " not available";
    return false;
  }
  RasterFont font;
  if (!Render(face.get(), sizePixels, limits, font, why)) return false;
  out = std::move(font);
  return true;
}

// Accepts sizes from 1 to kMaxFontPixels.
bool SizeAllowed(int sizePixels, std::string& why) {
  if (sizePixels > 0 && sizePixels <= kMaxFontPixels) return true;
  why = "size " + std::to_string(sizePixels) + " out of range";
  return false;
}

// What the file and memory loaders share; openFace(library, face) is
// FreeType's own opener for the source, returning its error code.
template <typename OpenFace>
bool RasterizeFace(const OpenFace& openFace, int sizePixels, RasterFont& out,
                   std::string& why, const FontLimits& limits) {
  // Clears both outputs first: a failure leaves an empty font with a reason, and a success leaves
  // `why` empty.
  out = RasterFont{};
  why.clear();
  if (!SizeAllowed(sizePixels, why)) return false;
  FT_Library library = Library();
  if (!library) {
    why = "no font engine";
    return false;
  }
  FT_Face face = nullptr;
  if (openFace(library, face) != 0) {
    why = "not a font FreeType can open";
    return false;
  }
  return RenderFace(face, sizePixels, out, why, limits);
}

}  // namespace

// Only face index 0 of the file is used.
bool RasterizeFontFile(const std::string& path, int sizePixels, RasterFont& out,
                       std::string& why, const FontLimits& limits) {
  return RasterizeFace(
      [&](FT_Library library, FT_Face& face) {
        return FT_New_Face(library, path.c_str(), 0, &face);
      },
      sizePixels, out, why, limits);
}

// FreeType reads from `data` in place, and the face is closed before this returns, so the bytes
// need only outlive the call.
bool RasterizeFontBytes(const uint8_t* data, size_t size, int sizePixels,
                        RasterFont& out, std::string& why,
                        const FontLimits& limits) {
  return RasterizeFace(
      [&](FT_Library library, FT_Face& face) {
        return FT_New_Memory_Face(library, data, static_cast<FT_Long>(size), 0,
                                  &face);
      },
      sizePixels, out, why, limits);
}

}  // namespace media
