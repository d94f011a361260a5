// png_io.h - PNG encoding and decoding for the asset tools and their tests.
//
// Owns: turning an art::Image into PNG bytes (and back).
// Needs: libpng. The encoder writes no time or text chunks and always the
// same settings, so the same image gives the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assetgen/image.h"

namespace art {

std::vector<uint8_t> EncodePng(const Image& image);
// Decodes any PNG libpng reads into RGBA. Returns false (and leaves out
// empty) for data that is not a readable PNG.
bool DecodePng(const std::vector<uint8_t>& bytes, Image& out);

}  // namespace art
