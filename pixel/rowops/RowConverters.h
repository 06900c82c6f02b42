#pragma once
// The keRoRowCopy kernels convert a row from any pixel format into another; with them come the
// nearest-palette-entry search and the strided byte copy that other kernels share.
// Premultiplying and unpremultiplying rows: pixel/PixelFormat.h.

#include <cstdint>

#include "pixel/BitmapInfo.h"

// The entry nearest by squared RGB distance: ties go to the lower index, an exact match answers
// at once, and nothing nearer than 3 x 255^2 answers 0.
int NearestPaletteIndex(int red, int green, int blue, const RGBQUAD* pPalette, int nCount);
// The same for the bytes blue, green, red of a pixel.
int NearestPaletteIndexOfPixel(const std::uint8_t* pPixel, const RGBQUAD* pPalette, int nCount);
// The same for a colour word 0xAABBGGRR.
int FindNearestPaletteIndex(std::uint32_t color, const RGBQUAD* pPalette, int nCount);
// Copies count bytes, stepping the destination and the source by their own steps.
void CopyStridedBytes(std::uint8_t* pDst, int nDstStep, const std::uint8_t* pSrc, int nSrcStep, int nCount);
