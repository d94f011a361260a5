// draw.cpp - drawing state and primitives.
#include "media/backend.h"

void SetColor(int, int, int) {}
void GetColor(int& r, int& g, int& b) { r = g = b = 255; }
void SetAlpha(float) {}
float GetAlpha() { return 1; }
void SetBlend(int) {}
int GetBlend() { return kBlendSolid; }
void SetScale(float, float) {}
void GetScale(float& sx, float& sy) { sx = sy = 1; }
void SetRotation(float) {}
float GetRotation() { return 0; }
void DrawRect(float, float, float, float) {}
void DrawLine(float, float, float, float) {}
void DrawImage(int, float, float, int) {}
void DrawImageRect(int, float, float, float, float, float, float, float, float,
                   float, float, int) {}
void DrawText(const std::string&, float, float) {}
