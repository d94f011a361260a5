// golden_test.cpp - the software rasteriser against reference pictures of
// every blend mode, scale and rotation, masked and filtered images, text,
// lines and cells (tests/data/golden/; ZOZ_UPDATE_GOLDEN=1 rewrites them),
// and the same pictures whatever the number of worker threads and whichever
// pixel spans (AVX2 or SSE2) run. ctest runs this binary a second time with
// ZOZ_NO_AVX2=1, so the references hold on the SSE2 spans too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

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

// Thousands of draws of every blend, sampling and size, many reaching past
// the display's and the texture's edges: spans of every length, from one
// pixel up, nearest and bilinear, clamped and not, minified and magnified.
media::Batch CrowdBatch(int width, int height) {
  OpenSoftwareDisplay(width, height);
  AutoMidHandle(1);
  const Pixmap art = MakePixmap(24, 20, [](int x, int y) {
    if (x < 2 || y < 1) return Colour{0, 0, 0, 255};  // masked away
    return Colour{x * 10, y * 12, (x * y) % 256, 40 + (x + y) * 6};
  });
  const std::string path = WritePng("crowd_art.png", art);
  const int images[4] = {LoadImage(path, 0), LoadImage(path, kImageFiltered),
                         LoadImage(path, kImageMasked),
                         LoadImage(path, kImageMasked | kImageFiltered)};
  AutoMidHandle(0);
  std::mt19937 random(16);
  const auto pick = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
  };
  for (int i = 0; i < 3000; ++i) {
    SetBlend(kBlendMask + static_cast<int>(random() % 5));
    SetColor(static_cast<int>(random() % 256), static_cast<int>(random() % 256),
             static_cast<int>(random() % 256));
    SetAlpha(i % 7 == 0 ? 0.0f : pick(0, 1));
    const float scale = i % 5 == 0 ? pick(0.02f, 0.5f) : pick(0.5f, 6);
    SetScale(scale, i % 3 == 0 ? scale : pick(0.3f, 4));
    SetRotation(i % 4 == 0 ? 0.0f : pick(-360, 360));
    const float x = pick(-40, width + 40.0f), y = pick(-40, height + 40.0f);
    if (i % 6 == 0) {
      DrawRect(x, y, pick(0.5f, 90), pick(0.5f, 40));
    } else {
      DrawImage(images[random() % 4], x, y, 0);
    }
  }
  return media::Graphics().batch;
}

TEST(SoftwareRaster, Avx2AndSse2SpansDrawTheSameBytes) {
  if (!media::SoftwareRaster::Avx2Available())
    GTEST_SKIP() << "no AVX2 on this CPU (or ZOZ_NO_AVX2 is set)";
  constexpr int kWidth = 331, kHeight = 203;  // rows of every length mod 4
  const media::Batch batch = CrowdBatch(kWidth, kHeight);
  ASSERT_GT(batch.vertices.size(), 10000u);
  media::SoftwareRaster fastest(2, media::PixelPath::kFastest);
  media::SoftwareRaster sse2(2, media::PixelPath::kSse2);
  ASSERT_TRUE(fastest.usesAvx2());
  ASSERT_FALSE(sse2.usesAvx2());
  for (media::SoftwareRaster* raster : {&fastest, &sse2}) {
    raster->Resize(kWidth, kHeight);
    // Twice over, so most draws blend onto what earlier ones left.
    raster->Draw(batch);
    raster->Draw(batch);
  }
  const Pixmap expected = sse2.ReadBack(0, 0, kWidth, kHeight);
  const Pixmap actual = fastest.ReadBack(0, 0, kWidth, kHeight);
  const Difference d = Compare(actual, expected, 0);
  EXPECT_EQ(d.maxChannel, 0) << "pixels differing: " << d.fractionOver;
}

TEST(SoftwareRaster, NoAvx2KeepsTheSse2Spans) {
  const char* before = std::getenv("ZOZ_NO_AVX2");
  const std::string saved = before ? before : "";
  setenv("ZOZ_NO_AVX2", "1", 1);
  EXPECT_FALSE(media::SoftwareRaster::Avx2Available());
  EXPECT_FALSE(media::SoftwareRaster(1).usesAvx2());
  if (before) {
    setenv("ZOZ_NO_AVX2", saved.c_str(), 1);
  } else {
    unsetenv("ZOZ_NO_AVX2");
  }
}

}  // namespace
}  // namespace graphics_test
