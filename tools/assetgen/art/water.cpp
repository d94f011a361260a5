// water.cpp - the water pickup sheet (water.png) and the two gauges
// (watera.png / waterb.png for water, healthb.png / health.png for health).
//
// Owns: the water jug in its waiting, draining, appearing and vanishing
// frames, and the gauge tubes with their fills.
// Needs: image.h, art.h. Pickup cells: 0 waiting, 1-4 being taken, 8-11
// appearing, 12-15 vanishing (5-7 repeat 4). Gauge fills are read by the
// game as a 32-wide band from row 255 - h to 254, drawn over the tube at
// the same top-left corner, so their clear columns let the tube's walls
// show through.
#include <algorithm>
#include <cmath>

#include "assetgen/art/art.h"

namespace art {

namespace {

const Rgba kGlass = Rgb(168, 206, 228);
const Rgba kGlassDark = Rgb(110, 150, 184);
const Rgba kWater = Rgb(36, 126, 232);
const Rgba kWaterDeep = Rgb(24, 84, 190);
const Rgba kWaterTop = Rgb(130, 210, 255);
const Rgba kCap = Rgb(236, 240, 252);
const Rgba kCapShade = Rgb(150, 160, 196);
const Rgba kSparkle = Rgb(255, 255, 230);

// The jug on a 32 x 32 design grid, standing on the bottom edge.
// level 0..1 is how full it is; scale shrinks it about its base centre.
Image Jug(float level, float scale) {
  Image img(32, 32);
  auto sx = [scale](float x) { return 16 + (x - 16) * scale; };
  auto sy = [scale](float y) { return 32 - (32 - y) * scale; };
  auto rect = [&](float x0, float y0, float x1, float y1, Rgba c) {
    img.FillPolygon({{sx(x0), sy(y0)},
                     {sx(x1), sy(y0)},
                     {sx(x1), sy(y1)},
                     {sx(x0), sy(y1)}},
                    c);
  };
  // body with rounded shoulders
  rect(7, 14, 25, 31, kGlass);
  img.FillEllipse(sx(16), sy(14), 9 * scale, 4 * scale, kGlass);
  rect(13, 7, 19, 12, kGlass);
  // water inside
  if (level > 0) {
    const float top = 30 - 16 * level;
    rect(8, top, 24, 30, kWater);
    rect(8, std::max(top + 6, 24.0f), 24, 30, kWaterDeep);
    rect(8, top, 24, top + 1, kWaterTop);
  }
  // cap and handle
  rect(12, 4, 20, 7, kCap);
  rect(12, 6, 20, 7, kCapShade);
  rect(24, 17, 27, 18, kGlassDark);
  rect(26, 17, 27, 25, kGlassDark);
  rect(24, 24, 27, 25, kGlassDark);
  // shine
  rect(9, 16, 10, 27, Rgb(240, 250, 255));
  // a water-drop emblem on the label band
  if (scale > 0.6f) {
    img.FillDisc(sx(16.5f), sy(21.5f), 2.6f * scale, kCap);
    img.FillPolygon({{sx(16.5f), sy(16.5f)},
                     {sx(14.2f), sy(20.5f)},
                     {sx(18.8f), sy(20.5f)}},
                    kCap);
  }
  img.Outline(kInk);
  return img;
}

void Sparkle(Image& img, int x, int y, int size) {
  for (int i = -size; i <= size; ++i) {
    img.Set(x + i, y, kSparkle);
    img.Set(x, y + i, kSparkle);
  }
}

Image PickupFrame(float level, float scale, int sparkles, int seed) {
  Image design = Jug(level, scale);
  Noise noise(seed);
  for (int i = 0; i < sparkles; ++i)
    Sparkle(design, noise.Int(4, 27), noise.Int(4, 27), noise.Int(1, 2));
  return design.Scaled(kPixel);
}

// A tube 32 wide: walls at columns 0-3 and 28-31, glass inside.
Image GaugeTube(int height, Rgba inside, Rgba rim) {
  Image img(32, height);
  img.FillRect(0, 0, 32, 256, kInk);
  img.FillRect(1, 1, 30, 254, rim);
  img.FillRect(2, 2, 28, 252, Shade(rim, 0.6f));
  img.FillRect(4, 3, 24, 251, inside);
  // scale marks every quarter
  for (int i = 1; i < 4; ++i) img.FillRect(4, 255 - i * 63, 6, 2, rim);
  return img;
}

Image GaugeFill(Rgba (*colourAt)(float)) {
  Image img(32, 256);
  for (int y = 0; y < 255; ++y) {
    const Rgba c = colourAt(1.0f - static_cast<float>(y) / 254.0f);
    img.FillRect(4, y, 24, 1, c);
    img.Set(5, y, Shade(c, 1.35f));  // a shine line down the glass
    img.Set(6, y, Shade(c, 1.2f));
    img.Set(26, y, Shade(c, 0.75f));
  }
  return img;
}

Rgba WaterColourAt(float height) {  // 0 at the bottom, 1 at the top
  return Mix(Rgb(20, 70, 190), Rgb(110, 210, 255), height);
}

Rgba HealthColourAt(float height) {
  if (height < 0.5f)
    return Mix(Rgb(220, 40, 30), Rgb(250, 210, 40), height * 2);
  return Mix(Rgb(250, 210, 40), Rgb(70, 230, 70), (height - 0.5f) * 2);
}

}  // namespace

Image WaterPickupSheet() {
  Sheet sheet(kCell, kCell, 4, 4);
  sheet.Put(0, PickupFrame(1.0f, 1.0f, 1, 1));
  for (int i = 1; i <= 4; ++i)
    sheet.Put(i, PickupFrame(1.0f - i * 0.25f, 1.0f, 0, i));
  for (int i = 5; i <= 7; ++i) sheet.Put(i, PickupFrame(0.0f, 1.0f, 0, i));
  for (int i = 8; i <= 11; ++i)
    sheet.Put(i, PickupFrame(1.0f, 0.25f + 0.25f * (i - 8) + 0.05f, 3, i));
  for (int i = 12; i <= 15; ++i)
    sheet.Put(i, PickupFrame(0.0f, 1.0f - 0.22f * (i - 11), 4 - (i - 12), i));
  Image out = sheet.image();
  out.Seal();
  return out;
}

Image WaterGaugeBack() {
  Image img = GaugeTube(292, Rgb(20, 26, 52), Rgb(120, 170, 220));
  // a drop under the tube says what it holds
  img.FillDisc(16, 280, 8, Rgb(60, 150, 240));
  img.FillPolygon({{16, 262}, {8.5f, 278}, {23.5f, 278}}, Rgb(60, 150, 240));
  img.FillDisc(13, 280, 2, Rgb(200, 236, 255));
  img.Outline(kInk);
  img.Seal();
  return img;
}

Image WaterGaugeFill() {
  Image img = GaugeFill(WaterColourAt);
  img.Seal();
  return img;
}

Image HealthGaugeBack() {
  Image img = GaugeTube(292, Rgb(44, 20, 28), Rgb(220, 150, 150));
  // a heart under the tube
  const Rgba heart = Rgb(236, 60, 70);
  img.FillDisc(11.5f, 271, 5.5f, heart);
  img.FillDisc(20.5f, 271, 5.5f, heart);
  img.FillPolygon({{6, 273}, {26, 273}, {16, 287}}, heart);
  img.FillDisc(10, 269, 1.8f, Rgb(255, 200, 200));
  img.Outline(kInk);
  img.Seal();
  return img;
}

Image HealthGaugeFill() {
  Image img = GaugeFill(HealthColourAt);
  img.Seal();
  return img;
}

}  // namespace art
