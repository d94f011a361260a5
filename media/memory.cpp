// memory.cpp - diagnostic memory figures.
#include "media/media.h"

int64_t CollectGarbage() { return 0; }
int64_t MemoryInUse() { return 0; }
