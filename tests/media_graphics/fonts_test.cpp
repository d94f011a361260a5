// fonts_test.cpp - TrueType fonts: metrics, where text lands with scale and
// rotation, tinting, and the absent font.
#include <gtest/gtest.h>

#include <chrono>

#include "media/draw_state.h"
#include "media/font_raster.h"
#include "tests/media_graphics/graphics_fixtures.h"

namespace graphics_test {
namespace {

struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
  bool empty() const { return right < left; }
};
Box LitBox(const Pixmap& p) {
  Box box;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const Colour c = PixelAt(p, x, y);
      if (c.r + c.g + c.b < 64) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

class Fonts : public ::testing::Test {
 protected:
  void SetUp() override {
    if (SystemFontPath().empty()) GTEST_SKIP() << "no TrueType font installed";
    OpenSoftwareDisplay(200, 120);
    font_ = LoadImageFont(SystemFontPath(), 20, 4);
    ASSERT_NE(font_, 0);
    SetImageFont(font_);
    SetBlend(kBlendAlpha);
    SetColor(255, 255, 255);
  }
  int font_ = 0;
};

TEST_F(Fonts, WidthIsTheSumOfWholeAdvances) {
  EXPECT_EQ(GetImageFont(), font_);
  EXPECT_EQ(TextWidth(""), 0);
  const std::string text = "AVWAYTo.,1 \xE9";
  int sum = 0;
  for (const char c : text) {
    const int w = TextWidth(std::string(1, c));
    EXPECT_GT(w, 0) << "code " << static_cast<int>(static_cast<uint8_t>(c));
    sum += w;
  }
  // No kerning: "AV" is as wide as "A" and "V" apart.
  EXPECT_EQ(TextWidth(text), sum);
  // Line height belongs to the font, about 1.1 to 1.3 times its size.
  EXPECT_GE(TextHeight(), 21);
  EXPECT_LE(TextHeight(), 27);
  // Metrics are unscaled.
  SetScale(3, 3);
  EXPECT_EQ(TextWidth(text), sum);
}

TEST_F(Fonts, TextHangsFromItsTopLeftCorner) {
  DrawText("H", 40, 30);
  const Box plain = LitBox(Screen());
  // The capital starts just right of x and a little below y (the space
  // above capitals inside the line).
  EXPECT_GE(plain.left, 40);
  EXPECT_LE(plain.left, 44);
  EXPECT_GE(plain.top, 30);
  EXPECT_LE(plain.top, 30 + TextHeight() / 3);
  EXPECT_LE(plain.bottom, 30 + TextHeight());

  // Scale 2 doubles it away from (x, y).
  Cls();
  SetScale(2, 2);
  DrawText("H", 40, 30);
  const Box doubled = LitBox(Screen());
  EXPECT_NEAR(doubled.width(), plain.width() * 2, 2);
  EXPECT_NEAR(doubled.height(), plain.height() * 2, 2);
  EXPECT_NEAR(doubled.left - 40, (plain.left - 40) * 2, 2);
  EXPECT_NEAR(doubled.top - 30, (plain.top - 30) * 2, 2);

  // A quarter turn clockwise: the line runs down the screen and the
  // letters' tops face right, so the text lies left of x.
  Cls();
  SetScale(1, 1);
  SetRotation(90);
  DrawText("HHHH", 100, 10);
  const Box turned = LitBox(Screen());
  EXPECT_LE(turned.right, 100);
  EXPECT_GE(turned.left, 100 - TextHeight());
  EXPECT_GE(turned.top, 10);
  EXPECT_NEAR(turned.height(), TextWidth("HHHH"), 4);
}

TEST_F(Fonts, AFreedFontDrawsNothingButTextQueuedBeforeStillShows) {
  DrawText("H", 40, 30);  // queued, not yet handed to the renderer
  FreeImageFont(font_);
  EXPECT_FALSE(LitBox(Screen()).empty());
  EXPECT_EQ(GetImageFont(), 0);  // the freed font was the current one
  SetImageFont(font_);           // its handle is no font any more
  EXPECT_EQ(TextWidth("H"), 0);
  Cls();
  DrawText("H", 40, 30);
  EXPECT_TRUE(LitBox(Screen()).empty());
  FreeImageFont(font_);  // twice is harmless
}

TEST_F(Fonts, ColourAndAlphaTintTheGlyphs) {
  SetColor(255, 0, 0);
  SetScale(3, 3);
  DrawText("#", 10, 10);
  const Pixmap p = Screen();
  int brightest = 0;
  for (size_t i = 0; i < p.rgba.size(); i += 4) {
    ASSERT_EQ(p.rgba[i + 1], 0);
    ASSERT_EQ(p.rgba[i + 2], 0);
    brightest = std::max<int>(brightest, p.rgba[i]);
  }
  EXPECT_EQ(brightest, 255);
  Cls();
  SetAlpha(0.5f);
  DrawText("#", 10, 10);
  const Pixmap half = Screen();
  brightest = 0;
  for (size_t i = 0; i < half.rgba.size(); i += 4)
    brightest = std::max<int>(brightest, half.rgba[i]);
  EXPECT_NEAR(brightest, 128, 2);
}

TEST(FontLoading, MissingOrUnusableFontsGiveNoFont) {
  media::ResetGraphicsForTests();
  const std::string font = SystemFontPath();
  EXPECT_EQ(LoadImageFont(ScratchPath("missing.ttf"), 12, 4), 0);
  EXPECT_EQ(LoadImageFont(WritePng("not_a_font.png",
                                   MakePixmap(2, 2,
                                              [](int, int) {
                                                return Colour{0, 0, 0, 255};
                                              })),
                          12, 4),
            0);
  if (!font.empty()) {
    EXPECT_EQ(LoadImageFont(font, 0, 4), 0);
    EXPECT_EQ(LoadImageFont(font, -3, 4), 0);
  }
  // No font selected (or an image handle in its place): no width, no height.
  SetImageFont(0);
  EXPECT_EQ(TextWidth("abc"), 0);
  EXPECT_EQ(TextHeight(), 0);
  const int image = LoadImage(
      WritePng("img_not_font.png", MakePixmap(2, 2,
                                              [](int, int) {
                                                return Colour{9, 9, 9, 255};
                                              })),
      0);
  SetImageFont(image);
  EXPECT_EQ(TextWidth("abc"), 0);
}

// Two fonts made by a fuzzer that FreeType still opens: their letters claim
// thousands of pixels, which took seconds and gigabytes to draw. They are
// refused before any letter is drawn, with the reason, at the sizes the game
// asks for.
TEST(FontLoading, FontsWithHugeLettersAreRefusedQuickly) {
  media::ResetGraphicsForTests();
  const std::string folder = std::string(ZOZ_SOURCE_DIR) + "/tests/data/fonts/";
  for (const char* name : {"damaged_huge_glyphs.ttf", "damaged_slow.ttf"}) {
    for (const int size : {20, 112}) {
      SCOPED_TRACE(std::string(name) + " at " + std::to_string(size));
      const auto start = std::chrono::steady_clock::now();
      EXPECT_EQ(LoadImageFont(folder + name, size, 4), 0);
      const auto took = std::chrono::steady_clock::now() - start;
      EXPECT_NE(FontLoadProblem().find("pixels"), std::string::npos)
          << FontLoadProblem();
      // Far below the seconds it took to draw them; generous for a loaded
      // machine and a sanitizer build.
      EXPECT_LT(took, std::chrono::seconds(1));
    }
  }
  const std::string font = SystemFontPath();
  if (font.empty()) return;
  EXPECT_NE(LoadImageFont(font, 112, 4), 0);
  EXPECT_EQ(FontLoadProblem(), "") << "a font that loads leaves no problem";
}

// Each limit, made tight, refuses an ordinary font and says which it was.
TEST(FontLoading, EveryLimitRefusesAFaceThatBreaksIt) {
  const std::string font = SystemFontPath();
  if (font.empty()) GTEST_SKIP() << "no TrueType font installed";
  struct Case {
    const char* what;
    media::FontLimits limits;
    const char* reason;
  };
  media::FontLimits glyphs, atlas, memory, time;
  glyphs.glyphScale = 0;
  glyphs.glyphSlack = 5;
  atlas.maxAtlasSide = 64;
  memory.maxBytes = 2000;
  time.maxMilliseconds = 0;
  for (const Case& c :
       {Case{"glyph size", glyphs, "pixels"},
        Case{"atlas side", atlas, "atlas"}, Case{"memory", memory, "MiB"},
        Case{"time", time, "ms"}}) {
    SCOPED_TRACE(c.what);
    media::RasterFont out;
    std::string why;
    EXPECT_FALSE(media::RasterizeFontFile(font, 40, out, why, c.limits));
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    EXPECT_TRUE(out.atlas.empty());
  }
  media::RasterFont out;
  std::string why;
  EXPECT_TRUE(media::RasterizeFontFile(font, 40, out, why)) << why;
}

}  // namespace
}  // namespace graphics_test
