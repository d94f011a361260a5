// golden_test.cpp - the software rasteriser against reference pictures of
// every blend mode, scale and rotation, masked and filtered images, text,
// lines and cells (tests/data/golden/; ZOZ_UPDATE_GOLDEN=1 rewrites them),
// and the same pictures whatever the number of worker threads.
#include <gtest/gtest.h>

#include "media/draw_state.h"
#include "media/renderer_software.h"
#include "tests/media_graphics/graphics_fixtures.h"

namespace graphics_test {
namespace {

Pixmap DrawScene(const Scene& scene) {
  OpenSoftwareDisplay(kSceneWidth, kSceneHeight);
  scene.draw();
  return Screen();
}

class GoldenScene : public ::testing::TestWithParam<Scene> {};

TEST_P(GoldenScene, MatchesReference) {
  const Scene& scene = GetParam();
  if (std::string(scene.name) == "text" && SystemFontPath().empty())
    GTEST_SKIP() << "no TrueType font installed";
  ExpectMatchesGolden(scene.name, DrawScene(scene));
}

INSTANTIATE_TEST_SUITE_P(Software, GoldenScene, ::testing::ValuesIn(Scenes()),
                         [](const auto& info) { return info.param.name; });

// Rows are shared out between threads; the picture must not depend on how.
TEST(SoftwareRaster, SameFrameWithOneTwoOrThreeWorkers) {
  OpenSoftwareDisplay(kSceneWidth, kSceneHeight);
  // Capture the batches of two scenes and replay them on rasters of
  // different worker counts.
  for (const Scene& scene : Scenes()) {
    OpenSoftwareDisplay(kSceneWidth, kSceneHeight);
    scene.draw();
    const media::Batch batch = media::Graphics().batch;
    Pixmap first;
    for (const int workers : {1, 2, 3}) {
      media::SoftwareRaster raster(workers);
      raster.Resize(kSceneWidth, kSceneHeight);
      raster.Draw(batch);
      const Pixmap picture = raster.ReadBack(0, 0, kSceneWidth, kSceneHeight);
      if (workers == 1) {
        first = picture;
      } else {
        EXPECT_EQ(picture.rgba, first.rgba)
            << scene.name << " with " << workers << " workers";
      }
    }
  }
}

}  // namespace
}  // namespace graphics_test
