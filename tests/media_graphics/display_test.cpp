// display_test.cpp - choosing the renderer, opening and closing the display
// without a window, clearing, and Flip's pacing on the headless clock.
#include <gtest/gtest.h>

#include "media/draw_state.h"
#include "tests/media_graphics/graphics_fixtures.h"

namespace graphics_test {
namespace {

class HeadlessDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    MediaOptions options;
    options.headless = true;
    ASSERT_TRUE(MediaInit(options));
    media::ResetGraphicsForTests();
  }
  void TearDown() override {
    media::ResetGraphicsForTests();
    MediaShutdown();
  }
};

TEST_F(HeadlessDisplay, EveryDriverNameDrawsWithoutAWindow) {
  EXPECT_EQ(GraphicsDriver(), kDriverOpenGL) << "the default";
  for (const char* driver : {kDriverOpenGL, kDriverDirectX9, kDriverDirectX7}) {
    SetGraphicsDriver(driver);
    SetGraphicsDriver("Voodoo");  // not a renderer: the choice stays
    EXPECT_EQ(GraphicsDriver(), driver);
    ASSERT_TRUE(OpenGraphics(40, 30, 0, 60, 0)) << driver;
    EXPECT_TRUE(GraphicsIsOpen());
    EXPECT_EQ(media::Display().realWidth, 40);
    SetBlend(kBlendSolid);
    SetColor(0, 90, 0);
    DrawRect(10, 10, 5, 5);
    const Pixmap p = GrabPixmap(0, 0, 40, 30);
    EXPECT_EQ(PixelAt(p, 12, 12).g, 90) << driver;
    EXPECT_EQ(GraphicsDriver(), driver);
    CloseGraphics();
    EXPECT_FALSE(GraphicsIsOpen());
  }
}

TEST_F(HeadlessDisplay, OpeningResetsTheLogicalSizeAndRefusesNonsense) {
  ASSERT_TRUE(OpenGraphics(80, 60, 0, 0, 0));
  SetVirtualResolution(160, 120);
  EXPECT_EQ(media::Display().ScaleX(), 0.5f);
  SetVirtualResolution(0, -1);  // ignored
  EXPECT_EQ(media::Display().ScaleX(), 0.5f);
  ASSERT_TRUE(OpenGraphics(100, 50, 0, 0, 0));  // reopening closes first
  EXPECT_EQ(media::Display().logicalWidth, 100);
  EXPECT_EQ(media::Display().ScaleY(), 1.0f);
  EXPECT_FALSE(OpenGraphics(0, 50, 0, 0, 0));
  EXPECT_FALSE(OpenGraphics(50, -1, 0, 0, 0));
  EXPECT_FALSE(GraphicsIsOpen());
}

TEST_F(HeadlessDisplay, ClsClearsToBlackAndDropsQueuedDrawing) {
  ASSERT_TRUE(OpenGraphics(8, 8, 0, 0, 0));
  SetBlend(kBlendSolid);
  SetColor(255, 255, 255);
  DrawRect(0, 0, 8, 8);
  Flip(0);
  DrawRect(0, 0, 4, 4);  // queued, then cleared away
  Cls();
  const Pixmap p = GrabPixmap(0, 0, 8, 8);
  for (size_t i = 0; i < p.rgba.size(); i += 4) {
    ASSERT_EQ(p.rgba[i] + p.rgba[i + 1] + p.rgba[i + 2], 0);
    ASSERT_EQ(p.rgba[i + 3], 255);
  }
  EXPECT_TRUE(media::Graphics().batch.empty());
}

TEST_F(HeadlessDisplay, FlipPacesOnlyWhenAskedAndWhenGivenARate) {
  struct Case {
    int hertz, sync, frames;
    int minMs, maxMs;
  };
  const Case cases[] = {
      {50, -1, 11, 195, 205},  // the first Flip starts the count: 10 gaps of 20
      {60, -1, 61, 995, 1005},  // 16.67 ms gaps do not drift
      {50, 0, 11, 0, 0},        // 0 never waits
      {0, -1, 11, 0, 0},        // no rate given: never waits
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(OpenGraphics(8, 8, 0, c.hertz, 0));
    const int start = Millisecs();
    for (int i = 0; i < c.frames; ++i) Flip(c.sync);
    const int elapsed = Millisecs() - start;
    EXPECT_GE(elapsed, c.minMs) << c.hertz << " Hz, sync " << c.sync;
    EXPECT_LE(elapsed, c.maxMs) << c.hertz << " Hz, sync " << c.sync;
    CloseGraphics();
  }
}

TEST_F(HeadlessDisplay, AFrameSlowerThanTheRateIsNotFollowedByARush) {
  ASSERT_TRUE(OpenGraphics(8, 8, 0, 50, 0));
  Flip(-1);
  Delay(200);  // a long frame
  const int before = Millisecs();
  Flip(-1);
  Flip(-1);
  Flip(-1);
  // After the slow frame the next ones are paced again, 20 ms apart.
  EXPECT_GE(Millisecs() - before, 35);
}

}  // namespace
}  // namespace graphics_test
