// graphics_fixtures.cpp - see graphics_fixtures.h.
#include "tests/media_graphics/graphics_fixtures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "media/draw_state.h"
#include "media/renderer_software.h"

namespace graphics_test {
namespace fs = std::filesystem;

// The lambda runs once per process. It deletes any scratch folder left under the build directory
// by an earlier run and creates it again, so a stale file can never satisfy a load. Later calls
// return the cached path. A failure while deleting is ignored, but create_directories throws if
// the folder cannot be made.
std::string ScratchDir() {
  static const std::string dir = [] {
    const fs::path path = fs::path(ZOZ_BINARY_DIR) / "media_graphics_scratch";
    std::error_code ignored;
    fs::remove_all(path, ignored);
    fs::create_directories(path);
    return path.string();
  }();
  return dir;
}

// Names are not made unique, so two callers that pass the same name write to the same file and the
// later write wins.
std::string ScratchPath(const std::string& name) {
  return (fs::path(ScratchDir()) / name).string();
}

// fill is called once per pixel, row by row from the top. Each component keeps only its low eight
// bits when cast, so values are not clamped and callers must keep them within 0-255.
Pixmap MakePixmap(int w, int h, const std::function<Colour(int, int)>& fill) {
  Pixmap p;
  p.width = w;
  p.height = h;
  // The size is computed in size_t so that w * h * 4 cannot overflow int for a large pixmap.
  p.rgba.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Colour c = fill(x, y);
      // Pixels are packed RGBA in rows. For example, pixel (1, 2) of a 16-wide pixmap starts at
      // byte (2 * 16 + 1) * 4 = 132.
      uint8_t* px = &p.rgba[(static_cast<size_t>(y) * w + x) * 4];
      px[0] = static_cast<uint8_t>(c.r);
      px[1] = static_cast<uint8_t>(c.g);
      px[2] = static_cast<uint8_t>(c.b);
      px[3] = static_cast<uint8_t>(c.a);
    }
  }
  return p;
}

// A failed save is recorded as a non-fatal failure and the path is still returned, so a later load
// of it fails where the test can see it.
std::string WritePng(const std::string& name, const Pixmap& pixmap) {
  const std::string path = ScratchPath(name);
  EXPECT_TRUE(SavePixmapPNG(pixmap, path, 6)) << path;
  return path;
}

// There is no bounds check, so x must lie in [0, width) and y in [0, height).
Colour PixelAt(const Pixmap& pixmap, int x, int y) {
  const uint8_t* px =
      &pixmap.rgba[(static_cast<size_t>(y) * pixmap.width + x) * 4];
  return {px[0], px[1], px[2], px[3]};
}

// This reads the real display size, not the logical one, so a 100 x 50 display running a 200 x 200
// virtual resolution grabs 100 x 50 pixels.
Pixmap Screen() {
  const media::DisplayState& d = media::Display();
  return GrabPixmap(0, 0, d.realWidth, d.realHeight);
}

// All graphics state is reset before opening, so each test starts from the defaults. A failed open
// ends only this helper and the calling test carries on.
void OpenSoftwareDisplay(int width, int height) {
  media::ResetGraphicsForTests();
  ASSERT_TRUE(media::OpenGraphicsWithRenderer(
      media::CreateOffscreenSoftwareRenderer(), width, height));
}

// Returns the first of these fonts that exists, or an empty string when none does, which callers
// take as a reason to skip.
std::string SystemFontPath() {
  for (const char* path : {
           "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
           "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
           "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
       }) {
    if (fs::exists(path)) return path;
  }
  return "";
}

// Only the colour channels are compared, never alpha. Pixmaps of different sizes count as entirely
// different. For example, two pixels with differences (4, 0, 0) and (0, 0, 0) at limit 3 give a
// max of 4, a mean of 4 / 6 ≈ 0.67 and a fraction over of 0.5. Empty pixmaps give all zeros.
Difference Compare(const Pixmap& a, const Pixmap& b, int limit) {
  Difference d;
  if (a.width != b.width || a.height != b.height) {
    d.maxChannel = 255;
    d.meanChannel = 255;
    d.fractionOver = 1;
    return d;
  }
  const size_t pixels = static_cast<size_t>(a.width) * a.height;
  double sum = 0;
  size_t over = 0;
  for (size_t i = 0; i < pixels; ++i) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) {
      // The bytes are promoted to int before subtracting, so the difference can be negative before
      // std::abs is applied.
      const int diff = std::abs(a.rgba[i * 4 + c] - b.rgba[i * 4 + c]);
      worst = std::max(worst, diff);
      sum += diff;
    }
    d.maxChannel = std::max(d.maxChannel, worst);
    if (worst > limit) ++over;
  }
  d.meanChannel = pixels ? sum / (pixels * 3.0) : 0;
  d.fractionOver = pixels ? static_cast<double>(over) / pixels : 0;
  return d;
}

void ExpectMatchesGolden(const std::string& name, const Pixmap& actual) {
  const fs::path golden =
      fs::path(ZOZ_SOURCE_DIR) / "tests/data/golden" / (name + ".png");
  // In update mode the reference is overwritten and nothing is compared, so the test passes
  // whatever was drawn.
  if (std::getenv("ZOZ_UPDATE_GOLDEN")) {
    ASSERT_TRUE(SavePixmapPNG(actual, golden.string(), 9)) << golden;
    return;
  }
  Pixmap expected;
  const bool loaded = LoadPixmapPNG(golden.string(), expected);
  // The rasteriser is deterministic; the small allowance only absorbs
  // floating-point differences between compilers and flags.
  const Difference d = Compare(actual, expected, 3);
  // Passing needs a loaded reference, at most 0.2% of pixels with a channel more than 3 off, and a
  // mean difference under 0.5. On a 160 x 120 scene of 19200 pixels, that allows 38 such pixels.
  const bool same = loaded && d.fractionOver <= 0.002 && d.meanChannel < 0.5;
  if (!same) {
    // A failing picture is saved beside the build so it can be compared with the reference by eye.
    const fs::path dir = fs::path(ZOZ_BINARY_DIR) / "golden_actual";
    fs::create_directories(dir);
    SavePixmapPNG(actual, (dir / (name + ".png")).string(), 6);
  }
  EXPECT_TRUE(loaded) << "missing reference " << golden
                      << " (run with ZOZ_UPDATE_GOLDEN=1 to create it)";
  EXPECT_TRUE(same) << name << ": max " << d.maxChannel << " mean "
                    << d.meanChannel << " over " << d.fractionOver
                    << "; actual written to " << ZOZ_BINARY_DIR
                    << "/golden_actual/" << name << ".png";
}

// ---------------------------------------------------------------------------
// Scenes
// ---------------------------------------------------------------------------
namespace {

struct SceneAssets {
  int gradientMasked = 0;    // flags 1
  int gradientFiltered = 0;  // flags 3
  int gradientPlain = 0;     // flags 0
  int gradientSmooth = 0;    // flags 2
  int arrow = 0;             // flags 0, centred handle
  int arrowFiltered = 0;     // flags 2
  int sheet = 0;             // 4 cells of 8x8
  int font = 0;
};

// The assets are loaded once, on the first scene drawn, so a display must already be open. The
// automatic mid handle is switched back off afterwards so later loads are unaffected. font stays 0
// when no system font exists.
const SceneAssets& Assets() {
  static const SceneAssets assets = [] {
    SceneAssets a;
    AutoMidHandle(1);
    // A colour ramp framed by two pixels of the mask colour.
    const std::string gradient =
        WritePng("scene_gradient.png", MakePixmap(16, 16, [](int x, int y) {
                   // The opaque black frame is two pixels wide. Inside it x and y run from 2 to
                   // 13, so x * 16 stays at most 208 and fits in a byte.
                   if (x < 2 || y < 2 || x > 13 || y > 13)
                     return Colour{0, 0, 0, 255};
                   return Colour{x * 16, y * 16, 128, 255};
                 }));
    a.gradientMasked = LoadImage(gradient, kImageMasked);
    a.gradientFiltered = LoadImage(gradient, kImageMasked | kImageFiltered);
    a.gradientPlain = LoadImage(gradient, 0);
    a.gradientSmooth = LoadImage(gradient, kImageFiltered);
    // Left half red, right half blue, a green top row: shows turns and
    // mirror images at a glance.
    const std::string arrow = WritePng(
        "scene_arrow.png", MakePixmap(16, 16, [](int x, int y) {
          // The top three rows are green whatever the column, which overrides the red and blue
          // halves.
          if (y < 3) return Colour{40, 220, 40, 255};
          return x < 8 ? Colour{230, 40, 40, 255} : Colour{40, 60, 230, 255};
        }));
    a.arrow = LoadImage(arrow, 0);
    a.arrowFiltered = LoadImage(arrow, kImageFiltered);
    // 2 x 2 cells of 8 x 8, each a solid colour with a white dot.
    const std::string sheet =
        WritePng("scene_sheet.png", MakePixmap(16, 16, [](int x, int y) {
                   // Cells are numbered row-major. For example, pixel (12, 3) is in cell 0 * 2 + 1
                   // = 1, which is green. The white dot sits at (3, 3) inside each cell.
                   const int cell = (y / 8) * 2 + x / 8;
                   if (x % 8 == 3 && y % 8 == 3)
                     return Colour{255, 255, 255, 255};
                   const Colour colours[4] = {{200, 30, 30, 255},
                                              {30, 200, 30, 255},
                                              {30, 30, 200, 255},
                                              {200, 200, 30, 255}};
                   return colours[cell];
                 }));
    a.sheet = LoadCellImage(sheet, 8, 8, 0, 4, 0);
    const std::string font = SystemFontPath();
    if (!font.empty()) a.font = LoadImageFont(font, 16, 4);
    AutoMidHandle(0);
    return a;
  }();
  return assets;
}

// Each scene sets these itself rather than relying on defaults. Virtual resolution and the current
// font are not touched here.
void ResetState() {
  SetRotation(0);
  SetScale(1, 1);
  SetColor(255, 255, 255);
  SetAlpha(1);
  SetBlend(kBlendSolid);
}

// Five coloured stripes to blend onto.
void Stripes() {
  const Colour stripes[5] = {{20, 20, 20, 255},
                             {200, 200, 200, 255},
                             {30, 90, 160, 255},
                             {160, 60, 30, 255},
                             {90, 160, 60, 255}};
  SetBlend(kBlendSolid);
  // Five stripes 24 high cover the full 160 x 120 scene.
  for (int i = 0; i < 5; ++i) {
    SetColor(stripes[i].r, stripes[i].g, stripes[i].b);
    DrawRect(0, i * 24.0f, 160, 24);
  }
}

void BlendModes() {
  const SceneAssets& a = Assets();
  ResetState();
  Stripes();
  // The loop relies on the modes from kBlendMask to kBlendShade being consecutive numbers, with
  // each mode drawn in its own column 32 apart.
  for (int mode = kBlendMask; mode <= kBlendShade; ++mode) {
    const float x = 16.0f + (mode - 1) * 32.0f;
    SetBlend(mode);
    SetColor(255, 210, 160);
    SetAlpha(0.6f);
    SetScale(1.5f, 3.0f);
    DrawImage(a.gradientFiltered, x, 36, 0);
    SetScale(1, 1);
    SetColor(220, 120, 60);
    SetAlpha(0.5f);
    DrawRect(x - 10, 80, 20, 30);
    // An opaque draw shows the mask threshold is on the texel alpha too.
    SetAlpha(1);
    SetColor(255, 255, 255);
    DrawImage(a.gradientMasked, x, 104, 0);
  }
}

void ScaleRotation() {
  const SceneAssets& a = Assets();
  ResetState();
  SetColor(40, 40, 60);
  DrawRect(0, 0, 160, 120);
  SetColor(255, 255, 255);
  DrawImage(a.arrow, 16, 16, 0);
  SetScale(2, 2);
  DrawImage(a.arrow, 56, 24, 0);
  SetRotation(30);
  DrawImage(a.arrow, 110, 28, 0);
  SetScale(2, 1);
  SetRotation(90);
  DrawImage(a.arrow, 24, 80, 0);
  SetScale(1.5f, 1.5f);
  SetRotation(-45);
  DrawImage(a.arrowFiltered, 70, 84, 0);
  // Rectangles turn about their top-left corner.
  SetScale(1, 2);
  SetRotation(20);
  SetColor(250, 220, 80);
  DrawRect(112, 70, 30, 10);
  SetScale(1, 1);
  SetRotation(0);
  SetColor(255, 255, 255);
  DrawRect(111, 69, 2, 2);
}

void MaskedFiltered() {
  const SceneAssets& a = Assets();
  ResetState();
  SetColor(70, 110, 70);
  DrawRect(0, 0, 160, 120);
  SetColor(255, 255, 255);
  SetBlend(kBlendAlpha);
  SetScale(3, 3);
  DrawImage(a.gradientMasked, 28, 30, 0);
  DrawImage(a.gradientFiltered, 80, 30, 0);
  SetRotation(10);
  DrawImage(a.gradientPlain, 132, 30, 0);
  SetRotation(0);
  SetScale(2.5f, 2.5f);
  DrawImage(a.gradientSmooth, 40, 88, 0);
  SetScale(0.5f, 0.5f);
  DrawImage(a.gradientSmooth, 100, 88, 0);
  SetScale(1.25f, 1.25f);
  DrawImage(a.gradientMasked, 130, 88, 0);
}

void Text() {
  const SceneAssets& a = Assets();
  ResetState();
  SetColor(30, 30, 50);
  DrawRect(0, 0, 160, 120);
  SetBlend(kBlendAlpha);
  SetImageFont(a.font);
  SetColor(255, 255, 255);
  DrawText("Zoz 123", 4, 4);
  SetScale(2, 2);
  SetColor(120, 200, 255);
  DrawText("Ag", 4, 28);
  SetScale(1, 1);
  SetRotation(15);
  SetColor(255, 200, 0);
  SetAlpha(0.5f);
  DrawText("Tilted", 70, 40);
  SetRotation(0);
  SetAlpha(1);
  SetBlend(kBlendLight);
  SetColor(255, 80, 80);
  DrawText("Light", 70, 90);
  SetImageFont(0);
}

void LinesCells() {
  const SceneAssets& a = Assets();
  ResetState();
  // Logical 320 x 240 on the 160 x 120 display: everything halves.
  SetVirtualResolution(320, 240);
  SetColor(20, 20, 20);
  DrawRect(0, 0, 320, 240);
  SetColor(255, 255, 0);
  for (int i = 0; i < 8; ++i) {
    // The eight spokes are 45 degrees apart and offset by 0.2 radians so that none lies on an
    // axis. They are 60 logical pixels long, which is 30 real pixels.
    const double angle = i * 3.14159265 / 4 + 0.2;
    DrawLine(80, 80, 80 + 60 * std::cos(angle), 80 + 60 * std::sin(angle));
  }
  SetBlend(kBlendAlpha);
  SetColor(0, 255, 255);
  SetAlpha(0.5f);
  DrawLine(10, 200, 300, 150);
  SetAlpha(1);
  SetColor(255, 255, 255);
  SetScale(3, 3);
  // The frames sit on a 2 x 2 grid 60 logical pixels apart. At scale 3 each 8 x 8 cell covers 24
  // logical pixels, which is 12 real pixels.
  for (int frame = 0; frame < 4; ++frame)
    DrawImage(a.sheet, 180.0f + (frame % 2) * 60, 40.0f + (frame / 2) * 60,
              frame);
  SetScale(2, 2);
  // The lower half of cell 1, stretched to 40 x 20, handle at its centre.
  DrawImageRect(a.sheet, 250, 200, 40, 20, 0, 4, 8, 4, 20, 10, 1);
}

// Grabbing from the back buffer into an image and drawing it in the same
// frame: renderers must rebuild a texture whose pixels changed.
void Grabbed() {
  const SceneAssets& a = Assets();
  ResetState();
  SetColor(10, 10, 40);
  DrawRect(0, 0, 160, 120);
  SetColor(255, 255, 255);
  SetScale(2, 2);
  DrawImage(a.arrow, 20, 20, 0);
  // The target image is created once per process with its handle at the top-left. Turned 180
  // degrees about that corner and drawn at (100, 50), it covers x 60-100 and y 10-50.
  static const int target = [] {
    const int image = CreateImage(40, 40, 2, kImageDynamic);
    SetImageHandle(image, 0, 0);
    return image;
  }();
  // This copies the back buffer at (0, 0) into the image. A second grab into the same image later
  // in this frame gives it different pixels, and each draw must show the pixels the image held
  // when that draw was made.
  GrabImage(target, 0, 0, 0);
  SetScale(1, 1);
  SetRotation(180);
  DrawImage(target, 100, 50, 0);  // upside down, top right
  SetRotation(0);
  SetColor(200, 160, 40);
  DrawRect(0, 0, 20, 20);
  SetColor(255, 255, 255);
  GrabImage(target, 0, 0, 0);  // the same frame again, now with a corner
  SetScale(1.5f, 0.75f);
  // At scale (1.5, 0.75) the 40 x 40 grab appears as 60 x 30, hanging down and right from (4, 70).
  DrawImage(target, 4, 70, 0);
}

}  // namespace

// Each name serves as a parameterised test name and as a reference file name, so names must be
// unique and use only letters, digits and underscores.
const std::vector<Scene>& Scenes() {
  static const std::vector<Scene> scenes = {
      {"blend_modes", BlendModes},         {"scale_rotation", ScaleRotation},
      {"masked_filtered", MaskedFiltered}, {"text", Text},
      {"lines_cells", LinesCells},         {"grabbed", Grabbed},
  };
  return scenes;
}

}  // namespace graphics_test
