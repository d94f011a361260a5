// frame.h - the frame routine that ends every frame of every screen.
#pragma once

// Returns 0, or the pause menu's code (1 continue, 99 quit) on the frame a
// pause ended.
int EndFrame(int showPointer);
