#pragma once
// Per-pixel helpers shared by the row procedures of the blend modes.

#include <cstdint>

#include "raster/layer/BlendRange.h"
#include "raster/layer/LayerMerge.h"
#include "raster/layer/LayerTables.h"

// The division and reciprocal tables, fetched once per row.
struct SLayerMath {
  const BYTE* T = GetDivTable();
  const std::uint32_t* R = GetReciprocalTable();
  // s / k in 16.16 fixed point; k is 1 to 255.
  std::uint32_t Recip(int s, int k) const { return R[s * 255 + k - 1]; }
};

// The weight of one pixel: by the blend ranges when any imposes something, else the opacity.
template <int N>
inline int RowWeight(const SBlendRow& row, const BYTE* pLayer, const BYTE* pDest, int nMask, int nCoverage,
                     int nOpacity) {
  if (!row.pRanges || row.pRanges->nCount <= 0) return nOpacity;
  if constexpr (N == 1)
    return BlendRangeWeightGrey(pLayer, pDest, nMask, nCoverage, row.pRanges, nOpacity);
  else
    return BlendRangeWeightRgb(pLayer, pDest, nMask, nCoverage, row.pRanges, nOpacity);
}

// (y (65536 - e) + x e) / 65536 rounded, e being x's share in 16.16.
inline BYTE MixByShare(int y, int x, std::uint32_t e) {
  return static_cast<BYTE>((static_cast<std::uint32_t>(y) * (65536u - e) + static_cast<std::uint32_t>(x) * e + 32768u) >> 16);
}

// One pixel as a row procedure sees it: the mask byte m (255 without a mask), the coverage c
// and the weight w.
struct SRowPixel {
  int i;  // place in the row
  BYTE* pDest;
  const BYTE* pLayer;
  int m, c, w;
};

// Calls fn for every pixel of a row. The weight is taken at the opacity, or at T[m x opacity]
// when the mode folds the mask into the opacity (normal, dissolve, luminosity); the others
// apply the mask after the weight, through LayerShare.
template <int N, bool bMaskInOpacity, class F>
void ForEachRowPixel(const SBlendRow& row, F&& fn) {
  const BYTE* T = GetDivTable();
  for (int i = 0; i < row.nCount; ++i) {
    SRowPixel px{i, row.pDest + N * i, row.pLayer + N * i, row.pMask ? row.pMask[i] : 255, row.pCoverage[i], 0};
    int o = bMaskInOpacity ? T[px.m * row.nOpacity] : row.nOpacity;
    px.w = RowWeight<N>(row, px.pLayer, px.pDest, px.m, px.c, o);
    fn(px);
  }
}

// The layer's share of a pixel where the mask applies after the weight: s = T[w x m] (0:
// the pixel stays as it is), the new coverage n = c + T[(255 - c) s] and e = s / n in 16.16.
struct SLayerShare {
  int s = 0, n = 0;
  std::uint32_t e = 0;
};

inline SLayerShare LayerShare(const SLayerMath& k, const SRowPixel& px) {
  SLayerShare sh;
  sh.s = k.T[px.w * px.m];
  if (sh.s == 0) return sh;
  sh.n = px.c + k.T[(255 - px.c) * sh.s];
  sh.e = k.Recip(sh.s, sh.n);
  return sh;
}
