// images_test.cpp - the images of the data tree, as the game cuts them.
//
// Checks every PNG the program loads: present, readable by the program's
// own loader, cut into whole cells with enough of them, the cells the game
// draws not empty, no pure black inside a sprite (it would be punched out
// by the mask) and the shapes the drawing code relies on (feet on the
// floor or boots on the ceiling, centred balls, soft particles, gauge
// bands, pointer tip).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "asset_paths.h"

using namespace asset_test;

namespace {

Pixmap Load(const std::filesystem::path& path) {
  Pixmap pixmap;
  EXPECT_TRUE(LoadPixmapPNG(path.string(), pixmap)) << path;
  return pixmap;
}

struct SheetCase {
  const char* folder;
  const char* name;
  int cellWidth, cellHeight, cells;
  std::vector<int> drawnCells;  // cells the program draws
};

const std::vector<SheetCase>& Sheets() {
  static const std::vector<SheetCase> sheets = {
      {"Common", "icons.png", 16, 16, 64, {0,  3,  7,  8,  9,  10, 11, 12,
                                           13, 14, 18, 19, 20, 21, 22, 23,
                                           24, 25, 26, 27, 28, 29, 63}},
      {"240",
       "badges.png",
       64,
       64,
       16,
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"240", "ZozDashmite.png", 64, 64, 64, {0,  1,  2,  3,  4,  5,  6,
                                              11, 12, 14, 32, 33, 34, 35,
                                              36, 37, 38, 43, 44, 46}},
      {"240", "zedazu.png", 64, 64, 64, {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                         10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                         20, 21, 22, 23, 32, 33, 34, 35, 36, 37,
                                         38, 39, 40, 41, 42, 43, 44, 45, 46, 47,
                                         48, 49, 50, 51, 52, 53, 54, 55}},
      {"240", "Balls.png", 64, 64, 16, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {"240",
       "flame.png",
       64,
       64,
       16,
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"240",
       "splash.png",
       64,
       64,
       16,
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"240",
       "water.png",
       64,
       64,
       16,
       {0, 1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 14, 15}},
  };
  return sheets;
}

TEST(AssetImages, SheetsCutIntoWholeCellsWithEveryDrawnCellFilled) {
  for (const auto& c : Sheets()) {
    SCOPED_TRACE(c.name);
    const Pixmap sheet = Load(FilesDir() / c.folder / c.name);
    ASSERT_FALSE(sheet.empty());
    EXPECT_EQ(sheet.width % c.cellWidth, 0);
    EXPECT_EQ(sheet.height % c.cellHeight, 0);
    EXPECT_GE((sheet.width / c.cellWidth) * (sheet.height / c.cellHeight),
              c.cells);
    for (int cell : c.drawnCells)
      EXPECT_GT(ShownInCell(sheet, c.cellWidth, c.cellHeight, cell), 8)
          << "cell " << cell << " is empty";
  }
}

TEST(AssetImages, SingleImagesPresentWithUsableSizes) {
  struct Single {
    const char* folder;
    const char* name;
    int minWidth, minHeight;
  };
  const Single singles[] = {
      {"Common", "logo.png", 64, 32},
      {"Common", "Kelvane.png", 64, 32},
      {"240", "InAVantorZorarod.png", 128, 24},
      {"240", "watera.png", 32, 255},
      {"240", "waterb.png", 32, 255},
      {"240", "health.png", 32, 255},
      {"240", "healthb.png", 32, 255},
  };
  for (const auto& s : singles) {
    SCOPED_TRACE(s.name);
    const Pixmap image = Load(FilesDir() / s.folder / s.name);
    ASSERT_FALSE(image.empty());
    EXPECT_GE(image.width, s.minWidth);
    EXPECT_GE(image.height, s.minHeight);
    EXPECT_GT(ShownInCell(image, image.width, image.height, 0),
              image.width * image.height / 20);
  }
}

// Every image is loaded masked: a loader that keys on black alone and one
// that honours the alpha channel must see the same picture. So a clear
// pixel must be black, and an opaque one must not be pure black.
TEST(AssetImages, MaskAndAlphaAgreeEverywhere) {
  for (const char* folder : {"Common", "240"})
    for (const auto& entry :
         std::filesystem::directory_iterator(FilesDir() / folder)) {
      if (entry.path().extension() != ".png") continue;
      SCOPED_TRACE(entry.path().filename().string());
      const Pixmap image = Load(entry.path());
      int disagreements = 0;
      for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
          const Pixel p = At(image, x, y);
          const bool black = p.r == 0 && p.g == 0 && p.b == 0;
          if ((p.a == 0) != black) ++disagreements;
        }
      EXPECT_EQ(disagreements, 0);
    }
}

// The hero travels the row under each floor, so his poses hang from the
// top edge of the cell (the underside of the floor above); the companion
// and the pickup stand on the bottom edge. The climb happens on a ladder
// between rows and is left out.
TEST(AssetImages, FiguresTouchTheFloorTheyStandOnOrHangFrom) {
  struct Contact {
    const char* name;
    int row;  // the cell row that must show something
    std::vector<int> cells;
  };
  const Contact contacts[] = {
      {"ZozDashmite.png",
       0,
       {0, 1, 2, 3, 4, 11, 12, 32, 33, 34, 35, 36, 43, 44}},
      {"ZozDashmite.png", 63, {14, 46}},
      {"water.png", 63, {0, 1, 2, 3, 4}},
  };
  for (const auto& c : contacts) {
    const Pixmap sheet = Load(GameDir() / c.name);
    ASSERT_FALSE(sheet.empty());
    const int columns = sheet.width / 64;
    for (int cell : c.cells) {
      const int x0 = (cell % columns) * 64, y = (cell / columns) * 64 + c.row;
      int shown = 0;
      for (int x = x0; x < x0 + 64; ++x) shown += Shown(At(sheet, x, y));
      EXPECT_GT(shown, 0) << c.name << " cell " << cell << " floats (row "
                          << c.row << " is empty)";
    }
  }
}

// The game rotates balls about the cell centre, so an off-centre ball
// would wobble as it rolls.
TEST(AssetImages, BallsAreCentredInTheirCells) {
  const Pixmap sheet = Load(GameDir() / "Balls.png");
  ASSERT_FALSE(sheet.empty());
  for (int cell : {3, 11}) {
    const int x0 = (cell % 4) * 64, y0 = (cell / 4) * 64;
    int left = 64, right = -1, top = 64, bottom = -1;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if (Shown(At(sheet, x0 + x, y0 + y))) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    if (cell == 11) {  // the cold ball has no flames or steam around it
      EXPECT_NEAR((left + right) / 2.0, 31.5, 1.0);
      EXPECT_NEAR((top + bottom) / 2.0, 31.5, 1.0);
      EXPECT_GE(bottom - top, 40);
    } else {
      EXPECT_LT(left, 32);
      EXPECT_GT(right, 32);
    }
  }
}

// Floor tiles must be solid (the field's background would show through a
// hole), the ladder body must not be, and the fade-in phases must brighten.
TEST(AssetImages, TilesAreSolidAndFadeIn) {
  const Pixmap sheet = Load(GameDir() / "zedazu.png");
  ASSERT_FALSE(sheet.empty());
  auto brightness = [&](int cell) {
    const int x0 = (cell % 8) * 64, y0 = (cell / 8) * 64;
    long sum = 0;
    for (int y = y0; y < y0 + 64; ++y)
      for (int x = x0; x < x0 + 64; ++x) {
        const Pixel p = At(sheet, x, y);
        sum += p.r + p.g + p.b;
      }
    return sum;
  };
  for (int set : {0, 32}) {
    for (int phase = 0; phase < 6; ++phase) {
      EXPECT_EQ(ShownInCell(sheet, 64, 64, set + 4 * phase), 64 * 64)
          << "floor cell " << set + 4 * phase << " has holes";
      EXPECT_LT(ShownInCell(sheet, 64, 64, set + 2 + 4 * phase),
                64 * 64 * 3 / 4);
    }
    for (int code = 0; code < 4; ++code) {
      for (int phase = 1; phase < 6; ++phase)
        EXPECT_GT(brightness(set + code + 4 * phase),
                  brightness(set + code + 4 * (phase - 1)));
      EXPECT_LT(brightness(set + code) * 4, brightness(set + code + 20))
          << "phase 0 should start near black";
    }
  }
}

// Particles are drawn additively at any rotation: a lit cell border would
// show as a square.
TEST(AssetImages, ParticlesFadeOutBeforeTheCellBorder) {
  for (const char* name : {"flame.png", "splash.png"}) {
    const Pixmap sheet = Load(GameDir() / name);
    ASSERT_FALSE(sheet.empty());
    for (int cell = 0; cell < 16; ++cell) {
      const int x0 = (cell % 4) * 64, y0 = (cell / 4) * 64;
      int lit = 0;
      for (int i = 0; i < 64; ++i)
        for (const auto& [x, y] : {std::pair{i, 0}, std::pair{i, 63},
                                   std::pair{0, i}, std::pair{63, i}})
          lit += Shown(At(sheet, x0 + x, y0 + y));
      EXPECT_EQ(lit, 0) << name << " cell " << cell;
    }
  }
}

// The gauges draw rows 255 - h to 254 of the fill for any h up to 254: a
// row without colour would show as a gap in the bar.
TEST(AssetImages, GaugeFillsCoverEveryRowOfTheBand) {
  for (const char* name : {"waterb.png", "health.png"}) {
    const Pixmap fill = Load(GameDir() / name);
    ASSERT_FALSE(fill.empty());
    for (int y = 0; y <= 254; ++y) {
      int shown = 0;
      for (int x = 0; x < 32; ++x) shown += Shown(At(fill, x, y));
      ASSERT_GE(shown, 16) << name << " row " << y;
    }
  }
}

// The pointer is drawn with its cell's top-left corner on the mouse
// position, so the arrow's tip must be that pixel.
TEST(AssetImages, PointerTipIsTheTopLeftPixelOfCell63) {
  const Pixmap icons = Load(CommonDir() / "icons.png");
  ASSERT_FALSE(icons.empty());
  const int x0 = (63 % 8) * 16, y0 = (63 / 8) * 16;
  EXPECT_TRUE(Shown(At(icons, x0, y0)));
  EXPECT_FALSE(Shown(At(icons, x0 + 15, y0)));
  EXPECT_FALSE(Shown(At(icons, x0, y0 + 15)));
}

}  // namespace
