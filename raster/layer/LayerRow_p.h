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
