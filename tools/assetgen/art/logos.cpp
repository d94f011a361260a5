// logos.cpp - lettered artwork: the studio mark (logo.png), the community
// site's mark (Kelvane.png), the title's subtitle (InAVantorZorarod.png)
// and the badge medals (badges.png).
//
// Owns: those four images and the lettering style they share (pixel
// alphabet, enlarged, with a vertical colour ramp and an ink edge).
// Needs: image.h, art.h, pixel_font.h.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "assetgen/art/art.h"
#include "assetgen/art/pixel_font.h"

namespace art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Text in the pixel alphabet, enlarged by scale, shaded from top colour to
// bottom colour over the cap height.
Image Lettering(std::string_view text, int scale, Rgba top, Rgba bottom) {
  Image dots = SetPixelText(text, top);
  Image big = dots.Scaled(scale);
  const int capHeight = 7 * scale;
  for (int y = 0; y < big.height(); ++y)
    for (int x = 0; x < big.width(); ++x) {
      if (!big.Opaque(x, y)) continue;
      const float t = std::clamp(static_cast<float>(y) / capHeight, 0.0f, 1.0f);
      Rgba c = Mix(top, bottom, t);
      // a lighter upper edge on every dot row gives the letters some body
      if (y % scale == 0 && !big.Opaque(x, y - 1)) c = Shade(c, 1.25f);
      big.Set(x, y, c);
    }
  return big;
}

// Pastes src centred horizontally at y, with an ink outline of the given
// thickness and an ink drop shadow.
void PasteOutlined(Image& dst, Image src, int x, int y, int thickness) {
  Image edged(src.width() + 2 * thickness + 2,
              src.height() + 2 * thickness + 2);
  edged.Paste(src, thickness, thickness);
  for (int i = 0; i < thickness; ++i) edged.Outline(kInk, i > 0);
  Image shadow = edged;
  shadow.ForEachOpaque([](Rgba) { return Rgb(40, 10, 20); });
  dst.Paste(shadow, x - thickness + 2, y - thickness + 2);
  dst.Paste(edged, x - thickness, y - thickness);
}

int CentredX(const Image& dst, const Image& src) {
  return (dst.width() - src.width()) / 2;
}

}  // namespace

Image StudioLogo() {
  Image img(320, 160);
  // The mark: a flame in a ring, the studio's emblem.
  const float cx = 160, cy = 52;
  img.SmoothDisc(cx, cy, 42, kInk);
  img.SmoothDisc(cx, cy, 39, Rgb(250, 200, 70));
  img.SmoothDisc(cx, cy, 33, kInk);
  img.SmoothDisc(cx, cy, 31, Rgb(60, 40, 110));
  img.FillPolygon({{cx, cy - 26},
                   {cx + 15, cy + 2},
                   {cx + 12, cy + 18},
                   {cx, cy + 24},
                   {cx - 12, cy + 18},
                   {cx - 15, cy + 2}},
                  Rgb(255, 120, 40));
  img.FillPolygon({{cx + 1, cy - 10},
                   {cx + 9, cy + 6},
                   {cx + 6, cy + 17},
                   {cx, cy + 20},
                   {cx - 6, cy + 17},
                   {cx - 8, cy + 8}},
                  Rgb(255, 214, 90));
  img.FillPolygon(
      {{cx, cy + 4}, {cx + 4, cy + 12}, {cx, cy + 18}, {cx - 4, cy + 12}},
      Rgb(255, 250, 220));
  const Image name =
      Lettering("Brannoch", 4, Rgb(255, 236, 150), Rgb(236, 120, 40));
  PasteOutlined(img, name, CentredX(img, name), 100, 3);
  const Image line =
      Lettering("Tamberly Engine", 2, Rgb(210, 220, 255), Rgb(140, 150, 220));
  PasteOutlined(img, line, CentredX(img, line), 142, 2);
  img.Seal();
  return img;
}

Image CommunityLogo() {
  // The closing window draws this at half size with its top-left corner
  // just right of and level with the large "Thanks for Playing" line, so the
  // mark sits in the lower right of its canvas, clear of that text.
  Image img(320, 200);
  constexpr int cx = 230, cy = 110;
  // A speech bubble holding a joypad: a players' meeting place.
  const Rgba bubble = Rgb(110, 230, 170);
  img.FillEllipse(cx, cy, 62, 38, kInk);
  img.FillEllipse(cx, cy, 58, 34, bubble);
  img.FillPolygon({{cx - 40, cy + 20}, {cx - 52, cy + 50}, {cx - 14, cy + 28}},
                  kInk);
  img.FillPolygon({{cx - 37, cy + 22}, {cx - 47, cy + 44}, {cx - 18, cy + 28}},
                  bubble);
  img.FillEllipse(cx, cy, 58, 34, bubble);
  img.FillEllipse(cx, cy - 10, 48, 20, Rgb(170, 250, 210));
  // the joypad
  const Rgba pad = Rgb(40, 60, 90);
  img.FillEllipse(cx - 20, cy + 2, 20, 15, pad);
  img.FillEllipse(cx + 20, cy + 2, 20, 15, pad);
  img.FillRect(cx - 20, cy - 12, 40, 29, pad);
  img.FillRect(cx - 30, cy - 1, 16, 5, Rgb(230, 236, 250));
  img.FillRect(cx - 25, cy - 6, 6, 15, Rgb(230, 236, 250));
  img.FillDisc(cx + 22, cy - 3, 3.5f, Rgb(255, 90, 90));
  img.FillDisc(cx + 30, cy + 5, 3.5f, Rgb(255, 220, 80));
  img.FillDisc(cx + 14, cy + 5, 3.5f, Rgb(90, 170, 255));
  const Image name =
      Lettering("Kelvane", 4, Rgb(200, 255, 220), Rgb(40, 170, 120));
  PasteOutlined(img, name, cx - name.width() / 2, cy + 54, 3);
  img.Seal();
  return img;
}

// A flame and a drop on either side: the game's two elements.
Image TitleFlame() {
  Image flame(16, 20);
  flame.FillPolygon(
      {{8, 0}, {14, 9}, {15, 14}, {12, 19}, {4, 19}, {1, 14}, {3, 8}, {6, 10}},
      Rgb(240, 96, 36));
  flame.FillPolygon({{8, 7}, {12, 13}, {11, 18}, {5, 18}, {4, 13}},
                    Rgb(255, 200, 70));
  flame.FillPolygon({{8, 12}, {10, 16}, {8, 18}, {6, 16}}, Rgb(255, 248, 210));
  return flame;
}

Image TitleDrop() {
  Image drop(16, 20);
  drop.FillPolygon({{8, 0}, {14, 11}, {2, 11}}, Rgb(60, 150, 240));
  drop.FillDisc(8, 13, 6.2f, Rgb(60, 150, 240));
  drop.FillDisc(8, 14, 4.5f, Rgb(110, 200, 255));
  drop.FillRect(5, 11, 2, 4, Rgb(230, 246, 255));
  return drop;
}

Image TitleSubtitle() {
  const Image words = Lettering("in a Vantor Zorarod", 5, Rgb(255, 240, 170),
                                Rgb(240, 110, 40));
  const int emblem = 16 * 3;  // the emblems are drawn at 3 x 3 per dot
  Image img(words.width() + 2 * emblem + 56, words.height() + 24);
  PasteOutlined(img, TitleFlame().Scaled(3), 8, 6, 3);
  PasteOutlined(img, words, emblem + 28, 10, 3);
  PasteOutlined(img, TitleDrop().Scaled(3), img.width() - emblem - 8, 6, 3);
  img.Seal();
  return img;
}

Image BadgeSheet() {
  Sheet sheet(kCell, kCell, 4, 4);
  const Rgba metals[] = {Rgb(214, 140, 80), Rgb(210, 216, 230),
                         Rgb(255, 206, 70), Rgb(120, 220, 250)};
  const Rgba ribbons[] = {Rgb(230, 60, 70), Rgb(60, 120, 230),
                          Rgb(70, 200, 110), Rgb(180, 80, 220)};
  for (int cell = 0; cell < 16; ++cell) {
    Image img(kCell, kCell);
    const Rgba metal = metals[cell / 4];
    const Rgba ribbon = ribbons[cell % 4];
    // ribbon tails
    img.FillPolygon({{20, 2}, {30, 2}, {36, 30}, {26, 30}}, ribbon);
    img.FillPolygon({{34, 2}, {44, 2}, {38, 30}, {28, 30}},
                    Shade(ribbon, 0.75f));
    // the medal with a star or a rim of studs
    img.SmoothDisc(32, 40, 20, metal);
    img.SmoothDisc(32, 40, 15, Shade(metal, 0.78f));
    const int points = 5;
    std::vector<std::pair<float, float>> star;
    for (int i = 0; i < points * 2; ++i) {
      const float a = -kPi / 2 + i * kPi / points;
      const float r = i % 2 == 0 ? 12.0f : 5.0f;
      star.emplace_back(32 + std::cos(a) * r, 40 + std::sin(a) * r);
    }
    img.FillPolygon(star, Shade(metal, 1.15f));
    const Image number = SetPixelText(std::to_string(cell + 1), kInk);
    img.Paste(number, 32 - number.width() / 2, 37);
    img.Outline(kInk);
    sheet.Put(cell, img);
  }
  Image out = sheet.image();
  out.Seal();
  return out;
}

}  // namespace art
