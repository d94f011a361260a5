// image.cpp - drawing primitives of the art canvas.
//
// Owns: the implementation of image.h.
// Needs: the standard library.
#include "assetgen/image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace art {

namespace {
// Rounds to the nearest integer, then clamps into 0..255; for example 270.0 gives 255, -3.2 gives
// 0 and 127.5 gives 128.
uint8_t ClampByte(float v) {
  return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}
}  // namespace

// A factor above 1 brightens and saturates per channel, so Shade of 200 by 1.35 gives 255, not
// 270; alpha is never touched.
Rgba Shade(Rgba c, float f) {
  return Rgba{ClampByte(c.r * f), ClampByte(c.g * f), ClampByte(c.b * f), c.a};
}

// Alpha is mixed as well, and t is not clamped, only each resulting byte; for example red 20 to
// 110 at t = 0.5 gives 65.
Rgba Mix(Rgba a, Rgba b, float t) {
  return Rgba{
      ClampByte(a.r + (b.r - a.r) * t), ClampByte(a.g + (b.g - a.g) * t),
      ClampByte(a.b + (b.b - a.b) * t), ClampByte(a.a + (b.a - a.a) * t)};
}

Image::Image(int width, int height, Rgba fill)
    : width_(width),
      height_(height),
      pixels_(static_cast<size_t>(width) * height, fill) {}

Rgba Image::Get(int x, int y) const {
  if (!Inside(x, y)) return kClear;
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Image::Set(int x, int y, Rgba c) {
  if (Inside(x, y)) pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

void Image::Blend(int x, int y, Rgba c, float coverage) {
  if (!Inside(x, y) || coverage <= 0) return;
  // The source alpha scales the coverage, so a colour with alpha 128 at full coverage counts as
  // about half coverage.
  coverage = std::min(coverage, 1.0f) * (c.a / 255.0f);
  Rgba& d = pixels_[static_cast<size_t>(y) * width_ + x];
  if (d.a == 0) {
    // Over a clear pixel the colour keeps its own value: the masked loader
    // has no partial transparency, so coverage decides opacity only.
    if (coverage >= 0.5f) d = Rgba{c.r, c.g, c.b, 255};
    return;
  }
  // Over an opaque pixel the colour moves toward c by the coverage, and the result is always fully
  // opaque; for example red 100 toward 200 at coverage 0.25 gives 125.
  d = Rgba{ClampByte(d.r + (c.r - d.r) * coverage),
           ClampByte(d.g + (c.g - d.g) * coverage),
           ClampByte(d.b + (c.b - d.b) * coverage), 255};
}

void Image::Fill(Rgba c) { std::fill(pixels_.begin(), pixels_.end(), c); }

// Set drops pixels off the canvas, so a rectangle may overhang any edge; a zero or negative width
// or height draws nothing.
void Image::FillRect(int x, int y, int w, int h, Rgba c) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) Set(xx, yy, c);
}

// Four one-pixel strips; the corners are written twice, which is harmless because the colour is
// the same.
void Image::FrameRect(int x, int y, int w, int h, Rgba c) {
  FillRect(x, y, w, 1, c);
  FillRect(x, y + h - 1, w, 1, c);
  FillRect(x, y, 1, h, c);
  FillRect(x + w - 1, y, 1, h, c);
}

void Image::FillDisc(float cx, float cy, float r, Rgba c) {
  FillEllipse(cx, cy, r, r, c);
}

void Image::FillEllipse(float cx, float cy, float rx, float ry, Rgba c) {
  // A zero or negative radius draws nothing.
  if (rx <= 0 || ry <= 0) return;
  const int x0 = static_cast<int>(std::floor(cx - rx - 1));
  const int x1 = static_cast<int>(std::ceil(cx + rx + 1));
  const int y0 = static_cast<int>(std::floor(cy - ry - 1));
  const int y1 = static_cast<int>(std::ceil(cy + ry + 1));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // Pixel centres are tested, with the box padded by one pixel; with cx = 16 and rx = 2, pixel
      // 14 (dx = -0.75) is filled and pixel 13 (dx = -1.25) is not.
      const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      if (dx * dx + dy * dy <= 1.0f) Set(x, y, c);
    }
}

void Image::SmoothDisc(float cx, float cy, float r, Rgba c) {
  const int x0 = static_cast<int>(std::floor(cx - r - 2));
  const int x1 = static_cast<int>(std::ceil(cx + r + 2));
  const int y0 = static_cast<int>(std::floor(cy - r - 2));
  const int y1 = static_cast<int>(std::ceil(cy + r + 2));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      // Coverage is 1 for a centre half a pixel inside the radius, 0.5 exactly on it and 0 half a
      // pixel outside; Blend skips the zero ones.
      Blend(x, y, c, std::clamp(r - d + 0.5f, 0.0f, 1.0f));
    }
}

void Image::Line(float x0, float y0, float x1, float y1, float thickness,
                 Rgba c) {
  const float len = std::hypot(x1 - x0, y1 - y0);
  // There are two samples per unit of length and at least one step, so a zero-length line still
  // marks its point; a length of 10 gives 21 samples.
  const int steps = std::max(1, static_cast<int>(std::ceil(len * 2)));
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    const float x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
    if (thickness <= 1.0f)
      Set(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)), c);
    else
      FillDisc(x, y, thickness / 2, c);
  }
}

void Image::FillPolygon(const std::vector<std::pair<float, float>>& points,
                        Rgba c) {
  if (points.size() < 3) return;
  float minY = points[0].second, maxY = minY;
  for (const auto& p : points) {
    minY = std::min(minY, p.second);
    maxY = std::max(maxY, p.second);
  }
  for (int y = static_cast<int>(std::floor(minY));
       y <= static_cast<int>(std::ceil(maxY)); ++y) {
    const float sy = y + 0.5f;
    std::vector<float> xs;
    for (size_t i = 0; i < points.size(); ++i) {
      const auto& a = points[i];
      const auto& b = points[(i + 1) % points.size()];
      // The half-open test counts a vertex lying on the scan line once and skips horizontal edges,
      // so the division below never has a zero denominator.
      if ((a.second <= sy) != (b.second <= sy)) {
        xs.push_back(a.first + (sy - a.second) * (b.first - a.first) /
                                   (b.second - a.second));
      }
    }
    std::sort(xs.begin(), xs.end());
    // Sorted crossings are filled in pairs, taking pixels whose centres lie between them;
    // crossings 3.2 and 6.8 fill x = 3 to 6.
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int x = static_cast<int>(std::ceil(xs[i] - 0.5f));
           x + 0.5f <= xs[i + 1]; ++x)
        Set(x, y, c);
  }
}

void Image::Paste(const Image& src, int x, int y) {
  for (int yy = 0; yy < src.height(); ++yy)
    for (int xx = 0; xx < src.width(); ++xx) {
      const Rgba p = src.Get(xx, yy);
      if (p.a != 0) Set(x + xx, y + yy, p);
    }
}

// Each output pixel copies source pixel (x / factor, y / factor), so a factor of 4 turns each
// design pixel into a 4 x 4 block.
Image Image::Scaled(int factor) const {
  Image out(width_ * factor, height_ * factor);
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x)
      out.Set(x, y, Get(x / factor, y / factor));
  return out;
}

Image Image::MirroredX() const {
  Image out(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) out.Set(width_ - 1 - x, y, Get(x, y));
  return out;
}

// Get returns kClear outside the source, so a crop reaching past the edges is padded with
// transparent pixels.
Image Image::Crop(int x, int y, int w, int h) const {
  Image out(w, h);
  for (int yy = 0; yy < h; ++yy)
    for (int xx = 0; xx < w; ++xx) out.Set(xx, yy, Get(x + xx, y + yy));
  return out;
}

void Image::Outline(Rgba c, bool diagonal) {
  // Neighbours are read from this copy, so outline pixels written in this pass do not count as
  // opaque; without it the outline would keep spreading along the scan.
  const Image before = *this;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      if (before.Opaque(x, y)) continue;
      bool edge = before.Opaque(x - 1, y) || before.Opaque(x + 1, y) ||
                  before.Opaque(x, y - 1) || before.Opaque(x, y + 1);
      if (diagonal)
        edge = edge || before.Opaque(x - 1, y - 1) ||
               before.Opaque(x + 1, y - 1) || before.Opaque(x - 1, y + 1) ||
               before.Opaque(x + 1, y + 1);
      if (edge) Set(x, y, c);
    }
}

void Image::Seal() {
  for (auto& p : pixels_) {
    // Whatever colour a transparent pixel holds, it becomes all zeros; alpha is forced to 255
    // before the pure-black check.
    if (p.a == 0) {
      p = kClear;
    } else {
      p.a = 255;
      if (p.r == 0 && p.g == 0 && p.b == 0) p = kNearBlack;
    }
  }
}

Image FromGrid(const std::vector<std::string_view>& rows,
               const Palette& palette) {
  // The width is that of the longest row; '.' and ' ' are skipped before the lookup, so they never
  // need palette entries.
  size_t width = 0;
  for (const auto& row : rows) width = std::max(width, row.size());
  Image out(static_cast<int>(width), static_cast<int>(rows.size()));
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x) {
      const char ch = rows[y][x];
      if (ch == '.' || ch == ' ') continue;
      const auto it = palette.find(ch);
      if (it == palette.end())
        throw std::runtime_error("sprite grid row " + std::to_string(y) +
                                 " column " + std::to_string(x) +
                                 ": no palette entry for '" +
                                 std::string(1, ch) + "'");
      out.Set(static_cast<int>(x), static_cast<int>(y), it->second);
    }
  return out;
}

Sheet::Sheet(int cellWidth, int cellHeight, int columns, int rows)
    : cellWidth_(cellWidth),
      cellHeight_(cellHeight),
      columns_(columns),
      rows_(rows),
      image_(cellWidth * columns, cellHeight * rows) {}

void Sheet::Put(int cell, const Image& image) {
  // Cells outside the sheet are silently ignored.
  if (cell < 0 || cell >= cells()) return;
  // Cells are numbered row-major; with 8 columns, cell 13 is column 5 of row 1.
  const int x = (cell % columns_) * cellWidth_;
  const int y = (cell / columns_) * cellHeight_;
  // Clipped to the cell so a stray pixel cannot bleed into a neighbour.
  for (int yy = 0; yy < std::min(image.height(), cellHeight_); ++yy)
    for (int xx = 0; xx < std::min(image.width(), cellWidth_); ++xx) {
      const Rgba p = image.Get(xx, yy);
      // Transparent pixels are skipped, so whatever the cell already holds shows through them.
      if (p.a != 0) image_.Set(x + xx, y + yy, p);
    }
}

uint32_t Noise::Next() {
  // xorshift32: tiny, fast, identical everywhere.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

}  // namespace art
