// draw.cpp - drawing state and the primitives that build the batch.
//
// Owns: SetColor/SetAlpha/SetBlend/SetScale/SetRotation and their getters,
// DrawRect, DrawLine, DrawImage, DrawImageRect, and the batch-building
// helpers of draw_state.h. Positions arrive in logical pixels and leave in
// real display pixels.
// Needs: draw_state.h, image_store.h, the display state.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "media/draw_state.h"
#include "media/image_store.h"

namespace media {

// Alpha from 0..1 becomes a byte with rounding. For example, alpha 0.5 gives lround(127.5) = 128.
// SetAlpha keeps alpha within 0..1, so the byte stays in range.
Rgba8 CurrentVertexColour() {
  const DrawState& d = Graphics().draw;
  return {d.r, d.g, d.b, static_cast<uint8_t>(std::lround(d.alpha * 255.0f))};
}

// A quad becomes six vertices, as the triangles 0-1-2 and 0-2-3 sharing the diagonal from corner 0
// to corner 2. Consecutive quads with the same texture and blend grow one command rather than
// adding another.
void AppendQuad(const TextureSource* texture, const Vertex corners[4]) {
  GraphicsSystem& g = Graphics();
  if (!g.renderer) return;
  Batch& batch = g.batch;
  const int blend = g.draw.blend;
  // Any change of texture, blend or primitive starts a new command. Interleaving two textures
  // therefore costs one command per draw.
  if (batch.commands.empty() || batch.commands.back().texture != texture ||
      batch.commands.back().blend != blend ||
      batch.commands.back().primitive != Primitive::kTriangles) {
    BatchCommand command;
    command.texture = texture;
    command.blend = blend;
    command.primitive = Primitive::kTriangles;
    // first is the index of this command's first vertex in the shared vertex array. count is then
    // added to it quad by quad.
    command.first = static_cast<uint32_t>(batch.vertices.size());
    batch.commands.push_back(command);
  }
  const size_t at = batch.vertices.size();
  batch.vertices.resize(at + 6);
  Vertex* out = batch.vertices.data() + at;
  out[0] = corners[0];
  out[1] = corners[1];
  out[2] = corners[2];
  out[3] = corners[0];
  out[4] = corners[2];
  out[5] = corners[3];
  batch.commands.back().count += 6;
  // A PipelineVertices of 0 means no limit. Otherwise, reaching it submits and empties the batch
  // through FlushGraphics, so the next append starts a fresh command.
  const size_t pipeline = g.renderer->PipelineVertices();
  if (pipeline != 0 && batch.vertices.size() >= pipeline) FlushGraphics();
}

// Lines are untextured and take two vertices each. Unlike AppendQuad, this never flushes on the
// renderer's vertex limit.
void AppendLine(const Vertex& from, const Vertex& to) {
  GraphicsSystem& g = Graphics();
  if (!g.renderer) return;
  Batch& batch = g.batch;
  const int blend = g.draw.blend;
  if (batch.commands.empty() || batch.commands.back().texture != nullptr ||
      batch.commands.back().blend != blend ||
      batch.commands.back().primitive != Primitive::kLines) {
    BatchCommand command;
    command.texture = nullptr;
    command.blend = blend;
    command.primitive = Primitive::kLines;
    command.first = static_cast<uint32_t>(batch.vertices.size());
    batch.commands.push_back(command);
  }
  batch.vertices.push_back(from);
  batch.vertices.push_back(to);
  batch.commands.back().count += 2;
}

void TransformBox(float x, float y, float left, float top, float right,
                  float bottom, float out[4][2]) {
  const DrawState& d = Graphics().draw;
  const DisplayState& display = Display();
  // The order is: scale the box, rotate it about (x, y), translate, then convert logical to real
  // pixels. For example, with scale 2 and rotation 90 (cos 0, sin 1), the box corner (10, 0)
  // becomes (20, 0), then rotates to (0, 20), landing below the anchor.
  const float toRealX = display.ScaleX();
  const float toRealY = display.ScaleY();
  const float localX[4] = {left, right, right, left};
  const float localY[4] = {top, top, bottom, bottom};
  for (int i = 0; i < 4; ++i) {
    const float px = localX[i] * d.scaleX;
    const float py = localY[i] * d.scaleY;
    // y grows downward, so this turns clockwise on screen.
    const float rx = px * d.cosRotation - py * d.sinRotation;
    const float ry = px * d.sinRotation + py * d.cosRotation;
    out[i][0] = (x + rx) * toRealX;
    out[i][1] = (y + ry) * toRealY;
  }
}

namespace {

// The texture coordinates follow TransformBox's corner order. (u0, v0) sits at the top-left, (u1,
// v0) at the top-right, (u1, v1) at the bottom-right and (u0, v1) at the bottom-left.
void FillQuad(const TextureSource* texture, const float corners[4][2], float u0,
              float v0, float u1, float v1) {
  const Rgba8 c = CurrentVertexColour();
  const float us[4] = {u0, u1, u1, u0};
  const float vs[4] = {v0, v0, v1, v1};
  Vertex quad[4];
  for (int i = 0; i < 4; ++i) {
    quad[i] =
        Vertex{corners[i][0], corners[i][1], us[i], vs[i], c.r, c.g, c.b, c.a};
  }
  AppendQuad(texture, quad);
}

// Out-of-range channels are pinned to the ends, e.g. 300 gives 255 and -5 gives 0.
uint8_t ClampChannel(int v) {
  return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

}  // namespace
}  // namespace media

using media::Graphics;

void SetColor(int r, int g, int b) {
  media::DrawState& d = Graphics().draw;
  d.r = media::ClampChannel(r);
  d.g = media::ClampChannel(g);
  d.b = media::ClampChannel(b);
}

void GetColor(int& r, int& g, int& b) {
  const media::DrawState& d = Graphics().draw;
  r = d.r;
  g = d.g;
  b = d.b;
}

void SetAlpha(float alpha) {
  // NaN compares false both ways; treat it as fully transparent.
  Graphics().draw.alpha = alpha >= 0.0f ? std::min(alpha, 1.0f) : 0.0f;
}

float GetAlpha() { return Graphics().draw.alpha; }

// A mode outside kBlendMask..kBlendShade is ignored, and the previous blend stays.
void SetBlend(int mode) {
  if (mode >= kBlendMask && mode <= kBlendShade) Graphics().draw.blend = mode;
}

int GetBlend() { return Graphics().draw.blend; }

// Values are stored unchecked. TransformBox multiplies by them, so a negative scale mirrors about
// the anchor point.
void SetScale(float sx, float sy) {
  Graphics().draw.scaleX = sx;
  Graphics().draw.scaleY = sy;
}

void GetScale(float& sx, float& sy) {
  sx = Graphics().draw.scaleX;
  sy = Graphics().draw.scaleY;
}

// Cosine and sine are computed once here, so TransformBox needs no trigonometry per corner.
// Degrees are kept for GetRotation.
void SetRotation(float degrees) {
  media::DrawState& d = Graphics().draw;
  d.rotation = degrees;
  const double radians = degrees * std::numbers::pi / 180.0;
  d.cosRotation = static_cast<float>(std::cos(radians));
  d.sinRotation = static_cast<float>(std::sin(radians));
}

float GetRotation() { return Graphics().draw.rotation; }

// The box runs from (0, 0) to (w, h) relative to (x, y), so scale and rotation pivot on its
// top-left corner.
void DrawRect(float x, float y, float w, float h) {
  float corners[4][2];
  media::TransformBox(x, y, 0, 0, w, h, corners);
  media::FillQuad(nullptr, corners, 0, 0, 0, 0);
}

// Only the logical-to-real display scale applies here; the SetScale and SetRotation state is not
// used.
void DrawLine(float x1, float y1, float x2, float y2) {
  const media::DisplayState& display = media::Display();
  const media::Rgba8 c = media::CurrentVertexColour();
  const float sx = display.ScaleX(), sy = display.ScaleY();
  media::AppendLine({x1 * sx, y1 * sy, 0, 0, c.r, c.g, c.b, c.a},
                    {x2 * sx, y2 * sy, 0, 0, c.r, c.g, c.b, c.a});
}

// The box is offset by the handle, so (x, y) lands on the handle, and scaling and rotation pivot
// there. For example, a 16-pixel cell at cx 32 in a 64-pixel-wide texture maps to u 0.5 to 0.75.
void DrawImage(int image, float x, float y, int frame) {
  const media::Image* img = media::FindImage(image);
  if (!img || frame < 0 || frame >= img->frames) return;
  float corners[4][2];
  media::TransformBox(x, y, -img->handleX, -img->handleY,
                      img->cellWidth - img->handleX,
                      img->cellHeight - img->handleY, corners);
  const float texW = static_cast<float>(img->texture.width);
  const float texH = static_cast<float>(img->texture.height);
  const int cx = img->CellX(frame), cy = img->CellY(frame);
  media::FillQuad(&img->texture, corners, cx / texW, cy / texH,
                  (cx + img->cellWidth) / texW, (cy + img->cellHeight) / texH);
}

void DrawImageRect(int image, float x, float y, float w, float h, float sx,
                   float sy, float sw, float sh, float hx, float hy,
                   int frame) {
  const media::Image* img = media::FindImage(image);
  if (!img || frame < 0 || frame >= img->frames) return;
  // This form rejects NaN as well as zero and negative sizes.
  if (!(sw > 0) || !(sh > 0)) return;
  // Clip the source to the cell (never sample a neighbouring cell) and
  // shrink the destination by the same fractions, so what is drawn stays
  // where it would have been.
  const float cw = static_cast<float>(img->cellWidth);
  const float ch = static_cast<float>(img->cellHeight);
  const float sx0 = std::max(sx, 0.0f), sx1 = std::min(sx + sw, cw);
  const float sy0 = std::max(sy, 0.0f), sy1 = std::min(sy + sh, ch);
  if (!(sx1 > sx0) || !(sy1 > sy0)) return;
  // The destination edges move by the clipped fraction of the source. For example, with sx -5, sw
  // 20, w 40, a 16-pixel cell and hx 0, sx0 is 0 and sx1 is 15. That gives left 10 and right 40,
  // so the 5 source pixels cut on the left remove 10 destination pixels.
  const float left = (sx0 - sx) / sw * w - hx;
  const float right = (sx1 - sx) / sw * w - hx;
  const float top = (sy0 - sy) / sh * h - hy;
  const float bottom = (sy1 - sy) / sh * h - hy;
  float corners[4][2];
  media::TransformBox(x, y, left, top, right, bottom, corners);
  const float texW = static_cast<float>(img->texture.width);
  const float texH = static_cast<float>(img->texture.height);
  const int cx = img->CellX(frame), cy = img->CellY(frame);
  // The texture coordinates are the cell origin plus the clipped source range, divided by the
  // texture size.
  media::FillQuad(&img->texture, corners, (cx + sx0) / texW, (cy + sy0) / texH,
                  (cx + sx1) / texW, (cy + sy1) / texH);
}
