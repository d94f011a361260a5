// png_loader_fuzz.cc - feeds arbitrary bytes to the PNG loader.
//
// The loader reads files, so each input is handed over as an in-memory file
// (memfd) under its /proc path. Whatever the bytes: no crash, no overrun,
// and an image it accepts has the pixel count its size says, within the
// side limit.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "media/media.h"

// The saver beside the loader asks whether a window is open; the fuzzer has
// none.
bool MediaIsHeadless() { return true; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const int fd = memfd_create("png_input", 0);
  if (fd < 0) std::abort();
  if (ftruncate(fd, 0) != 0 || lseek(fd, 0, SEEK_SET) != 0) std::abort();
  size_t done = 0;
  while (done < size) {
    const ssize_t n = write(fd, data + done, size - done);
    if (n <= 0) std::abort();
    done += static_cast<size_t>(n);
  }
  static const std::string path = "/proc/self/fd/" + std::to_string(fd);
  Pixmap image;
  if (!LoadPixmapPNG(path, image)) return 0;
  if (image.width <= 0 || image.height <= 0) std::abort();
  if (image.width > 8192 || image.height > 8192) std::abort();
  if (image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
    std::abort();
  return 0;
}
