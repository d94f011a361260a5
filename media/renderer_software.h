// renderer_software.h - the CPU rasteriser and the software renderer.
//
// Owns: SoftwareRaster, an RGBA back buffer that replays a Batch with
// fixed-point spans (nearest or bilinear sampling, every blend mode; AVX2
// where the CPU has it, else SSE2), the frame's rows split between worker
// threads; and the factories of the
// software renderer (windowed when the platform has a window, or off-screen).
// Needs: backend.h; SDL only in renderer_software.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "media/backend.h"

namespace media {

class RowWorkers;

// The pixel spans a raster runs: the fastest this CPU offers (AVX2 when it
// has it), or SSE2 only. Both give the same bytes.
enum class PixelPath { kFastest, kSse2 };

class SoftwareRaster {
 public:
  // workers = 0: one per hardware thread (at most 8).
  explicit SoftwareRaster(int workers = 0,
                          PixelPath path = PixelPath::kFastest);
  ~SoftwareRaster();
  SoftwareRaster(const SoftwareRaster&) = delete;
  SoftwareRaster& operator=(const SoftwareRaster&) = delete;

  void Resize(int width, int height);
  void Clear();                   // opaque black
  void Draw(const Batch& batch);  // in order; returns when all rows are done
  // Pixels outside the buffer read as opaque black.
  Pixmap ReadBack(int x, int y, int w, int h) const;

  // True when this CPU has AVX2 and ZOZ_NO_AVX2 does not turn it off.
  static bool Avx2Available();
  bool usesAvx2() const { return avx2_; }

  int width() const { return width_; }
  int height() const { return height_; }
  // Row-major, 4 bytes a pixel in r g b a order.
  const uint32_t* pixels() const { return pixels_.data(); }

 private:
  bool avx2_ = false;
  int width_ = 0, height_ = 0;
  std::vector<uint32_t> pixels_;
  std::unique_ptr<RowWorkers> workers_;
};

// Presents through the platform's window when there is one.
std::unique_ptr<Renderer> CreateSoftwareRenderer();
// Never opens a window: draws into memory only (headless runs, tests).
std::unique_ptr<Renderer> CreateOffscreenSoftwareRenderer();

}  // namespace media
