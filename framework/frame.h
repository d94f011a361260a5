// frame.h - the frame routine that ends every frame of every screen.
#pragma once
#include <string>

// Returns 0, or the pause menu's code (1 continue, 99 quit) on the frame a
// pause ended.
int EndFrame(int showPointer);
// Ends a frame of the pause menu, which runs inside EndFrame: all that
// EndFrame does but opening the pause menu, so EndFrame is never entered
// again while it runs. Returns 0.
int EndMenuFrame(int showPointer);
// Posts an on-screen message; EndFrame shows it for 180 frames.
void ShowMessage(const std::string& text, int c);
