#pragma once
// Blend ranges of a layer: for each channel, the values of this layer and of the picture
// underneath through which the layer shows, with soft ramps at the edges, and the weight
// functions that turn them into a per-pixel weight.

#include <cstdint>

#include "platform/WinTypes.h"

// Channels of the 40-byte range block and of the tables, in order.
enum : int { keRangeComposite = 0, keRangeRed, keRangeGreen, keRangeBlue, keRangeFifth, keRangeChannels };

// The converted range block. Entries 0 to 4 are this layer's channels, 5 to 9 the
// underlying picture's; an identity entry ((0, 0, 255, 255): nothing imposed) is all 255.
struct SBlendRangeTables {
  std::int32_t nCount = 0;  // entries that impose something
  BYTE bIdentity[2 * keRangeChannels] = {};
  BYTE table[2 * keRangeChannels][256] = {};
};

// pBlock: five channels of 8 bytes, four for this layer then four for the underlying picture,
// each black low, black high, white low, white high.
void BuildBlendRangeTables(const BYTE* pBlock, SBlendRangeTables* pTables);
// Weight 0 to 255 for each channel value: 0 below a, rising from a to b, 255 from b to c,
// falling from c to d, 0 above d (for a <= b <= c <= d).
void BuildBlendRangeRamp(BYTE* pTable, double a, double b, double c, double d);

// Weight 0 to 255 of a layer pixel over a destination pixel (one byte for grey, blue, green,
// red for colour), given the mask byte, the destination's coverage byte and an opacity.
int BlendRangeWeightGrey(const BYTE* pLayer, const BYTE* pDest, int nMask, int nCoverage,
                         const SBlendRangeTables* pRanges, int nOpacity);
int BlendRangeWeightRgb(const BYTE* pLayer, const BYTE* pDest, int nMask, int nCoverage,
                        const SBlendRangeTables* pRanges, int nOpacity);
// The weight when no range imposes anything: the opacity itself.
int OpacityWeight(const BYTE* pLayer, const BYTE* pDest, int nMask, int nCoverage, const SBlendRangeTables* pRanges,
                  int nOpacity);
