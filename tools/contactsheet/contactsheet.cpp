// contactsheet.cpp - zoz_contactsheet: every image of the data tree on one
// page, for judging the art.
//
// Owns: two review pictures.
//   zoz_contactsheet FILES_DIR SHEET.png SCENE.png
//   zoz_contactsheet --zoom IMAGE FACTOR OUT.png
// SHEET: every PNG of Common/ and 240/, doubled, black treated as
// transparent (as the game loads them), on the play field's dark red, each
// with its name. SCENE: a corner of the play field at its real size -
// floors, ladders, the hero, balls, flames, droplets, the pickup and the
// gauges - drawn the way the game draws them (additive particles tinted).
// Needs: the asset kit (image, png_io, output) and the pixel alphabet.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "assetgen/art/pixel_font.h"
#include "assetgen/image.h"
#include "assetgen/output.h"
#include "assetgen/png_io.h"

namespace fs = std::filesystem;
using art::Image;
using art::Rgb;
using art::Rgba;

namespace {

const Rgba kField = Rgb(44, 0, 0);

bool Load(const fs::path& path, Image& out) {
  std::vector<uint8_t> bytes;
  return art::ReadWholeFile(path, bytes) && art::DecodePng(bytes, out);
}

bool Masked(Rgba p) { return p.a == 0 || (p.r == 0 && p.g == 0 && p.b == 0); }

// Draws cell `cell` (cw x ch) of src at (x, y), the way the game's masked
// alpha-blended sprites show.
void DrawCell(Image& dst, const Image& src, int cw, int ch, int cell, int x,
              int y, float scaleX = 1.0f) {
  const int columns = src.width() / cw;
  const int sx = (cell % columns) * cw, sy = (cell / columns) * ch;
  const int w = static_cast<int>(std::lround(cw * scaleX));
  for (int yy = 0; yy < ch; ++yy)
    for (int xx = 0; xx < w; ++xx) {
      const Rgba p = src.Get(sx + static_cast<int>(xx / scaleX), sy + yy);
      if (!Masked(p)) dst.Set(x + xx, y + yy, p);
    }
}

// Additive, tinted and scaled drawing of a particle cell centred at (cx, cy).
void DrawLight(Image& dst, const Image& src, int cell, float cx, float cy,
               float size, Rgba tint, float alpha) {
  const int columns = src.width() / 64;
  const int sx = (cell % columns) * 64, sy = (cell / columns) * 64;
  const float scale = size / 64.0f;
  for (int y = 0; y < static_cast<int>(size); ++y)
    for (int x = 0; x < static_cast<int>(size); ++x) {
      const Rgba p = src.Get(sx + static_cast<int>(x / scale),
                             sy + static_cast<int>(y / scale));
      if (Masked(p)) continue;
      const int dx = static_cast<int>(cx - size / 2) + x;
      const int dy = static_cast<int>(cy - size / 2) + y;
      const Rgba d = dst.Get(dx, dy);
      if (!dst.Inside(dx, dy)) continue;
      dst.Set(dx, dy,
              Rgb(std::min(255.0f, d.r + p.r * tint.r / 255.0f * alpha),
                  std::min(255.0f, d.g + p.g * tint.g / 255.0f * alpha),
                  std::min(255.0f, d.b + p.b * tint.b / 255.0f * alpha)));
    }
}

void Label(Image& dst, const std::string& text, int x, int y) {
  const Image words = art::SetPixelText(text, Rgb(255, 255, 200)).Scaled(2);
  dst.Paste(words, x, y);
}

Image Sheet(const fs::path& files) {
  struct Entry {
    std::string name;
    Image image;
  };
  std::vector<Entry> entries;
  for (const char* folder : {"Common", "240"}) {
    std::vector<fs::path> paths;
    for (const auto& item : fs::directory_iterator(files / folder))
      if (item.path().extension() == ".png") paths.push_back(item.path());
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) {
      Image image;
      if (Load(path, image))
        entries.push_back({path.filename().string(), image.Scaled(2)});
    }
  }
  // Shelf packing into a page about 2400 wide.
  const int pageWidth = 2400, gap = 16;
  int x = gap, y = gap, shelf = 0;
  std::vector<std::pair<int, int>> places;
  for (const auto& e : entries) {
    if (x + e.image.width() + gap > pageWidth) {
      x = gap;
      y += shelf + gap + 24;
      shelf = 0;
    }
    places.emplace_back(x, y);
    x += e.image.width() + gap;
    shelf = std::max(shelf, e.image.height());
  }
  Image page(pageWidth, y + shelf + gap + 24, kField);
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto& e = entries[i];
    const auto [px, py] = places[i];
    Label(page, e.name, px, py);
    DrawCell(page, e.image, e.image.width(), e.image.height(), 0, px, py + 22);
  }
  return page;
}

Image Scene(const fs::path& files) {
  Image tiles, player, balls, flames, splash, water, wa, wb, hb, hf;
  const fs::path g = files / "240";
  if (!Load(g / "zedazu.png", tiles) || !Load(g / "ZozDashmite.png", player) ||
      !Load(g / "Balls.png", balls) || !Load(g / "flame.png", flames) ||
      !Load(g / "splash.png", splash) || !Load(g / "water.png", water) ||
      !Load(g / "watera.png", wa) || !Load(g / "waterb.png", wb) ||
      !Load(g / "healthb.png", hb) || !Load(g / "health.png", hf))
    return Image();
  const int columns = 14, rows = 10;
  Image scene(columns * 64, rows * 64 + 40);
  // the field's gradient background
  // (as the game draws it over 960 rows; this scene shows the lower part,
  // where the field is brightest)
  float shade = 0;
  for (int y = 0; y <= 960; y += 10) {
    shade = std::min(255.0f, shade + 0.5f);
    if (y > 960 - 100) shade += 1;
    const int row = y - (960 - scene.height());
    if (row + 10 > 0)
      scene.FillRect(0, row, scene.width(), 10,
                     Rgb(static_cast<int>(shade), 0, 0));
  }
  // floors at rows 0, 3, 6, 9; a ladder joining rows 0-3 at column 3 and
  // 3-6 at column 9; a melting cell at (6, 6)
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      int code = r % 3 == 0 ? 1 : 0;
      if (c == 3 && r <= 3) code = r == 0 ? 2 : r == 3 ? 4 : 3;
      if (c == 9 && r >= 3 && r <= 6) code = r == 3 ? 2 : r == 6 ? 4 : 3;
      if (code == 0) continue;
      const int frame = code - 1 + 4 * 5 + ((r == 0 || r == 9) ? 32 : 0);
      const float solidity = (r == 6 && c == 6) ? 0.45f : 1.0f;
      DrawCell(scene, tiles, 64, 64, frame, c * 64, r * 64, solidity);
    }
  // the intro fade along the bottom floor: phases 0-5
  for (int phase = 0; phase < 6; ++phase)
    DrawCell(scene, tiles, 64, 64, 0 + 4 * phase + 32, phase * 64, 9 * 64);
  // hero poses in row 1 (costume) and row 4 (plain); the companion
  const int poses[] = {0, 1, 2, 3, 4, 5, 6, 11, 12};
  for (int i = 0; i < 9; ++i) {
    DrawCell(scene, player, 64, 64, poses[i] + 32, 64 + i * 72 + 200, 64);
    DrawCell(scene, player, 64, 64, poses[i], 64 + i * 72 + 200, 4 * 64);
  }
  DrawCell(scene, player, 64, 64, 46, 120, 128);
  DrawCell(scene, player, 64, 64, 14, 120, 5 * 64);
  // balls in the rows above the floors: all twelve states
  for (int t = 0; t < 12; ++t)
    DrawCell(scene, balls, 64, 64, t, 40 + t * 70, (t < 6 ? 2 : 8) * 64 + 8);
  // the pickup's frames in row 5
  const int pickup[] = {0, 1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 14, 15};
  for (int i = 0; i < 13; ++i)
    DrawCell(scene, water, 64, 64, pickup[i], 64 * 7 + i * 32, 5 * 64);
  // flames rising from the first balls, droplets falling from the sprayer
  art::Noise noise(7);
  for (int i = 0; i < 60; ++i) {
    const int ball = i % 3;
    const float age = noise.Range(0, 40);
    DrawLight(scene, flames, noise.Int(0, 15),
              40 + ball * 70 + 32 + noise.Range(-16, 20) + age * 0.2f,
              2 * 64 + 40 + noise.Range(-8, 24) - age * 1.2f, 18 + age * 0.6f,
              Rgb(noise.Int(180, 255), noise.Int(150, 235), 50),
              1.0f - age / 50.0f);
  }
  for (int i = 0; i < 40; ++i) {
    const float age = noise.Range(0, 30);
    DrawLight(scene, splash, noise.Int(0, 15),
              64 + 7 * 72 + 200 + 52 + age * noise.Range(1, 6),
              64 + 30 + age * age * 0.1f, 14 + age * 0.6f, Rgb(50, 180, 255),
              1.0f - age / 50.0f);
  }
  // gauges, half full
  auto gauge = [&](const Image& back, const Image& fill, int x, int h) {
    DrawCell(scene, back, back.width(), back.height(), 0, x, 200);
    Image band = fill.Crop(0, 255 - h, 32, h);
    DrawCell(scene, band, 32, h, 0, x, 200 + 255 - h);
  };
  gauge(wa, wb, 4, 130);
  gauge(hb, hf, scene.width() - 36, 200);
  return scene;
}

}  // namespace

// zoz_contactsheet --zoom IMAGE FACTOR OUT.png: one image enlarged on the
// field colour, for a close look at small art such as the icons.
int Zoom(const fs::path& in, int factor, const fs::path& out) {
  Image image;
  if (!Load(in, image) || factor < 1) return 1;
  const Image big = image.Scaled(factor);
  Image page(big.width(), big.height(), kField);
  DrawCell(page, big, big.width(), big.height(), 0, 0, 0);
  return art::WriteIfChanged(out, art::EncodePng(page)) ==
                 art::WriteResult::kFailed
             ? 1
             : 0;
}

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--zoom")
    return Zoom(argv[2], std::atoi(argv[3]), argv[4]);
  if (argc != 4) {
    std::fprintf(stderr,
                 "usage: zoz_contactsheet FILES_DIR SHEET.png SCENE.png\n");
    return 2;
  }
  const fs::path files = argv[1];
  const Image sheet = Sheet(files);
  const Image scene = Scene(files);
  if (scene.width() == 0) {
    std::fprintf(stderr, "zoz_contactsheet: game images missing in %s\n",
                 argv[1]);
    return 1;
  }
  const bool ok = art::WriteIfChanged(argv[2], art::EncodePng(sheet)) !=
                      art::WriteResult::kFailed &&
                  art::WriteIfChanged(argv[3], art::EncodePng(scene)) !=
                      art::WriteResult::kFailed;
  return ok ? 0 : 1;
}
