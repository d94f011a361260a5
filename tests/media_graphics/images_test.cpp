// images_test.cpp - loading (every PNG colour type, masks, bad files), cell
// sheets, grabbing from the back buffer, freeing, and PNG writing.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "media/draw_state.h"
#include "media/renderer_software.h"
#include "tests/media_graphics/graphics_fixtures.h"

namespace graphics_test {
namespace {

// Writes a PNG of any colour type with libpng directly; `rows` hold the
// packed samples as the format stores them.
std::string WriteRawPng(const std::string& name, int w, int h, int colourType,
                        int depth,
                        const std::vector<std::vector<uint8_t>>& rows,
                        const std::vector<png_color>& palette = {},
                        const std::vector<uint8_t>& transparency = {}) {
  // Builds the PNG by hand rather than through SavePixmapPNG, so the loader can be fed colour
  // types and bit depths that the saver never writes.
  const std::string path = ScratchPath(name);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  // colourType and depth go straight into the header, so each row must already be packed at that
  // depth. For example, a 2-pixel 4-bit row is the single byte 0x10: index 1 sits in the high
  // nibble and index 0 in the low one.
  png_set_IHDR(png, info, w, h, depth, colourType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!palette.empty())
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  // tRNS alpha values apply to palette indices in order. Here {0} makes index 0 fully transparent,
  // and index 1, past the end of the list, stays opaque at 255.
  if (!transparency.empty())
    png_set_tRNS(png, info, transparency.data(),
                 static_cast<int>(transparency.size()), nullptr);
  png_write_info(png, info);
  // Writes one call per row, so rows.size() must equal h.
  for (const auto& row : rows) png_write_row(png, row.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
  return path;
}

TEST(LoadPixmapPNG, EveryColourTypeBecomesRgba8) {
  struct Case {
    const char* what;
    std::string path;
    Colour first, second;  // pixels (0,0) and (1,0)
  };
  // Palette index 0 is (10,20,30) and index 1 is (200,100,50).
  const std::vector<png_color> palette = {{10, 20, 30}, {200, 100, 50}};
  // Expected values traced: 1-bit grey 0x40 is bits 0,1, giving black and then white, since 1 is
  // widened to 255. 16-bit samples are big-endian pairs reduced to their high byte: 0xFF00 gives
  // 255, 0x8000 gives 128, and 0x0102, 0x0304 and 0x0506 give 1, 3 and 5. Grey with alpha copies
  // the grey into r, g and b.
  const Case cases[] = {
      {"palette with transparency",
       WriteRawPng("palette.png", 2, 1, PNG_COLOR_TYPE_PALETTE, 8, {{0, 1}},
                   palette, {0}),
       {10, 20, 30, 0},
       {200, 100, 50, 255}},
      {"4-bit palette",
       WriteRawPng("palette4.png", 2, 1, PNG_COLOR_TYPE_PALETTE, 4, {{0x10}},
                   palette),
       {200, 100, 50, 255},
       {10, 20, 30, 255}},
      {"grey",
       WriteRawPng("grey.png", 2, 1, PNG_COLOR_TYPE_GRAY, 8, {{0, 77}}),
       {0, 0, 0, 255},
       {77, 77, 77, 255}},
      {"1-bit grey",
       WriteRawPng("grey1.png", 2, 1, PNG_COLOR_TYPE_GRAY, 1, {{0x40}}),
       {0, 0, 0, 255},
       {255, 255, 255, 255}},
      {"grey with alpha",
       WriteRawPng("greyalpha.png", 2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8,
                   {{90, 10, 180, 255}}),
       {90, 90, 90, 10},
       {180, 180, 180, 255}},
      {"16-bit rgb",
       WriteRawPng("rgb16.png", 2, 1, PNG_COLOR_TYPE_RGB, 16,
                   {{0xFF, 0, 0x80, 0, 0, 0, 1, 2, 3, 4, 5, 6}}),
       {255, 128, 0, 255},
       {1, 3, 5, 255}},
      {"rgba",
       WriteRawPng("rgba.png", 2, 1, PNG_COLOR_TYPE_RGBA, 8,
                   {{1, 2, 3, 4, 5, 6, 7, 8}}),
       {1, 2, 3, 4},
       {5, 6, 7, 8}},
  };
  for (const Case& c : cases) {
    Pixmap p;
    ASSERT_TRUE(LoadPixmapPNG(c.path, p)) << c.what;
    ASSERT_EQ(p.width, 2) << c.what;
    ASSERT_EQ(p.height, 1) << c.what;
    // 8 bytes is 2 pixels of 4 channels, which proves that every input type was widened to 8-bit
    // RGBA.
    ASSERT_EQ(p.rgba.size(), 8u) << c.what;
    const Colour got[2] = {PixelAt(p, 0, 0), PixelAt(p, 1, 0)};
    const Colour want[2] = {c.first, c.second};
    for (int i = 0; i < 2; ++i) {
      // Colour has no operator==, so the channels are compared one by one.
      EXPECT_TRUE(got[i].r == want[i].r && got[i].g == want[i].g &&
                  got[i].b == want[i].b && got[i].a == want[i].a)
          << c.what << " pixel " << i << ": " << got[i].r << "," << got[i].g
          << "," << got[i].b << "," << got[i].a;
    }
  }
}

TEST(LoadImage, BadFilesGiveNoImage) {
  const std::string good = WritePng("good.png", MakePixmap(8, 8, [](int, int) {
                                      return Colour{1, 2, 3, 255};
                                    }));
  std::ifstream in(good, std::ios::binary);
  // Reads the whole valid file so that cut-down copies of it can be made below.
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  const auto write = [](const std::string& name, const std::string& content) {
    const std::string path = ScratchPath(name);
    std::ofstream(path, std::ios::binary) << content;
    return path;
  };
  // Covers a missing file, non-PNG text, an empty file, half a valid file, only the 8-byte
  // signature, an empty path and a directory.
  const std::string cases[] = {
      ScratchPath("missing.png"),
      write("text.png", "not a picture at all"),
      write("empty.png", ""),
      write("truncated.png", bytes.substr(0, bytes.size() / 2)),
      write("header_only.png", bytes.substr(0, 8)),
      "",
      ScratchDir(),  // a folder
  };
  for (const std::string& path : cases) {
    EXPECT_EQ(LoadImage(path, -1), 0) << path;
    EXPECT_EQ(LoadCellImage(path, 4, 4, 0, 4, -1), 0) << path;
    Pixmap p;
    EXPECT_FALSE(LoadPixmapPNG(path, p)) << path;
  }
  // The intact file does load, so the failures above come from the inputs and not from a broken
  // loader. Handle 0 then answers every query with 0.
  EXPECT_NE(LoadImage(good), 0);
  EXPECT_EQ(ImageWidth(0), 0);
  EXPECT_EQ(ImageHeight(0), 0);
  EXPECT_EQ(ImageFrames(0), 0);
}

TEST(LoadImage, MaskColourBecomesTransparentOnlyWhenMasked) {
  OpenSoftwareDisplay(32, 16);
  // Black left half, near-black right half.
  const std::string path =
      WritePng("mask.png", MakePixmap(8, 8, [](int x, int) {
                 // (1,0,0) differs from pure black by one step of red, which checks that masking
                 // matches the colour exactly.
                 return x < 4 ? Colour{0, 0, 0, 255} : Colour{1, 0, 0, 255};
               }));
  const int masked = LoadImage(path, kImageMasked);
  const int plain = LoadImage(path, 0);
  const int byDefault = LoadImage(path);  // -1: masked and filtered
  // A solid green fill under all three images shows through wherever a pixel is transparent.
  SetBlend(kBlendSolid);
  SetColor(0, 200, 0);
  DrawRect(0, 0, 32, 16);
  SetColor(255, 255, 255);
  // Alpha blending is needed so that masked pixels actually let the green through.
  SetBlend(kBlendAlpha);
  SetImageHandle(masked, 0, 0);
  SetImageHandle(plain, 0, 0);
  SetImageHandle(byDefault, 0, 0);
  // Each image is 8 wide and drawn at x 0, 8 and 16, so none of them overlap.
  DrawImage(masked, 0, 0, 0);
  DrawImage(plain, 8, 0, 0);
  DrawImage(byDefault, 16, 0, 0);
  const Pixmap p = Screen();
  EXPECT_EQ(PixelAt(p, 1, 4).g, 200) << "masked black shows the background";
  EXPECT_EQ(PixelAt(p, 6, 4).r, 1) << "near-black is not the mask colour";
  // x=9 lies in the black half of the unmasked image, which draws as black over the green.
  EXPECT_EQ(PixelAt(p, 9, 4).g, 0) << "unmasked black is drawn";
  EXPECT_EQ(PixelAt(p, 17, 4).g, 200) << "the default flags mask";
}

TEST(LoadCellImage, CutsCellsLeftToRightTopToBottom) {
  OpenSoftwareDisplay(16, 16);
  // A 3 x 2 sheet of 8 x 8 cells; cell n is (n * 40, 255 - n * 40, 7).
  const std::string sheet =
      WritePng("sheet.png", MakePixmap(24, 16, [](int x, int y) {
                 // For example, pixel (17,9) is in row 1, column 2, so n=5 and the colour is
                 // (200,55,7).
                 const int n = (y / 8) * 3 + x / 8;
                 return Colour{n * 40, 255 - n * 40, 7, 255};
               }));
  struct Case {
    int cellW, cellH, first, count, frames;
  };
  // The sheet is 24x16. With 8x8 cells it holds 6, so starting at cell 2 leaves 4. With 9x9 cells,
  // 24/9 gives 2 columns and 16/9 gives 1 row, so there are 2 cells, and a request for 4 gets 2.
  const Case cases[] = {
      {8, 8, 0, 6, 6},   // the whole sheet
      {8, 8, 2, 3, 3},   // from the third cell
      {8, 8, 2, 10, 4},  // more than the sheet holds: what it has
      {8, 8, 6, 1, 0},   // past the end: none
      {9, 9, 0, 4, 2},   // partial cells at the edges are left out
      {32, 8, 0, 1, 0},  // wider than the sheet
      {0, 8, 0, 1, 0},   // nonsense sizes
      {8, -8, 0, 1, 0}, {8, 8, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const int image =
        LoadCellImage(sheet, c.cellW, c.cellH, c.first, c.count, 0);
    EXPECT_EQ(ImageFrames(image), c.frames)
        << c.cellW << "x" << c.cellH << " from " << c.first << " x" << c.count;
    // A cut that yields no frames must give no handle at all.
    if (c.frames == 0) {
      EXPECT_EQ(image, 0);
      continue;
    }
    EXPECT_EQ(ImageWidth(image), c.cellW);
    EXPECT_EQ(ImageHeight(image), c.cellH);
    // Pixels are checked only for cuts on the 8-pixel grid, where frame f should be cell first+f.
    if (c.cellW != 8) continue;
    SetImageHandle(image, 0, 0);
    // A solid blend lets each frame fully overwrite the previous one at the same spot.
    SetBlend(kBlendSolid);
    for (int frame = 0; frame < c.frames; ++frame) {
      DrawImage(image, 0, 0, frame);
      const int n = c.first + frame;
      const Colour got = PixelAt(Screen(), 4, 4);
      EXPECT_EQ(got.r, n * 40) << "frame " << frame;
      EXPECT_EQ(got.g, 255 - n * 40) << "frame " << frame;
    }
  }
}

TEST(CreateImage, RefusesSizesNoTextureCouldHold) {
  struct Case {
    int w, h, frames;
    bool made;
  };
  // Zero or negative sizes and frame counts are refused, as are the very wide, very large and
  // huge-frame-count requests; 64x32 with 4 frames and 1x1 are made.
  const Case cases[] = {
      {64, 32, 4, true},      {1, 1, 1, true},          {0, 8, 1, false},
      {8, -1, 1, false},      {8, 8, 0, false},         {20000, 4, 1, false},
      {4, 4, 1 << 30, false}, {16000, 16000, 1, false},
  };
  for (const Case& c : cases) {
    const int image = CreateImage(c.w, c.h, c.frames, kImageDynamic);
    EXPECT_EQ(image != 0, c.made) << c.w << "x" << c.h << " x" << c.frames;
    if (image) {
      EXPECT_EQ(ImageWidth(image), c.w);
      EXPECT_EQ(ImageFrames(image), c.frames);
      FreeImage(image);
    }
  }
}

TEST(GrabImage, CopiesTheLogicalAreaIntoTheFrame) {
  OpenSoftwareDisplay(64, 64);
  // Logical coordinates are halved to get real pixels, so the grabbed logical area (32,32)-(64,64)
  // becomes 16x16 real pixels.
  SetVirtualResolution(128, 128);  // 2 logical pixels to a real one
  SetBlend(kBlendSolid);
  SetColor(255, 0, 0);
  DrawRect(32, 32, 16, 32);  // left half of the area: red
  SetColor(0, 0, 255);
  DrawRect(48, 32, 16, 32);  // right half: blue
  const int image = CreateImage(32, 32, 2, kImageDynamic);
  ASSERT_NE(image, 0);
  EXPECT_EQ(ImageFrames(image), 2);
  SetImageHandle(image, 0, 0);
  // Nothing was presented: the grab must see the queued drawing.
  GrabImage(image, 32, 32, 1);
  GrabImage(image, 32, 32, 5);  // no such frame: nothing happens
  Cls();
  SetColor(255, 255, 255);
  // Frame 1 at the logical origin covers real pixels 0..15. Red is at 0..7 and blue at 8..15, so
  // (2,2) is red, (13,13) and (15,15) are blue, and (17,17) lies outside the image.
  DrawImage(image, 0, 0, 1);
  DrawImage(image, 64, 0, 0);  // frame 0 was never grabbed: transparent
  const Pixmap p = Screen();
  EXPECT_EQ(PixelAt(p, 2, 2).r, 255);
  EXPECT_EQ(PixelAt(p, 13, 13).b, 255);
  EXPECT_EQ(PixelAt(p, 15, 15).b, 255);
  EXPECT_EQ(PixelAt(p, 17, 17).b, 0) << "the copy is the image's size";
  EXPECT_EQ(PixelAt(p, 33, 2).r + PixelAt(p, 33, 2).b, 0);
}

TEST(GrabImage, EarlierDrawsOfTheImageKeepItsOldPixels) {
  OpenSoftwareDisplay(32, 16);
  SetBlend(kBlendSolid);
  const int image = CreateImage(8, 8, 1, kImageDynamic);
  SetImageHandle(image, 0, 0);
  SetColor(255, 0, 0);
  DrawRect(0, 0, 8, 8);
  GrabImage(image, 0, 0, 0);  // the image is now red
  SetColor(255, 255, 255);
  DrawImage(image, 16, 0, 0);  // queued: must come out red
  SetColor(0, 0, 255);
  DrawRect(0, 8, 8, 8);
  SetColor(255, 255, 255);
  // This grab comes after the queued draw at x=16. The red at (20,4) proves that the draw used the
  // pixels the image held when it was queued.
  GrabImage(image, 0, 8, 0);  // now blue
  const Pixmap p = Screen();
  EXPECT_EQ(PixelAt(p, 20, 4).r, 255);
  EXPECT_EQ(PixelAt(p, 20, 4).b, 0);
}

TEST(GrabPixmap, ReadsQueuedDrawingAndBlackBeyondTheEdges) {
  OpenSoftwareDisplay(8, 8);
  SetBlend(kBlendSolid);
  SetColor(10, 20, 30);
  DrawRect(0, 0, 8, 8);
  // The rectangle covers screen x -2..1 and y 6..9. Pixmap (2,0) is screen (0,6), inside the
  // screen. Pixmap (0,0) is screen (-2,6), left of the screen. Pixmap (3,3) is screen (1,9), below
  // the last row.
  const Pixmap p = GrabPixmap(-2, 6, 4, 4);
  ASSERT_EQ(p.width, 4);
  ASSERT_EQ(p.height, 4);
  const Colour inside = PixelAt(p, 2, 0), outside = PixelAt(p, 0, 0),
               below = PixelAt(p, 3, 3);
  EXPECT_EQ(inside.r, 10);
  EXPECT_EQ(inside.a, 255);
  EXPECT_EQ(outside.r + outside.g + outside.b, 0);
  // Pixels beyond the edge are opaque black, not transparent.
  EXPECT_EQ(outside.a, 255);
  EXPECT_EQ(below.g, 0);
  // A zero width gives an empty pixmap.
  EXPECT_TRUE(GrabPixmap(0, 0, 0, 5).empty());
}

TEST(FreeImage, ReleasesTheHandleAfterItsQueuedDraws) {
  OpenSoftwareDisplay(16, 16);
  const std::string path = WritePng("free.png", MakePixmap(4, 4, [](int, int) {
                                      return Colour{9, 99, 199, 255};
                                    }));
  const int image = LoadImage(path, 0);
  SetImageHandle(image, 0, 0);
  SetBlend(kBlendSolid);
  DrawImage(image, 0, 0, 0);
  FreeImage(image);
  // Once freed, the handle is no object, so its width reads 0.
  EXPECT_EQ(ImageWidth(image), 0);
  DrawImage(image, 8, 8, 0);  // nothing
  FreeImage(image);           // twice: harmless
  FreeImage(0);
  const Pixmap p = Screen();
  EXPECT_EQ(PixelAt(p, 1, 1).g, 99) << "the draw before FreeImage still shows";
  // (9,9) is where the draw after the free would have landed.
  EXPECT_EQ(PixelAt(p, 9, 9).g, 0);
  // A font's handle is not an image: FreeImage leaves it alone.
  const int font = LoadImageFont(SystemFontPath(), 12, 4);
  if (font) {
    FreeImage(font);
    SetImageFont(font);
    EXPECT_GT(TextWidth("x"), 0);
  }
}

TEST(Images, SurviveClosingAndReopeningTheDisplay) {
  OpenSoftwareDisplay(16, 16);
  const int image = LoadImage(
      WritePng("survivor.png", MakePixmap(4, 4,
                                          [](int, int) {
                                            return Colour{0, 250, 0, 255};
                                          })),
      0);
  // Closing the display must not drop the image, so its size still reads 4.
  CloseGraphics();
  EXPECT_EQ(ImageWidth(image), 4);
  ASSERT_TRUE(OpenGraphics(16, 16, 0, 0, 0));  // headless: software
  SetImageHandle(image, 0, 0);
  SetColor(255, 255, 255);
  SetBlend(kBlendSolid);
  DrawImage(image, 2, 2, 0);
  // (3,3) lies inside the 4x4 image drawn at (2,2).
  EXPECT_EQ(PixelAt(Screen(), 3, 3).g, 250);
  CloseGraphics();
}

TEST(SavePixmapPNG, WritesWhatLoadsBackAndRefusesBadInput) {
  const Pixmap original = MakePixmap(5, 3, [](int x, int y) {
    // Alpha varies per column (100+x), so the byte-for-byte comparison also checks that alpha
    // survives the save.
    return Colour{x * 50, y * 80, 255 - x * 20, 100 + x};
  });
  // 42 is outside zlib's 0..9 range, yet the save must still succeed.
  for (const int compression : {0, 9, 42}) {
    const std::string path = ScratchPath("roundtrip.png");
    ASSERT_TRUE(SavePixmapPNG(original, path, compression)) << compression;
    Pixmap back;
    ASSERT_TRUE(LoadPixmapPNG(path, back));
    EXPECT_EQ(back.width, 5);
    EXPECT_EQ(back.height, 3);
    EXPECT_EQ(back.rgba, original.rgba) << compression;
  }
  Pixmap broken = original;
  // 7 bytes is not width*height*4 (5*3*4 = 60), so the save must refuse.
  broken.rgba.resize(7);
  const std::string refused = ScratchPath("refused.png");
  EXPECT_FALSE(SavePixmapPNG(broken, refused, 6));
  EXPECT_FALSE(SavePixmapPNG(Pixmap{}, refused, 6));
  // Refused saves must leave no file behind.
  EXPECT_FALSE(std::filesystem::exists(refused));
  EXPECT_FALSE(SavePixmapPNG(original, ScratchPath("no/such/folder/x.png"), 6));
}

}  // namespace
}  // namespace graphics_test
