// graphics_fixtures.h - shared helpers of the graphics tests: small PNG
// fixtures written on the fly, pixel access, image comparison with a
// tolerance, golden references, and the drawing scenes that every renderer
// must draw alike.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "media/media.h"

namespace graphics_test {

struct Colour {
  int r, g, b, a;
};

// A scratch folder inside the build directory, emptied once per run.
std::string ScratchDir();
std::string ScratchPath(const std::string& name);

// An RGBA pixmap filled by a function of (x, y).
Pixmap MakePixmap(int w, int h, const std::function<Colour(int, int)>& fill);
// Writes `pixmap` as a PNG and returns its path.
std::string WritePng(const std::string& name, const Pixmap& pixmap);

Colour PixelAt(const Pixmap& pixmap, int x, int y);
// The whole back buffer.
Pixmap Screen();

// Opens an off-screen software display (no platform involved), with a fresh
// default drawing state.
void OpenSoftwareDisplay(int width, int height);

// A TrueType file from the system fonts, "" when none is installed.
std::string SystemFontPath();

struct Difference {
  int maxChannel = 0;       // largest difference of any channel
  double meanChannel = 0;   // mean over all colour channels
  double fractionOver = 0;  // pixels with a channel differing by > limit
};
Difference Compare(const Pixmap& a, const Pixmap& b, int limit);

// Compares with tests/data/golden/<name>.png. With ZOZ_UPDATE_GOLDEN set
// the reference is rewritten instead. On a mismatch the actual picture is
// written to <build dir>/golden_actual/<name>.png for inspection.
void ExpectMatchesGolden(const std::string& name, const Pixmap& actual);

// Scenes drawn through the public drawing functions on a display of
// kSceneWidth x kSceneHeight real pixels (logical size set by the scene).
inline constexpr int kSceneWidth = 160;
inline constexpr int kSceneHeight = 120;
struct Scene {
  const char* name;
  std::function<void()> draw;
};
const std::vector<Scene>& Scenes();

}  // namespace graphics_test
