// renderer_software_raster.cpp - the CPU rasteriser behind the software
// renderer.
//
// Owns: SoftwareRaster (back buffer, clear, read-back) and the triangle and
// line rasterisers with their per-pixel pipelines, plus the worker threads
// that share a frame's rows.
// Needs: backend.h for Batch and TextureSource; SSE2 where available (a
// plain C++ pixel pipeline otherwise).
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
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

#include "media/renderer_software.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

constexpr uint32_t kOpaqueBlack = 0xFF000000u;
// Rows are dealt to workers in bands of 16, so any region of the screen is
// shared evenly however the sprites cluster.
constexpr int kBandShift = 4;

// ---------------------------------------------------------------------------
// The pixel pipeline: fetch texel, tint, blend into the destination.
// ---------------------------------------------------------------------------
enum Sampling { kUntextured = 0, kNearest = 1, kBilinear = 2 };

struct SpanArgs {
  uint32_t* dst = nullptr;
  int count = 0;
  int32_t u = 0, v = 0, du = 0, dv = 0;  // texel units, 16.16 fixed
  const uint8_t* tex = nullptr;          // RGBA8 rows
  int texW = 0, texH = 0;
  // Colour in 8.16 fixed per channel (r, g, b, a) and its step per pixel;
  // flat spans use only `colour`.
  int32_t colour[4] = {}, step[4] = {};
};

inline int Tint16(int c) { return c + (c >> 7); }  // 0..255 -> 0..256

inline uint32_t LoadTexel(const uint8_t* tex, int texW, int x, int y) {
  uint32_t p;
  std::memcpy(&p, tex + (static_cast<size_t>(y) * texW + x) * 4, 4);
  return p;
}

#if defined(__SSE2__)

using Px = __m128i;  // one pixel in the low four 16-bit lanes (r g b a)

inline Px Unpack(uint32_t p) {
  return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p)),
                           _mm_setzero_si128());
}
inline uint32_t Pack(Px p) {
  return static_cast<uint32_t>(
             _mm_cvtsi128_si32(_mm_packus_epi16(p, _mm_setzero_si128()))) |
         kOpaqueBlack;
}
inline Px TintVector(const int32_t colour[4]) {
  return _mm_setr_epi16(static_cast<short>(Tint16(colour[0] >> 16)),
                        static_cast<short>(Tint16(colour[1] >> 16)),
                        static_cast<short>(Tint16(colour[2] >> 16)),
                        static_cast<short>(Tint16(colour[3] >> 16)), 0, 0, 0,
                        0);
}
inline Px ColourVector(const int32_t colour[4]) {
  return _mm_setr_epi16(static_cast<short>(colour[0] >> 16),
                        static_cast<short>(colour[1] >> 16),
                        static_cast<short>(colour[2] >> 16),
                        static_cast<short>(colour[3] >> 16), 0, 0, 0, 0);
}

template <bool Clamp>
inline Px FetchBilinear(const SpanArgs& a, int32_t u, int32_t v) {
  const int32_t tx = u - 32768, ty = v - 32768;
  int x0 = tx >> 16, y0 = ty >> 16;
  const int fx = (tx >> 8) & 0xFF, fy = (ty >> 8) & 0xFF;
  const Px zero = _mm_setzero_si128();
  Px top, bottom;
  if constexpr (Clamp) {
    const int x1 = std::clamp(x0 + 1, 0, a.texW - 1);
    const int y1 = std::clamp(y0 + 1, 0, a.texH - 1);
    x0 = std::clamp(x0, 0, a.texW - 1);
    y0 = std::clamp(y0, 0, a.texH - 1);
    top = _mm_unpacklo_epi32(
        _mm_cvtsi32_si128(static_cast<int>(LoadTexel(a.tex, a.texW, x0, y0))),
        _mm_cvtsi32_si128(static_cast<int>(LoadTexel(a.tex, a.texW, x1, y0))));
    bottom = _mm_unpacklo_epi32(
        _mm_cvtsi32_si128(static_cast<int>(LoadTexel(a.tex, a.texW, x0, y1))),
        _mm_cvtsi32_si128(static_cast<int>(LoadTexel(a.tex, a.texW, x1, y1))));
  } else {
    const uint8_t* row = a.tex + (static_cast<size_t>(y0) * a.texW + x0) * 4;
    top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row));
    bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(
        row + static_cast<size_t>(a.texW) * 4));
  }
  top = _mm_unpacklo_epi8(top, zero);
  bottom = _mm_unpacklo_epi8(bottom, zero);
  // Products stay below 2^16 (255 * 256), so unsigned 16-bit lanes suffice.
  const Px mixed = _mm_srli_epi16(
      _mm_add_epi16(
          _mm_mullo_epi16(top, _mm_set1_epi16(static_cast<short>(256 - fy))),
          _mm_mullo_epi16(bottom, _mm_set1_epi16(static_cast<short>(fy)))),
      8);
  const short wl = static_cast<short>(256 - fx), wr = static_cast<short>(fx);
  const Px weighted =
      _mm_mullo_epi16(mixed, _mm_setr_epi16(wl, wl, wl, wl, wr, wr, wr, wr));
  return _mm_srli_epi16(_mm_add_epi16(weighted, _mm_srli_si128(weighted, 8)),
                        8);
}

template <int Blend>
inline void BlendPixel(uint32_t* dst, Px src) {
  if constexpr (Blend == kBlendSolid) {
    *dst = Pack(src);
  } else if constexpr (Blend == kBlendMask) {
    if (_mm_extract_epi16(src, 3) >= 128) *dst = Pack(src);
  } else {
    const Px d = Unpack(*dst);
    if constexpr (Blend == kBlendShade) {
      const Px s = _mm_add_epi16(src, _mm_srli_epi16(src, 7));
      *dst = Pack(_mm_srli_epi16(_mm_mullo_epi16(d, s), 8));
    } else {
      Px alpha = _mm_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3));
      alpha = _mm_add_epi16(alpha, _mm_srli_epi16(alpha, 7));
      if constexpr (Blend == kBlendLight) {
        *dst = Pack(
            _mm_adds_epu16(d, _mm_srli_epi16(_mm_mullo_epi16(src, alpha), 8)));
      } else {  // kBlendAlpha
        const Px inverse = _mm_sub_epi16(_mm_set1_epi16(256), alpha);
        *dst = Pack(_mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(src, alpha),
                                                 _mm_mullo_epi16(d, inverse)),
                                   8));
      }
    }
  }
}

template <int Blend, int Sample, bool Clamp, bool Flat>
void Span(const SpanArgs& a) {
  uint32_t* dst = a.dst;
  int32_t u = a.u, v = a.v;
  int32_t colour[4] = {a.colour[0], a.colour[1], a.colour[2], a.colour[3]};
  const Px flatTint = TintVector(a.colour);
  const Px flatColour = ColourVector(a.colour);
  for (int i = 0; i < a.count; ++i, ++dst) {
    Px src;
    if constexpr (Sample == kUntextured) {
      src = Flat ? flatColour : ColourVector(colour);
    } else {
      Px texel;
      if constexpr (Sample == kBilinear) {
        texel = FetchBilinear<Clamp>(a, u, v);
      } else {
        int x = u >> 16, y = v >> 16;
        if constexpr (Clamp) {
          x = std::clamp(x, 0, a.texW - 1);
          y = std::clamp(y, 0, a.texH - 1);
        }
        texel = Unpack(LoadTexel(a.tex, a.texW, x, y));
      }
      src = _mm_srli_epi16(
          _mm_mullo_epi16(texel, Flat ? flatTint : TintVector(colour)), 8);
      u += a.du;
      v += a.dv;
    }
    if constexpr (!Flat) {
      for (int c = 0; c < 4; ++c) colour[c] += a.step[c];
    }
    BlendPixel<Blend>(dst, src);
  }
}

#else  // plain C++ pipeline

struct Px {
  int c[4];
};

inline Px Unpack(uint32_t p) {
  return {{static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF),
           static_cast<int>((p >> 16) & 0xFF), static_cast<int>(p >> 24)}};
}
inline uint32_t Pack(const Px& p) {
  const auto ch = [](int v) { return static_cast<uint32_t>(std::min(v, 255)); };
  return ch(p.c[0]) | ch(p.c[1]) << 8 | ch(p.c[2]) << 16 | kOpaqueBlack;
}

template <bool Clamp>
inline Px FetchBilinear(const SpanArgs& a, int32_t u, int32_t v) {
  const int32_t tx = u - 32768, ty = v - 32768;
  int x0 = tx >> 16, y0 = ty >> 16;
  const int fx = (tx >> 8) & 0xFF, fy = (ty >> 8) & 0xFF;
  int x1 = x0 + 1, y1 = y0 + 1;
  if constexpr (Clamp) {
    x0 = std::clamp(x0, 0, a.texW - 1);
    x1 = std::clamp(x1, 0, a.texW - 1);
    y0 = std::clamp(y0, 0, a.texH - 1);
    y1 = std::clamp(y1, 0, a.texH - 1);
  }
  const Px t00 = Unpack(LoadTexel(a.tex, a.texW, x0, y0));
  const Px t10 = Unpack(LoadTexel(a.tex, a.texW, x1, y0));
  const Px t01 = Unpack(LoadTexel(a.tex, a.texW, x0, y1));
  const Px t11 = Unpack(LoadTexel(a.tex, a.texW, x1, y1));
  Px out;
  for (int c = 0; c < 4; ++c) {
    const int left = (t00.c[c] * (256 - fy) + t01.c[c] * fy) >> 8;
    const int right = (t10.c[c] * (256 - fy) + t11.c[c] * fy) >> 8;
    out.c[c] = (left * (256 - fx) + right * fx) >> 8;
  }
  return out;
}

template <int Blend>
inline void BlendPixel(uint32_t* dst, const Px& src) {
  if constexpr (Blend == kBlendSolid) {
    *dst = Pack(src);
  } else if constexpr (Blend == kBlendMask) {
    if (src.c[3] >= 128) *dst = Pack(src);
  } else {
    const Px d = Unpack(*dst);
    Px out;
    const int alpha = Tint16(src.c[3]);
    for (int c = 0; c < 3; ++c) {
      if constexpr (Blend == kBlendShade) {
        out.c[c] = (d.c[c] * Tint16(src.c[c])) >> 8;
      } else if constexpr (Blend == kBlendLight) {
        out.c[c] = d.c[c] + ((src.c[c] * alpha) >> 8);
      } else {
        out.c[c] = (src.c[c] * alpha + d.c[c] * (256 - alpha)) >> 8;
      }
    }
    out.c[3] = 255;
    *dst = Pack(out);
  }
}

template <int Blend, int Sample, bool Clamp, bool Flat>
void Span(const SpanArgs& a) {
  uint32_t* dst = a.dst;
  int32_t u = a.u, v = a.v;
  int32_t colour[4] = {a.colour[0], a.colour[1], a.colour[2], a.colour[3]};
  for (int i = 0; i < a.count; ++i, ++dst) {
    Px src;
    const int tint[4] = {colour[0] >> 16, colour[1] >> 16, colour[2] >> 16,
                         colour[3] >> 16};
    if constexpr (Sample == kUntextured) {
      for (int c = 0; c < 4; ++c) src.c[c] = tint[c];
    } else {
      Px texel;
      if constexpr (Sample == kBilinear) {
        texel = FetchBilinear<Clamp>(a, u, v);
      } else {
        int x = u >> 16, y = v >> 16;
        if constexpr (Clamp) {
          x = std::clamp(x, 0, a.texW - 1);
          y = std::clamp(y, 0, a.texH - 1);
        }
        texel = Unpack(LoadTexel(a.tex, a.texW, x, y));
      }
      for (int c = 0; c < 4; ++c)
        src.c[c] = (texel.c[c] * Tint16(tint[c])) >> 8;
      u += a.du;
      v += a.dv;
    }
    if constexpr (!Flat) {
      for (int c = 0; c < 4; ++c) colour[c] += a.step[c];
    }
    BlendPixel<Blend>(dst, src);
  }
}

#endif

using SpanFn = void (*)(const SpanArgs&);

template <int Blend>
SpanFn PickForBlend(int sample, bool clamp, bool flat) {
  if (sample == kUntextured)
    return flat ? Span<Blend, kUntextured, false, true>
                : Span<Blend, kUntextured, false, false>;
  if (sample == kNearest) {
    if (clamp)
      return flat ? Span<Blend, kNearest, true, true>
                  : Span<Blend, kNearest, true, false>;
    return flat ? Span<Blend, kNearest, false, true>
                : Span<Blend, kNearest, false, false>;
  }
  if (clamp)
    return flat ? Span<Blend, kBilinear, true, true>
                : Span<Blend, kBilinear, true, false>;
  return flat ? Span<Blend, kBilinear, false, true>
              : Span<Blend, kBilinear, false, false>;
}

SpanFn PickSpan(int blend, int sample, bool clamp, bool flat) {
  switch (blend) {
    case kBlendMask:
      return PickForBlend<kBlendMask>(sample, clamp, flat);
    case kBlendAlpha:
      return PickForBlend<kBlendAlpha>(sample, clamp, flat);
    case kBlendLight:
      return PickForBlend<kBlendLight>(sample, clamp, flat);
    case kBlendShade:
      return PickForBlend<kBlendShade>(sample, clamp, flat);
    default:
      return PickForBlend<kBlendSolid>(sample, clamp, flat);
  }
}

// ---------------------------------------------------------------------------
// Triangles
// ---------------------------------------------------------------------------
struct Target {
  uint32_t* pixels;
  int width, height;
  int worker, workers;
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

// Keeps fixed-point texel coordinates well inside int32 whatever the input.
inline int32_t ToFixed(double texels) {
  return static_cast<int32_t>(std::clamp(texels, -30000.0, 30000.0) * 65536.0);
}

void DrawTriangle(const Target& t, const TextureView& tex, int blend,
                  const Vertex* in) {
  const Vertex* p[3] = {&in[0], &in[1], &in[2]};
  if (p[1]->y < p[0]->y) std::swap(p[0], p[1]);
  if (p[2]->y < p[1]->y) std::swap(p[1], p[2]);
  if (p[1]->y < p[0]->y) std::swap(p[0], p[1]);
  const double x0 = p[0]->x, y0 = p[0]->y;
  const double x1 = p[1]->x, y1 = p[1]->y;
  const double x2 = p[2]->x, y2 = p[2]->y;
  if (!(y2 > y0)) return;  // flat (or NaN): covers no pixel centre

  // Rows whose centre lies in [y0, y2).
  const int rowStart =
      std::max(0, static_cast<int>(std::ceil(std::max(y0 - 0.5, -1.0))));
  const int rowEnd =
      std::min(t.height, static_cast<int>(std::ceil(std::min(y2 - 0.5, 1e9))));
  int y = t.OwnedFrom(rowStart);
  if (y >= rowEnd) return;

  const double area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
  if (std::fabs(area) < 1e-9) return;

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
    const double su[3] = {p[0]->u * tex.width, p[1]->u * tex.width,
                          p[2]->u * tex.width};
    const double sv[3] = {p[0]->v * tex.height, p[1]->v * tex.height,
                          p[2]->v * tex.height};
    uBase = su[0];
    vBase = sv[0];
    gradients(su[0], su[1], su[2], dudx, dudy);
    gradients(sv[0], sv[1], sv[2], dvdx, dvdy);
    // Samples are taken inside the triangle, so they stay within the range
    // of its corners; only when that range comes near the texture's edge do
    // texel indices need clamping. The margin covers fixed-point drift.
    const double margin = 0.05 + (tex.sample == kBilinear ? 0.5 : 0.0);
    const auto [uMin, uMax] = std::minmax({su[0], su[1], su[2]});
    const auto [vMin, vMax] = std::minmax({sv[0], sv[1], sv[2]});
    clamp = !(uMin >= margin && uMax <= tex.width - margin && vMin >= margin &&
              vMax <= tex.height - margin);
    args.tex = tex.rgba;
    args.texW = tex.width;
    args.texH = tex.height;
    args.du = ToFixed(dudx);
    args.dv = ToFixed(dvdx);
  }

  const bool flat = std::memcmp(&p[0]->r, &p[1]->r, 4) == 0 &&
                    std::memcmp(&p[0]->r, &p[2]->r, 4) == 0;
  double cBase[4] = {}, cdx[4] = {}, cdy[4] = {};
  const uint8_t* c0 = &p[0]->r;
  if (flat) {
    for (int c = 0; c < 4; ++c) args.colour[c] = c0[c] << 16;
  } else {
    const uint8_t* c1 = &p[1]->r;
    const uint8_t* c2 = &p[2]->r;
    for (int c = 0; c < 4; ++c) {
      cBase[c] = c0[c];
      gradients(c0[c], c1[c], c2[c], cdx[c], cdy[c]);
      args.step[c] = static_cast<int32_t>(cdx[c] * 65536.0);
    }
  }
  const SpanFn span = PickSpan(blend, tex.sample, clamp, flat);

  const double longSlope = (x2 - x0) / (y2 - y0);
  const double topSlope = y1 > y0 ? (x1 - x0) / (y1 - y0) : 0.0;
  const double bottomSlope = y2 > y1 ? (x2 - x1) / (y2 - y1) : 0.0;

  while (y < rowEnd) {
    const int bandEnd = std::min(rowEnd, ((y >> kBandShift) + 1) << kBandShift);
    for (; y < bandEnd; ++y) {
      const double yc = y + 0.5;
      const double xLong = x0 + (yc - y0) * longSlope;
      const double xShort =
          yc < y1 ? x0 + (yc - y0) * topSlope : x1 + (yc - y1) * bottomSlope;
      const double left = std::min(xLong, xShort);
      const double right = std::max(xLong, xShort);
      const int xs =
          std::max(0, static_cast<int>(std::ceil(std::max(left - 0.5, -1.0))));
      const int xe = std::min(
          t.width, static_cast<int>(std::ceil(std::min(right - 0.5, 1e9))));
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
          if (last < 0 || last > 255.99)
            args.step[c] = 0;
          else
            args.step[c] = static_cast<int32_t>(cdx[c] * 65536.0);
        }
      }
      span(args);
    }
    y = t.OwnedFrom(y);
  }
}

// ---------------------------------------------------------------------------
// Lines: one pixel wide, one pixel per step along the major axis, the end
// point left out (so joined lines do not draw their joints twice).
// ---------------------------------------------------------------------------
void DrawLineSegment(const Target& t, int blend, const Vertex& a,
                     const Vertex& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double steps = std::max(std::fabs(dx), std::fabs(dy));
  if (!(steps >= 0.5) || steps > 1e6) return;
  const int count = static_cast<int>(std::lround(steps));
  SpanArgs args;
  for (int c = 0; c < 4; ++c) args.colour[c] = (&a.r)[c] << 16;
  args.count = 1;
  const SpanFn plot = PickSpan(blend, kUntextured, false, true);
  for (int i = 0; i < count; ++i) {
    const double f = static_cast<double>(i) / count;
    const int x = static_cast<int>(std::floor(a.x + dx * f));
    const int y = static_cast<int>(std::floor(a.y + dy * f));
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
    for (uint32_t i = 0; i + 2 < command.count; i += 3)
      DrawTriangle(t, tex, command.blend, v + i);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// SoftwareRaster
// ---------------------------------------------------------------------------
SoftwareRaster::SoftwareRaster(int workers) {
  if (workers <= 0) {
    workers = static_cast<int>(std::thread::hardware_concurrency());
    workers = std::clamp(workers, 1, 8);
  }
  workers_ = std::make_unique<RowWorkers>(workers);
}

SoftwareRaster::~SoftwareRaster() = default;

int SoftwareRaster::workers() const { return workers_->count(); }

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
    const Target target{pixels_.data(), width_, height_, worker, count};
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
