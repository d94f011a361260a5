// font_loader_fuzz.cc - feeds arbitrary bytes to the font rasteriser.
//
// Whatever the bytes: no crash, no overrun, and the run's time and memory
// limits (-timeout, -rss_limit_mb, -malloc_limit_mb, set where the target is
// registered) hold, so a face whose letters would cost seconds or
// gigabytes fails the run. A face it accepts packs every glyph inside its
// atlas, and the atlas has the size it says.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "media/font_raster.h"

namespace {
void CheckFont(const media::RasterFont& font) {
  if (font.atlas.size() != static_cast<size_t>(font.atlasWidth) *
                               static_cast<size_t>(font.atlasHeight) * 4)
    std::abort();
  for (const media::FontGlyph& g : font.glyphs) {
    if (g.width < 0 || g.height < 0) std::abort();
    if (g.width == 0 || g.height == 0) continue;
    if (g.atlasX < 0 || g.atlasY < 0 || g.atlasX + g.width > font.atlasWidth ||
        g.atlasY + g.height > font.atlasHeight)
      std::abort();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A small size and the largest the game asks for.
  for (const int pixels : {13, 112}) {
    media::RasterFont font;
    std::string why;
    if (media::RasterizeFontBytes(data, size, pixels, font, why)) {
      CheckFont(font);
    } else if (why.empty()) {
      std::abort();  // a refusal always says why
    }
  }
  return 0;
}
