// SSE2 forms of the blend kernels that drawing spends its time in: a solid colour over a
// premultiplied row, and a straight or premultiplied row over a premultiplied row. Four pixels
// go per step as sixteen 16-bit lanes; every product is divided by 255 exactly as the plain
// kernels divide, with (t + (t >> 8) + 128) >> 8, so the results are the same bytes. The plain
// kernels in BlendKernels.cpp stay the reference (BlendKernelsFastTest compares them).

#include "pixel/rowops/RowKernels_p.h"

#if defined(__SSE2__)

#include <emmintrin.h>

#include <cstring>

#include "pixel/PixelFormat.h"
#include "pixel/rowops/RowFill.h"

namespace {

using KArgs = const KRowArgs&;

// (t + (t >> 8) + 128) >> 8 on each lane; t <= 255 * 255 keeps every step inside 16 bits.
inline __m128i Div255(__m128i t) {
  t = _mm_add_epi16(t, _mm_srli_epi16(t, 8));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_set1_epi16(128)), 8);
}

// The lanes of the alpha mask negated, the others unchanged.
inline __m128i NegateAlpha(__m128i v, __m128i alphaLanes) {
  return _mm_sub_epi16(_mm_xor_si128(v, alphaLanes), alphaLanes);
}

// Alpha of each of two pixels copied into all four of its lanes.
inline __m128i SpreadAlpha(__m128i v) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xFF), 0xFF); }

inline __m128i Load(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(std::uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// True when all four source pixels are opaque.
// The first n (1 to 3) pixels at p, in the low lanes of a register.
inline __m128i LoadTail(const std::uint8_t* p, int n) {
  std::uint32_t w;
  if (n == 1) {
    std::memcpy(&w, p, 4);
    return _mm_cvtsi32_si128(static_cast<int>(w));
  }
  const __m128i two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
  if (n == 2) return two;
  std::memcpy(&w, p + 8, 4);
  return _mm_unpacklo_epi64(two, _mm_cvtsi32_si128(static_cast<int>(w)));
}

inline void StoreTail(std::uint8_t* p, __m128i v, int n) {
  if (n >= 2) _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v);
  if (n == 2) return;
  const std::uint32_t w = static_cast<std::uint32_t>(_mm_cvtsi128_si32(n == 1 ? v : _mm_srli_si128(v, 8)));
  std::memcpy(p + (n == 1 ? 0 : 8), &w, 4);
}

inline bool AllOpaque(__m128i s) {
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alpha), alpha)) == 0xFFFF;
}

// Colour lanes: src + P(dst, 255 - as); alpha lane: as - P(ad, as) + ad. src holds the
// premultiplied source colour with as in its alpha lane.
inline __m128i OverLanes(__m128i src, __m128i dst) {
  const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
  const __m128i as = SpreadAlpha(src);
  const __m128i m = _mm_or_si128(_mm_andnot_si128(alphaLanes, _mm_sub_epi16(_mm_set1_epi16(255), as)),
                                 _mm_and_si128(alphaLanes, as));
  const __m128i p = Div255(_mm_mullo_epi16(dst, m));
  return _mm_add_epi16(_mm_add_epi16(src, NegateAlpha(p, alphaLanes)), _mm_and_si128(dst, alphaLanes));
}

// The source colour premultiplied by its alpha, the alpha kept.
inline __m128i PremultiplyLanes(__m128i s) {
  const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
  const __m128i c = Div255(_mm_mullo_epi16(s, SpreadAlpha(s)));
  return _mm_or_si128(_mm_andnot_si128(alphaLanes, c), _mm_and_si128(alphaLanes, s));
}

template <bool kStraight>
void OverIntoPremultiplied(KArgs a) {
  std::uint8_t* d = a.dst.pixels;
  const std::uint8_t* s = a.src.pixels;
  const __m128i zero = _mm_setzero_si128();
  int i = 0;
  // Four pixels of source and destination; answers the blended destination.
  auto blend = [&](__m128i sv, __m128i dv) {
    // An opaque source replaces the destination: P(s, 255) is s and P(d, 0) is 0.
    if (AllOpaque(sv)) return sv;
    __m128i slo = _mm_unpacklo_epi8(sv, zero), shi = _mm_unpackhi_epi8(sv, zero);
    if (kStraight) {
      slo = PremultiplyLanes(slo);
      shi = PremultiplyLanes(shi);
    }
    const __m128i lo = OverLanes(slo, _mm_unpacklo_epi8(dv, zero));
    const __m128i hi = OverLanes(shi, _mm_unpackhi_epi8(dv, zero));
    return _mm_packus_epi16(lo, hi);
  };
  for (; i + 4 <= a.count; i += 4, d += 16, s += 16) Store(d, blend(Load(s), Load(d)));
  // The last one to three pixels: the missing ones are clear and their results dropped.
  if (const int rest = a.count - i) StoreTail(d, blend(LoadTail(s, rest), LoadTail(d, rest)), rest);
}

}  // namespace

void KOverBGRxAFromBGRASse2(const CKRowOp*, KArgs a) { OverIntoPremultiplied<true>(a); }

void KOverBGRxAFromBGRxASse2(const CKRowOp*, KArgs a) { OverIntoPremultiplied<false>(a); }

void KBlendSolidBGRxASse2(const CKRowOp* pOp, KArgs a) {
  const std::uint32_t c = static_cast<const CKRowOpBlendSolid*>(pOp)->m_nColor;
  const int al = static_cast<int>(c >> 24), na = 255 - al;
  std::uint8_t* d = a.dst.pixels;
  const int n = a.count;
  if (al == 0 || n <= 0) return;
  if (al == 255) {
    FillRowWithPremultipliedColor(d, c, n);
    return;
  }
  // The premultiplied colour, blue first as the bytes lie.
  const int cs[3] = {KMulDiv255(static_cast<int>((c >> 16) & 0xFF), al),
                     KMulDiv255(static_cast<int>((c >> 8) & 0xFF), al), KMulDiv255(static_cast<int>(c & 0xFF), al)};
  const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
  const __m128i mul = _mm_setr_epi16(static_cast<short>(na), static_cast<short>(na), static_cast<short>(na),
                                     static_cast<short>(al), static_cast<short>(na), static_cast<short>(na),
                                     static_cast<short>(na), static_cast<short>(al));
  const __m128i add = _mm_setr_epi16(static_cast<short>(cs[0]), static_cast<short>(cs[1]), static_cast<short>(cs[2]),
                                     static_cast<short>(al), static_cast<short>(cs[0]), static_cast<short>(cs[1]),
                                     static_cast<short>(cs[2]), static_cast<short>(al));
  const __m128i zero = _mm_setzero_si128();
  // Colour lanes: P(d, na) + cs; alpha lane: ad - P(ad, al) + al.
  auto blend = [&](__m128i v) {
    const __m128i p = Div255(_mm_mullo_epi16(v, mul));
    return _mm_add_epi16(_mm_add_epi16(NegateAlpha(p, alphaLanes), add), _mm_and_si128(v, alphaLanes));
  };
  auto four = [&](__m128i v) {
    return _mm_packus_epi16(blend(_mm_unpacklo_epi8(v, zero)), blend(_mm_unpackhi_epi8(v, zero)));
  };
  int i = 0;
  for (; i + 4 <= n; i += 4, d += 16) Store(d, four(Load(d)));
  if (const int rest = n - i) StoreTail(d, four(LoadTail(d, rest)), rest);
}

// Four pixels at a time with the lanes of KBlendSolidBGRxASse2, the colour's alpha scaled by
// each pixel's coverage. A pixel of coverage 0 gets its own bytes back: P(d, 255) is d.
void KBlendSolidCoverageBGRxASse2(std::uint8_t* d, std::uint32_t c, const std::uint8_t* pCoverage, int n) {
  const int alpha = static_cast<int>(c >> 24);
  if (alpha == 0 || n <= 0) return;
  const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
  const short cb = static_cast<short>((c >> 16) & 0xFF), cg = static_cast<short>((c >> 8) & 0xFF),
              cr = static_cast<short>(c & 0xFF);
  // Blue, green, red as the bytes lie; 0 in the alpha lanes.
  const __m128i colour = _mm_setr_epi16(cb, cg, cr, 0, cb, cg, cr, 0);
  const __m128i alpha16 = _mm_set1_epi16(static_cast<short>(alpha));
  const __m128i all = _mm_set1_epi16(255);
  const __m128i zero = _mm_setzero_si128();
  // Two pixels in sixteen-bit lanes with their scaled alphas al spread over their four lanes.
  // Colour lanes: P(d, 255 - al) + P(c, al); alpha lane: ad - P(ad, al) + al.
  auto blend = [&](__m128i v, __m128i al) {
    const __m128i add = _mm_or_si128(Div255(_mm_mullo_epi16(colour, al)), _mm_and_si128(al, alphaLanes));
    const __m128i mul =
        _mm_or_si128(_mm_andnot_si128(alphaLanes, _mm_sub_epi16(all, al)), _mm_and_si128(alphaLanes, al));
    const __m128i p = Div255(_mm_mullo_epi16(v, mul));
    return _mm_add_epi16(_mm_add_epi16(NegateAlpha(p, alphaLanes), add), _mm_and_si128(v, alphaLanes));
  };
  // Four pixels and their four coverage bytes (in the low lanes of cover).
  auto four = [&](__m128i v, __m128i cover) {
    const __m128i al = Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(cover, zero), alpha16));
    const __m128i pairs = _mm_unpacklo_epi16(al, al);  // a0 a0 a1 a1 a2 a2 a3 a3
    const __m128i lo = blend(_mm_unpacklo_epi8(v, zero), _mm_unpacklo_epi32(pairs, pairs));
    const __m128i hi = blend(_mm_unpackhi_epi8(v, zero), _mm_unpackhi_epi32(pairs, pairs));
    return _mm_packus_epi16(lo, hi);
  };
  // The first count (1 to 4) coverage bytes at p, the others 0.
  auto coverOf = [](const std::uint8_t* p, int count) {
    std::uint32_t w = p[0];
    if (count > 1) w |= static_cast<std::uint32_t>(p[1]) << 8;
    if (count > 2) w |= static_cast<std::uint32_t>(p[2]) << 16;
    if (count > 3) w |= static_cast<std::uint32_t>(p[3]) << 24;
    return _mm_cvtsi32_si128(static_cast<int>(w));
  };
  int i = 0;
  for (; i + 4 <= n; i += 4, d += 16) Store(d, four(Load(d), coverOf(pCoverage + i, 4)));
  if (const int rest = n - i) StoreTail(d, four(LoadTail(d, rest), coverOf(pCoverage + i, rest)), rest);
}

#endif
