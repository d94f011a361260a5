// renderer_match_test.cpp - the OpenGL and SDL renderers draw the same
// pictures as the software rasteriser (within a small tolerance: edge
// pixels and filtering rounding may differ). Needs a display (the test
// command runs under Xvfb); skipped without one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "media/draw_state.h"
#include "tests/media_graphics/graphics_fixtures.h"

namespace graphics_test {
namespace {

class RendererMatch : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (DISPLAY unset)";
    MediaOptions options;
    options.headless = false;
    ASSERT_TRUE(MediaInit(options));
  }
  void TearDown() override {
    media::ResetGraphicsForTests();
    MediaShutdown();
  }
};

Pixmap SoftwarePicture(const Scene& scene) {
  OpenSoftwareDisplay(kSceneWidth, kSceneHeight);
  scene.draw();
  return Screen();
}

Pixmap RendererPicture(const char* driver, const Scene& scene) {
  media::ResetGraphicsForTests();
  SetGraphicsDriver(driver);
  EXPECT_EQ(GraphicsDriver(), driver);
  if (!OpenGraphics(kSceneWidth, kSceneHeight, 0, 0, 0)) {
    ADD_FAILURE() << driver << " did not open";
    return {};
  }
  scene.draw();
  Pixmap picture = Screen();
  Flip(0);
  // The harness takes its shots right after the frame is shown.
  const Difference afterFlip = Compare(Screen(), picture, 0);
  EXPECT_EQ(afterFlip.maxChannel, 0)
      << driver << " " << scene.name << ": the shown frame reads back";
  CloseGraphics();
  return picture;
}

TEST_P(RendererMatch, DrawsEverySceneLikeTheSoftwareRasteriser) {
  const char* driver = GetParam();
  for (const Scene& scene : Scenes()) {
    if (std::string(scene.name) == "text" && SystemFontPath().empty()) continue;
    const Pixmap expected = SoftwarePicture(scene);
    const Pixmap actual = RendererPicture(driver, scene);
    const Difference d = Compare(actual, expected, 48);
    const bool close = d.fractionOver < 0.005 && d.meanChannel < 1.0;
    if (!close) {
      const std::filesystem::path dir =
          std::filesystem::path(ZOZ_BINARY_DIR) / "golden_actual";
      std::filesystem::create_directories(dir);
      SavePixmapPNG(
          actual,
          (dir / (std::string(driver) + "_" + scene.name + ".png")).string(),
          6);
    }
    EXPECT_TRUE(close) << driver << " " << scene.name << ": max "
                       << d.maxChannel << " mean " << d.meanChannel << " over "
                       << d.fractionOver;
  }
}

TEST_P(RendererMatch, ImagesSurviveAChangeOfRendererAndShutdownOrder) {
  const char* driver = GetParam();
  const Scene& scene = Scenes().front();
  const Pixmap before = RendererPicture(driver, scene);
  // Through the software renderer and back: the textures are rebuilt.
  SetGraphicsDriver(kDriverDirectX7);
  ASSERT_TRUE(OpenGraphics(kSceneWidth, kSceneHeight, 0, 0, 0));
  scene.draw();
  Flip(0);
  const Pixmap after = RendererPicture(driver, scene);
  EXPECT_EQ(Compare(before, after, 0).maxChannel, 0);
  // The media layer may shut its window before the display is closed.
  SetGraphicsDriver(driver);
  ASSERT_TRUE(OpenGraphics(kSceneWidth, kSceneHeight, 0, 0, 0));
  scene.draw();
  Flip(0);
  MediaShutdown();
  CloseGraphics();
  EXPECT_FALSE(GraphicsIsOpen());
}

// A frame far larger than one hand-over to the driver (the OpenGL renderer
// passes the queue on every 4000 sprites so the driver can start drawing):
// overlapping translucent squares in changing colours and blends, so any
// piece drawn out of order, twice or not at all shows.
TEST_P(RendererMatch, ALongFrameIsDrawnWholeAndInOrder) {
  const Scene crowd{"crowd", [] {
                      SetVirtualResolution(kSceneWidth, kSceneHeight);
                      for (int i = 0; i < 9000; ++i) {
                        SetBlend(i % 2500 < 1800 ? kBlendAlpha : kBlendLight);
                        SetColor((i * 37) % 256, (i * 91) % 256,
                                 (i * 53) % 256);
                        SetAlpha(0.25f);
                        DrawRect(static_cast<float>((i * 7) % 150),
                                 static_cast<float>((i * 13) % 110), 10, 10);
                      }
                    }};
  const Pixmap expected = SoftwarePicture(crowd);
  const Pixmap actual = RendererPicture(GetParam(), crowd);
  const Difference d = Compare(actual, expected, 48);
  EXPECT_TRUE(d.fractionOver < 0.005 && d.meanChannel < 1.0)
      << GetParam() << ": max " << d.maxChannel << " mean " << d.meanChannel
      << " over " << d.fractionOver;
}

INSTANTIATE_TEST_SUITE_P(Drivers, RendererMatch,
                         ::testing::Values(kDriverOpenGL, kDriverDirectX9),
                         [](const auto& info) {
                           return std::string(info.param) == kDriverOpenGL
                                      ? "OpenGL"
                                      : "SdlRenderer";
                         });

}  // namespace
}  // namespace graphics_test
