// asset_paths.h - where the asset tests find the data tree and the tools.
//
// Owns: small helpers shared by the asset tests: the Files/ folders, PNG
// loading through the program's own loader, and cell access.
// Needs: media.h (LoadPixmapPNG), ZOZ_SOURCE_DIR from the build.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "media/media.h"

namespace asset_test {

inline std::filesystem::path FilesDir() {
  return std::filesystem::path(ZOZ_SOURCE_DIR) / "Files";
}
inline std::filesystem::path CommonDir() { return FilesDir() / "Common"; }
inline std::filesystem::path GameDir() { return FilesDir() / "240"; }

struct Pixel {
  uint8_t r, g, b, a;
};

inline Pixel At(const Pixmap& p, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * p.width + x) * 4;
  return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2], p.rgba[i + 3]};
}

// What the game's masked loader shows: black is the mask colour, and a
// clear pixel is clear whatever its colour.
inline bool Shown(Pixel p) {
  return p.a != 0 && (p.r != 0 || p.g != 0 || p.b != 0);
}

// Pixels shown in cell `cell` of a sheet cut into w x h cells, left to
// right, top to bottom.
inline int ShownInCell(const Pixmap& sheet, int w, int h, int cell) {
  const int columns = sheet.width / w;
  const int x0 = (cell % columns) * w, y0 = (cell / columns) * h;
  int shown = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) shown += Shown(At(sheet, x, y));
  return shown;
}

}  // namespace asset_test
