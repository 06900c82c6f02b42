#pragma once
// The layer operations the read conduit hands its work to: combining a layer's transparency
// with its layer mask, merging a layer into the composite and its coverage, flattening a
// picture over white through a coverage bitmap, and stamping thumbnails. They are reached
// through one table so that the conduit is linked to the layer library in one place; tests may
// put their own table in.

#include "platform/WinTypes.h"
#include "platform/memory/KMemoryManager.h"
#include "pixel/BitmapInfo.h"

struct SLayerOperations {
  // Transparency A and mask B (8-bit bitmaps) at their rectangles; the combination goes to a
  // new block in *phResult. With bFillOutside, A outside the overlap becomes 255 (bFillValue)
  // or 0.
  int (*pfnCombineMasks)(HGLOBAL hTransparency, HGLOBAL hMask, HGLOBAL* phResult, const RECT* pTransparencyRect,
                         const RECT* pMaskRect, bool bFillOutside, bool bFillValue);
  // Merges a layer (at the left and top of *pLayerRect) into the composite and its coverage,
  // through its transparency (null: opaque), with an opacity, a blend mode and the 40-byte
  // blend-range block of SLayerData.
  int (*pfnMergeLayer)(HGLOBAL hDest, HGLOBAL hCoverage, HGLOBAL hLayer, HGLOBAL hTransparency, int nOpacity,
                       int nBlendMode, const RECT* pLayerRect, const BYTE* pBlendRanges);
  // Mixes every pixel of a 24-bit or grey picture with white by its coverage byte.
  int (*pfnFlattenOverWhite)(HGLOBAL hDib, HGLOBAL hCoverage);
  // A reduced copy of hSource at most *pnWidth x *pnHeight at *pnBits; the three values come
  // back as the stamp's.
  int (*pfnStampDib)(HGLOBAL hSource, HGLOBAL* phStamp, WORD* pnBits, WORD* pnWidth, WORD* pnHeight,
                     HGLOBAL hInverseMap, const RGBQUAD* pPalette);
};

// The table in use.
const SLayerOperations& GetLayerOperations();
// Puts a table in; null restores the built-in one.
void SetLayerOperations(const SLayerOperations* pOperations);
