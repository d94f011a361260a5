// dump.cpp - the framework's dump source (first linkable version).
#include "framework/dump.h"

void RegisterFrameworkDump() {}
