// draw.h - drawing and widget helpers every screen draws through.
#pragma once
#include <string>

#include "framework/state.h"

void DrawTextAligned(int x, int y, const std::string& text, int alignX,
                     int alignY);
// An omitted sy makes sx scale both axes.
void SetDrawScale(float sx, float sy = kOmittedScaleY);
void SetDrawRotation(float degrees);
void ResetDrawState();
void SetBlendKind(int kind);
// Each channel is clamped to 0-255 and NaN becomes 0; an omitted alpha leaves the current alpha as
// it is.
void SetDrawColor(float r, float g, float b, float alpha = kOmittedAlpha);
float ClampFloat(float value, float lo, float hi);
// Skipped on frames that are not drawn or once the counter's budget is spent; x, y is the top-left
// corner at the current scale.
void DrawSprite(int image, int x, int y, int frame, int counter);
void DrawGlowSprite(int image, int x, int y, int frame, int glowImage,
                    float glowScale, float glowAlpha);
void BeginFrame(int clear);
// The comparisons are strict, so a pointer on any edge counts as outside.
bool MouseInRect(int x, int y, int w, int h);
std::string SplitField(const std::string& text, const std::string& separator,
                       int n, int spaceToo);
