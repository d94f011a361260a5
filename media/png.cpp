// png.cpp - PNG files.
#include "media/backend.h"

bool SavePixmapPNG(const Pixmap&, const std::string&, int) { return false; }
bool LoadPixmapPNG(const std::string&, Pixmap&) { return false; }
