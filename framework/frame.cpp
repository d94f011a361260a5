// frame.cpp - the frame routine (first linkable version).
#include "framework/frame.h"

int EndFrame(int) { return 0; }
