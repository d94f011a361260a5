// pixel_font.h - the small bitmap lettering used inside the artwork.
//
// Owns: a proportional 5 x 7 pixel alphabet (upper and lower case, digits,
// a few marks) and a routine that sets a text in it as a mask image.
// Needs: image.h.
#pragma once

#include <string_view>

#include "assetgen/image.h"

namespace art {

// Sets text in the pixel alphabet: an image of the given colour, one pixel
// per font dot, letters 1 dot apart, glyph cells 9 dots tall (7 above the
// baseline, 2 for descenders). Characters the alphabet lacks set a gap.
Image SetPixelText(std::string_view text, Rgba colour);

}  // namespace art
