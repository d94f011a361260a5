// common_fonts.h - the thirteen common fonts and the sizes they load at.
//
// Owns: the common font table, the glyph size factors for small displays,
// loading the fonts into fw.CommonFonts.
// Needs: the media layer, the start-up log and `fw`.
#pragma once

// Glyph size factors for the common fonts: small displays get larger glyphs
// because the fixed logical layout is scaled down onto them.
struct FontSizeFactors {
  float large = 1;  // "a": headings and most interface fonts
  float small = 1;  // "b": the two small interface fonts
};
FontSizeFactors FontSizeFactorsFor(int displayWidth);
// Pixel size common font `index` (1-13) is loaded at on a display this wide.
int CommonFontSize(int index, int displayWidth);

// (Re)loads common fonts 1-13 for the current display width and makes font 1
// current; run from the common folder.
void LoadCommonFonts();
