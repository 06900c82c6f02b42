/*
 * Maps a blend mode number to its formula and runs formulas along one row of a layer. Each lookup
 * returns null for modes outside its family, and the matching row procedure calls the chosen
 * function through a pointer held in the SBlendRow; dissolve and luminosity have their formulas
 * built in. Row procedures change destination pixels and coverage bytes in place. The conversions
 * at the end serve the modes that must treat a pixel's three channels together.
 */
#include "raster/layer/BlendModes.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "raster/layer/LayerRow_p.h"

// Blend modes - per-channel functions
// ==========================================================================================

namespace {

const BYTE* DivTable() { return GetDivTable(); }

// Separable modes mix the mode's result B with D by the weight: T[w' D + w B].
int Darken(int d, int s, int w, int wi) { return DivTable()[wi * d + w * std::min(d, s)]; }
int Lighten(int d, int s, int w, int wi) { return DivTable()[wi * d + w * std::max(d, s)]; }
// Here w and wi must add up to 255, as SeparableRow passes them; the table index then stays within
// 255 * 255.
int Multiply(int d, int s, int w, int wi) {
  const BYTE* T = DivTable();
  return T[wi * d + w * T[d * s]];
}
int Screen(int d, int s, int w, int wi) {
  const BYTE* T = DivTable();
  return T[wi * d + w * (255 - T[(255 - s) * (255 - d)])];
}
// The shift by 7 doubles the product on a 255 scale. The caller sets bLow from whichever operand
// is below 128, which keeps the result in a byte: 127 and 255 give 32385 >> 7 = 253.
int HardMix(int d, int s, bool bLow) { return bLow ? (s * d) >> 7 : 255 - (((255 - s) * (255 - d)) >> 7); }
int Overlay(int d, int s, int w, int wi) { return DivTable()[wi * d + w * HardMix(d, s, d < 128)]; }
int HardLight(int d, int s, int w, int wi) { return DivTable()[wi * d + w * HardMix(d, s, s < 128)]; }
// The weight scales the source before the subtraction, so w = 0 leaves d unchanged. With d = 60, s
// = 200 and w = 128 the source counts as 100 and the result is 40.
int Difference(int d, int s, int w, int) { return std::abs(d - DivTable()[s * w]); }
int Exclusion(int d, int s, int w, int wi) {
  const BYTE* T = DivTable();
  return T[wi * d + w * T[(255 - s) * d + (255 - d) * s]];
}

// Direct modes write the destination channel themselves.
void Dodge(BYTE* pD, int s, int h, int sw, int, int) {
  int d = *pD;
  // Black stays black even where t is 255, so this test must come before the white result below.
  if (d * h == 0) {
    *pD = 0;
    return;
  }
  int t = DivTable()[s * sw];
  *pD = t == 255 ? 255 : static_cast<BYTE>(std::min(255, d * h / (255 - t)));
}

void Burn(BYTE* pD, int s, int h, int sw, int, int) {
  int d = *pD;
  // The mirror of Dodge: white stays white even where t reaches 255, which would otherwise give
  // black.
  if ((255 - d) * h == 0) {
    *pD = 255;
    return;
  }
  int t = DivTable()[(255 - s) * sw];
  if (t == 255) {
    *pD = 0;
    return;
  }
  // With d = 200, h = 255 and t = 127, q is 55 * 255 / 128 = 109 and the channel becomes 146.
  int q = (255 - d) * h / (255 - t);
  *pD = q > 255 ? 0 : static_cast<BYTE>(255 - q);
}

void SoftLight(BYTE* pD, int s, int, int sw, int n, int c) {
  SLayerMath k;
  const BYTE* Q = GetSqrtTable();
  int d = *pD;
  std::uint32_t e = k.Recip(sw, n);
  // The destination pulled toward 128 as its coverage falls.
  int d2 = k.T[(d - 128) * c + 32640];
  // A source of 0 gives d2 squared over 255, one near 128 gives about d2, and brighter ones move
  // toward the square-root table's value.
  int v = s <= 128 ? k.T[(255 - 2 * s) * k.T[d2 * d2] + 2 * s * d2] : k.T[2 * ((s - 128) * Q[d2] + (255 - s) * d2)];
  *pD = static_cast<BYTE>((static_cast<std::uint32_t>(v) * e + static_cast<std::uint32_t>(d) * (65536u - e)) >> 16);
}

void HueOf(const SHueChromaLuma& d, const SHueChromaLuma& l, BYTE* pRgb) {
  HueChromaLumaToRgb(l.nHue, d.nChroma, d.nLuma, pRgb, pRgb + 1, pRgb + 2);
}
// A grey destination has hue -1, so it stays grey whatever chroma the layer brings.
void SaturationOf(const SHueChromaLuma& d, const SHueChromaLuma& l, BYTE* pRgb) {
  HueChromaLumaToRgb(d.nHue, l.nChroma, d.nLuma, pRgb, pRgb + 1, pRgb + 2);
}
void ColorOf(const SHueChromaLuma& d, const SHueChromaLuma& l, BYTE* pRgb) {
  HueChromaLumaToRgb(l.nHue, l.nChroma, d.nLuma, pRgb, pRgb + 1, pRgb + 2);
}

SHueChromaLuma HclOfPixel(const BYTE* p) { return RgbToHueChromaLuma(p[2], p[1], p[0]); }

}  // namespace

// SeparableRow calls the pointer without a null test, so a mode outside this family must not reach
// it.
FSeparableBlend SeparableBlendOf(int nMode) {
  switch (nMode) {
    case keLayerBlendDarken: return Darken;
    case keLayerBlendLighten: return Lighten;
    case keLayerBlendMultiply: return Multiply;
    case keLayerBlendScreen: return Screen;
    case keLayerBlendOverlay: return Overlay;
    case keLayerBlendHardLight: return HardLight;
    case keLayerBlendDifference: return Difference;
    case keLayerBlendExclusion: return Exclusion;
    default: return nullptr;
  }
}

FDirectBlend DirectBlendOf(int nMode) {
  switch (nMode) {
    case keLayerBlendSoftLight: return SoftLight;
    case keLayerBlendDodge: return Dodge;
    case keLayerBlendBurn: return Burn;
    default: return nullptr;
  }
}

FHueChromaLumaBlend HueChromaLumaBlendOf(int nMode) {
  switch (nMode) {
    case keLayerBlendHue: return HueOf;
    case keLayerBlendSaturation: return SaturationOf;
    case keLayerBlendColor: return ColorOf;
    default: return nullptr;
  }
}

// Blend modes - row procedures
// ==========================================================================================

namespace {

template <int N>
void SeparableRow(const SBlendRow& row) {
  SLayerMath k;
  ForEachRowPixel<N, false>(row, [&](const SRowPixel& px) {
    SLayerShare sh = LayerShare(k, px);
    if (sh.s == 0) return;
    for (int ch = 0; ch < N; ++ch) {
      int d = px.pDest[ch], x = px.pLayer[ch], y = d;
      // With px.c zero there is nothing to blend with, so the layer's own value goes into the mix
      // unchanged.
      if (px.c) {
        int b = row.pfnSeparable(d, x, px.w, 255 - px.w);
        y = k.T[b * px.m + d * (255 - px.m)];
        x = k.T[b * px.c + x * (255 - px.c)];
      }
      px.pDest[ch] = MixByShare(y, x, sh.e);
    }
    row.pCoverage[px.i] = static_cast<BYTE>(sh.n);
  });
}

template <int N>
void DissolveRow(const SBlendRow& row) {
  // The thresholds form a 128 by 128 tile anchored to layer coordinates; the masks also wrap
  // negative positions into 0 to 127.
  const BYTE* pThresholds = GetDitherTable() + 128 * (row.nLayerY & 127);
  ForEachRowPixel<N, true>(row, [&](const SRowPixel& px) {
    // A zero weight needs its own test, since it would pass a threshold of 0. Pixels that pass are
    // copied whole, with full coverage.
    if (px.w == 0 || px.w < pThresholds[(row.nLayerX + px.i) & 127]) return;
    for (int ch = 0; ch < N; ++ch) px.pDest[ch] = px.pLayer[ch];
    row.pCoverage[px.i] = 255;
  });
}

template <int N>
void DirectRow(const SBlendRow& row) {
  SLayerMath k;
  ForEachRowPixel<N, false>(row, [&](const SRowPixel& px) {
    SLayerShare sh = LayerShare(k, px);
    if (sh.s == 0) return;
    // The old coverage as a share of the new, on a 255 scale: 128 out of 192 gives 170.
    int h = px.c * 255 / sh.n;
    for (int ch = 0; ch < N; ++ch) row.pfnDirect(px.pDest + ch, px.pLayer[ch], h, sh.s, sh.n, px.c);
    row.pCoverage[px.i] = static_cast<BYTE>(sh.n);
  });
}

}  // namespace

void BlendRowSeparableGrey(const SBlendRow& row) { SeparableRow<1>(row); }
void BlendRowSeparableRgb(const SBlendRow& row) { SeparableRow<3>(row); }
void BlendRowDissolveGrey(const SBlendRow& row) { DissolveRow<1>(row); }
void BlendRowDissolveRgb(const SBlendRow& row) { DissolveRow<3>(row); }
void BlendRowDirectGrey(const SBlendRow& row) { DirectRow<1>(row); }
void BlendRowDirectRgb(const SBlendRow& row) { DirectRow<3>(row); }

void BlendRowHueChromaLuma(const SBlendRow& row) {
  SLayerMath k;
  ForEachRowPixel<3, false>(row, [&](const SRowPixel& px) {
    SLayerShare sh = LayerShare(k, px);
    if (sh.s == 0) return;
    BYTE rgb[3] = {};
    // Both pixels are converted before the loop starts overwriting the destination, because the
    // result depends on all three channels.
    if (px.c) row.pfnHueChromaLuma(HclOfPixel(px.pDest), HclOfPixel(px.pLayer), rgb);
    for (int ch = 0; ch < 3; ++ch) {
      int d = px.pDest[ch], x = px.pLayer[ch], y = d;
      if (px.c) {
        int t = k.T[rgb[2 - ch] * px.w + d * (255 - px.w)];  // memory order is blue, green, red
        y = k.T[d * (255 - px.m) + t * px.m];
        x = k.T[x * (255 - px.c) + t * px.c];
      }
      px.pDest[ch] = MixByShare(y, x, sh.e);
    }
    row.pCoverage[px.i] = static_cast<BYTE>(sh.n);
  });
}

void BlendRowLuminosity(const SBlendRow& row) {
  SLayerMath k;
  ForEachRowPixel<3, true>(row, [&](const SRowPixel& px) {
    if (px.w == 0) return;
    BYTE* pD = px.pDest;
    const BYTE* pS = px.pLayer;
    int c = px.c, w = px.w;
    // The layer adds only to the part still uncovered: c = 102 and w = 85 give f = 51 and a new
    // coverage of 153.
    int f = k.T[(255 - c) * w];
    if (c == 0) {
      pD[0] = pS[0], pD[1] = pS[1], pD[2] = pS[2];
    } else {
      std::uint32_t u = k.Recip(f, c + f);
      BYTE mixed[3];
      // Hue and chroma come from this mix. It goes to a separate buffer because the luma below
      // still needs the old destination pixel.
      for (int ch = 0; ch < 3; ++ch) mixed[ch] = MixByShare(pD[ch], pS[ch], u);
      int nK = k.T[(255 - w) * c];
      // Luma is weighted differently from the colour, with the layer at full w. For c = 102 and w
      // = 85, nK is 68, so the layer counts 85 parts in 153. The divisor cannot be zero, as w is
      // not.
      int nLuma = (nK * HclOfPixel(pD).nLuma + w * HclOfPixel(pS).nLuma) / (w + nK);
      SHueChromaLuma hcl = HclOfPixel(mixed);
      HueChromaLumaToRgb(hcl.nHue, hcl.nChroma, nLuma, pD + 2, pD + 1, pD);
    }
    row.pCoverage[px.i] = static_cast<BYTE>(c + f);
  });
}

// Hue, chroma and luma
// ==========================================================================================

SHueChromaLuma RgbToHueChromaLuma(int r, int g, int b) {
  SHueChromaLuma hcl;
  hcl.nLuma = (4800 * r + 9440 * g + 1760 * b) / 1000;
  int nMax = std::max({r, g, b}), nMin = std::min({r, g, b});
  hcl.nChroma = 16 * (nMax - nMin);
  if (hcl.nChroma == 0) {
    hcl.nHue = -1;
  } else if (r == nMax) {
    // Hue runs from 0 to 4079 in six sectors of 680, and 10880 is 16 * 680 to cancel the factor in
    // chroma. Magenta (255, 0, 255) gives -680 + 4080 = 3400, the start of the last sector.
    hcl.nHue = (g - b) * 10880 / hcl.nChroma + (g < b ? 4080 : 0);
  } else if (g == nMax) {
    hcl.nHue = (b - r) * 10880 / hcl.nChroma + 1360;
  } else {
    hcl.nHue = (r - g) * 10880 / hcl.nChroma + 2720;
  }
  return hcl;
}

void HueChromaLumaToRgb(int h, int nChroma, int nLuma, BYTE* pRed, BYTE* pGreen, BYTE* pBlue) {
  // Components are carried in sixteenths of a byte step, 4080 being white, and are rounded to the
  // nearest byte here.
  auto out = [](int v) { return static_cast<BYTE>(std::clamp((v + 8) >> 4, 0, 255)); };
  if (nChroma == 0 || h < 0) {
    *pRed = *pGreen = *pBlue = out(nLuma);
    return;
  }
  // The sector picks the full and the zero component, and k sets the third. The colour built this
  // way has the right hue and chroma but its own luma, which is corrected afterwards.
  int k = h % 680;
  int up = nChroma * k / 680, down = nChroma * (680 - k) / 680;
  int c[3] = {0, 0, 0};  // red, green, blue
  switch (h / 680) {
    case 0: c[0] = nChroma, c[1] = up; break;
    case 1: c[0] = down, c[1] = nChroma; break;
    case 2: c[1] = nChroma, c[2] = up; break;
    case 3: c[1] = down, c[2] = nChroma; break;
    case 4: c[0] = up, c[2] = nChroma; break;
    case 5: c[0] = nChroma, c[2] = down; break;
    default: break;
  }
  int nLuma0 = (300 * c[0] + 590 * c[1] + 110 * c[2]) / 1000;
  // Too bright: scaling all three keeps their proportions and cannot go below zero. The divisor is
  // positive because it exceeds nLuma.
  if (nLuma0 > nLuma) {
    for (int& v : c) v = v * nLuma / nLuma0;
  } else {
    for (int& v : c) v += nLuma - nLuma0;
    int nMax = std::max({c[0], c[1], c[2]});
    if (nMax > 4080) {
      // Pull the colour toward its luma until the largest component is white.
      int a = 4080 - nLuma, d = nMax - nLuma;
      // Full red moved to luma 2040 becomes (4896, 816, 816). With a = 2040 and d = 2856 the base
      // is 583, red lands on 4080 and the others on 1165, giving bytes 255, 73, 73.
      int nBase = nLuma - a * nLuma / d;
      for (int& v : c) v = a * v / d + nBase;
    }
  }
  *pRed = out(c[0]);
  *pGreen = out(c[1]);
  *pBlue = out(c[2]);
}
