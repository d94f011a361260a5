// common_fonts.cpp - the thirteen common fonts and the sizes they load at.
//
// Owns: the common font table, FontSizeFactorsFor, CommonFontSize and
// LoadCommonFonts.
// Needs: the media layer, the start-up log and `fw`.
#include "app/common_fonts.h"

#include <set>
#include <string>

#include "app/load_failures.h"
#include "framework/log.h"
#include "framework/state.h"
#include "media/media.h"

namespace {

constexpr int kSmoothFontStyle = 4;

struct FontEntry {
  const char* file;
  float size;
  bool smallFactor;  // scaled by the small factor, else the large one
  bool fixedSize;    // the title font ignores the factors
};

// Common fonts 1-13.
const FontEntry kCommonFonts[] = {
    {"SVBasicManual.ttf", 24, false, false},
    {"SVBasicManual.ttf", 16, true, false},
    {"SVBasicManual.ttf", 16, true, false},
    {"SVBasicManual.ttf", 20, false, false},
    {"Blue Highway.ttf", 96, false, false},
    {"Blue Highway.ttf", 72, false, false},
    {"Blue Highway.ttf", 32, false, false},
    {"SVBasicManual.ttf", 32, false, false},
    {"SVBasicManual.ttf", 14, false, false},
    {"Acknowledge TT ORV.ttf", 112, false, true},
    {"Acknowledge TT ORV.ttf", 96, false, true},
    {"Acknowledge TT ORV.ttf", 32, false, true},
    {"Acknowledge TT ORV.ttf", 20, false, true},
};

}  // namespace

FontSizeFactors FontSizeFactorsFor(int displayWidth) {
  if (displayWidth < 600) return {1.5f, 2.0f};
  if (displayWidth < 900) return {1.2f, 1.4f};
  return {1.0f, 1.0f};
}

int CommonFontSize(int index, int displayWidth) {
  if (index < 1 || index > 13) return 0;
  const FontEntry& entry = kCommonFonts[index - 1];
  if (entry.fixedSize) return static_cast<int>(entry.size);
  const FontSizeFactors factors = FontSizeFactorsFor(displayWidth);
  return static_cast<int>(entry.size *
                          (entry.smallFactor ? factors.small : factors.large));
}

void LoadCommonFonts() {
  LogLine("\tDefault Fonts");
  LoadFailures failures;
  std::set<std::string> refused;
  for (int i = 1; i <= 13; ++i) {
    const char* file = kCommonFonts[i - 1].file;
    if (fw.CommonFonts[i] != 0) FreeImageFont(fw.CommonFonts[i]);
    fw.CommonFonts[i] = LoadImageFont(file, CommonFontSize(i, fw.DisplayWidth),
                                      kSmoothFontStyle);
    // A file that is there but refused (damaged, or letters that would
    // cost too much) says why; the font then stays empty like a missing one.
    if (fw.CommonFonts[i] == 0 && FileType(file) == 1 &&
        refused.insert(file).second) {
      LogLine("\tRefused font " + std::string(file) + ": " + FontLoadProblem());
    }
    failures.Check(fw.CommonFonts[i], file);
  }
  SetImageFont(fw.CommonFonts[1]);
}
