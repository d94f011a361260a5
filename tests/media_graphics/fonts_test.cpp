// fonts_test.cpp - TrueType fonts: metrics, where text lands with scale and
// rotation, tinting, and the absent font.
#include <gtest/gtest.h>

#include "media/draw_state.h"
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

}  // namespace
}  // namespace graphics_test
