#include "raster/layer/BlendRange.h"

#include <algorithm>
#include <cmath>

#include "raster/layer/LayerTables.h"

namespace {

// Truncates toward zero. Break points lie within a few hundred of the table; anything beyond
// (or not a number) is held to a bound so that every loop below ends.
int Trunc(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(v, -1024.0, 1024.0));
}

// A percentage as a byte; the tiny excess keeps 100 % at 255 after rounding errors.
BYTE PercentByte(double v) {
  double t = v * 2.5500000001;
  if (!(t > 0)) return 0;
  if (t >= 255) return 255;
  return static_cast<BYTE>(t);
}

int Luminance(const BYTE* p) { return (30 * p[2] + 59 * p[1] + 11 * p[0]) / 100; }

}  // namespace

void BuildBlendRangeTables(const BYTE* pBlock, SBlendRangeTables* pTables) {
  pTables->nCount = 0;
  for (int k = 0; k < keRangeChannels; ++k) {
    for (int nSide = 0; nSide < 2; ++nSide) {
      const BYTE* q = pBlock + 8 * k + 4 * nSide;
      int nEntry = nSide * keRangeChannels + k;
      if (q[0] == 0 && q[1] == 0 && q[2] == 255 && q[3] == 255) {
        pTables->bIdentity[nEntry] = 1;
        std::fill(pTables->table[nEntry], pTables->table[nEntry] + 256, BYTE(255));
      } else {
        pTables->bIdentity[nEntry] = 0;
        BuildBlendRangeRamp(pTables->table[nEntry], q[0], q[1], q[2], q[3]);
        ++pTables->nCount;
      }
    }
  }
}

void BuildBlendRangeRamp(BYTE* pTable, double a, double b, double c, double d) {
  auto put = [pTable](int i, double y) {
    if (i >= 0 && i < 256) pTable[i] = PercentByte(y);
  };
  // The ramps are computed in percent; the start value and the direction of the first ramp
  // depend on whether the black point lies left of the white point.
  bool bRising = a <= d;
  double dStart = bRising ? 0.0 : 100.0;
  double m1 = a == b ? 2147483647.0 : 100.0 / (b + 1 - a);
  double m2 = c == d ? -2147483647.0 : 100.0 / (c - d);
  // Where the rising line through (a, 0) meets the falling line through (d, 0).
  double x = (m1 * a - m2 * d) / (m1 - m2);
  double y = m1 * x - m1 * a;
  double p0, p1, p2, p3, dPeak;
  if (y >= 0 && y <= 100) {
    double xr = Trunc(x + 0.5);
    p0 = a, p1 = xr, p2 = xr, p3 = d, dPeak = y;
  } else if (a > b) {
    p0 = c, p1 = d, p2 = a, p3 = b, dPeak = 100;
  } else {
    p0 = a, p1 = b, p2 = c, p3 = d, dPeak = 100;
  }

  int i = 0;
  for (int n = std::min(Trunc(p0), 256); i < n; ++i) put(i, dStart);
  i = Trunc(p0);
  double v = dStart;
  if (bRising) {
    for (int n = Trunc(p1); i < n; ++i) {
      v = std::min(v + m1, dPeak);
      put(i, v);
    }
    v = std::min(v + m1, dPeak);
  } else {
    double dStep = dStart / (p0 - p1 - 1);
    for (int n = Trunc(p1); i <= n; ++i) {
      put(i, v);
      v = std::max(v + dStep, 0.0);
    }
  }
  if (p2 > i) {
    int nStart = i;
    for (int n = Trunc(p2 - i); i < nStart + n; ++i) put(i, v);
    i = Trunc(p2);
  }
  if (bRising) {
    double dStep = v / (p2 - p3 - 1);
    if (p2 == p3 && p3 < 255) p3 += 1;
    for (int n = Trunc(p3); i <= n; ++i) {
      put(i, v);
      v = std::max(v + dStep, 0.0);
    }
  } else {
    for (int n = Trunc(p3); i < n; ++i) {
      v = std::min(v + m1, dPeak);
      put(i, v);
    }
    v = std::min(v + m1, dPeak);
  }
  for (i = std::max(i, 0); i < 256; ++i) put(i, v);
}

int BlendRangeWeightGrey(const BYTE* pLayer, const BYTE* pDest, int nMask, int nCoverage,
                         const SBlendRangeTables* pRanges, int nOpacity) {
  const BYTE* T = GetDivTable();
  int v = nMask ? pRanges->table[keRangeRed][*pLayer] : 255;
  if (nCoverage) v = T[pRanges->table[keRangeChannels + keRangeRed][*pDest] * v];
  return T[v * nOpacity];
}

int BlendRangeWeightRgb(const BYTE* pLayer, const BYTE* pDest, int nMask, int nCoverage,
                        const SBlendRangeTables* pRanges, int nOpacity) {
  const BYTE* T = GetDivTable();
  const auto& t = pRanges->table;
  constexpr int u = keRangeChannels;  // first entry of the underlying picture
  int v = 255;
  if (!pRanges->bIdentity[keRangeComposite] && nMask) v = t[keRangeComposite][Luminance(pLayer)];
  if (!pRanges->bIdentity[u + keRangeComposite] && nCoverage) v = T[t[u + keRangeComposite][Luminance(pDest)] * v];
  if (nMask) v = T[T[T[t[keRangeRed][pLayer[2]] * v] * t[keRangeGreen][pLayer[1]]] * t[keRangeBlue][pLayer[0]]];
  if (nCoverage)
    v = T[T[T[t[u + keRangeRed][pDest[2]] * v] * t[u + keRangeGreen][pDest[1]]] * t[u + keRangeBlue][pDest[0]]];
  return T[v * nOpacity];
}

int OpacityWeight(const BYTE*, const BYTE*, int, int, const SBlendRangeTables*, int nOpacity) { return nOpacity; }
