// renderer_software_pixels_avx2.h - the rasteriser's spans four pixels at a
// time, for CPUs with AVX2.
//
// Owns: PickSpanAvx2, the AVX2 spans of one colour (every blend but mask,
// every sampling). Each pixel goes through exactly the arithmetic of the
// SSE2 spans, only four side by side, so both draw the same bytes. Built with
// the target attribute rather than -mavx2, so nothing outside these functions
// (the standard library's inline code included) is compiled for AVX2 and the
// program still starts on a CPU without it.
// Needs: renderer_software_pixels.h (its SSE2 spans and SpanArgs). Included
// by renderer_software_raster.cpp only.
#pragma once

#include "media/renderer_software_pixels.h"

#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__)) && \
    (defined(__x86_64__) || defined(__i386__))
#define ZOZ_HAVE_AVX2_SPANS 1
#include <immintrin.h>

#define ZOZ_AVX2 __attribute__((target("avx2")))

namespace media::software_pixels {

// Whether this CPU runs the AVX2 spans.
inline bool CpuHasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

namespace avx2 {

using Px4 = __m256i;  // four pixels, 16-bit lanes: p0 p1 | p2 p3

// u + k * du on the 32-bit wrap-around the SSE2 span's running sums follow.
inline int32_t StepOn(int32_t u, int k, int32_t du) {
  return static_cast<int32_t>(static_cast<uint32_t>(u) +
                              static_cast<uint32_t>(k) *
                                  static_cast<uint32_t>(du));
}

ZOZ_AVX2 inline Px4 Div255(Px4 x) {
  x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

// Bilinear texels of two pixels, one per 128-bit lane, exactly as the SSE2
// FetchBilinear works on one: rows weighted by fy, then columns by fx.
// `pairs` holds each pixel's top and bottom texel pairs interleaved, the
// weights each pixel's (w << 16 | 256 - w) in all four 32-bit slots of its
// lane. Returns four 32-bit channels a lane.
ZOZ_AVX2 inline __m256i MixBilinear(__m256i pairs, __m256i rowWeights,
                                    __m256i columnWeights) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i leftColumn = _mm256_srli_epi32(
      _mm256_madd_epi16(_mm256_unpacklo_epi8(pairs, zero), rowWeights), 8);
  const __m256i rightColumn = _mm256_srli_epi32(
      _mm256_madd_epi16(_mm256_unpackhi_epi8(pairs, zero), rowWeights), 8);
  const __m256i columns = _mm256_packs_epi32(leftColumn, rightColumn);
  const __m256i columnPairs =
      _mm256_unpacklo_epi16(columns, _mm256_srli_si256(columns, 8));
  return _mm256_srli_epi32(_mm256_madd_epi16(columnPairs, columnWeights), 8);
}

// u and the next three steps of a span, one pixel a 32-bit lane; at the
// end of a span, lanes past its `last` pixel repeat that pixel, so nothing
// outside the polygon is ever sampled.
ZOZ_AVX2 inline __m128i Steps4(int32_t u, int32_t du, int last) {
  const __m128i lanes =
      _mm_min_epi32(_mm_setr_epi32(0, 1, 2, 3), _mm_set1_epi32(last));
  return _mm_add_epi32(_mm_set1_epi32(u),
                       _mm_mullo_epi32(lanes, _mm_set1_epi32(du)));
}

// Each 32-bit lane of `weights` (w << 16 | 256 - w) copied over the four
// slots of a 128-bit lane: pixels `first` and `first` + 2.
ZOZ_AVX2 inline __m256i SpreadWeights(__m128i weights, int first) {
  const __m256i pick = _mm256_setr_epi32(first, first, first, first, first + 2,
                                         first + 2, first + 2, first + 2);
  return _mm256_permutevar8x32_epi32(_mm256_castsi128_si256(weights), pick);
}

ZOZ_AVX2 inline __m128i PairWeights(__m128i fraction) {
  return _mm_or_si128(_mm_slli_epi32(fraction, 16),
                      _mm_sub_epi32(_mm_set1_epi32(256), fraction));
}

// The texel `at` texels into the texture, as an int.
inline int TexelAt(const SpanArgs& a, int at) {
  uint32_t p;
  std::memcpy(&p, a.tex + static_cast<size_t>(at) * 4, 4);
  return static_cast<int>(p);
}

// The texel pairs `at` and one to the right, and the two below them,
// interleaved channel by channel as the bilinear mix takes them.
ZOZ_AVX2 inline __m128i TexelPairs(const SpanArgs& a, int at) {
  const uint8_t* row = a.tex + static_cast<size_t>(at) * 4;
  return _mm_unpacklo_epi8(
      _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row)),
      _mm_loadl_epi64(reinterpret_cast<const __m128i*>(
          row + static_cast<size_t>(a.texW) * 4)));
}

// The texels of four pixels (at u, v and three steps on), 16-bit channels.
template <int Sample, bool Clamp>
ZOZ_AVX2 inline Px4 Fetch4(const SpanArgs& a, int32_t u, int32_t v, int last) {
  if constexpr (Sample == kBilinear && Clamp) {
    const BilinearTap t0 = TapBilinear<Clamp>(a, u, v);
    const int k1 = std::min(1, last), k2 = std::min(2, last);
    const int k3 = std::min(3, last);
    const BilinearTap t1 =
        TapBilinear<Clamp>(a, StepOn(u, k1, a.du), StepOn(v, k1, a.dv));
    const BilinearTap t2 =
        TapBilinear<Clamp>(a, StepOn(u, k2, a.du), StepOn(v, k2, a.dv));
    const BilinearTap t3 =
        TapBilinear<Clamp>(a, StepOn(u, k3, a.du), StepOn(v, k3, a.dv));
    // Pixels 0 and 2 in one register, 1 and 3 in the other, so that the
    // in-lane pack below leaves them in order.
    const __m256i even =
        _mm256_inserti128_si256(_mm256_castsi128_si256(t0.pairs), t2.pairs, 1);
    const __m256i odd =
        _mm256_inserti128_si256(_mm256_castsi128_si256(t1.pairs), t3.pairs, 1);
    const __m128i rows =
        _mm_setr_epi32(t0.rowWeight, t1.rowWeight, t2.rowWeight, t3.rowWeight);
    const __m128i columns = _mm_setr_epi32(t0.columnWeight, t1.columnWeight,
                                           t2.columnWeight, t3.columnWeight);
    return _mm256_packs_epi32(
        MixBilinear(even, SpreadWeights(rows, 0), SpreadWeights(columns, 0)),
        MixBilinear(odd, SpreadWeights(rows, 1), SpreadWeights(columns, 1)));
  } else if constexpr (Sample == kBilinear) {
    // Away from the texture's edges: the four taps' positions and weights
    // side by side, then two 8-byte loads a pixel.
    const __m128i tx =
        _mm_sub_epi32(Steps4(u, a.du, last), _mm_set1_epi32(32768));
    const __m128i ty =
        _mm_sub_epi32(Steps4(v, a.dv, last), _mm_set1_epi32(32768));
    const __m128i offset = _mm_add_epi32(
        _mm_mullo_epi32(_mm_srai_epi32(ty, 16), _mm_set1_epi32(a.texW)),
        _mm_srai_epi32(tx, 16));
    const __m128i low8 = _mm_set1_epi32(0xFF);
    const __m128i rows =
        PairWeights(_mm_and_si128(_mm_srai_epi32(ty, 8), low8));
    const __m128i columns =
        PairWeights(_mm_and_si128(_mm_srai_epi32(tx, 8), low8));
    const __m128i p0 = TexelPairs(a, _mm_cvtsi128_si32(offset));
    const __m128i p1 = TexelPairs(a, _mm_extract_epi32(offset, 1));
    const __m128i p2 = TexelPairs(a, _mm_extract_epi32(offset, 2));
    const __m128i p3 = TexelPairs(a, _mm_extract_epi32(offset, 3));
    const __m256i even =
        _mm256_inserti128_si256(_mm256_castsi128_si256(p0), p2, 1);
    const __m256i odd =
        _mm256_inserti128_si256(_mm256_castsi128_si256(p1), p3, 1);
    return _mm256_packs_epi32(
        MixBilinear(even, SpreadWeights(rows, 0), SpreadWeights(columns, 0)),
        MixBilinear(odd, SpreadWeights(rows, 1), SpreadWeights(columns, 1)));
  } else {
    __m128i x = _mm_srai_epi32(Steps4(u, a.du, last), 16);
    __m128i y = _mm_srai_epi32(Steps4(v, a.dv, last), 16);
    if constexpr (Clamp) {
      const __m128i zero = _mm_setzero_si128();
      x = _mm_min_epi32(_mm_max_epi32(x, zero), _mm_set1_epi32(a.texW - 1));
      y = _mm_min_epi32(_mm_max_epi32(y, zero), _mm_set1_epi32(a.texH - 1));
    }
    const __m128i at =
        _mm_add_epi32(_mm_mullo_epi32(y, _mm_set1_epi32(a.texW)), x);
    return _mm256_cvtepu8_epi16(_mm_setr_epi32(
        TexelAt(a, _mm_cvtsi128_si32(at)), TexelAt(a, _mm_extract_epi32(at, 1)),
        TexelAt(a, _mm_extract_epi32(at, 2)),
        TexelAt(a, _mm_extract_epi32(at, 3))));
  }
}

// Four source pixels blended onto four destination pixels (as stored, in
// a 128-bit register), as BlendPair does two.
template <int Blend>
ZOZ_AVX2 inline __m128i Blend4(__m128i under, Px4 src) {
  Px4 out;
  if constexpr (Blend == kBlendSolid) {
    out = src;
  } else {
    const Px4 d = _mm256_cvtepu8_epi16(under);
    if constexpr (Blend == kBlendShade) {
      out = Div255(_mm256_mullo_epi16(d, src));
    } else {
      const Px4 alpha = _mm256_shufflehi_epi16(
          _mm256_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)),
          _MM_SHUFFLE(3, 3, 3, 3));
      if constexpr (Blend == kBlendLight) {
        out = _mm256_adds_epu16(d, Div255(_mm256_mullo_epi16(src, alpha)));
      } else {  // kBlendAlpha
        const Px4 inverse = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
        out = Div255(_mm256_add_epi16(_mm256_mullo_epi16(src, alpha),
                                      _mm256_mullo_epi16(d, inverse)));
      }
    }
  }
  // The in-lane pack leaves pixels 0 1 in the low quarter and 2 3 in the
  // third; gather them into the low half.
  const __m256i packed =
      _mm256_permute4x64_epi64(_mm256_packus_epi16(out, _mm256_setzero_si256()),
                               _MM_SHUFFLE(3, 1, 2, 0));
  return _mm_or_si128(_mm256_castsi256_si128(packed),
                      _mm_set1_epi32(static_cast<int>(kOpaqueBlack)));
}

template <int Blend, int Sample, bool Clamp>
ZOZ_AVX2 inline Px4 Source4(const SpanArgs& a, Px4 tint, int32_t u, int32_t v,
                            int last) {
  if constexpr (Sample == kUntextured) {
    return tint;
  } else {
    return Div255(
        _mm256_mullo_epi16(Fetch4<Sample, Clamp>(a, u, v, last), tint));
  }
}

// A span of one colour, four pixels a step; the last one to three pixels
// go through masked loads and stores.
template <int Blend, int Sample, bool Clamp>
ZOZ_AVX2 void FlatSpan(const SpanArgs& a) {
  uint32_t* dst = a.dst;
  int32_t u = a.u, v = a.v;
  const Px4 tint = _mm256_broadcastq_epi64(ColourVector(a.colour));
  int i = 0;
  for (; i + 3 < a.count; i += 4, dst += 4) {
    const Px4 src = Source4<Blend, Sample, Clamp>(a, tint, u, v, 3);
    __m128i* at = reinterpret_cast<__m128i*>(dst);
    _mm_storeu_si128(at, Blend4<Blend>(_mm_loadu_si128(at), src));
    u = StepOn(u, 4, a.du);
    v = StepOn(v, 4, a.dv);
  }
  const int rest = a.count - i;
  if (rest > 0) {
    const __m128i keep =
        _mm_cmplt_epi32(_mm_setr_epi32(0, 1, 2, 3), _mm_set1_epi32(rest));
    int* at = reinterpret_cast<int*>(dst);
    const Px4 src = Source4<Blend, Sample, Clamp>(a, tint, u, v, rest - 1);
    _mm_maskstore_epi32(at, keep,
                        Blend4<Blend>(_mm_maskload_epi32(at, keep), src));
  }
}

template <int Blend>
SpanFn PickForBlend(int sample, bool clamp) {
  if (sample == kUntextured) return FlatSpan<Blend, kUntextured, false>;
  if (sample == kNearest)
    return clamp ? FlatSpan<Blend, kNearest, true>
                 : FlatSpan<Blend, kNearest, false>;
  return clamp ? FlatSpan<Blend, kBilinear, true>
               : FlatSpan<Blend, kBilinear, false>;
}

}  // namespace avx2

// The AVX2 span for a polygon, or nullptr where only the SSE2 one exists
// (colour gradients, the mask blend's per-pixel test).
inline SpanFn PickSpanAvx2(int blend, int sample, bool clamp, bool flat) {
  if (!flat) return nullptr;
  switch (blend) {
    case kBlendMask:
      return nullptr;
    case kBlendAlpha:
      return avx2::PickForBlend<kBlendAlpha>(sample, clamp);
    case kBlendLight:
      return avx2::PickForBlend<kBlendLight>(sample, clamp);
    case kBlendShade:
      return avx2::PickForBlend<kBlendShade>(sample, clamp);
    default:
      return avx2::PickForBlend<kBlendSolid>(sample, clamp);
  }
}

}  // namespace media::software_pixels

#undef ZOZ_AVX2
#endif
