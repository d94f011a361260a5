// draw_state.h - the graphics half's process-wide state and batch building.
//
// Owns: the drawing state (colour, alpha, blend, scale, rotation, font), the
// open renderer, the batch of the frame in progress, the frame pacing and the
// list of texture ids whose images were freed. One instance, reset for tests.
// Needs: backend.h. Included only by the graphics files of media/.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "media/backend.h"

namespace media {

struct DrawState {
  uint8_t r = 255, g = 255, b = 255;
  float alpha = 1.0f;
  int blend = kBlendSolid;
  float scaleX = 1.0f, scaleY = 1.0f;
  float rotation = 0.0f;
  float cosRotation = 1.0f, sinRotation = 0.0f;  // of `rotation`
  int font = 0;
};

struct GraphicsSystem {
  DrawState draw;
  Batch batch;
  std::unique_ptr<Renderer> renderer;
  // Textures of freed images; the open renderer drops its copies of them.
  std::vector<uint64_t> retiredTextures;
  double nextFlipMs = 0;  // Flip(-1) pacing deadline on the Millisecs clock
  bool paced = false;     // nextFlipMs holds a deadline
};
GraphicsSystem& Graphics();

// Closes the display and restores the default drawing state. For tests.
void ResetGraphicsForTests();
// Opens the display on a renderer the caller made (no platform involved):
// lets tests drive the drawing functions through any renderer.
bool OpenGraphicsWithRenderer(std::unique_ptr<Renderer> renderer, int width,
                              int height);

// Hands the pending batch to the renderer and empties it.
void FlushBatch();
// Called when an image's pixels go away for good.
void RetireTexture(uint64_t id);
std::vector<uint64_t> TakeRetiredTextures();

// The vertex colour of the current colour and alpha.
struct Rgba8 {
  uint8_t r, g, b, a;
};
Rgba8 CurrentVertexColour();

// Appends a quad (corners in order around it, real pixels) as two triangles
// to the batch, joining the previous command when texture and blend match.
void AppendQuad(const TextureSource* texture, const Vertex corners[4]);
void AppendLine(const Vertex& from, const Vertex& to);

// Places the box (left, top)-(right, bottom), given relative to the point
// that goes at logical (x, y), with the current scale and rotation about that
// point; writes the corners in real pixels (top-left, top-right,
// bottom-right, bottom-left of the box).
void TransformBox(float x, float y, float left, float top, float right,
                  float bottom, float out[4][2]);

}  // namespace media
