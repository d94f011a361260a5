// draw_test.cpp - the drawing and widget helpers.
#include "framework/draw.h"

#include <cmath>
#include <limits>

#include "framework_fixture.h"

namespace fwtest {
namespace {

// Integer channel triple, so colours read back from the framework or the back buffer can be
// compared with plain equality.
struct Rgb {
  int r, g, b;
};

Rgb CurrentColor() {
  Rgb c{};
  // GetColor fills the three channels through out-parameters; the value-initialised struct means
  // any channel it leaves unwritten reads as 0.
  GetColor(c.r, c.g, c.b);
  return c;
}

// Pixel (x, y) of the back buffer as r, g, b.
Rgb PixelAt(int x, int y) {
  // A 1 x 1 grab holds one pixel as r, g, b, a bytes in that order, so indexes 0 to 2 are the
  // colour channels and the alpha byte is ignored.
  const Pixmap p = GrabPixmap(x, y, 1, 1);
  // An empty grab yields -1 in every channel, which can never pass Lit's threshold, so an
  // unreadable pixel counts as unlit.
  if (p.empty()) return {-1, -1, -1};
  return {p.rgba[0], p.rgba[1], p.rgba[2]};
}

bool Lit(int x, int y) {
  const Rgb c = PixelAt(x, y);
  // Lit only when all three channels exceed 128; the tests expect pixels covered by the test
  // images to pass and cleared pixels to fail.
  return c.r > 128 && c.g > 128 && c.b > 128;
}

bool SameImage(const Pixmap& a, const Pixmap& b) {
  // Exact byte comparison with no tolerance, so a single differing pixel or a different size makes
  // the images unequal.
  return a.width == b.width && a.height == b.height && a.rgba == b.rgba;
}

class DrawTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // Switched on before the images below are loaded; the sprite tests still expect DrawSprite to
    // place the top-left corner at the given position, and the glow to be centred on the sprite.
    AutoMidHandle(1);
    // The 16 x 16 and 32 x 32 sizes drive the geometry checked below: 16 * scale for DrawSprite
    // and the 92..123 span of the glow.
    WritePng(Scratch() / "white16.png", 16, 16);
    WritePng(Scratch() / "white32.png", 32, 32);
    sprite_ = LoadImage((Scratch() / "white16.png").string(), 0);
    glow_ = LoadImage((Scratch() / "white32.png").string(), 0);
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a zero image
    // handle.
    ASSERT_NE(sprite_, 0);
    ASSERT_NE(glow_, 0);
    // Each test starts from a cleared buffer and the default state that
    // ScaleSentinelBlendKindsAndReset checks: rotation 0, scale 1, white, alpha 1, alpha blending.
    Cls();
    ResetDrawState();
  }
  int sprite_ = 0;
  int glow_ = 0;
};

TEST_F(DrawTest, SetDrawColorClampsTruncatesAndHonoursTheAlphaSentinel) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float r, g, b, alpha;
    Rgb expected;
    float expectedAlpha;  // the alpha set before the call is 0.4
  };
  // Row by row: 300 and -5 clamp to 255 and 0 while the omitted alpha keeps 0.4; alpha 1.5 clamps
  // to 1; 12.9, 254.99 and 0.5 truncate to 12, 254 and 0 and alpha -0.2 clamps to 0; not-a-number
  // gives 0 for both channels and alpha.
  const Case cases[] = {
      {300, -5, 128, kOmittedAlpha, {255, 0, 128}, 0.4f},
      {0, 0, 0, 1.5f, {0, 0, 0}, 1.0f},
      {12.9f, 254.99f, 0.5f, -0.2f, {12, 254, 0}, 0.0f},
      {255, 255, 255, 0.25f, {255, 255, 255}, 0.25f},
      // The neighbouring float of the sentinel is an ordinary alpha.
      {1, 2, 3, 37171644.0f, {1, 2, 3}, 1.0f},
      // Not-a-number never reaches the integer conversion.
      {nan, 10, nan, nan, {0, 10, 0}, 0.0f},
  };
  for (const Case& c : cases) {
    // Resetting to 0.4 before each call gives the omitted-alpha row a known previous value to
    // keep.
    SetAlpha(0.4f);
    SetDrawColor(c.r, c.g, c.b, c.alpha);
    const Rgb got = CurrentColor();
    SCOPED_TRACE(::testing::Message()
                 << c.r << "," << c.g << "," << c.b << " alpha " << c.alpha);
    EXPECT_EQ(got.r, c.expected.r);
    EXPECT_EQ(got.g, c.expected.g);
    EXPECT_EQ(got.b, c.expected.b);
    EXPECT_FLOAT_EQ(GetAlpha(), c.expectedAlpha);
  }
}

TEST_F(DrawTest, ClampFloatPrefersTheLowerBoundWhenBoundsCross) {
  struct Case {
    float value, lo, hi, expected;
  };
  // The crossed row tells the two orders of clamping apart: max(lo, min(5, hi)) gives max(10, 0) =
  // 10, whereas min(max(5, lo), hi) would give min(10, 0) = 0.
  const Case cases[] = {
      {5, 0, 10, 5},   {-1, 0, 10, 0},
      {11, 0, 10, 10}, {5, 10, 0, 10},  // lo > hi gives lo
      {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(ClampFloat(c.value, c.lo, c.hi), c.expected)
        << c.value << " in [" << c.lo << ", " << c.hi << "]";
  }
}

TEST_F(DrawTest, ScaleSentinelBlendKindsAndReset) {
  float sx = 0, sy = 0;
  // One argument sets both axes; the two-argument call below sets them apart.
  SetDrawScale(2);
  GetScale(sx, sy);
  EXPECT_FLOAT_EQ(sx, 2);
  EXPECT_FLOAT_EQ(sy, 2);
  SetDrawScale(1, 1.5f);
  GetScale(sx, sy);
  EXPECT_FLOAT_EQ(sx, 1);
  EXPECT_FLOAT_EQ(sy, 1.5f);
  SetDrawScale(3, -2);  // a negative y scale is a real value, not omitted
  GetScale(sx, sy);
  EXPECT_FLOAT_EQ(sy, -2);

  // Indexed by kind, so kind 0..3 must map to these four blend modes in this order.
  const int modeForKind[] = {kBlendSolid, kBlendAlpha, kBlendShade,
                             kBlendLight};
  for (int kind = 0; kind < 4; ++kind) {
    SetBlendKind(kind);
    EXPECT_EQ(GetBlend(), modeForKind[kind]) << "kind " << kind;
  }
  // kBlendMask is not in the table, so finding it still set proves an out-of-range kind leaves the
  // blend untouched.
  for (const int outside : {-1, 4, 99}) {
    SetBlend(kBlendMask);
    SetBlendKind(outside);
    EXPECT_EQ(GetBlend(), kBlendMask) << "kind " << outside;
  }

  // Every piece of state is moved off its default first, so ResetDrawState has something to
  // restore.
  SetDrawRotation(33);
  EXPECT_FLOAT_EQ(GetRotation(), 33);
  SetColor(1, 2, 3);
  SetAlpha(0.1f);
  ResetDrawState();
  GetScale(sx, sy);
  const Rgb c = CurrentColor();
  EXPECT_FLOAT_EQ(GetRotation(), 0);
  EXPECT_FLOAT_EQ(sx, 1);
  EXPECT_FLOAT_EQ(sy, 1);
  // With channels capped at 255, a sum of 765 holds only when all three are 255.
  EXPECT_EQ(c.r + c.g + c.b, 3 * 255);
  EXPECT_FLOAT_EQ(GetAlpha(), 1);
  EXPECT_EQ(GetBlend(), kBlendAlpha);
}

TEST_F(DrawTest, DrawTextAlignedShiftsByHalfOrWholeUnscaledMetrics) {
  const int font = LoadImageFont(kSystemFont, 20, 4);
  ASSERT_NE(font, 0) << "needs " << kSystemFont;
  SetImageFont(font);
  const std::string text = "Hit Tab";
  const int w = TextWidth(text);
  const int h = TextHeight();
  ASSERT_GT(w, 0);
  ASSERT_GT(h, 0);

  struct Case {
    int alignX, alignY, dx, dy;
  };
  // Half shifts use integer division: if w were 61, alignment 1 would move the text 30 pixels
  // left. Alignment 0 shifts nothing, 2 shifts by the whole width or height, and the axes are
  // handled independently, as the {2, 0} row shows.
  const Case cases[] = {
      {0, 0, 0, 0},        {1, 1, -(w / 2), -(h / 2)},
      {2, 2, -w, -h},      {2, 0, -w, 0},
      {0, 1, 0, -(h / 2)}, {5, -1, 0, 0},  // other values leave it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "align " << c.alignX << "," << c.alignY);
    Cls();
    // The aligned text and the plain text drawn at the hand-computed offset are each grabbed over
    // the full 800 x 600 buffer; identical images prove the shift.
    DrawTextAligned(300, 200, text, c.alignX, c.alignY);
    const Pixmap aligned = GrabPixmap(0, 0, 800, 600);
    Cls();
    DrawText(text, static_cast<float>(300 + c.dx),
             static_cast<float>(200 + c.dy));
    const Pixmap expected = GrabPixmap(0, 0, 800, 600);
    EXPECT_TRUE(SameImage(aligned, expected));
  }
  // The comparison above only means something if a shift shows.
  Cls();
  DrawText(text, 300, 200);
  const Pixmap unshifted = GrabPixmap(0, 0, 800, 600);
  Cls();
  // If this draw matched the unshifted one, the equalities above could hold without any shift, for
  // example when nothing is drawn at all.
  DrawTextAligned(300, 200, text, 2, 2);
  EXPECT_FALSE(SameImage(unshifted, GrabPixmap(0, 0, 800, 600)));
}

TEST_F(DrawTest, DrawSpritePutsTheScaledTopLeftCornerAtThePosition) {
  for (const float scale : {1.0f, 2.0f}) {
    SCOPED_TRACE(::testing::Message() << "scale " << scale);
    Cls();
    BeginFrame(0);
    SetDrawScale(scale);
    DrawSprite(sprite_, 10, 20, 0, kMainSprites);
    // 16 pixels at scale 1 and 32 at scale 2, so at scale 2 the sprite covers x 10..41 and y
    // 20..51.
    const int size = static_cast<int>(16 * scale);
    EXPECT_TRUE(Lit(10, 20));
    EXPECT_TRUE(Lit(10 + size - 1, 20 + size - 1));
    // One pixel past each edge (left, above, beyond the bottom-right corner) must stay dark, which
    // rules out a centred or unscaled placement.
    EXPECT_FALSE(Lit(9, 20));
    EXPECT_FALSE(Lit(10, 19));
    EXPECT_FALSE(Lit(10 + size, 20 + size));
  }
}

TEST_F(DrawTest, DrawSpriteStopsAtTheBudgetUntilTheNextFrame) {
  // With a budget of 2 the third call is refused without raising the counter, so it stays at 2.
  fw.SpriteBudgets[kMainSprites] = 2;
  BeginFrame(1);
  DrawSprite(sprite_, 0, 0, 0, kMainSprites);
  DrawSprite(sprite_, 100, 0, 0, kMainSprites);
  DrawSprite(sprite_, 200, 0, 0, kMainSprites);
  EXPECT_EQ(fw.DrawCounters[kMainSprites], 2);
  // The second sprite covers x 100..115, so (105, 5) lies inside it.
  EXPECT_TRUE(Lit(105, 5));
  EXPECT_FALSE(Lit(205, 5)) << "the third sprite is over budget";

  fw.DrawCounters[11] = 7;  // entries past 10 are not per-frame counters
  // BeginFrame zeroes the per-frame counters, which frees the budget for the same draw that was
  // refused above.
  BeginFrame(0);
  EXPECT_EQ(fw.DrawCounters[kMainSprites], 0);
  EXPECT_EQ(fw.DrawCounters[11], 7);
  DrawSprite(sprite_, 200, 0, 0, kMainSprites);
  EXPECT_TRUE(Lit(205, 5));

  // Counters outside the table draw nothing rather than write past it.
  Cls();
  DrawSprite(sprite_, 300, 0, 0, -1);
  DrawSprite(sprite_, 300, 0, 0, 20);
  EXPECT_FALSE(Lit(305, 5));
}

TEST_F(DrawTest, FrameskipDrawsAndCountsNothingOnSkippedFrames) {
  struct Case {
    int ess, parity;
    bool drawn;
  };
  const Case cases[] = {
      {0, 0, true}, {0, 1, true}, {1, 0, true}, {1, 1, false}, {2, 0, false}};
  fw.SpriteBudgets[kParticles] = 10;  // starts at 0 until the engine test
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "ESS " << c.ess << " parity " << c.parity);
    fw.Settings[kEss] = c.ess;
    fw.FrameParity = c.parity;
    EXPECT_EQ(DrawnFrame(), c.drawn);
    // Resets the counters so each row counts only its own two draws.
    BeginFrame(1);
    DrawSprite(sprite_, 50, 50, 0, kParticles);
    // With no glow image the glow call still counts once under kMainSprites and once under
    // kGlowPasses, while the plain sprite counts under kParticles.
    DrawGlowSprite(sprite_, 100, 50, 0, 0, 1, 1);
    const int expected = c.drawn ? 1 : 0;
    EXPECT_EQ(fw.DrawCounters[kParticles], expected);
    EXPECT_EQ(fw.DrawCounters[kMainSprites], expected);
    EXPECT_EQ(fw.DrawCounters[kGlowPasses], expected);
    // Only the particle sprite at (50, 50) covers (55, 55).
    EXPECT_EQ(Lit(55, 55), c.drawn);
  }
}

TEST_F(DrawTest, GlowSpriteCountsBothPassesAndRestoresTheDrawingState) {
  fw.SpriteBudgets[kGlowPasses] = 1;
  BeginFrame(1);
  SetScale(1.5f, 1.5f);
  SetAlpha(0.6f);
  SetBlend(kBlendSolid);
  DrawGlowSprite(sprite_, 100, 100, 0, glow_, 1, 0);  // invisible glow
  DrawGlowSprite(sprite_, 300, 100, 0, glow_, 1, 1);  // over glow budget
  // Both calls count a main pass, but the first, invisible glow already spends the single glow
  // pass, so the second glow is refused.
  EXPECT_EQ(fw.DrawCounters[kMainSprites], 2);
  EXPECT_EQ(fw.DrawCounters[kGlowPasses], 1);
  float sx = 0, sy = 0;
  // Scale, alpha and the raw blend set before the calls must all come back unchanged after the
  // glow passes.
  GetScale(sx, sy);
  EXPECT_FLOAT_EQ(sx, 1.5f);
  EXPECT_FLOAT_EQ(sy, 1.5f);
  EXPECT_FLOAT_EQ(GetAlpha(), 0.6f);
  EXPECT_EQ(GetBlend(), kBlendSolid) << "the raw mode comes back";
}

TEST_F(DrawTest, GlowImageIsCentredOnTheSprite) {
  BeginFrame(1);
  // A 16 x 16 sprite at (100, 100) has its centre at (108, 108); the 32 x 32
  // glow around it spans 92..123.
  DrawGlowSprite(sprite_, 100, 100, 0, glow_, 1, 1);
  // One pixel inside each corner of the 92..123 span and one pixel outside it on the centre row.
  EXPECT_TRUE(Lit(93, 93));
  EXPECT_TRUE(Lit(122, 122));
  EXPECT_FALSE(Lit(91, 108));
  EXPECT_FALSE(Lit(124, 108));
}

TEST_F(DrawTest, MouseInRectExcludesAllFourEdges) {
  struct Case {
    int px, py;
    bool inside;
  };
  // The rect at (10, 10) with size 5 counts only 11..14 on each axis as inside: the pointer must
  // be strictly greater than x and strictly less than x + w, and likewise for y.
  const Case cases[] = {{10, 12, false}, {15, 12, false}, {11, 11, true},
                        {14, 14, true},  {12, 10, false}, {12, 15, false},
                        {0, 0, false}};
  for (const Case& c : cases) {
    fw.PointerX = c.px;
    fw.PointerY = c.py;
    EXPECT_EQ(MouseInRect(10, 10, 5, 5), c.inside)
        << "pointer " << c.px << "," << c.py;
  }
}

TEST(SplitFieldTest, FieldsMissingFieldsAndTrimming) {
  struct Case {
    const char* text;
    const char* separator;
    int n, spaceToo;
    const char* expected;
  };
  // Fields are numbered from 1. A field past the last one returns the "-+-" marker, and empty
  // fields come back as empty strings. Text without the separator answers both field 1 and field 2
  // with the whole text, and only field 3 gives the marker. Spaces around a field are trimmed, as
  // "  x=5 " and "Fullscreen = True" show.
  const Case cases[] = {
      {"a|b|c", "|", 1, 0, "a"},
      {"a|b|c", "|", 2, 0, "b"},
      {"a|b|c", "|", 3, 0, "c"},
      {"a|b|c", "|", 4, 0, "-+-"},
      {"abc", "|", 1, 0, "abc"},
      {"abc", "|", 2, 0, "abc"},
      {"abc", "|", 3, 0, "-+-"},
      {"  x=5 ", "=", 2, 0, "5"},
      {"x", "=", 3, 0, "-+-"},
      {"Fullscreen = True", "=", 1, 0, "Fullscreen"},
      {"Fullscreen = True", "=", 2, 0, "True"},
      {"a||c", "|", 2, 0, ""},
      {"a||c", "|", 3, 0, "c"},
      {"|b", "|", 1, 0, ""},
      {"", "|", 1, 0, ""},
      {"", "|", 3, 0, "-+-"},
      // With spaceToo a space also ends a field.
      {"a b|c", "|", 1, 1, "a"},
      {"a b|c", "|", 2, 1, "b"},
      {"a b|c", "|", 3, 1, "c"},
      {"a b|c", "|", 1, 0, "a b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitField(c.text, c.separator, c.n, c.spaceToo), c.expected)
        << "'" << c.text << "' by '" << c.separator << "' field " << c.n
        << (c.spaceToo ? " (spaces too)" : "");
  }
}

}  // namespace
}  // namespace fwtest
