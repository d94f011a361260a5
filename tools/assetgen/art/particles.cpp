// particles.cpp - the soft particle sheets flame.png and splash.png.
//
// Owns: sixteen flame tongues and sixteen water droplets and splats. Both
// are drawn by the game with additive blending and a tint (warm for
// flames, blue for water), so they are light on black: a white-hot core
// fading out to nothing, with no hard square edge.
// Needs: image.h, art.h.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "assetgen/art/art.h"

namespace art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A float light buffer that becomes a masked image: pixels too dim to
// matter become clear, so the mask never leaves a grey square behind.
struct Light {
  std::vector<float> r, g, b;
  Light() : r(kCell * kCell), g(kCell * kCell), b(kCell * kCell) {}
  void Blob(float cx, float cy, float rx, float ry, float angle, float ir,
            float ig, float ib) {
    const float ca = std::cos(angle), sa = std::sin(angle);
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
        const float u = (dx * ca + dy * sa) / rx;
        const float v = (-dx * sa + dy * ca) / ry;
        const float k = std::exp(-(u * u + v * v) * 2.2f);
        const size_t i = static_cast<size_t>(y) * kCell + x;
        r[i] += ir * k;
        g[i] += ig * k;
        b[i] += ib * k;
      }
  }
  Image ToImage() const {
    Image img(kCell, kCell);
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        const size_t i = static_cast<size_t>(y) * kCell + x;
        // fade to nothing towards the cell border
        const float dx = x + 0.5f - 32, dy = y + 0.5f - 32;
        const float edge =
            std::clamp((31.0f - std::hypot(dx, dy)) / 5.0f, 0.0f, 1.0f);
        auto q = [edge](float v) {
          return static_cast<int>(
              std::lround(255.0f * std::clamp(v * edge, 0.0f, 1.0f)));
        };
        const int cr = q(r[i]), cg = q(g[i]), cb = q(b[i]);
        if (std::max({cr, cg, cb}) < 4) continue;
        img.Set(x, y, Rgb(cr, cg, cb));
      }
    return img;
  }
};

// A flame tongue: a hot core low down, licks rising from it. The game
// rotates the particle at random, so "up" is only within the particle.
Image Flame(int variant) {
  Noise noise(100 + variant);
  Light light;
  const float lean = noise.Range(-0.35f, 0.35f);
  const int licks = 2 + variant % 3;
  // outer red-orange body
  light.Blob(32, 36, 13, 16, lean, 0.85f, 0.42f, 0.2f);
  for (int i = 0; i < licks; ++i) {
    const float t = static_cast<float>(i + 1) / (licks + 1);
    const float x = 32 + noise.Range(-9.0f, 9.0f) + lean * 10 * t;
    const float y = 32 - t * 20 + noise.Range(-2.0f, 2.0f);
    const float size = 7.0f * (1.1f - t) + noise.Range(0.0f, 2.5f);
    light.Blob(x, y, size * 0.7f, size * 1.3f, lean + noise.Range(-0.3f, 0.3f),
               0.75f, 0.5f, 0.22f);
  }
  // yellow-white core
  light.Blob(32 + lean * 4, 38, 7, 9, lean, 0.8f, 0.75f, 0.5f);
  light.Blob(32 + lean * 3, 40, 3.5f, 4.5f, lean, 0.6f, 0.6f, 0.5f);
  return light.ToImage();
}

// Water: round droplets with a bright rim, small clusters and splats.
Image Droplet(int variant) {
  Noise noise(200 + variant);
  Light light;
  const int kind = variant % 4;
  if (kind == 0 || kind == 1) {
    // one round drop with a highlight
    const float r = kind == 0 ? 12.0f : 9.0f;
    light.Blob(32, 32, r, r * noise.Range(1.0f, 1.25f), noise.Range(0.0f, kPi),
               0.65f, 0.7f, 0.75f);
    light.Blob(28, 28, r * 0.3f, r * 0.3f, 0, 0.6f, 0.6f, 0.6f);
  } else if (kind == 2) {
    // a little cluster
    const int drops = 3 + variant % 3;
    for (int i = 0; i < drops; ++i) {
      const float a = noise.Range(0.0f, 2 * kPi);
      const float d = noise.Range(0.0f, 12.0f);
      const float r = noise.Range(4.0f, 8.0f);
      light.Blob(32 + std::cos(a) * d, 32 + std::sin(a) * d, r, r, 0, 0.6f,
                 0.65f, 0.7f);
    }
  } else {
    // a splat: a soft centre and a ring of spatters
    light.Blob(32, 32, 8, 8, 0, 0.5f, 0.55f, 0.6f);
    const int spatters = 5 + variant % 4;
    for (int i = 0; i < spatters; ++i) {
      const float a = 2 * kPi * i / spatters + noise.Range(-0.3f, 0.3f);
      const float d = noise.Range(13.0f, 19.0f);
      light.Blob(32 + std::cos(a) * d, 32 + std::sin(a) * d, 3.5f, 2.5f, a,
                 0.55f, 0.6f, 0.65f);
    }
  }
  return light.ToImage();
}

}  // namespace

Image FlameSheet() {
  Sheet sheet(kCell, kCell, 4, 4);
  for (int cell = 0; cell < 16; ++cell) sheet.Put(cell, Flame(cell));
  Image out = sheet.image();
  out.Seal();
  return out;
}

Image SplashSheet() {
  Sheet sheet(kCell, kCell, 4, 4);
  for (int cell = 0; cell < 16; ++cell) sheet.Put(cell, Droplet(cell));
  Image out = sheet.image();
  out.Seal();
  return out;
}

}  // namespace art
