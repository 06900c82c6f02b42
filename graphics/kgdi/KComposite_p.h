#pragma once
// Row compositing of straight BGRA colours into the surface formats: the normal source-over
// blend, solid fills and alpha scaling. Colours are pixel words (blue in the low byte).

#include <cstdint>

#include "graphics/pixel/PixelFormat.h"

// True for the destination formats these routines write.
bool KCompositeSupports(KPixelFormat format);
// Source-over of n straight colours into a row of the format.
void KBlendRow(std::uint8_t* pDst, KPixelFormat format, const std::uint32_t* pColours, int n);
// n pixels of one straight colour, source-over (an opaque colour replaces).
void KBlendSolidRow(std::uint8_t* pDst, KPixelFormat format, std::uint32_t colour, int n);
// Copies n straight colours into a row of the format, replacing what is there.
void KCopyRow(std::uint8_t* pDst, KPixelFormat format, const std::uint32_t* pColours, int n);
// Alpha of each colour multiplied by factor / 255.
void KScaleAlphaRow(std::uint32_t* pColours, int n, int factor);
