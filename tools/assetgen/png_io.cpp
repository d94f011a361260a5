// png_io.cpp - PNG bytes in and out through libpng's memory callbacks.
//
// Owns: the implementation of png_io.h.
// Needs: libpng, zlib.
#include "assetgen/png_io.h"

#include <png.h>

#include <cstring>

namespace art {

namespace {

// libpng's write callback: appends each chunk of output to the vector registered by
// png_set_write_fn.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Output goes to memory, so there is nothing to flush.
void NoFlush(png_structp) {}

// Read position into the caller's bytes, handed to libpng as its io pointer.
struct ReadCursor {
  const std::vector<uint8_t>* bytes;
  size_t offset;
};

void ReadBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* cursor = static_cast<ReadCursor*>(png_get_io_ptr(png));
  // png_error long-jumps back to DecodePng's setjmp, so a short buffer becomes a false return
  // instead of a read past the end.
  if (cursor->offset + length > cursor->bytes->size()) {
    png_error(png, "truncated PNG data");
  }
  std::memcpy(data, cursor->bytes->data() + cursor->offset, length);
  cursor->offset += length;
}

}  // namespace

std::vector<uint8_t> EncodePng(const Image& image) {
  std::vector<uint8_t> out;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return out;
  png_infop info = png_create_info_struct(png);
  // Any later libpng error long-jumps here; the structs are freed and an empty vector is returned,
  // which Writer::Put counts as a failure.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    out.clear();
    return out;
  }
  png_set_write_fn(png, &out, AppendBytes, NoFlush);
  // Fixed settings and no added chunks keep the output identical for an identical image.
  png_set_compression_level(png, 9);
  png_set_IHDR(png, info, image.width(), image.height(), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Four bytes per pixel in RGBA order, so pixel x = 2 fills row[8] to row[11].
  std::vector<uint8_t> row(static_cast<size_t>(image.width()) * 4);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const Rgba p = image.Get(x, y);
      row[x * 4 + 0] = p.r;
      row[x * 4 + 1] = p.g;
      row[x * 4 + 2] = p.b;
      row[x * 4 + 3] = p.a;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

bool DecodePng(const std::vector<uint8_t>& bytes, Image& out) {
  out = Image();
  // Resetting out first means every false return leaves it empty; fewer than 8 bytes cannot hold
  // the signature.
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return false;
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  ReadCursor cursor{&bytes, 0};
  Image decoded;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return false;
  }
  png_set_read_fn(png, &cursor, ReadBytes);
  png_read_info(png, info);
  // Together these turn palette, grey, low-depth and 16-bit input into 8-bit RGBA, adding opaque
  // alpha where none exists, so each pixel below is four bytes.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  // Must follow the transforms so that rowbytes reflects the converted layout.
  png_read_update_info(png, info);
  const int width = static_cast<int>(png_get_image_width(png, info));
  const int height = static_cast<int>(png_get_image_height(png, info));
  decoded = Image(width, height);
  const size_t rowBytes = png_get_rowbytes(png, info);
  std::vector<uint8_t> pixels(rowBytes * height);
  std::vector<png_bytep> rows(height);
  // Row pointers into one contiguous buffer, as png_read_image expects.
  for (int y = 0; y < height; ++y) rows[y] = pixels.data() + rowBytes * y;
  png_read_image(png, rows.data());  // handles interlaced files too
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = rows[y] + x * 4;
      decoded.Set(x, y, Rgba{p[0], p[1], p[2], p[3]});
    }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  out = std::move(decoded);
  return true;
}

}  // namespace art
