// draw.cpp - drawing and widget helpers (first linkable version).
#include "framework/draw.h"

void DrawTextAligned(int, int, const std::string&, int, int) {}
void SetDrawScale(float, float) {}
void SetDrawRotation(float) {}
void ResetDrawState() {}
void SetBlendKind(int) {}
void SetDrawColor(float, float, float, float) {}
float ClampFloat(float value, float lo, float hi) {
  return value < lo ? lo : (value > hi ? hi : value);
}
void DrawSprite(int, int, int, int, int) {}
void DrawGlowSprite(int, int, int, int, int, float, float) {}
void BeginFrame(int) {}
bool MouseInRect(int, int, int, int) { return false; }
std::string SplitField(const std::string&, const std::string&, int, int) {
  return "-+-";
}
