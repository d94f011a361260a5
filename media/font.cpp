// font.cpp - TrueType fonts rendered into glyph atlases, and text drawing.
//
// Owns: the font table (handle -> Font), the current font's metrics,
// LoadImageFont, SetImageFont/GetImageFont, TextWidth, TextHeight, DrawText.
// Each font renders its Latin-1 glyphs (codes 32-255) once, at load, into
// one texture: white pixels whose alpha is the glyph coverage, so the
// drawing colour and alpha tint it like any image. A face that breaks the
// rasteriser's limits is refused like a missing file; FontLoadProblem says
// why.
// Needs: font_raster.h (FreeType), draw_state.h (batch, transform), handles.
#include <algorithm>
#include <array>
#include <memory>
#include <unordered_map>

#include "media/draw_state.h"
#include "media/font_raster.h"
#include "media/handles.h"
#include "media/image_store.h"

namespace media {
namespace {

using Glyph = FontGlyph;

struct Font {
  TextureSource texture;
  std::vector<uint8_t> atlas;
  std::array<Glyph, 256> glyphs{};
  int ascender = 0;  // line top to baseline
  int lineHeight = 0;
};

struct FontTable {
  std::unordered_map<int, std::unique_ptr<Font>> fonts;
  // Why the last LoadImageFont refused its file ("" when it loaded).
  std::string lastProblem;
};

FontTable& Fonts() {
  static FontTable table;
  return table;
}

std::unique_ptr<Font> MakeFont(RasterFont&& raster, int style) {
  auto font = std::make_unique<Font>();
  font->atlas = std::move(raster.atlas);
  font->glyphs = raster.glyphs;
  font->ascender = raster.ascender;
  font->lineHeight = raster.lineHeight;
  font->texture.id = NewTextureId();
  font->texture.width = raster.atlasWidth;
  font->texture.height = raster.atlasHeight;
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
  RasterFont raster;
  std::string& why = Fonts().lastProblem;
  if (!RasterizeFontFile(path, sizePixels, raster, why)) return 0;
  auto font = MakeFont(std::move(raster), style);
  const int handle = NewHandle(HandleKind::kFont);
  Fonts().fonts[handle] = std::move(font);
  return handle;
}

std::string FontLoadProblem() { return media::Fonts().lastProblem; }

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
