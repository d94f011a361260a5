// png.cpp - reading and writing PNG files as RGBA8 pixmaps.
//
// Owns: LoadPixmapPNG (every PNG colour type and depth is expanded to RGBA8)
// and SavePixmapPNG (RGBA8, compression level 0-9).
// Needs: libpng.
//
// libpng reports errors by longjmp, so the functions that call it keep every
// object with a destructor outside the setjmp scope (in the callers below).
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include "media/media.h"
#include "media/web.h"

namespace {

// Larger images than this are refused rather than allocated: no asset of the
// program comes near it, and a broken header must not ask for gigabytes.
constexpr png_uint_32 kMaxSide = 8192;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

void IgnoreWarning(png_structp, png_const_charp) {}

// Reads the header and sets the transforms; returns false on any libpng
// error. `rows` must already hold pointers into `pixels` when `decode` runs.
bool ReadPngInto(std::FILE* file, std::vector<uint8_t>& pixels,
                 std::vector<png_bytep>& rows, png_uint_32& width,
                 png_uint_32& height) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr,
                                           nullptr, IgnoreWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_init_io(png, file);
  png_read_info(png, info);
  width = png_get_image_width(png, info);
  height = png_get_image_height(png, info);
  const int colourType = png_get_color_type(png, info);
  const int depth = png_get_bit_depth(png, info);
  if (depth == 16) png_set_strip_16(png);
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8)
    png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (colourType == PNG_COLOR_TYPE_GRAY ||
      colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  if (!(colourType & PNG_COLOR_MASK_ALPHA) &&
      !png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  // These allocations may throw; nothing in this frame has a destructor to
  // skip, and the resize happens before any further libpng call.
  pixels.resize(static_cast<size_t>(width) * height * 4);
  rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y)
    rows[y] = pixels.data() + static_cast<size_t>(y) * width * 4;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

bool WritePngFrom(std::FILE* file, const Pixmap& pixmap,
                  std::vector<png_bytep>& rows, int compression) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr,
                                            nullptr, IgnoreWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_compression_level(png, compression);
  png_set_IHDR(png, info, pixmap.width, pixmap.height, 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool LoadPixmapPNG(const std::string& path, Pixmap& out) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) return false;
  uint8_t signature[8] = {};
  if (std::fread(signature, 1, 8, file.get()) != 8 ||
      png_sig_cmp(signature, 0, 8) != 0)
    return false;
  std::rewind(file.get());
  std::vector<uint8_t> pixels;
  std::vector<png_bytep> rows;
  png_uint_32 width = 0, height = 0;
  if (!ReadPngInto(file.get(), pixels, rows, width, height)) return false;
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.rgba = std::move(pixels);
  return true;
}

bool SavePixmapPNG(const Pixmap& pixmap, const std::string& path,
                   int compression) {
  if (pixmap.empty() ||
      pixmap.rgba.size() !=
          static_cast<size_t>(pixmap.width) * pixmap.height * 4)
    return false;
  std::vector<png_bytep> rows(pixmap.height);
  for (int y = 0; y < pixmap.height; ++y)
    rows[y] = const_cast<png_bytep>(pixmap.rgba.data()) +
              static_cast<size_t>(y) * pixmap.width * 4;
  bool written = false;
  {
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    written =
        WritePngFrom(file.get(), pixmap, rows, std::clamp(compression, 0, 9));
    // A failed close (disk full) is a failed save.
    written = (std::fclose(file.release()) == 0) && written;
  }
  if (!written) {
    std::remove(path.c_str());
    return false;
  }
  if (media::IsWebBuild() && !MediaIsHeadless()) {
    // A page's files vanish with it: the player gets the picture as a
    // download, under the name it is about to be renamed to.
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0)
      name.resize(name.size() - 4);
    media::WebOfferDownload(path, name);
  }
  return true;
}
