// memory.cpp - diagnostic memory figures for the overlay.
//
// Owns: CollectGarbage and MemoryInUse. The program has no collector, so a
// collection frees nothing; the figure in use is the C heap's allocated
// bytes as glibc reports them.
// Needs: glibc's mallinfo2.
#include <malloc.h>

#include "media/media.h"

int64_t CollectGarbage() { return 0; }

int64_t MemoryInUse() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<int64_t>(info.uordblks + info.hblkhd);
}
