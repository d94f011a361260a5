// drawing_test.cpp - what the drawing functions put on screen, checked
// against hand-computed pixels: blend arithmetic, where scaled and rotated
// images and rectangles land, the logical-to-real mapping, and the batch
// they build (one command per run of texture and blend, no skipped draws).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "media/draw_state.h"
#include "tests/media_graphics/graphics_fixtures.h"

namespace graphics_test {
namespace {

// A one-pixel-per-texel image of a solid colour, loaded with `flags`.
int SolidImage(const std::string& name, Colour colour, int w, int h,
               int flags) {
  AutoMidHandle(1);
  const int image = LoadImage(
      WritePng(name, MakePixmap(w, h, [&](int, int) { return colour; })),
      flags);
  AutoMidHandle(0);
  return image;
}

void Background(int r, int g, int b) {
  SetBlend(kBlendSolid);
  SetColor(r, g, b);
  SetAlpha(1);
  DrawRect(0, 0, 10000, 10000);
}

struct BlendCase {
  const char* what;
  int mode;
  Colour colour;  // drawing colour, alpha as 0-255
  Colour expected;
};

TEST(Blending, EachModeOverAKnownBackground) {
  // Background (100, 150, 200) everywhere; a white image tinted by the
  // drawing colour and alpha.
  const BlendCase cases[] = {
      {"mask, opaque enough", kBlendMask, {200, 50, 0, 140}, {200, 50, 0, 255}},
      {"mask, too transparent",
       kBlendMask,
       {200, 50, 0, 120},
       {100, 150, 200, 255}},
      {"solid ignores alpha", kBlendSolid, {200, 50, 0, 64}, {200, 50, 0, 255}},
      {"alpha, half", kBlendAlpha, {200, 50, 0, 128}, {150, 100, 100, 255}},
      {"alpha, none", kBlendAlpha, {200, 50, 0, 0}, {100, 150, 200, 255}},
      {"light adds src * alpha",
       kBlendLight,
       {200, 50, 0, 128},
       {200, 175, 200, 255}},
      {"light saturates",
       kBlendLight,
       {255, 255, 255, 255},
       {255, 255, 255, 255}},
      {"shade multiplies", kBlendShade, {128, 255, 0, 255}, {50, 150, 0, 255}},
      {"shade ignores alpha", kBlendShade, {128, 255, 0, 0}, {50, 150, 0, 255}},
  };
  OpenSoftwareDisplay(16, 16);
  const int white = SolidImage("white8.png", {255, 255, 255, 255}, 8, 8, 0);
  for (const BlendCase& c : cases) {
    for (const bool textured : {true, false}) {
      Background(100, 150, 200);
      SetBlend(c.mode);
      SetColor(c.colour.r, c.colour.g, c.colour.b);
      SetAlpha(c.colour.a / 255.0f);
      if (textured) {
        DrawImage(white, 8, 8, 0);
      } else {
        DrawRect(4, 4, 8, 8);
      }
      const Colour got = PixelAt(Screen(), 8, 8);
      const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
      EXPECT_TRUE(near(got.r, c.expected.r) && near(got.g, c.expected.g) &&
                  near(got.b, c.expected.b))
          << c.what << (textured ? " (image)" : " (rectangle)") << ": got "
          << got.r << "," << got.g << "," << got.b;
    }
  }
}

TEST(Blending, TexelAlphaCombinesWithDrawingAlpha) {
  OpenSoftwareDisplay(16, 16);
  // Texels of alpha 128 drawn at alpha 0.5 weigh a quarter.
  const int half = SolidImage("half8.png", {255, 255, 255, 128}, 8, 8, 0);
  Background(0, 0, 0);
  SetBlend(kBlendAlpha);
  SetColor(255, 255, 255);
  SetAlpha(0.5f);
  DrawImage(half, 8, 8, 0);
  EXPECT_NEAR(PixelAt(Screen(), 8, 8).r, 64, 2);
  // The mask threshold applies to the product as well: 128 * 0.5 < 0.5.
  Background(0, 0, 0);
  SetBlend(kBlendMask);
  DrawImage(half, 8, 8, 0);
  EXPECT_EQ(PixelAt(Screen(), 8, 8).r, 0);
}

// The box of pixels that differ from the background colour.
struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive
};
Box LitBox(const Pixmap& p) {
  Box box;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const Colour c = PixelAt(p, x, y);
      if (c.r + c.g + c.b == 0) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

TEST(Geometry, ScaleAndRotationTurnAboutTheHandle) {
  OpenSoftwareDisplay(64, 64);
  // Left half red, right half blue.
  AutoMidHandle(1);
  const int image = LoadImage(
      WritePng(
          "halves.png",
          MakePixmap(
              8, 8,
              [](int x, int) {
                return x < 4 ? Colour{255, 0, 0, 255} : Colour{0, 0, 255, 255};
              })),
      0);
  AutoMidHandle(0);
  SetColor(255, 255, 255);
  SetBlend(kBlendSolid);

  DrawImage(image, 32, 32, 0);
  Box box = LitBox(Screen());
  EXPECT_EQ(box.left, 28);
  EXPECT_EQ(box.right, 35);
  EXPECT_EQ(box.top, 28);
  EXPECT_EQ(box.bottom, 35);

  // Scale 2 doubles it about its centre.
  Cls();
  SetScale(2, 2);
  DrawImage(image, 32, 32, 0);
  box = LitBox(Screen());
  EXPECT_EQ(box.left, 24);
  EXPECT_EQ(box.right, 39);
  EXPECT_EQ(box.top, 24);
  EXPECT_EQ(box.bottom, 39);

  // A quarter turn clockwise on screen (y down) takes the right half down.
  Cls();
  SetRotation(90);
  DrawImage(image, 32, 32, 0);
  const Pixmap turned = Screen();
  box = LitBox(turned);
  EXPECT_EQ(box.left, 24);
  EXPECT_EQ(box.right, 39);
  EXPECT_EQ(PixelAt(turned, 32, 26).r, 255) << "red goes to the top";
  EXPECT_EQ(PixelAt(turned, 32, 37).b, 255) << "blue goes to the bottom";

  // At 45 degrees the corners reach out along the axes (8 * sqrt 2 * 2 / 2).
  Cls();
  SetRotation(45);
  DrawImage(image, 32, 32, 0);
  box = LitBox(Screen());
  EXPECT_NEAR(box.left, 32 - 11, 1);
  EXPECT_NEAR(box.right, 32 + 11, 1);

  // Another handle moves the turning point: with the handle at the
  // top-left corner the image hangs down-right of the position.
  Cls();
  SetRotation(0);
  SetScale(1, 1);
  SetImageHandle(image, 0, 0);
  DrawImage(image, 10, 12, 0);
  box = LitBox(Screen());
  EXPECT_EQ(box.left, 10);
  EXPECT_EQ(box.top, 12);
}

TEST(Geometry, RectanglesTurnAboutTheirTopLeftCorner) {
  OpenSoftwareDisplay(64, 64);
  SetBlend(kBlendSolid);
  SetColor(255, 255, 255);
  SetRotation(90);
  DrawRect(30, 20, 10, 4);  // becomes 4 wide, 10 tall, left of x = 30
  const Box box = LitBox(Screen());
  EXPECT_EQ(box.left, 26);
  EXPECT_EQ(box.right, 29);
  EXPECT_EQ(box.top, 20);
  EXPECT_EQ(box.bottom, 29);
}

TEST(Geometry, LogicalPixelsMapOntoTheRealDisplay) {
  OpenSoftwareDisplay(100, 50);
  SetVirtualResolution(200, 200);  // x halves, y quarters
  SetBlend(kBlendSolid);
  SetColor(255, 255, 255);
  DrawRect(100, 100, 50, 40);
  const Box box = LitBox(Screen());
  EXPECT_EQ(box.left, 50);
  EXPECT_EQ(box.right, 74);
  EXPECT_EQ(box.top, 25);
  EXPECT_EQ(box.bottom, 34);
}

TEST(Geometry, ImagesSharingAnEdgeNeitherOverlapNorLeaveGaps) {
  // Three strips turned together about one point, side by side in their
  // own frame. Drawn additively, a pixel drawn twice would come out
  // brighter and a gap would stay black inside the union.
  OpenSoftwareDisplay(48, 48);
  const int strip = SolidImage("strip.png", {255, 255, 255, 255}, 6, 20, 0);
  SetBlend(kBlendLight);
  SetColor(100, 100, 100);
  SetRotation(33);
  SetScale(1.25f, 1);
  for (int i = 0; i < 3; ++i) {
    SetImageHandle(strip, -6.0f * i, 0);
    DrawImage(strip, 20.3f, 6.7f, 0);
  }
  const Pixmap p = Screen();
  int lit = 0;
  for (size_t i = 0; i < p.rgba.size(); i += 4) {
    ASSERT_TRUE(p.rgba[i] == 0 || p.rgba[i] == 100) << "pixel " << i / 4;
    lit += p.rgba[i] == 100;
  }
  // 22.5 x 20 in area, give or take the pixels along the outline.
  EXPECT_NEAR(lit, 450, 30);
  // Inside the union, no pixel is left out: scan each row between its
  // first and last lit pixel.
  for (int y = 0; y < p.height; ++y) {
    int first = -1, last = -1;
    for (int x = 0; x < p.width; ++x) {
      if (PixelAt(p, x, y).r == 0) continue;
      if (first < 0) first = x;
      last = x;
    }
    for (int x = first; first >= 0 && x <= last; ++x)
      EXPECT_EQ(PixelAt(p, x, y).r, 100) << x << "," << y;
  }
}

TEST(Geometry, NonsenseNumbersDrawNothingAndNeverCrash) {
  OpenSoftwareDisplay(32, 32);
  const int image = SolidImage("nonsense.png", {255, 255, 255, 255}, 4, 4, 0);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  SetBlend(kBlendSolid);
  SetColor(255, 255, 255);
  for (const float bad : {nan, inf, -inf, 1e30f, -1e30f}) {
    DrawRect(bad, 5, 10, 10);
    DrawRect(5, 5, bad, 10);
    DrawLine(bad, 0, 10, 10);
    DrawLine(0, 0, 10, bad);
    DrawImage(image, 5, bad, 0);
    SetScale(bad, 1);
    DrawImage(image, 16, 16, 0);
    SetScale(1, 1);
    if (!std::isfinite(bad)) {  // any finite angle is just an angle
      SetRotation(bad);
      DrawImage(image, 16, 16, 0);
      SetRotation(0);
    }
  }
  const Pixmap p = Screen();
  for (size_t i = 0; i < p.rgba.size(); i += 4)
    ASSERT_EQ(p.rgba[i], 0) << "pixel " << i / 4;
  // Huge but finite shapes that cover the screen still fill it.
  DrawRect(-1e6f, -1e6f, 2e6f, 2e6f);
  SetRotation(30);
  DrawLine(-1e6f, 16, 1e6f, 16);
  EXPECT_EQ(PixelAt(Screen(), 16, 16).r, 255);
  EXPECT_EQ(PixelAt(Screen(), 0, 31).r, 255);
}

TEST(Batch, OneCommandPerRunOfTextureAndBlend) {
  OpenSoftwareDisplay(32, 32);
  const int a = SolidImage("batch_a.png", {255, 0, 0, 255}, 4, 4, 0);
  const int b = SolidImage("batch_b.png", {0, 255, 0, 255}, 4, 4, 0);
  const media::Batch& batch = media::Graphics().batch;
  SetBlend(kBlendAlpha);
  for (int i = 0; i < 50; ++i) {
    SetRotation(i * 7.0f);
    SetColor(i, 255 - i, 9);
    SetAlpha(i % 2 ? 1.0f : 0.0f);
    DrawImage(a, 10, 10, 0);
  }
  ASSERT_EQ(batch.commands.size(), 1u) << "colour, alpha and turn never split";
  // Fully transparent draws are drawn (and cost) like the others.
  EXPECT_EQ(batch.commands[0].count, 50u * 6);
  DrawImage(b, 10, 10, 0);
  SetBlend(kBlendLight);
  DrawImage(b, 10, 10, 0);
  DrawRect(0, 0, 4, 4);
  DrawLine(0, 0, 9, 9);
  DrawLine(0, 9, 9, 0);
  ASSERT_EQ(batch.commands.size(), 5u);
  EXPECT_EQ(batch.commands[4].primitive, media::Primitive::kLines);
  EXPECT_EQ(batch.commands[4].count, 4u);
  Flip(0);
  EXPECT_TRUE(batch.empty()) << "Flip hands the batch over";
}

TEST(Batch, NothingIsQueuedForMissingImagesOrFrames) {
  OpenSoftwareDisplay(32, 32);
  const int image = SolidImage("frames.png", {255, 0, 0, 255}, 4, 4, 0);
  const int font = LoadImageFont(SystemFontPath(), 12, 4);
  const media::Batch& batch = media::Graphics().batch;
  DrawImage(0, 5, 5, 0);
  DrawImage(image, 5, 5, 1);
  DrawImage(image, 5, 5, -1);
  DrawImage(font, 5, 5, 0);  // a handle of another kind
  DrawImageRect(image, 5, 5, 4, 4, 0, 0, 4, 4, 0, 0, 3);
  DrawImageRect(image, 5, 5, 4, 4, 10, 10, 4, 4, 0, 0, 0);  // outside the cell
  SetImageFont(0);
  DrawText("nothing", 0, 0);
  EXPECT_TRUE(batch.empty());
}

TEST(Display, DrawingWithoutAnOpenDisplayIsHarmless) {
  media::ResetGraphicsForTests();
  DrawRect(0, 0, 10, 10);
  DrawLine(0, 0, 5, 5);
  Cls();
  Flip(0);
  EXPECT_TRUE(media::Graphics().batch.empty());
  EXPECT_TRUE(GrabPixmap(0, 0, 4, 4).empty());
  EXPECT_FALSE(GraphicsIsOpen());
}

TEST(DrawingState, SettersClampAndGettersReport) {
  media::ResetGraphicsForTests();
  SetColor(300, -5, 128);
  int r, g, b;
  GetColor(r, g, b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(b, 128);
  SetAlpha(1.5f);
  EXPECT_EQ(GetAlpha(), 1.0f);
  SetAlpha(-1);
  EXPECT_EQ(GetAlpha(), 0.0f);
  SetBlend(kBlendLight);
  SetBlend(9);  // not a mode: ignored
  EXPECT_EQ(GetBlend(), kBlendLight);
  SetScale(2, 3);
  float sx, sy;
  GetScale(sx, sy);
  EXPECT_EQ(sx, 2);
  EXPECT_EQ(sy, 3);
  SetRotation(-45);
  EXPECT_EQ(GetRotation(), -45);
}

}  // namespace
}  // namespace graphics_test
