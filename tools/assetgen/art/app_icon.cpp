// app_icon.cpp - the program's icon for the desktop menu, the package and
// the window.
//
// Owns: AppIcon: the hero hanging from a girder above a burning ball, on a
// rounded tile of the play field's dark red, drawn from the game's own
// sprite sheets; and the smaller sizes by area averaging.
// Needs: the player, tile and ball sheets (player.cpp, tiles.cpp,
// balls.cpp), image.h.
#include <algorithm>
#include <cmath>

#include "assetgen/art/art.h"

namespace art {
namespace {

constexpr int kDesign = 128;  // the icon is composed at this size

Image Cell(const Image& sheet, int cell) {
  const int columns = sheet.width() / kCell;
  return sheet.Crop((cell % columns) * kCell, (cell / columns) * kCell, kCell,
                    kCell);
}

// A rounded square: corners cut on a circle of radius r.
void FillRoundedSquare(Image& img, int size, float r, Rgba c) {
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = std::max({r - x - 0.5f, x + 0.5f - (size - r), 0.0f});
      const float dy = std::max({r - y - 0.5f, y + 0.5f - (size - r), 0.0f});
      if (dx * dx + dy * dy <= r * r) img.Set(x, y, c);
    }
}

Image Design() {
  Image icon(kDesign, kDesign);
  FillRoundedSquare(icon, kDesign, 18, Rgb(44, 0, 0));
  // A warm glow behind the ball.
  icon.SmoothDisc(92, 96, 30, Rgb(90, 14, 6));
  // The girder he hangs from: the top-floor tile, cut to a band.
  const Image tiles = TileSheet();
  const Image girder = Cell(tiles, 32).Crop(0, 0, kCell, 20);
  for (int x = 8; x < kDesign - 8; x += kCell) {
    Image piece = girder.Crop(0, 0, std::min(kCell, kDesign - 8 - x), 20);
    icon.Paste(piece, x, 10);
  }
  // The hero, hanging by his boots from the girder's underside.
  icon.Paste(Cell(PlayerSheet(), 0), 14, 30);
  // A burning ball rolling below him.
  icon.Paste(Cell(BallSheet(), 0).Crop(8, 8, 48, 48), 68, 72);
  // Nothing may spill past the rounded corners.
  Image clipped(kDesign, kDesign);
  for (int y = 0; y < kDesign; ++y)
    for (int x = 0; x < kDesign; ++x) {
      const float r = 18;
      const float dx = std::max({r - x - 0.5f, x + 0.5f - (kDesign - r), 0.0f});
      const float dy = std::max({r - y - 0.5f, y + 0.5f - (kDesign - r), 0.0f});
      if (dx * dx + dy * dy <= r * r) clipped.Set(x, y, icon.Get(x, y));
    }
  return clipped;
}

// Area-average reduction to size x size (size <= the source's size).
Image Reduced(const Image& src, int size) {
  Image out(size, size);
  const float step = static_cast<float>(src.width()) / size;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float r = 0, g = 0, b = 0, a = 0, area = 0;
      const float x0 = x * step, x1 = (x + 1) * step;
      const float y0 = y * step, y1 = (y + 1) * step;
      for (int sy = static_cast<int>(y0); sy < std::ceil(y1); ++sy)
        for (int sx = static_cast<int>(x0); sx < std::ceil(x1); ++sx) {
          const float w =
              (std::min(x1, sx + 1.0f) - std::max(x0, static_cast<float>(sx))) *
              (std::min(y1, sy + 1.0f) - std::max(y0, static_cast<float>(sy)));
          const Rgba p = src.Get(sx, sy);
          const float pa = p.a / 255.0f * w;
          r += p.r * pa;
          g += p.g * pa;
          b += p.b * pa;
          a += pa;
          area += w;
        }
      if (a <= 0.5f * area) continue;  // mostly clear: stays clear
      out.Set(x, y,
              Rgba{static_cast<uint8_t>(std::lround(r / a)),
                   static_cast<uint8_t>(std::lround(g / a)),
                   static_cast<uint8_t>(std::lround(b / a)), 255});
    }
  return out;
}

}  // namespace

Image AppIcon(int size) {
  const Image design = Design();
  Image out =
      size >= kDesign ? design.Scaled(size / kDesign) : Reduced(design, size);
  out.Seal();
  return out;
}

}  // namespace art
