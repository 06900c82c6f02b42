// Kernels of keRoRowBlend (ten blend modes) and keRoRowBlendSolid. Colours are blended
// premultiplied in byte arithmetic; a straight BGRA destination is premultiplied per pixel and
// unpremultiplied again over the whole row afterwards.

#include <algorithm>

#include "pixel/PixelFormat.h"
#include "pixel/rowops/RowFill.h"
#include "pixel/rowops/RowKernels_p.h"

namespace {

using KArgs = const KRowArgs&;

// Multiplying by 255 returns the other factor exactly, so opaque pixels pass through without loss.
inline int P(int x, int y) { return KMulDiv255(x, y); }
// (t + t / 256 + 128) >> 8 of a sum of two products.
inline int Round255(int t) { return (t + (t >> 8) + 128) >> 8; }
// (t + t / 128) >> 8.
inline int Quick(int t) { return (t + (t >> 7)) >> 8; }
inline int Grey(const std::uint8_t* p) { return KGreyValue(p[2], p[1], p[0]); }

// Takes premultiplied source and destination colours with their alphas and gives a premultiplied
// colour. Modes 0 and 8 are source over, 1 multiply, 2 screen, 3 darken, 4 lighten, 5 atop, 6 in,
// 7 out and 9 exclusive or. Each product is rounded by itself, so a sum can pass 255 and the
// caller must clamp it.
template <int kMode>
inline int BlendColor(int cs, int as, int cd, int ad) {
  int nas = 255 - as, nad = 255 - ad;
  // With cs 100, as 128 and cd 200 this is 100 + P(200, 127) = 200.
  if constexpr (kMode == 0 || kMode == 8) return cs + P(cd, nas);
  else if constexpr (kMode == 1) return P(cd, nas) + P(cs, nad) + P(cs, cd);
  else if constexpr (kMode == 2) return cs + cd - P(cs, cd);
  else if constexpr (kMode == 3) return std::min(P(cd, nas) + cs, P(cs, nad) + cd);
  else if constexpr (kMode == 4) return std::max(P(cd, nas) + cs, P(cs, nad) + cd);
  else if constexpr (kMode == 5) return P(cs, ad) + P(cd, nas);
  else if constexpr (kMode == 6) return P(cs, ad);
  else if constexpr (kMode == 7) return P(cs, nad);
  else return P(cs, nad) + P(cd, nas);
}

// Must be given the same mode as BlendColor, so that colour and alpha of a pixel stay consistent.
// Modes 0 to 4 and 8 give the union as + ad - as * ad / 255; mode 5 gives the destination alpha
// apart from rounding.
template <int kMode>
inline int BlendAlpha(int as, int ad) {
  if constexpr (kMode == 0 || kMode == 8) return as - P(as, ad) + ad;
  else if constexpr (kMode >= 1 && kMode <= 4) return ad - P(ad, as) + as;
  else if constexpr (kMode == 5) return P(as, ad) + P(255 - as, ad);
  else if constexpr (kMode == 6) return P(as, ad);
  else if constexpr (kMode == 7) return P(as, 255 - ad);
  else return P(as, 255 - ad) + P(ad, 255 - as);
}

// The table formulas for a BGR, BGRA or BGRxA destination and a BGRA or BGRxA source.
template <int kMode, int kDst, int kSrc>
void BlendKernel(const CKRowOp*, KArgs a) {
  // The formats are template arguments, so the format choices below are constant within each
  // kernel.
  constexpr int kDstBytes = kDst == keFormatBGR ? 3 : 4;
  std::uint8_t* d = a.dst.pixels;
  const std::uint8_t* s = a.src.pixels;
  for (int i = 0; i < a.count; ++i, d += kDstBytes, s += 4) {
    int as = s[3];
    // A BGR destination counts as opaque, which lets the same formulas serve it without an alpha
    // byte.
    int ad = kDst == keFormatBGR ? 255 : d[3];
    for (int k = 0; k < 3; ++k) {
      // Straight colours are multiplied by their own alpha first; BGRxA colours already are.
      int cs = kSrc == keFormatBGRA ? P(s[k], as) : s[k];
      int cd = kDst == keFormatBGRA ? P(d[k], ad) : d[k];
      d[k] = ClampByte(BlendColor<kMode>(cs, as, cd, ad));
    }
    // Alpha is written after the colours, which were all computed with the old value held in ad.
    if constexpr (kDst != keFormatBGR) d[3] = ClampByte(BlendAlpha<kMode>(as, ad));
  }
  // Divides by the new alpha, so it has to wait until the loop has stored it. It starts again from
  // a.dst.pixels because d has moved to the end of the row.
  if constexpr (kDst == keFormatBGRA) UnpremultiplyRow(a.dst.pixels, a.count);
}

// Particular forms of mode 0 (over)
// =================================

void GreyOverGreyA(const CKRowOp*, KArgs a) {
  const std::uint8_t* s = a.src.pixels;
  for (int i = 0; i < a.count; ++i, s += 2) {
    std::uint8_t& d = a.dst.pixels[i];
    // Both products are summed before one rounding: grey 200 with alpha 128 over 100 gives 38300,
    // which becomes 150.
    d = ClampByte(Round255((255 - s[1]) * d + s[0] * s[1]));
  }
}

void GreyOverBGRA(const CKRowOp*, KArgs a) {
  const std::uint8_t* s = a.src.pixels;
  for (int i = 0; i < a.count; ++i, s += 4) {
    int as = s[3];
    if (as == 0) continue;
    std::uint8_t& d = a.dst.pixels[i];
    // The source is straight, so its grey is weighted by alpha here. Opaque pixels take the grey
    // directly.
    d = as == 255 ? static_cast<std::uint8_t>(Grey(s)) : ClampByte(Round255(Grey(s) * as + (255 - as) * d));
  }
}

void GreyOverBGRxA(const CKRowOp*, KArgs a) {
  const std::uint8_t* s = a.src.pixels;
  for (int i = 0; i < a.count; ++i, s += 4) {
    int as = s[3];
    if (as == 0) continue;
    std::uint8_t& d = a.dst.pixels[i];
    // The grey of a premultiplied colour already carries the alpha, so only the destination is
    // scaled; weighting the source again would darken it.
    d = as == 255 ? static_cast<std::uint8_t>(Grey(s)) : ClampByte(P(d, 255 - as) + Grey(s));
  }
}

void GreyAOverBGRA(const CKRowOp*, KArgs a) {
  std::uint8_t* d = a.dst.pixels;
  const std::uint8_t* s = a.src.pixels;
  for (int i = 0; i < a.count; ++i, d += 2, s += 4) {
    int as = s[3], ad = d[1];
    // The destination is straight grey with alpha, so its grey is premultiplied before being
    // scaled by the uncovered part. The row call after the loop turns the results back to
    // straight.
    d[0] = ClampByte(P(Grey(s), as) + P(P(d[0], ad), 255 - as));
    d[1] = ClampByte(as - P(as, ad) + ad);
  }
  UnpremultiplyGreyARow(a.dst.pixels, a.count);
}

void BGROverGreyA(const CKRowOp*, KArgs a) {
  std::uint8_t* d = a.dst.pixels;
  const std::uint8_t* s = a.src.pixels;
  for (int i = 0; i < a.count; ++i, d += 3, s += 2) {
    int g = s[0], as = s[1];
    for (int k = 0; k < 3; ++k)
      d[k] = as == 255 ? static_cast<std::uint8_t>(g) : ClampByte(Round255(d[k] * (255 - as) + g * as));
  }
}

void BGROverBGRA(const CKRowOp*, KArgs a) {
  std::uint8_t* d = a.dst.pixels;
  const std::uint8_t* s = a.src.pixels;
  for (int i = 0; i < a.count; ++i, d += 3, s += 4) {
    int as = s[3];
    for (int k = 0; k < 3; ++k)
      d[k] = as == 255 ? s[k] : ClampByte(Quick(s[k] * as + d[k] * (255 - as)));
  }
}

void BGROverBGRxA(const CKRowOp*, KArgs a) {
  std::uint8_t* d = a.dst.pixels;
  const std::uint8_t* s = a.src.pixels;
  for (int i = 0; i < a.count; ++i, d += 3, s += 4) {
    int as = s[3];
    for (int k = 0; k < 3; ++k) d[k] = as == 255 ? s[k] : ClampByte(Quick(d[k] * (255 - as)) + s[k]);
  }
}

// The same, faster where the view composes its drawing over the background: an opaque pixel is
// copied and a clear one (no colour premultiplied into it) leaves the destination, as the formula
// does (Quick(x * 255) is x).
void BGROverBGRxARuns(const CKRowOp*, KArgs a) {
  std::uint8_t* d = a.dst.pixels;
  const std::uint8_t* s = a.src.pixels;
  for (int i = 0; i < a.count; ++i, d += 3, s += 4) {
    const int as = s[3];
    if (as == 255) {
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
    } else if ((as | s[0] | s[1] | s[2]) != 0) {
      const int na = 255 - as;
      for (int k = 0; k < 3; ++k) d[k] = ClampByte(Quick(d[k] * na) + s[k]);
    }
  }
}

// keRoRowBlendSolid
// =================

void BlendSolidKernel(const CKRowOp* pOp, KArgs a) {
  std::uint32_t c = static_cast<const CKRowOpBlendSolid*>(pOp)->m_nColor;
  int al = c >> 24, na = 255 - al;
  if (al == 0 || a.count <= 0) return;
  // Despite its name the array runs blue, green, red, so that index k matches byte k of a pixel.
  int rgb[3] = {static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF)};
  int g = KGreyValue(rgb[2], rgb[1], rgb[0]);
  std::uint8_t* d = a.dst.pixels;
  int n = a.count;
  switch (a.dst.format) {
    case keFormatGrey:
      if (al == 255) FillBytes(d, static_cast<std::uint8_t>(g), n);
      else for (int i = 0; i < n; ++i) d[i] = ClampByte(P(d[i], na) + P(g, al));
      break;
    case keFormatGreyA:
      if (al == 255) {
        // Grey in the low byte and 255 in the high one give the grey, alpha order of little-endian
        // memory.
        FillWordRow(d, static_cast<std::uint16_t>(0xFF00 | g), n);
        break;
      }
      for (int i = 0; i < n; ++i, d += 2) {
        int ad = d[1];
        // Over a clear pixel, grey 100 with alpha 128 is stored as 50 with alpha 128; the
        // unpremultiply step then gives 99, because its table truncates.
        d[0] = ClampByte(P(P(d[0], ad), na) + P(g, al));
        d[1] = ClampByte(ad - P(ad, al) + al);
      }
      UnpremultiplyGreyARow(a.dst.pixels, n);
      break;
    case keFormatBGR:
      if (al == 255) FillBGRRow(d, c, n);
      else for (int i = 0; i < n; ++i, d += 3)
          for (int k = 0; k < 3; ++k) d[k] = ClampByte(P(d[k], na) + P(rgb[k], al));
      break;
    case keFormatBGRA:
      if (al == 255) {
        FillRowWithColor(d, c, n);
        break;
      }
      for (int i = 0; i < n; ++i, d += 4) {
        int ad = d[3];
        for (int k = 0; k < 3; ++k) d[k] = ClampByte(P(P(d[k], ad), na) + P(rgb[k], al));
        d[3] = ClampByte(ad - P(ad, al) + al);
      }
      UnpremultiplyRow(a.dst.pixels, n);
      break;
    case keFormatBGRxA:
      if (al == 255) {
        // With alpha 255 the straight and premultiplied forms of the colour are the same, so c
        // needs no conversion.
        FillRowWithPremultipliedColor(d, c, n);
        break;
      }
      for (int i = 0; i < n; ++i, d += 4) {
        int ad = d[3];
        // The destination is premultiplied already, so unlike the BGRA case it is not multiplied
        // by ad, and no pass over the row follows.
        for (int k = 0; k < 3; ++k) d[k] = ClampByte(P(d[k], na) + P(rgb[k], al));
        d[3] = ClampByte(ad - P(ad, al) + al);
      }
      break;
    default:
      break;
  }
}

constexpr int G = keFormatGrey, GA = keFormatGreyA, C3 = keFormatBGR, C4 = keFormatBGRA, X4 = keFormatBGRxA;
// Closes each table; its null kernel marks the end, so entries placed after it would lie outside
// the list.
constexpr KRowKernelEntry kEnd = {0, 0, 0, nullptr};

// Mode 0 has kernels for more format pairs than the other modes, grey destinations among them. The
// entries start with the destination format, then the source format.
const KRowKernelEntry kOverPlain[] = {
    {G, GA, 0, GreyOverGreyA},   {G, C4, 0, GreyOverBGRA},    {G, X4, 0, GreyOverBGRxA},
    {GA, C4, 0, GreyAOverBGRA},  {C3, GA, 0, BGROverGreyA},   {C3, C4, 0, BGROverBGRA},
    {C3, X4, 0, BGROverBGRxA},   {C4, C4, 0, BlendKernel<0, C4, C4>}, {X4, C4, 0, BlendKernel<0, X4, C4>},
    {X4, X4, 0, BlendKernel<0, X4, X4>}, kEnd};

// Tables of modes 1 to 4, whose result alpha is the union, so an opaque BGR destination stays
// opaque and can be listed.
template <int kMode>
constexpr KRowKernelEntry kSeparable[] = {{C3, C4, 0, BlendKernel<kMode, C3, C4>},
                                          {C3, X4, 0, BlendKernel<kMode, C3, X4>},
                                          {C4, C4, 0, BlendKernel<kMode, C4, C4>},
                                          {X4, X4, 0, BlendKernel<kMode, X4, X4>},
                                          kEnd};

// Tables of modes 5, 6, 7 and 9. Both formats here have alpha: modes 6, 7 and 9 can lower the
// destination's alpha, which a BGR pixel could not record.
template <int kMode>
constexpr KRowKernelEntry kPorterDuff[] = {{C4, C4, 0, BlendKernel<kMode, C4, C4>},
                                           {X4, X4, 0, BlendKernel<kMode, X4, X4>},
                                           kEnd};

// A solid blend has no source row, so the source format is -1. All entries share one kernel, which
// branches on the destination format itself.
const KRowKernelEntry kSolidPlain[] = {{G, -1, 0, BlendSolidKernel},  {GA, -1, 0, BlendSolidKernel},
                                       {C3, -1, 0, BlendSolidKernel}, {C4, -1, 0, BlendSolidKernel},
                                       {X4, -1, 0, BlendSolidKernel}, kEnd};

// The tables in use: drawing's premultiplied rows take the SSE2 kernels where the build has
// them, which give the plain kernels' bytes.
#if defined(__SSE2__)
const KRowKernelEntry kOver[] = {
    {G, GA, 0, GreyOverGreyA},   {G, C4, 0, GreyOverBGRA},    {G, X4, 0, GreyOverBGRxA},
    {GA, C4, 0, GreyAOverBGRA},  {C3, GA, 0, BGROverGreyA},   {C3, C4, 0, BGROverBGRA},
    {C3, X4, 0, BGROverBGRxARuns}, {C4, C4, 0, BlendKernel<0, C4, C4>}, {X4, C4, 0, KOverBGRxAFromBGRASse2},
    {X4, X4, 0, KOverBGRxAFromBGRxASse2}, kEnd};

const KRowKernelEntry kSolid[] = {{G, -1, 0, BlendSolidKernel},  {GA, -1, 0, BlendSolidKernel},
                                  {C3, -1, 0, BlendSolidKernel}, {C4, -1, 0, BlendSolidKernel},
                                  {X4, -1, 0, KBlendSolidBGRxASse2}, kEnd};
#else
// Without SSE2 both names refer to the plain tables, so the functions below need no condition of
// their own.
const KRowKernelEntry* const kOver = kOverPlain;
const KRowKernelEntry* const kSolid = kSolidPlain;
#endif

}  // namespace

const KRowKernelEntry* BlendSolidKernelTable() { return kSolid; }

// Gives the tables without SSE2 kernels in every build, with mode -1 standing for the solid blend.
// The remaining modes have only plain kernels, so they share the tables in use.
const KRowKernelEntry* BlendPlainKernelTable(int mode) {
  if (mode == -1) return kSolidPlain;
  if (mode == 0 || mode == 8) return kOverPlain;
  return BlendModeKernelTable(mode);
}

// Mode 8 shares the table of mode 0, as their formulas are the same. Any mode without a table, -1
// included, gives null, which the caller must test before walking the entries.
const KRowKernelEntry* BlendModeKernelTable(int mode) {
  switch (mode) {
    case 0:
    case 8: return kOver;
    case 1: return kSeparable<1>;
    case 2: return kSeparable<2>;
    case 3: return kSeparable<3>;
    case 4: return kSeparable<4>;
    case 5: return kPorterDuff<5>;
    case 6: return kPorterDuff<6>;
    case 7: return kPorterDuff<7>;
    case 9: return kPorterDuff<9>;
    default: return nullptr;
  }
}
