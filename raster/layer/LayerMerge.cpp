/*
 * Merges one layer at a time into a composite and its coverage, combines two masks into one, and
 * finally mixes the composite with white. MergeLayerIntoDib checks its arguments, brings the layer
 * to the composite's depth, clips the region, then either copies palette indices or runs the row
 * procedure that InitBlendRow chose from the mode table. Each merge works over what earlier calls
 * left in the composite and the coverage, so layers go in from the bottom up and the flattening
 * comes last. The products of two bytes are divided by 255 through the table from GetDivTable,
 * which must exist beforehand.
 */
#include "raster/layer/LayerMerge.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "pixel/dib/KDibCore.h"
#include "platform/KResult.h"
#include "raster/layer/BlendModes.h"
#include "raster/layer/LayerRow_p.h"
#include "raster/layer/LockedDib_p.h"

namespace {

template <int N>
void NormalRow(const SBlendRow& row) {
  // The weight w already contains mask and opacity. The new coverage is n = c + (255 - c) * w /
  // 255, and the layer's share of the colour is w / n. With c = 128 and w = 128, n is 192 and the
  // share two thirds, so layer 255 over 0 gives 170. Over coverage 0, n equals w and the layer
  // replaces the destination entirely.
  SLayerMath k;
  ForEachRowPixel<N, true>(row, [&](const SRowPixel& px) {
    // Besides leaving the pixel alone, this keeps n at 1 or more, as the reciprocal table has no
    // entry for a divisor of 0.
    if (px.w == 0) return;
    int n = px.c + k.T[(255 - px.c) * px.w];
    std::uint32_t e = k.Recip(px.w, n);
    for (int ch = 0; ch < N; ++ch) px.pDest[ch] = MixByShare(px.pDest[ch], px.pLayer[ch], e);
    row.pCoverage[px.i] = static_cast<BYTE>(n);
  });
}

// A null member means the mode has no procedure at that pixel size; InitBlendRow passes the null
// on and the merge is refused.
struct SRowChoice {
  FBlendRowProc pfnGrey;
  FBlendRowProc pfnRgb;
};

// Indexed by KLayerBlendMode.
constexpr SRowChoice kRowProcs[] = {
    {BlendRowNormalGrey, BlendRowNormalRgb},          // normal
    {BlendRowSeparableGrey, BlendRowSeparableRgb},    // darken
    {BlendRowSeparableGrey, BlendRowSeparableRgb},    // lighten
    {nullptr, BlendRowHueChromaLuma},                 // hue
    {nullptr, BlendRowHueChromaLuma},                 // saturation
    {nullptr, BlendRowHueChromaLuma},                 // colour
    {nullptr, BlendRowLuminosity},                    // luminosity
    {BlendRowSeparableGrey, BlendRowSeparableRgb},    // multiply
    {BlendRowSeparableGrey, BlendRowSeparableRgb},    // screen
    {BlendRowDissolveGrey, BlendRowDissolveRgb},      // dissolve
    {BlendRowSeparableGrey, BlendRowSeparableRgb},    // overlay
    {BlendRowSeparableGrey, BlendRowSeparableRgb},    // hard light
    {BlendRowDirectGrey, BlendRowDirectRgb},          // soft light
    {BlendRowSeparableGrey, BlendRowSeparableRgb},    // difference
    {BlendRowDirectGrey, BlendRowDirectRgb},          // dodge
    {BlendRowDirectGrey, BlendRowDirectRgb},          // burn
    {BlendRowSeparableGrey, BlendRowSeparableRgb},    // exclusion
};

// A rectangle's width and height, when it is exactly the size of its bitmap.
bool RectFits(const RECT& r, const CLockedDib& dib) {
  // Subtracting in 64 bits keeps extreme rectangle edges from overflowing.
  return std::int64_t{r.right} - r.left == dib.Width() && std::int64_t{r.bottom} - r.top == dib.Height();
}

// Where a layer's pixels go and where they are read: the region's size and its start in the
// destination, the layer and the mask.
struct SMergeRegion {
  // 64 bits, so that a start taken from any rectangle plus a size cannot overflow before clipping.
  std::int64_t nWidth = 0, nHeight = 0;
  std::int64_t nDestX = 0, nDestY = 0;
  std::int64_t nLayerX = 0, nLayerY = 0;
  std::int64_t nMaskX = 0, nMaskY = 0;
};

// Cuts one axis of the region to the destination.
void ClipAxis(std::int64_t nDestExtent, std::int64_t* pnSize, std::int64_t* pnDest, std::int64_t* pnLayer,
              std::int64_t* pnMask) {
  // The size can end at 0 or below when the region misses the destination; the caller tests for
  // that.
  if (*pnDest + *pnSize > nDestExtent) *pnSize = nDestExtent - *pnDest;
  // What is cut off at the near side moves the layer and mask starts along, so the three stay
  // aligned. Size 50 at -20 becomes size 30 at 0, read from 20 columns further in.
  if (*pnDest < 0) {
    std::int64_t nCut = -*pnDest;
    *pnDest = 0;
    *pnLayer += nCut;
    *pnMask += nCut;
    *pnSize -= nCut;
  }
}

// Palette composites: layer indices are copied where the mask is not 0, and the coverage takes
// the mask byte; without a mask every index is copied and the coverage stays.
void CopyIndices(const SMergeRegion& g, const CLockedDib& dest, const CLockedDib& cov, const CLockedDib& layer,
                 const CLockedDib* pMask) {
  int nBits = dest.Bits();
  for (int r = 0; r < g.nHeight; ++r) {
    // The destination and layer pointers stay at the row start, because a pixel of 1 or 4 bits has
    // no byte address of its own; the column goes to the index helpers. Coverage and mask have a
    // byte per pixel and can be offset directly.
    BYTE* pD = dest.RowFromTop(static_cast<int>(g.nDestY + r));
    const BYTE* pL = layer.RowFromTop(static_cast<int>(g.nLayerY + r));
    BYTE* pC = cov.RowFromTop(static_cast<int>(g.nDestY + r)) + g.nDestX;
    const BYTE* pM = pMask ? pMask->RowFromTop(static_cast<int>(g.nMaskY + r)) + g.nMaskX : nullptr;
    for (int i = 0; i < g.nWidth; ++i) {
      // Indices cannot be mixed, so any mask byte above 0 copies the index whole. Opacity and
      // blend ranges play no part here.
      if (pM && pM[i] == 0) continue;
      KDibSetIndex(pD, static_cast<int>(g.nDestX + i), nBits, KDibIndexAt(pL, static_cast<int>(g.nLayerX + i), nBits));
      if (pM) pC[i] = pM[i];
    }
  }
}

// The layer at the composite's pixel size: itself, or a converted copy held in pCopy.
// Grey composites take 8-bit layers as grey levels and grey copies of the others; 24-bit
// composites take deeper copies of palette layers; palette composites take their own depth.
int LayerAtDestDepth(HGLOBAL hLayer, int nLayerBits, int nDestBits, bool bGreyDest, CTempDib* pCopy,
                     HGLOBAL* phUse) {
  *phUse = hLayer;
  int nResult = kResultOk;
  if (bGreyDest) {
    if (nLayerBits == 1 || nLayerBits == 4) {
      // Low depths take two steps, first to 8 bits and then to grey; the intermediate block is
      // local to this branch.
      CTempDib deeper;
      nResult = IncreaseDibDepth(hLayer, deeper.Out(), 8);
      if (nResult == kResultOk) nResult = GreyscaleDib(deeper.Get(), pCopy->Out());
    } else if (nLayerBits == 24) {
      nResult = GreyscaleDib(hLayer, pCopy->Out());
    }
  } else if (nDestBits == 24) {
    if (nLayerBits != 24) nResult = IncreaseDibDepth(hLayer, pCopy->Out(), 24);
  } else if (nLayerBits != nDestBits) {
    nResult = KMakeError(kResultBadArgument);
  }
  // pCopy still owns a converted block and *phUse merely names it, so the caller must keep pCopy
  // alive while it uses the handle.
  if (nResult == kResultOk && pCopy->Get()) *phUse = pCopy->Get();
  return nResult;
}

}  // namespace

void BlendRowNormalGrey(const SBlendRow& row) { NormalRow<1>(row); }
void BlendRowNormalRgb(const SBlendRow& row) { NormalRow<3>(row); }

FBlendRowProc InitBlendRow(SBlendRow* pRow, int nMode, int nBytesPerPixel) {
  if (nMode < 0 || nMode >= static_cast<int>(std::size(kRowProcs))) return nullptr;
  if (nBytesPerPixel != 1 && nBytesPerPixel != 3) return nullptr;
  FBlendRowProc pfn = nBytesPerPixel == 1 ? kRowProcs[nMode].pfnGrey : kRowProcs[nMode].pfnRgb;
  // With a null pRow the call only tells whether the mode exists at this pixel size.
  if (pfn && pRow) {
    pRow->pfnSeparable = SeparableBlendOf(nMode);
    pRow->pfnDirect = DirectBlendOf(nMode);
    pRow->pfnHueChromaLuma = HueChromaLumaBlendOf(nMode);
  }
  return pfn;
}

int CombineLayerMasks(HGLOBAL hTransparency, HGLOBAL hMask, HGLOBAL* phResult, const RECT* pTransparencyRect,
                      const RECT* pMaskRect, bool bFillOutside, bool bFillValue) {
  if (phResult) *phResult = nullptr;
  if (!hTransparency || !hMask || !pTransparencyRect || !pMaskRect) return KMakeError(kResultBadArgument);
  const BYTE* T = GetDivTable();
  if (!T) return KMakeError(kResultBadArgument);
  CTempDib copy;
  if (phResult) {
    int nResult = CopyDib(hTransparency, copy.Out());
    if (nResult != kResultOk) return nResult;
  }
  // Everything below changes a, which is either the fresh copy or the caller's own block, so only
  // this line separates the two ways of working.
  CLockedDib a(phResult ? copy.Get() : hTransparency), b(hMask);
  if (!a.Ok() || !b.Ok() || a.Bits() != 8 || b.Bits() != 8) return KMakeError(kResultBadArgument);
  const RECT& ra = *pTransparencyRect;
  const RECT& rb = *pMaskRect;
  if (!RectFits(ra, a) || !RectFits(rb, b)) return KMakeError(kResultBadArgument);

  // The overlap in A's own columns and rows; empty when it has no width or height.
  int nLeft = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{rb.left} - ra.left, 0, a.Width()));
  // With A at 10 to 110 and the mask at 60 to 160, the overlap is columns 50 to 100 of A. nMaskDx
  // is then -50, so column 50 reads mask column 0.
  int nRight = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{rb.right} - ra.left, 0, a.Width()));
  int nTop = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{rb.top} - ra.top, 0, a.Height()));
  int nBottom = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{rb.bottom} - ra.top, 0, a.Height()));
  // Zeroing all four edges sends every row through the outside branch, so no mask row is looked up
  // when the rectangles do not meet.
  if (nLeft >= nRight || nTop >= nBottom) nLeft = nRight = nTop = nBottom = 0;
  BYTE nFill = bFillValue ? 255 : 0;
  // Offset of A's pixel (0, 0) in the mask.
  std::int64_t nMaskDx = std::int64_t{ra.left} - rb.left, nMaskDy = std::int64_t{ra.top} - rb.top;
  for (int y = 0; y < a.Height(); ++y) {
    BYTE* pA = a.RowFromTop(y);
    if (y < nTop || y >= nBottom) {
      if (bFillOutside) std::memset(pA, nFill, a.Width());
      continue;
    }
    // In a row that meets the mask, only the parts left and right of the overlap are filled.
    if (bFillOutside) {
      std::memset(pA, nFill, nLeft);
      std::memset(pA + nRight, nFill, a.Width() - nRight);
    }
    const BYTE* pB = b.RowFromTop(static_cast<int>(y + nMaskDy)) + nMaskDx;
    for (int x = nLeft; x < nRight; ++x) pA[x] = T[pA[x] * pB[x]];
  }
  if (phResult) *phResult = copy.Release();
  return kResultOk;
}

int MergeLayerIntoDib(HGLOBAL hDest, HGLOBAL hCoverage, HGLOBAL hLayer, HGLOBAL hTransparency, int nOpacity,
                      int nMode, const RECT* pLayerRect, const SBlendRangeTables* pRanges) {
  if (!hDest || !hLayer || !hCoverage || !pLayerRect) return KMakeError(kResultBadArgument);
  if (nOpacity < 0 || nOpacity > 255 || !GetDivTable()) return KMakeError(kResultBadArgument);
  bool bGrey = IsGreyDib(hDest);
  int nDestBits = 0, nLayerBits = 0;
  if (DibStats(hDest, nullptr, nullptr, &nDestBits, nullptr) != kResultOk ||
      DibStats(hLayer, nullptr, nullptr, &nLayerBits, nullptr) != kResultOk)
    return KMakeError(kResultBadArgument);
  // The choice of 1, 3 or 0 bytes decides the rest: the row procedure, the pointer steps and the
  // way out through CopyIndices.
  int nBytes = bGrey ? 1 : nDestBits == 24 ? 3 : 0;  // 0: indices are copied
  SBlendRow row;
  FBlendRowProc pfnRow = nullptr;
  if (nBytes) {
    pfnRow = InitBlendRow(&row, nMode, nBytes);
    if (!pfnRow) return KMakeError(kResultBadArgument);
  } else if (nMode < keLayerBlendNormal || nMode > keLayerBlendExclusion) {
    return KMakeError(kResultBadArgument);
  }

  // Declared before the locks, so it is destroyed after them and a converted layer outlives its
  // use.
  CTempDib converted;
  HGLOBAL hUse = nullptr;
  int nResult = LayerAtDestDepth(hLayer, nLayerBits, nDestBits, bGrey, &converted, &hUse);
  if (nResult != kResultOk) return nResult;

  CLockedDib dest(hDest), cov(hCoverage), layer(hUse), mask(hTransparency);
  const CLockedDib* pMask = hTransparency ? &mask : nullptr;
  if (!dest.Ok() || !layer.Ok() || !cov.Ok() || (pMask && !mask.Ok())) return KMakeError(kResultBadArgument);
  if (cov.Bits() != 8 || cov.Width() != dest.Width() || cov.Height() != dest.Height())
    return KMakeError(kResultBadArgument);
  if (pMask && mask.Bits() != 8) return KMakeError(kResultBadArgument);

  // Without a mask the composite's size stands in, so a layer as large as the composite matches
  // the first case below and is placed at (left, top).
  int nMaskW = pMask ? mask.Width() : dest.Width();
  int nMaskH = pMask ? mask.Height() : dest.Height();
  SMergeRegion g;
  g.nDestX = pLayerRect->left;
  g.nDestY = pLayerRect->top;
  // The order matters when layer, mask and composite are all the same size: the layer then counts
  // as placed, not as read at the destination's position. Only left and top of pLayerRect are
  // used; the size comes from the bitmaps.
  if (layer.Width() == nMaskW && layer.Height() == nMaskH) {
    g.nWidth = nMaskW, g.nHeight = nMaskH;
  } else if (layer.Width() == dest.Width() && layer.Height() == dest.Height()) {
    g.nWidth = nMaskW, g.nHeight = nMaskH;
    // These starts may be negative for now. With a left of -5 the clipping adds 5 and the layer is
    // read from column 0.
    g.nLayerX = g.nDestX, g.nLayerY = g.nDestY;
  } else if (pMask) {
    return KMakeError(kResultBadArgument);
  } else {
    g.nWidth = layer.Width(), g.nHeight = layer.Height();
  }
  ClipAxis(dest.Width(), &g.nWidth, &g.nDestX, &g.nLayerX, &g.nMaskX);
  ClipAxis(dest.Height(), &g.nHeight, &g.nDestY, &g.nLayerY, &g.nMaskY);
  // A layer wholly outside the composite is a success that changes nothing.
  if (g.nWidth <= 0 || g.nHeight <= 0) return kResultOk;

  if (!nBytes) {
    CopyIndices(g, dest, cov, layer, pMask);
    return kResultOk;
  }
  row.nCount = static_cast<int>(g.nWidth);
  row.nOpacity = nOpacity;
  row.pRanges = pRanges;
  // Taken after clipping, so the position given to the row procedure still counts from the layer's
  // own corner.
  row.nLayerX = static_cast<int>(g.nLayerX);
  for (int r = 0; r < g.nHeight; ++r) {
    int yDest = static_cast<int>(g.nDestY + r);
    // The destination and layer advance by nBytes per pixel, coverage and mask by one byte.
    row.pDest = dest.RowFromTop(yDest) + g.nDestX * nBytes;
    row.pCoverage = cov.RowFromTop(yDest) + g.nDestX;
    row.pLayer = layer.RowFromTop(static_cast<int>(g.nLayerY + r)) + g.nLayerX * nBytes;
    row.pMask = pMask ? mask.RowFromTop(static_cast<int>(g.nMaskY + r)) + g.nMaskX : nullptr;
    row.nLayerY = static_cast<int>(g.nLayerY + r);
    pfnRow(row);
  }
  return kResultOk;
}

int FlattenOverWhite(HGLOBAL hDib, HGLOBAL hCoverage) {
  if (!hDib || !hCoverage) return KMakeError(kResultBadArgument);
  const BYTE* T = GetDivTable();
  if (!T) return KMakeError(kResultBadArgument);
  CLockedDib dib(hDib), cov(hCoverage);
  if (!dib.Ok() || !cov.Ok() || cov.Bits() != 8 || cov.Width() != dib.Width() || cov.Height() != dib.Height())
    return KMakeError(kResultBadArgument);
  // 0 marks the depths that hold indices; these return success untouched.
  int nBytes = dib.Bits() == 24 ? 3 : (dib.Bits() == 8 && dib.Layout().nPaletteEntries == 256) ? 1 : 0;
  if (!nBytes) return kResultOk;
  for (int y = 0; y < dib.Height(); ++y) {
    BYTE* p = dib.RowFromTop(y);
    const BYTE* pA = cov.RowFromTop(y);
    for (int x = 0; x < dib.Width(); ++x, p += nBytes) {
      int a = pA[x];
      // At full coverage the mix would give the same byte back.
      if (a == 255) continue;
      // The sum never exceeds 255 * 255, the last table entry. Level 100 at coverage 51 gives 5100
      // + 52020 = 57120, so 224; coverage 0 gives 255. The coverage itself is not changed, so a
      // second call would lighten the picture again.
      for (int ch = 0; ch < nBytes; ++ch) p[ch] = T[p[ch] * a + 255 * (255 - a)];
    }
  }
  return kResultOk;
}
