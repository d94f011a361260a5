// image.h - the RGBA canvas every art generator draws on.
//
// Owns: Rgba colours, the Image canvas, its drawing primitives (rectangles,
// discs, lines, polygons, soft glows), palette-indexed text grids, outlines,
// scaling, mirroring and the assembly of cell sheets.
// Needs: the standard library only. Pixels with alpha 0 are the transparent
// ones; they are written as (0,0,0,0) because the game loads every image
// with black as its mask colour. Opaque pixels therefore must never be pure
// black: Image::Seal() lifts any that are to kNearBlack.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace art {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kNearBlack{8, 8, 8, 255};

constexpr Rgba Rgb(int r, int g, int b) {
  return Rgba{static_cast<uint8_t>(r), static_cast<uint8_t>(g),
              static_cast<uint8_t>(b), 255};
}
// Colour scaled by f (0..n), clamped, alpha kept.
Rgba Shade(Rgba c, float f);
// Linear mix of two colours, t = 0 gives a, 1 gives b.
Rgba Mix(Rgba a, Rgba b, float t);

class Image {
 public:
  Image() = default;
  Image(int width, int height, Rgba fill = kClear);

  int width() const { return width_; }
  int height() const { return height_; }
  bool Inside(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_;
  }
  Rgba Get(int x, int y) const;
  void Set(int x, int y, Rgba c);
  // Source-over blend of c with coverage 0..1.
  void Blend(int x, int y, Rgba c, float coverage);
  bool Opaque(int x, int y) const { return Inside(x, y) && Get(x, y).a != 0; }

  void Fill(Rgba c);
  void FillRect(int x, int y, int w, int h, Rgba c);
  void FrameRect(int x, int y, int w, int h, Rgba c);
  // Disc centred on (cx, cy); pixel centres inside the radius are set.
  void FillDisc(float cx, float cy, float r, Rgba c);
  void FillEllipse(float cx, float cy, float rx, float ry, Rgba c);
  // Antialiased disc (coverage from distance), for the smooth sprites.
  void SmoothDisc(float cx, float cy, float r, Rgba c);
  // Line of the given thickness between two points, hard edged.
  void Line(float x0, float y0, float x1, float y1, float thickness, Rgba c);
  // Polygon filled by the even-odd rule at pixel centres.
  void FillPolygon(const std::vector<std::pair<float, float>>& points, Rgba c);

  // Copies the opaque pixels of src with its top-left at (x, y).
  void Paste(const Image& src, int x, int y);
  // Nearest-neighbour enlargement by an integer factor.
  Image Scaled(int factor) const;
  Image MirroredX() const;
  Image Crop(int x, int y, int w, int h) const;
  // Every transparent pixel next to an opaque one (4-neighbourhood, or 8
  // with diagonal) becomes c.
  void Outline(Rgba c, bool diagonal = false);
  // Applies f to every opaque pixel.
  template <typename F>
  void ForEachOpaque(F f) {
    for (auto& p : pixels_)
      if (p.a != 0) p = f(p);
  }
  // Makes the canvas safe for a black-masked loader: transparent pixels
  // become (0,0,0,0), opaque pixels fully opaque and never pure black.
  void Seal();

  const std::vector<Rgba>& pixels() const { return pixels_; }

 private:
  int width_ = 0, height_ = 0;
  std::vector<Rgba> pixels_;
};

// A palette for text grids: one character per colour; '.' and ' ' are clear.
using Palette = std::map<char, Rgba>;

// Builds an image from rows of palette characters. Rows may differ in
// length (short rows are padded with clear pixels). Throws
// std::runtime_error naming the row and column of a character the palette
// does not hold, so a typo in a sprite stops the build instead of drawing a
// hole.
Image FromGrid(const std::vector<std::string_view>& rows,
               const Palette& palette);

// Lays out cells left to right, top to bottom.
class Sheet {
 public:
  Sheet(int cellWidth, int cellHeight, int columns, int rows);
  void Put(int cell, const Image& image);  // image is pasted at the cell
  const Image& image() const { return image_; }
  Image& image() { return image_; }
  int cells() const { return columns_ * rows_; }

 private:
  int cellWidth_, cellHeight_, columns_, rows_;
  Image image_;
};

// Deterministic pseudo-random numbers for the generators (same seed, same
// art, whatever the platform's std::rand does).
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 1u) {
    if (state_ == 0) state_ = 1;
  }
  uint32_t Next();
  float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
  int Int(int lo, int hi) {
    return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1));
  }

 private:
  uint32_t state_;
};

}  // namespace art
