// memory.cpp - diagnostic memory figures for the overlay.
//
// Owns: CollectGarbage and MemoryInUse. The program has no collector, so a
// collection frees nothing; the figure in use is the C heap's allocated
// bytes as the C library reports them.
// Needs: glibc's mallinfo2 (the web build's C library has only mallinfo).
#include <malloc.h>

#include "media/media.h"

int64_t CollectGarbage() { return 0; }

int64_t MemoryInUse() {
#ifdef __EMSCRIPTEN__
  const struct mallinfo info = mallinfo();
#else
  const struct mallinfo2 info = mallinfo2();
#endif
  return static_cast<int64_t>(info.uordblks + info.hblkhd);
}
