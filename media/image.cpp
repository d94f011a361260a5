// image.cpp - images.
#include "media/backend.h"

int LoadImage(const std::string&, int) { return 0; }
int LoadCellImage(const std::string&, int, int, int, int, int) { return 0; }
void AutoMidHandle(int) {}
void SetImageHandle(int, float, float) {}
int ImageWidth(int) { return 0; }
int ImageHeight(int) { return 0; }
int ImageFrames(int) { return 0; }
int CreateImage(int, int, int, int) { return 0; }
void GrabImage(int, int, int, int) {}
Pixmap GrabPixmap(int, int, int, int) { return {}; }
void FreeImage(int) {}
