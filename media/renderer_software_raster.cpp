// renderer_software_raster.cpp - the CPU rasteriser behind the software
// renderer.
//
// Owns: SoftwareRaster (back buffer, clear, read-back), the polygon and
// line rasterisers that cut a batch into spans, and the worker threads that
// share a frame's rows.
// Needs: backend.h for Batch and TextureSource, renderer_software_pixels.h
// for the spans.
//
// Conventions shared with the GPU renderers so all three draw the same
// picture: pixel centres sit at +0.5; a pixel belongs to a triangle when its
// centre is inside, or on a top or left edge; texel centres sit at +0.5 too,
// nearest sampling takes floor(u * width), bilinear blends the four texels
// around u * width - 0.5. Attributes are affine over a triangle (2D, no
// perspective), so they step by constant increments along a span.
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

#include "media/renderer_software.h"
#include "media/renderer_software_pixels.h"
#include "media/renderer_software_pixels_avx2.h"

namespace media {

// ---------------------------------------------------------------------------
// Worker threads: worker 0 is the calling thread.
// ---------------------------------------------------------------------------
class RowWorkers {
 public:
  explicit RowWorkers(int count) {
    for (int i = 1; i < count; ++i)
      threads_.emplace_back([this, i] { Loop(i); });
  }
  ~RowWorkers() {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    start_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  int count() const { return static_cast<int>(threads_.size()) + 1; }

  // Runs job(i) for every worker i at once; returns when all have finished.
  void Run(const std::function<void(int)>& job) {
    if (threads_.empty()) {
      job(0);
      return;
    }
    {
      std::lock_guard lock(mutex_);
      job_ = &job;
      pending_ = static_cast<int>(threads_.size());
      ++generation_;
    }
    start_.notify_all();
    job(0);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return pending_ == 0; });
    job_ = nullptr;
  }

 private:
  void Loop(int index) {
    uint64_t seen = 0;
    for (;;) {
      const std::function<void(int)>* job = nullptr;
      {
        std::unique_lock lock(mutex_);
        start_.wait(lock, [&] { return quit_ || generation_ != seen; });
        if (quit_) return;
        seen = generation_;
        job = job_;
      }
      (*job)(index);
      {
        std::lock_guard lock(mutex_);
        --pending_;
      }
      done_.notify_one();
    }
  }

  std::mutex mutex_;
  std::condition_variable start_, done_;
  const std::function<void(int)>* job_ = nullptr;
  uint64_t generation_ = 0;
  int pending_ = 0;
  bool quit_ = false;
  std::vector<std::thread> threads_;
};

namespace {

using namespace software_pixels;

// Rows are dealt to workers in bands of 16, so any region of the screen is
// shared evenly however the sprites cluster.
constexpr int kBandShift = 4;

// ---------------------------------------------------------------------------
// Triangles
// ---------------------------------------------------------------------------
struct Target {
  uint32_t* pixels;
  int width, height;
  int worker, workers;
  bool avx2;  // run the AVX2 spans where there is one
  // First row at or after y that this worker owns (may be >= height).
  int OwnedFrom(int y) const {
    const int band = y >> kBandShift;
    const int offset = ((worker - band) % workers + workers) % workers;
    return offset == 0 ? y : (band + offset) << kBandShift;
  }
};

struct TextureView {
  const uint8_t* rgba = nullptr;
  int width = 0, height = 0;
  int sample = kUntextured;
};

// Positions (real pixels) beyond this are not drawn at all.
constexpr double kFarAway = 1e7;

// Keeps fixed-point texel coordinates well inside int32 whatever the input.
inline int32_t ToFixed(double texels) {
  return static_cast<int32_t>(std::clamp(texels, -30000.0, 30000.0) * 65536.0);
}

// Fills a convex polygon of 3 or 4 corners (in order around it). Its
// texture coordinates and colours must be affine over it: any triangle, or
// a parallelogram whose attributes are those of one affine map (as every
// transformed image or rectangle is). A pixel is inside when its centre lies
// on or right of every left edge and strictly left of every right edge, and
// its row's centre in [top, bottom): the top-left rule, so polygons sharing
// an edge never both draw a pixel.
void DrawConvex(const Target& t, const TextureView& tex, int blend,
                const Vertex* const* corner, int corners) {
  // Far beyond any display, positions only lose precision; and infinities
  // or NaNs (a scale of 1e39) must not reach the integer conversions.
  for (int i = 0; i < corners; ++i) {
    if (!(std::fabs(corner[i]->x) < kFarAway &&
          std::fabs(corner[i]->y) < kFarAway))
      return;
  }
  double top = corner[0]->y, bottom = corner[0]->y;
  for (int i = 1; i < corners; ++i) {
    top = std::min<double>(top, corner[i]->y);
    bottom = std::max<double>(bottom, corner[i]->y);
  }
  if (!(bottom > top)) return;  // flat: covers no pixel centre
  const int rowStart = std::max(0, static_cast<int>(std::ceil(top - 0.5)));
  const int rowEnd =
      std::min(t.height, static_cast<int>(std::ceil(bottom - 0.5)));
  int y = t.OwnedFrom(rowStart);
  if (y >= rowEnd) return;

  const double x0 = corner[0]->x, y0 = corner[0]->y;
  const double x1 = corner[1]->x, y1 = corner[1]->y;
  const double x2 = corner[2]->x, y2 = corner[2]->y;
  const double area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
  if (!(std::fabs(area) >= 1e-9)) return;

  // Edge lines as x = ex + (y - ey) * slope. With this winding sign, edges
  // running up the screen bound the polygon on the left.
  struct Line {
    double x, y, slope;
  };
  Line left[4], right[4];
  int lefts = 0, rights = 0;
  for (int i = 0; i < corners; ++i) {
    const Vertex& a = *corner[i];
    const Vertex& b = *corner[(i + 1) % corners];
    const double dy = static_cast<double>(b.y) - a.y;
    if (dy == 0) continue;
    // Measured from the upper end whichever way round the edge runs, so two
    // polygons sharing an edge find exactly the same x on every row.
    const Vertex& upper = dy > 0 ? a : b;
    const Vertex& lower = dy > 0 ? b : a;
    const Line line{upper.x, upper.y,
                    (static_cast<double>(lower.x) - upper.x) /
                        (static_cast<double>(lower.y) - upper.y)};
    if ((dy < 0) == (area > 0))
      left[lefts++] = line;
    else
      right[rights++] = line;
  }
  if (lefts == 0 || rights == 0) return;

  // Plane gradients: attribute(x, y) = a0 + ddx * (x - x0) + ddy * (y - y0).
  const auto gradients = [&](double a0, double a1, double a2, double& ddx,
                             double& ddy) {
    ddx = ((a1 - a0) * (y2 - y0) - (a2 - a0) * (y1 - y0)) / area;
    ddy = ((a2 - a0) * (x1 - x0) - (a1 - a0) * (x2 - x0)) / area;
  };

  SpanArgs args;
  double uBase = 0, vBase = 0, dudx = 0, dudy = 0, dvdx = 0, dvdy = 0;
  bool clamp = false;
  if (tex.sample != kUntextured) {
    double su[4], sv[4];
    for (int i = 0; i < corners; ++i) {
      su[i] = static_cast<double>(corner[i]->u) * tex.width;
      sv[i] = static_cast<double>(corner[i]->v) * tex.height;
    }
    uBase = su[0];
    vBase = sv[0];
    gradients(su[0], su[1], su[2], dudx, dudy);
    gradients(sv[0], sv[1], sv[2], dvdx, dvdy);
    // Samples are taken inside the polygon, so they stay within the range
    // of its corners; only when that range comes near the texture's edge do
    // texel indices need clamping. The margin covers fixed-point drift.
    const double margin = 0.05 + (tex.sample == kBilinear ? 0.5 : 0.0);
    const auto [uMin, uMax] = std::minmax_element(su, su + corners);
    const auto [vMin, vMax] = std::minmax_element(sv, sv + corners);
    clamp = !(*uMin >= margin && *uMax <= tex.width - margin &&
              *vMin >= margin && *vMax <= tex.height - margin);
    args.tex = tex.rgba;
    args.texW = tex.width;
    args.texH = tex.height;
    args.du = ToFixed(dudx);
    args.dv = ToFixed(dvdx);
  }

  bool flat = true;
  for (int i = 1; i < corners; ++i)
    flat = flat && std::memcmp(&corner[0]->r, &corner[i]->r, 4) == 0;
  double cBase[4] = {}, cdx[4] = {}, cdy[4] = {};
  const uint8_t* c0 = &corner[0]->r;
  if (flat) {
    for (int c = 0; c < 4; ++c) args.colour[c] = c0[c] << 16;
  } else {
    const uint8_t* c1 = &corner[1]->r;
    const uint8_t* c2 = &corner[2]->r;
    for (int c = 0; c < 4; ++c) {
      cBase[c] = c0[c];
      gradients(c0[c], c1[c], c2[c], cdx[c], cdy[c]);
    }
  }
  SpanFn span = nullptr;
#if defined(ZOZ_HAVE_AVX2_SPANS)
  if (t.avx2) span = PickSpanAvx2(blend, tex.sample, clamp, flat);
#endif
  if (!span) span = PickSpan(blend, tex.sample, clamp, flat);

  while (y < rowEnd) {
    const int bandEnd = std::min(rowEnd, ((y >> kBandShift) + 1) << kBandShift);
    for (; y < bandEnd; ++y) {
      const double yc = y + 0.5;
      double from = -1.0, to = 1e9;
      for (int i = 0; i < lefts; ++i)
        from = std::max(from, left[i].x + (yc - left[i].y) * left[i].slope);
      for (int i = 0; i < rights; ++i)
        to = std::min(to, right[i].x + (yc - right[i].y) * right[i].slope);
      // Edges at a steep angle reach far off screen within one row.
      from = std::min(from, static_cast<double>(t.width));
      to = std::max(to, 0.0);
      const int xs = std::max(0, static_cast<int>(std::ceil(from - 0.5)));
      const int xe = std::min(t.width, static_cast<int>(std::ceil(to - 0.5)));
      if (xs >= xe) continue;
      const double dx = xs + 0.5 - x0, dy = yc - y0;
      args.dst = t.pixels + static_cast<size_t>(y) * t.width + xs;
      args.count = xe - xs;
      if (tex.sample != kUntextured) {
        args.u = ToFixed(uBase + dudx * dx + dudy * dy);
        args.v = ToFixed(vBase + dvdx * dx + dvdy * dy);
      }
      if (!flat) {
        for (int c = 0; c < 4; ++c) {
          const double value =
              std::clamp(cBase[c] + cdx[c] * dx + cdy[c] * dy, 0.0, 255.0);
          args.colour[c] = static_cast<int32_t>(value * 65536.0);
          // Keep the last pixel of the span inside 0..255 as well.
          const double last = value + cdx[c] * (args.count - 1);
          args.step[c] = (last < 0 || last > 255.99)
                             ? 0
                             : static_cast<int32_t>(cdx[c] * 65536.0);
        }
      }
      span(args);
    }
    y = t.OwnedFrom(y);
  }
}

// True when six vertices are the two triangles (a b c)(a c d) of a
// parallelogram with one affine mapping of its attributes, as the drawing
// functions emit for every image, glyph and rectangle.
bool IsParallelogram(const Vertex* v) {
  if (std::memcmp(&v[3], &v[0], sizeof(Vertex)) != 0 ||
      std::memcmp(&v[4], &v[2], sizeof(Vertex)) != 0)
    return false;
  const Vertex &a = v[0], &b = v[1], &c = v[2], &d = v[5];
  const auto near = [](float p, float q, float tolerance) {
    return std::fabs(p - q) <= tolerance;
  };
  const float span = std::fabs(a.x - c.x) + std::fabs(a.y - c.y) + 1.0f;
  return near(a.x + c.x, b.x + d.x, span * 1e-5f) &&
         near(a.y + c.y, b.y + d.y, span * 1e-5f) &&
         near(a.u + c.u, b.u + d.u, 1e-6f) &&
         near(a.v + c.v, b.v + d.v, 1e-6f) && std::memcmp(&a.r, &b.r, 4) == 0 &&
         std::memcmp(&a.r, &c.r, 4) == 0 && std::memcmp(&a.r, &d.r, 4) == 0;
}

// ---------------------------------------------------------------------------
// Lines: one pixel wide, as a GPU draws a line through pixel centres: one
// pixel per column (or row, for steep lines) whose centre the line crosses,
// going from the start up to but not including the end, so lines joined end
// to start draw their joints once.
// ---------------------------------------------------------------------------
void DrawLineSegment(const Target& t, int blend, const Vertex& a,
                     const Vertex& b) {
  if (!(std::fabs(a.x) < kFarAway && std::fabs(a.y) < kFarAway &&
        std::fabs(b.x) < kFarAway && std::fabs(b.y) < kFarAway))
    return;  // also NaN
  const double dx = static_cast<double>(b.x) - a.x;
  const double dy = static_cast<double>(b.y) - a.y;
  const bool steep = std::fabs(dy) > std::fabs(dx);
  // Walk the major axis m; the minor axis n follows the line.
  const double m0 = steep ? a.y : a.x, m1 = steep ? b.y : b.x;
  const double n0 = steep ? a.x : a.y;
  const double dm = m1 - m0;
  if (dm == 0) return;
  const double slope = (steep ? dx : dy) / dm;
  const int direction = dm > 0 ? 1 : -1;
  // Pixel centres m + 0.5 in [m0 + 0.5, m1 + 0.5) along the direction.
  int first = dm > 0 ? static_cast<int>(std::ceil(m0))
                     : static_cast<int>(std::floor(m0));
  int last = dm > 0 ? static_cast<int>(std::ceil(m1))
                    : static_cast<int>(std::floor(m1));
  // Only the stretch over the display is walked.
  const int extent = steep ? t.height : t.width;
  if (direction > 0) {
    first = std::max(first, 0);
    last = std::min(last, extent);
    if (first >= last) return;
  } else {
    first = std::min(first, extent - 1);
    last = std::max(last, -1);
    if (first <= last) return;
  }
  SpanArgs args;
  for (int c = 0; c < 4; ++c) args.colour[c] = (&a.r)[c] << 16;
  args.count = 1;
  const SpanFn plot = PickSpan(blend, kUntextured, false, true);
  for (int m = first; m != last; m += direction) {
    const int n = static_cast<int>(std::floor(n0 + 0.5 + (m - m0) * slope));
    const int x = steep ? n : m, y = steep ? m : n;
    if (x < 0 || y < 0 || x >= t.width || y >= t.height) continue;
    if (((y >> kBandShift) % t.workers) != t.worker) continue;
    args.dst = t.pixels + static_cast<size_t>(y) * t.width + x;
    plot(args);
  }
}

void DrawCommands(const Target& t, const Batch& batch) {
  const size_t vertexCount = batch.vertices.size();
  for (const BatchCommand& command : batch.commands) {
    if (command.first > vertexCount ||
        command.count > vertexCount - command.first)
      continue;
    const Vertex* v = batch.vertices.data() + command.first;
    if (command.primitive == Primitive::kLines) {
      for (uint32_t i = 0; i + 1 < command.count; i += 2)
        DrawLineSegment(t, command.blend, v[i], v[i + 1]);
      continue;
    }
    TextureView tex;
    if (const TextureSource* source = command.texture) {
      const size_t needed = static_cast<size_t>(std::max(source->width, 0)) *
                            std::max(source->height, 0) * 4;
      if (!source->rgba || needed == 0 || source->rgba->size() < needed)
        continue;
      tex.rgba = source->rgba->data();
      tex.width = source->width;
      tex.height = source->height;
      tex.sample = source->filtered ? kBilinear : kNearest;
    }
    uint32_t i = 0;
    while (i + 2 < command.count) {
      if (i + 5 < command.count && IsParallelogram(v + i)) {
        const Vertex* quad[4] = {&v[i], &v[i + 1], &v[i + 2], &v[i + 5]};
        DrawConvex(t, tex, command.blend, quad, 4);
        i += 6;
      } else {
        const Vertex* triangle[3] = {&v[i], &v[i + 1], &v[i + 2]};
        DrawConvex(t, tex, command.blend, triangle, 3);
        i += 3;
      }
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// SoftwareRaster
// ---------------------------------------------------------------------------
bool SoftwareRaster::Avx2Available() {
#if defined(ZOZ_HAVE_AVX2_SPANS)
  // ZOZ_NO_AVX2 (set, and not "0") keeps the SSE2 spans, as on an older CPU.
  const char* off = std::getenv("ZOZ_NO_AVX2");
  if (off && *off && std::strcmp(off, "0") != 0) return false;
  return CpuHasAvx2();
#else
  return false;
#endif
}

SoftwareRaster::SoftwareRaster(int workers, PixelPath path)
    : avx2_(path == PixelPath::kFastest && Avx2Available()) {
  if (workers <= 0) {
    workers = static_cast<int>(std::thread::hardware_concurrency());
    workers = std::clamp(workers, 1, 8);
#ifdef __EMSCRIPTEN__
    // A web page built without shared memory has only the one thread.
    workers = 1;
#endif
  }
  workers_ = std::make_unique<RowWorkers>(workers);
}

SoftwareRaster::~SoftwareRaster() = default;

void SoftwareRaster::Resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.assign(static_cast<size_t>(width_) * height_, kOpaqueBlack);
}

void SoftwareRaster::Clear() {
  std::fill(pixels_.begin(), pixels_.end(), kOpaqueBlack);
}

void SoftwareRaster::Draw(const Batch& batch) {
  if (batch.empty() || pixels_.empty()) return;
  const int count = workers_->count();
  workers_->Run([&](int worker) {
    const Target target{pixels_.data(), width_, height_, worker, count, avx2_};
    DrawCommands(target, batch);
  });
}

Pixmap SoftwareRaster::ReadBack(int x, int y, int w, int h) const {
  Pixmap out;
  if (w <= 0 || h <= 0) return out;
  out.width = w;
  out.height = h;
  out.rgba.resize(static_cast<size_t>(w) * h * 4);
  for (int row = 0; row < h; ++row) {
    uint8_t* dst = out.rgba.data() + static_cast<size_t>(row) * w * 4;
    for (int col = 0; col < w; ++col) {
      const int sx = x + col, sy = y + row;
      uint32_t p = kOpaqueBlack;
      if (sx >= 0 && sy >= 0 && sx < width_ && sy < height_)
        p = pixels_[static_cast<size_t>(sy) * width_ + sx];
      std::memcpy(dst + col * 4, &p, 4);
    }
  }
  return out;
}

}  // namespace media
