// image_store.h - images as the graphics files share them.
//
// Owns: the Image record (cells packed into one texture atlas, handle point,
// flags) and the lookup from handles. Every cell sits in the atlas with a
// one-pixel border that repeats its edge pixels, so filtered sampling at a
// cell's edge never picks up its neighbour and all frames of an image share
// one texture (and so one batch command).
// Needs: backend.h, handles.h.
#pragma once

#include <cstdint>
#include <vector>

#include "media/backend.h"

namespace media {

struct Image {
  TextureSource texture;       // points at `atlas`
  std::vector<uint8_t> atlas;  // RGBA8, texture.width x texture.height
  int cellWidth = 0, cellHeight = 0;
  int frames = 0;
  int columns = 1;  // cells per atlas row
  float handleX = 0, handleY = 0;
  int flags = 0;

  // Top-left atlas pixel of a frame's interior.
  int CellX(int frame) const { return 1 + (frame % columns) * (cellWidth + 2); }
  int CellY(int frame) const {
    return 1 + (frame / columns) * (cellHeight + 2);
  }
};

// Builds an empty (transparent) image of `frames` cells; sets up the atlas
// and a fresh texture id.
void LayOutImage(Image& image, int cellWidth, int cellHeight, int frames);
// Writes one cell's pixels (RGBA8 rows of `stride` bytes) into the atlas,
// refreshes its border and bumps the texture version.
void WriteCell(Image& image, int frame, const uint8_t* rgba, int stride);

Image* FindImage(int handle);  // nullptr for 0, freed or other kinds
uint64_t NewTextureId();

}  // namespace media
