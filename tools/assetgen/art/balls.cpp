// balls.cpp - the rolling ball's sheet, Balls.png.
//
// Owns: the ball in its burning, going-out and cold states. The ball's
// markings (glowing cracks when hot, a pale band and studs when cold) are
// drawn off-centre so the game's rolling rotation is plain to see.
// Needs: image.h, art.h. Cells 0-2 burn with less fire each, 3-10 the fire
// goes out, 11 is the cold ball; 12-15 repeat the cold ball. The ball is
// centred in its cell (the game rotates it about the centre) with a radius
// that puts its bottom on the floor where the game draws it.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "assetgen/art/art.h"

namespace art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kCentre = 32.0f;
constexpr float kRadius = 22.0f;

float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Distance from p to the segment a-b.
float SegmentDistance(float px, float py, float ax, float ay, float bx,
                      float by) {
  const float dx = bx - ax, dy = by - ay;
  const float t = std::clamp(
      ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Crack lines in ball coordinates (centre 0,0), as a zig-zag web.
float CrackDistance(float x, float y) {
  static const float kCracks[][4] = {
      {-14, -8, -4, -3}, {-4, -3, 3, -12}, {-4, -3, 2, 6},    {2, 6, 13, 4},
      {2, 6, -3, 15},    {13, 4, 17, -6},  {-14, -8, -17, 4}, {3, -12, 11, -15},
  };
  float best = 1e9f;
  for (const auto& c : kCracks)
    best = std::min(best, SegmentDistance(x, y, c[0], c[1], c[2], c[3]));
  return best;
}

// heat 1 = fully ablaze, 0 = cold; fire 0..1 scales the flame corona;
// steam 0..1 adds rising wisps as the fire dies.
Image Ball(float heat, float fire, float steam, uint32_t seed) {
  Image img(kCell, kCell);
  Noise noise(seed);
  // Corona of flame tongues around the ball.
  if (fire > 0) {
    const float reach = 8.0f * fire;
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        const float dx = x + 0.5f - kCentre, dy = y + 0.5f - kCentre;
        const float d = std::hypot(dx, dy);
        if (d <= kRadius || d > kRadius + reach + 3) continue;
        const float a = std::atan2(dy, dx);
        const float tongue = 0.55f + 0.25f * std::sin(a * 9 + seed) +
                             0.2f * std::sin(a * 5 - 1.3f * seed);
        const float edge = kRadius + reach * tongue + 1.5f;
        if (d > edge) continue;
        const float t = (d - kRadius) / std::max(1.0f, edge - kRadius);
        Rgba c = t < 0.35f  ? Rgb(255, 244, 170)
                 : t < 0.7f ? Rgb(255, 190, 60)
                            : Rgb(238, 96, 30);
        img.Set(x, y, c);
      }
  }
  // The body, lit from the upper left.
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      const float bx = x + 0.5f - kCentre, by = y + 0.5f - kCentre;
      const float d = std::hypot(bx, by);
      if (d > kRadius + 1.5f) continue;
      if (d > kRadius) {
        img.Set(x, y, heat > 0.5f ? Rgb(120, 40, 20) : kInk);
        continue;
      }
      const float nz =
          std::sqrt(std::max(0.0f, 1 - (d * d) / (kRadius * kRadius)));
      const float light = std::clamp(
          0.35f + 0.65f * ((-bx * 0.5f - by * 0.6f) / kRadius + nz * 0.6f),
          0.15f, 1.1f);
      // cold stone and hot rock
      const Rgba cold = Rgb(120, 124, 140);
      const Rgba hot = Rgb(150, 54, 24);
      Rgba body = Shade(Mix(cold, hot, heat), light);
      // cracks glow with the heat and fade into the stone as it cools
      const float crack = CrackDistance(bx, by);
      if (crack < 1.6f) {
        const Rgba glow = Mix(Rgb(255, 150, 40), Rgb(255, 246, 190),
                              Smooth(0.4f, 1.0f, heat));
        body = heat > 0.05f ? Mix(Rgb(70, 40, 40), glow, heat)
                            : Shade(body, 0.82f);
      }
      // cold markings: a pale band across one side and three studs, so
      // the rolling shows once the glow is gone
      const float band = std::fabs(bx * 0.8f + by * 0.6f - 6.0f);
      if (heat < 0.5f && band < 2.6f)
        body = Shade(Rgb(232, 226, 200), 0.6f + 0.5f * light);
      for (const auto& stud : {std::pair{-9.0f, -9.0f}, std::pair{-12.0f, 2.0f},
                               std::pair{-4.0f, -15.0f}}) {
        if (std::hypot(bx - stud.first, by - stud.second) < 2.6f)
          body = heat < 0.5f ? Rgb(40, 44, 60) : Rgb(255, 200, 80);
      }
      img.Set(x, y, body);
    }
  // highlight
  img.FillDisc(kCentre - 8, kCentre - 10, 3.2f,
               Mix(Rgb(255, 255, 255), Rgb(255, 236, 190), heat));
  // Steam wisps drift around the top of a dying ball.
  const int wisps = static_cast<int>(steam * 9);
  for (int i = 0; i < wisps; ++i) {
    const float a = noise.Range(-kPi, 0.0f);
    const float r = kRadius + noise.Range(-2.0f, 7.0f);
    const float px = kCentre + std::cos(a) * r;
    const float py = kCentre + std::sin(a) * r;
    const Rgba c = Mix(Rgb(200, 204, 214), Rgb(250, 250, 255), noise.Unit());
    img.FillDisc(px, py, noise.Range(1.6f, 3.4f), c);
  }
  return img;
}

}  // namespace

Image BallSheet() {
  Sheet sheet(kCell, kCell, 4, 4);
  sheet.Put(0, Ball(1.0f, 1.0f, 0.0f, 1));
  sheet.Put(1, Ball(0.9f, 0.7f, 0.0f, 2));
  sheet.Put(2, Ball(0.8f, 0.4f, 0.0f, 3));
  for (int cell = 3; cell <= 10; ++cell) {
    const float t = static_cast<float>(cell - 3) / 7.0f;  // 0..1 going out
    sheet.Put(cell, Ball(0.7f * (1 - t), std::max(0.0f, 0.25f - t),
                         std::sin(t * kPi) * 0.9f + 0.2f, 10 + cell));
  }
  for (int cell = 11; cell < 16; ++cell) sheet.Put(cell, Ball(0, 0, 0, 99));
  Image out = sheet.image();
  out.Seal();
  return out;
}

}  // namespace art
