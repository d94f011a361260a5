// keycodes.cpp - the key-name table.
#include "media/keycodes.h"

const char* VirtualKeyName(int) { return nullptr; }
int VirtualKeyFromName(const std::string&) { return 0; }
