// font.cpp - TrueType fonts rendered into glyph atlases, and text drawing.
//
// Owns: the font table (handle -> Font), the current font's metrics,
// LoadImageFont, SetImageFont/GetImageFont, TextWidth, TextHeight, DrawText.
// Each font renders its Latin-1 glyphs (codes 32-255) once, at load, into
// one texture: white pixels whose alpha is the glyph coverage, so the
// drawing colour and alpha tint it like any image.
// Needs: FreeType, draw_state.h (batch, transform), handles.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <memory>
#include <unordered_map>

#include "media/draw_state.h"
#include "media/handles.h"
#include "media/image_store.h"

namespace media {
namespace {

struct Glyph {
  int atlasX = 0, atlasY = 0;  // top-left of the bitmap in the atlas
  int width = 0, height = 0;
  int left = 0;     // pen to the bitmap's left edge
  int top = 0;      // baseline up to the bitmap's top edge
  int advance = 0;  // whole pixels
};

struct Font {
  TextureSource texture;
  std::vector<uint8_t> atlas;
  std::array<Glyph, 256> glyphs{};
  int ascender = 0;  // line top to baseline
  int lineHeight = 0;
};

struct FontTable {
  FT_Library library = nullptr;
  bool libraryFailed = false;
  std::unordered_map<int, std::unique_ptr<Font>> fonts;
  ~FontTable() {
    if (library) FT_Done_FreeType(library);
  }
};

FontTable& Fonts() {
  static FontTable table;
  return table;
}

FT_Library Library() {
  FontTable& t = Fonts();
  if (!t.library && !t.libraryFailed) {
    if (FT_Init_FreeType(&t.library) != 0) {
      t.library = nullptr;
      t.libraryFailed = true;
    }
  }
  return t.library;
}

struct FaceCloser {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using FacePtr = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceCloser>;

// Coverage of one rendered glyph as 8-bit rows.
struct GlyphBitmap {
  int width = 0, height = 0;
  std::vector<uint8_t> coverage;
};

GlyphBitmap CopyBitmap(const FT_Bitmap& bitmap) {
  GlyphBitmap out;
  out.width = static_cast<int>(bitmap.width);
  out.height = static_cast<int>(bitmap.rows);
  out.coverage.assign(static_cast<size_t>(out.width) * out.height, 0);
  for (int y = 0; y < out.height; ++y) {
    const uint8_t* row =
        bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < out.width; ++x) {
      uint8_t value = 0;
      if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
        value = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
      } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        value = row[x];
      }
      out.coverage[static_cast<size_t>(y) * out.width + x] = value;
    }
  }
  return out;
}

std::unique_ptr<Font> RenderFont(FT_Face face, int style) {
  auto font = std::make_unique<Font>();
  const FT_Size_Metrics& metrics = face->size->metrics;
  font->ascender = static_cast<int>((metrics.ascender + 63) >> 6);
  font->lineHeight = static_cast<int>(metrics.height >> 6);

  std::array<GlyphBitmap, 256> bitmaps;
  for (int code = 32; code < 256; ++code) {
    if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot slot = face->glyph;
    Glyph& g = font->glyphs[code];
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.advance = static_cast<int>(slot->advance.x >> 6);
    bitmaps[code] = CopyBitmap(slot->bitmap);
    g.width = bitmaps[code].width;
    g.height = bitmaps[code].height;
  }

  // Shelf packing with a one-pixel transparent gap around every glyph.
  int widest = 0;
  for (const Glyph& g : font->glyphs) widest = std::max(widest, g.width);
  const int atlasWidth = std::max(512, widest + 2);
  int penX = 1, penY = 1, shelf = 0;
  for (int code = 32; code < 256; ++code) {
    Glyph& g = font->glyphs[code];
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
  font->atlas.assign(static_cast<size_t>(atlasWidth) * atlasHeight * 4, 0);
  for (size_t i = 0; i < font->atlas.size(); i += 4) {
    font->atlas[i] = font->atlas[i + 1] = font->atlas[i + 2] = 255;
  }
  for (int code = 32; code < 256; ++code) {
    const Glyph& g = font->glyphs[code];
    const GlyphBitmap& bm = bitmaps[code];
    for (int y = 0; y < g.height; ++y) {
      for (int x = 0; x < g.width; ++x) {
        const size_t at =
            (static_cast<size_t>(g.atlasY + y) * atlasWidth + g.atlasX + x) * 4;
        font->atlas[at + 3] = bm.coverage[static_cast<size_t>(y) * g.width + x];
      }
    }
  }
  font->texture.id = NewTextureId();
  font->texture.width = atlasWidth;
  font->texture.height = atlasHeight;
  font->texture.filtered = (style & 4) != 0;
  font->texture.rgba = &font->atlas;
  return font;
}

const Font* FindFont(int handle) {
  if (KindOfHandle(handle) != HandleKind::kFont) return nullptr;
  const auto& fonts = Fonts().fonts;
  const auto it = fonts.find(handle);
  return it == fonts.end() ? nullptr : it->second.get();
}

const Font* CurrentFont() { return FindFont(Graphics().draw.font); }

}  // namespace
}  // namespace media

int LoadImageFont(const std::string& path, int sizePixels, int style) {
  using namespace media;
  if (sizePixels <= 0 || sizePixels > 1024) return 0;
  FT_Library library = Library();
  if (!library) return 0;
  FT_Face rawFace = nullptr;
  if (FT_New_Face(library, path.c_str(), 0, &rawFace) != 0) return 0;
  const FacePtr face(rawFace);
  if (FT_Set_Pixel_Sizes(face.get(), 0, static_cast<FT_UInt>(sizePixels)) != 0)
    return 0;
  auto font = RenderFont(face.get(), style);
  const int handle = NewHandle(HandleKind::kFont);
  Fonts().fonts[handle] = std::move(font);
  return handle;
}

void SetImageFont(int font) { media::Graphics().draw.font = font; }

void FreeImageFont(int font) {
  auto& fonts = media::Fonts().fonts;
  const auto it = fonts.find(font);
  if (it == fonts.end() || media::KindOfHandle(font) != HandleKind::kFont)
    return;
  // Queued text still points at this font's atlas.
  media::FlushBatch();
  media::RetireTexture(it->second->texture.id);
  fonts.erase(it);
  media::ReleaseHandle(font);
  if (media::Graphics().draw.font == font) media::Graphics().draw.font = 0;
}

int GetImageFont() { return media::Graphics().draw.font; }

int TextWidth(const std::string& text) {
  const media::Font* font = media::CurrentFont();
  if (!font) return 0;
  int width = 0;
  for (const char c : text)
    width += font->glyphs[static_cast<uint8_t>(c)].advance;
  return width;
}

int TextHeight() {
  const media::Font* font = media::CurrentFont();
  return font ? font->lineHeight : 0;
}

void DrawText(const std::string& text, float x, float y) {
  using namespace media;
  const Font* font = CurrentFont();
  if (!font) return;
  const float texW = static_cast<float>(font->texture.width);
  const float texH = static_cast<float>(font->texture.height);
  int pen = 0;
  for (const char c : text) {
    const Glyph& g = font->glyphs[static_cast<uint8_t>(c)];
    if (g.width > 0 && g.height > 0) {
      const float left = static_cast<float>(pen + g.left);
      const float top = static_cast<float>(font->ascender - g.top);
      float corners[4][2];
      TransformBox(x, y, left, top, left + g.width, top + g.height, corners);
      const Rgba8 colour = CurrentVertexColour();
      const float u0 = g.atlasX / texW, v0 = g.atlasY / texH;
      const float u1 = (g.atlasX + g.width) / texW;
      const float v1 = (g.atlasY + g.height) / texH;
      const Vertex quad[4] = {
          {corners[0][0], corners[0][1], u0, v0, colour.r, colour.g, colour.b,
           colour.a},
          {corners[1][0], corners[1][1], u1, v0, colour.r, colour.g, colour.b,
           colour.a},
          {corners[2][0], corners[2][1], u1, v1, colour.r, colour.g, colour.b,
           colour.a},
          {corners[3][0], corners[3][1], u0, v1, colour.r, colour.g, colour.b,
           colour.a},
      };
      AppendQuad(&font->texture, quad);
    }
    pen += g.advance;
  }
}
