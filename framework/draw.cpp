// draw.cpp - the drawing and widget helpers every screen draws through.
//
// Owns: aligned text, clamped colour and alpha, the scale/rotation/blend
// shorthands, budgeted sprite drawing, the glow sprite, the per-frame counter
// reset, the pointer-in-rectangle test and the field splitter.
// Needs: the media layer's drawing state and primitives, and `fw` for the
// draw counters, budgets, frameskip parity and pointer position.
#include "framework/draw.h"

#include <cmath>

#include "media/media.h"

namespace {

// Media blend mode for each framework blend kind 0-3.
constexpr int kBlendForKind[] = {kBlendSolid, kBlendAlpha, kBlendShade,
                                 kBlendLight};

bool CounterInRange(int counter) {
  return counter >= 0 && counter < static_cast<int>(fw.DrawCounters.size());
}

// Counts one drawing of the given kind when the budget allows it.
bool TakeFromBudget(int counter) {
  if (!CounterInRange(counter)) return false;
  if (fw.DrawCounters[counter] >= fw.SpriteBudgets[counter]) return false;
  ++fw.DrawCounters[counter];
  return true;
}

// 1-based position of `part` in `text` at or after `from`, 0 when absent.
int FindFrom(const std::string& text, const std::string& part, int from) {
  if (part.empty() || from < 1 || from > static_cast<int>(text.size())) {
    return 0;
  }
  const auto pos = text.find(part, static_cast<size_t>(from - 1));
  return pos == std::string::npos ? 0 : static_cast<int>(pos) + 1;
}

}  // namespace

void DrawTextAligned(int x, int y, const std::string& text, int alignX,
                     int alignY) {
  if (alignX == 1) x -= TextWidth(text) / 2;
  if (alignX == 2) x -= TextWidth(text);
  if (alignY == 1) y -= TextHeight() / 2;
  if (alignY == 2) y -= TextHeight();
  DrawText(text, static_cast<float>(x), static_cast<float>(y));
}

void SetDrawScale(float sx, float sy) {
  SetScale(sx, sy == kOmittedScaleY ? sx : sy);
}

void SetDrawRotation(float degrees) { SetRotation(degrees); }

void ResetDrawState() {
  SetRotation(0);
  SetScale(1.0f, 1.0f);
  SetColor(255, 255, 255);
  SetAlpha(1.0f);
  SetBlendKind(1);
}

void SetBlendKind(int kind) {
  if (kind < 0 || kind > 3) return;
  SetBlend(kBlendForKind[kind]);
}

void SetDrawColor(float r, float g, float b, float alpha) {
  SetColor(static_cast<int>(ClampFloat(r, 0, 255)),
           static_cast<int>(ClampFloat(g, 0, 255)),
           static_cast<int>(ClampFloat(b, 0, 255)));
  if (alpha != kOmittedAlpha) SetAlpha(ClampFloat(alpha, 0, 1));
}

float ClampFloat(float value, float lo, float hi) {
  // A value that is not a number takes the lower bound, so it can never
  // reach a float-to-int conversion or the renderer.
  if (std::isnan(value)) return lo;
  const float capped = value < hi ? value : hi;
  return capped > lo ? capped : lo;
}

void DrawSprite(int image, int x, int y, int frame, int counter) {
  if (!DrawnFrame()) return;
  if (!TakeFromBudget(counter)) return;
  float sx = 1, sy = 1;
  GetScale(sx, sy);
  DrawImage(image, x + ImageWidth(image) * sx / 2,
            y + ImageHeight(image) * sy / 2, frame);
}

void DrawGlowSprite(int image, int x, int y, int frame, int glowImage,
                    float glowScale, float glowAlpha) {
  if (!DrawnFrame()) return;
  float sx = 1, sy = 1;
  GetScale(sx, sy);
  const float alpha = GetAlpha();
  const int blend = GetBlend();
  // Both passes share the sprite's centre, so a larger glow image sits
  // centred on the sprite whatever its own size.
  const float cx = x + ImageWidth(image) * sx / 2;
  const float cy = y + ImageHeight(image) * sy / 2;

  if (TakeFromBudget(kMainSprites)) DrawImage(image, cx, cy, frame);

  SetScale(glowScale * sx, glowScale * sy);
  SetAlpha(alpha * glowAlpha);
  SetBlendKind(3);
  if (TakeFromBudget(kGlowPasses)) {
    DrawImage(glowImage != 0 ? glowImage : image, cx, cy, frame);
  }

  SetScale(sx, sy);
  SetAlpha(alpha);
  SetBlend(blend);
}

void BeginFrame(int clear) {
  if (clear == 1) Cls();
  for (int i = 1; i <= 10; ++i) fw.DrawCounters[i] = 0;
}

bool MouseInRect(int x, int y, int w, int h) {
  const int px = fw.PointerX;
  const int py = fw.PointerY;
  return x < px && y < py && px < x + w && py < y + h;
}

std::string SplitField(const std::string& text, const std::string& separator,
                       int n, int spaceToo) {
  const std::string t = Trim(text);
  const bool spaces = spaceToo == 1;
  int prev = 0;
  int start = 1;
  bool missing = false;
  for (int i = 1; i < n; ++i) {
    const int d = FindFrom(t, separator, start);
    int next = prev > d + 1 ? prev : d + 1;
    const int space = spaces ? FindFrom(t, " ", start) : 0;
    if (space > 0 && space + 1 < next) next = space + 1;
    if (prev >= d + 1) missing = true;
    start = next;
    prev = next;
  }
  if (missing) return "-+-";

  int length = FindFrom(t, separator, start) - start;
  const int space = spaces ? FindFrom(t, " ", start) : 0;
  if (space > 0 && space - start < length) length = space - start;

  std::string field;
  if (start >= 1 && start <= static_cast<int>(t.size())) {
    field = length < 0 ? t.substr(start - 1) : t.substr(start - 1, length);
  }
  return Trim(field);
}
