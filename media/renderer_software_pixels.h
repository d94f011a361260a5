// renderer_software_pixels.h - the software rasteriser's pixel pipeline.
//
// Owns: the span functions that fetch texels (nearest or bilinear, 16.16
// fixed point), tint them by the vertex colour and blend them into the back
// buffer for every blend mode, and PickSpan, which chooses one for a
// polygon. SSE2 where the compiler offers it, plain C++ otherwise; both
// compute the same values.
// Needs: backend.h for the blend modes. Included by
// renderer_software_raster.cpp only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "media/backend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace media::software_pixels {

// Back-buffer pixels are r g b a bytes read as one little-endian uint32.
constexpr uint32_t kOpaqueBlack = 0xFF000000u;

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

// x / 255 rounded to nearest, exact for 0 <= x <= 255 * 255: products of
// 8-bit values scale back exactly, so white tinted by a colour is that colour.
inline int Div255(int x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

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
// Div255 per 16-bit lane.
inline Px Div255(Px x) {
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}
inline Px ColourVector(const int32_t colour[4]) {
  return _mm_setr_epi16(static_cast<short>(colour[0] >> 16),
                        static_cast<short>(colour[1] >> 16),
                        static_cast<short>(colour[2] >> 16),
                        static_cast<short>(colour[3] >> 16), 0, 0, 0, 0);
}

// One pixel's part of a bilinear fetch: the four texels around (u, v)
// with each top texel's channels interleaved with the one below it, and the
// row and column weights as (w << 16 | 256 - w). Shared by the SSE2 and AVX2
// spans, so it must inline into both (it uses SSE2 only).
struct BilinearTap {
  Px pairs;
  int rowWeight, columnWeight;
};

template <bool Clamp>
[[gnu::always_inline]] inline BilinearTap TapBilinear(const SpanArgs& a,
                                                      int32_t u, int32_t v) {
  const int32_t tx = u - 32768, ty = v - 32768;
  int x0 = tx >> 16, y0 = ty >> 16;
  const int fx = (tx >> 8) & 0xFF, fy = (ty >> 8) & 0xFF;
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
  return {_mm_unpacklo_epi8(top, bottom), (fy << 16) | (256 - fy),
          (fx << 16) | (256 - fx)};
}

template <bool Clamp>
inline Px FetchBilinear(const SpanArgs& a, int32_t u, int32_t v) {
  const BilinearTap tap = TapBilinear<Clamp>(a, u, v);
  const Px zero = _mm_setzero_si128();
  // Pair each top texel channel with the one below it, weight the pairs by
  // (256 - fy, fy) and then the two columns by (256 - fx, fx): two
  // multiply-add passes instead of six multiplies.
  const Px pairs = tap.pairs;
  const Px rowWeights = _mm_set1_epi32(tap.rowWeight);
  const Px leftColumn = _mm_srli_epi32(
      _mm_madd_epi16(_mm_unpacklo_epi8(pairs, zero), rowWeights), 8);
  const Px rightColumn = _mm_srli_epi32(
      _mm_madd_epi16(_mm_unpackhi_epi8(pairs, zero), rowWeights), 8);
  const Px columns = _mm_packs_epi32(leftColumn, rightColumn);
  const Px columnPairs =
      _mm_unpacklo_epi16(columns, _mm_srli_si128(columns, 8));
  const Px columnWeights = _mm_set1_epi32(tap.columnWeight);
  const Px mixed =
      _mm_srli_epi32(_mm_madd_epi16(columnPairs, columnWeights), 8);
  return _mm_packs_epi32(mixed, zero);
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
      *dst = Pack(Div255(_mm_mullo_epi16(d, src)));
    } else {
      const Px alpha = _mm_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3));
      if constexpr (Blend == kBlendLight) {
        *dst = Pack(_mm_adds_epu16(d, Div255(_mm_mullo_epi16(src, alpha))));
      } else {  // kBlendAlpha
        const Px inverse = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
        *dst = Pack(Div255(_mm_add_epi16(_mm_mullo_epi16(src, alpha),
                                         _mm_mullo_epi16(d, inverse))));
      }
    }
  }
}

// Two pixels side by side in the eight 16-bit lanes: the blend of a pair
// costs about what one pixel's does.
template <int Blend>
inline void BlendPair(uint32_t* dst, Px src) {
  const Px zero = _mm_setzero_si128();
  Px out;
  if constexpr (Blend == kBlendSolid) {
    out = src;
  } else {
    const Px d = _mm_unpacklo_epi8(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst)), zero);
    if constexpr (Blend == kBlendShade) {
      out = Div255(_mm_mullo_epi16(d, src));
    } else {
      const Px alpha =
          _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)),
                              _MM_SHUFFLE(3, 3, 3, 3));
      if constexpr (Blend == kBlendLight) {
        out = _mm_adds_epu16(d, Div255(_mm_mullo_epi16(src, alpha)));
      } else {  // kBlendAlpha
        const Px inverse = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
        out = Div255(_mm_add_epi16(_mm_mullo_epi16(src, alpha),
                                   _mm_mullo_epi16(d, inverse)));
      }
    }
  }
  const Px opaque = _mm_set1_epi32(static_cast<int>(kOpaqueBlack));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(dst),
                   _mm_or_si128(_mm_packus_epi16(out, zero), opaque));
}

template <int Sample, bool Clamp>
inline Px FetchTexel(const SpanArgs& a, int32_t u, int32_t v) {
  if constexpr (Sample == kBilinear) {
    return FetchBilinear<Clamp>(a, u, v);
  } else {
    int x = u >> 16, y = v >> 16;
    if constexpr (Clamp) {
      x = std::clamp(x, 0, a.texW - 1);
      y = std::clamp(y, 0, a.texH - 1);
    }
    return Unpack(LoadTexel(a.tex, a.texW, x, y));
  }
}

template <int Blend, int Sample, bool Clamp, bool Flat>
void Span(const SpanArgs& a) {
  uint32_t* dst = a.dst;
  int32_t u = a.u, v = a.v;
  int32_t colour[4] = {a.colour[0], a.colour[1], a.colour[2], a.colour[3]};
  const Px flatColour = ColourVector(a.colour);
  int i = 0;
  // The common case (one colour, any blend but the per-pixel mask test)
  // goes two pixels at a time.
  if constexpr (Flat && Blend != kBlendMask) {
    const Px colourPair = _mm_unpacklo_epi64(flatColour, flatColour);
    for (; i + 1 < a.count; i += 2, dst += 2) {
      Px src;
      if constexpr (Sample == kUntextured) {
        src = colourPair;
      } else {
        const Px first = FetchTexel<Sample, Clamp>(a, u, v);
        const Px second = FetchTexel<Sample, Clamp>(a, u + a.du, v + a.dv);
        src = Div255(
            _mm_mullo_epi16(_mm_unpacklo_epi64(first, second), colourPair));
        u += 2 * a.du;
        v += 2 * a.dv;
      }
      BlendPair<Blend>(dst, src);
    }
  }
  for (; i < a.count; ++i, ++dst) {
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
      src = Div255(
          _mm_mullo_epi16(texel, Flat ? flatColour : ColourVector(colour)));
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
    const int alpha = src.c[3];
    for (int c = 0; c < 3; ++c) {
      if constexpr (Blend == kBlendShade) {
        out.c[c] = Div255(d.c[c] * src.c[c]);
      } else if constexpr (Blend == kBlendLight) {
        out.c[c] = d.c[c] + Div255(src.c[c] * alpha);
      } else {
        out.c[c] = Div255(src.c[c] * alpha + d.c[c] * (255 - alpha));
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
      for (int c = 0; c < 4; ++c) src.c[c] = Div255(texel.c[c] * tint[c]);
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

inline SpanFn PickSpan(int blend, int sample, bool clamp, bool flat) {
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

}  // namespace media::software_pixels
