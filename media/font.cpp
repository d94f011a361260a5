// font.cpp - fonts.
#include "media/backend.h"

int LoadImageFont(const std::string&, int, int) { return 0; }
void SetImageFont(int) {}
int GetImageFont() { return 0; }
int TextWidth(const std::string&) { return 0; }
int TextHeight() { return 0; }
