#pragma once
// Merging the layers of a layered picture into one composite bitmap and an 8-bit coverage
// bitmap of the composite's size, and flattening the composite over white. Every operation
// answers 0, 101 (bad argument) or 102 (out of memory). The tables of LayerTables.h must be
// built; without them the merge and the flattening answer 101.

#include "platform/WinTypes.h"
#include "platform/memory/KMemoryManager.h"
#include "raster/layer/BlendRange.h"

enum KLayerBlendMode : int {
  keLayerBlendNormal = 0,
  keLayerBlendDarken = 1,
  keLayerBlendLighten = 2,
  keLayerBlendHue = 3,
  keLayerBlendSaturation = 4,
  keLayerBlendColor = 5,
  keLayerBlendLuminosity = 6,
  keLayerBlendMultiply = 7,
  keLayerBlendScreen = 8,
  keLayerBlendDissolve = 9,
  keLayerBlendOverlay = 10,
  keLayerBlendHardLight = 11,
  keLayerBlendSoftLight = 12,
  keLayerBlendDifference = 13,
  keLayerBlendDodge = 14,
  keLayerBlendBurn = 15,
  keLayerBlendExclusion = 16,
};

// Hue, chroma and luma at 16 times the byte scale (see BlendModes.h).
struct SHueChromaLuma {
  int nHue;  // 0 to 4079 in six sectors of 680 from red, or -1 for no hue
  int nChroma;
  int nLuma;
};

// Per-channel functions of the blend modes. Separable: (D, S, w, 255 - w) to a byte. Direct:
// writes the destination channel from (layer channel, h, s, n, c). Hue, chroma and luma:
// the colour (red, green, blue) built from the destination's and the layer's values.
using FSeparableBlend = int (*)(int nDest, int nLayer, int nWeight, int nWeightInv);
using FDirectBlend = void (*)(BYTE* pDest, int nLayer, int h, int s, int n, int c);
using FHueChromaLumaBlend = void (*)(const SHueChromaLuma& dest, const SHueChromaLuma& layer, BYTE* pRgb);

// One row of a merge. Pixels are one byte (grey) or blue, green, red (colour).
struct SBlendRow {
  BYTE* pDest = nullptr;       // first pixel of the row's region
  BYTE* pCoverage = nullptr;   // coverage byte of that pixel
  const BYTE* pLayer = nullptr;
  const BYTE* pMask = nullptr;  // null: every mask byte is 255
  int nCount = 0;
  int nOpacity = 255;
  const SBlendRangeTables* pRanges = nullptr;  // null or a count of 0: the opacity is the weight
  int nLayerX = 0;  // layer column of the first pixel
  int nLayerY = 0;  // layer row, counted from the top
  FSeparableBlend pfnSeparable = nullptr;
  FDirectBlend pfnDirect = nullptr;
  FHueChromaLumaBlend pfnHueChromaLuma = nullptr;
};

using FBlendRowProc = void (*)(const SBlendRow& row);

// The row procedure of a mode at 1 (grey) or 3 (colour) bytes per pixel, with the mode's
// per-channel function stored in the row; null when the mode has none at that size (hue,
// saturation, colour and luminosity on grey, ids outside 0 to 16).
FBlendRowProc InitBlendRow(SBlendRow* pRow, int nMode, int nBytesPerPixel);

// The normal mode: the layer over the destination by weight and coverage.
void BlendRowNormalGrey(const SBlendRow& row);
void BlendRowNormalRgb(const SBlendRow& row);

// Combines a layer's transparency A with its layer mask B (both 8 bits), each placed at its
// rectangle on the canvas: inside the overlap A becomes A * B / 255; with bFillOutside, the
// rest of A becomes 255 (bFillValue) or 0. With phResult the result is a new block and A is
// left alone; without it A changes in place. 101 when a rectangle is larger than its bitmap.
int CombineLayerMasks(HGLOBAL hTransparency, HGLOBAL hMask, HGLOBAL* phResult, const RECT* pTransparencyRect,
                      const RECT* pMaskRect, bool bFillOutside, bool bFillValue);

// Merges a layer into the composite hDest and its coverage hCoverage (8 bits, the composite's
// size) at the left and top of pLayerRect, through the layer's transparency hTransparency (8
// bits; null: opaque), at an opacity 0 to 255, in a KLayerBlendMode. A layer the size of its
// transparency is placed at (left, top); a layer the composite's size is read at the
// transparency's place. Over a grey composite the layer is merged as grey; over a 24-bit one
// as 24 bits (lower depths are converted); a palette composite copies indices and takes a
// layer of its own depth only. 101 for a mode without a row procedure at the composite's
// depth, before anything is read or written.
int MergeLayerIntoDib(HGLOBAL hDest, HGLOBAL hCoverage, HGLOBAL hLayer, HGLOBAL hTransparency, int nOpacity,
                      int nMode, const RECT* pLayerRect, const SBlendRangeTables* pRanges);

// Every pixel of a 24-bit or grey composite not fully covered is mixed with white by its
// coverage (8 bits, the composite's size). Other depths are left as they are.
int FlattenOverWhite(HGLOBAL hDib, HGLOBAL hCoverage);
