#pragma once
// Reduced copies of packed bitmaps that fit a requested size, for thumbnails: at 24 bits, or
// at 8 bits against a caller's 256-colour palette by error diffusion. Every operation answers
// 0, 101 (bad argument) or 102 (out of memory); on failure no block is handed back.

#include "pixel/BitmapInfo.h"
#include "platform/WinTypes.h"
#include "platform/memory/KMemoryManager.h"

// Bytes of an inverse colour map: entry (red >> 3) * 1024 + (green >> 3) * 32 + (blue >> 3)
// is the palette index that stands for that 5-5-5 colour.
constexpr int kInverseColorMapSize = 32768;

// Stamps hSource into at most *pnWidth x *pnHeight at *pnBits (8 or 24) and hands back the
// stamp's bit count, width and height in the same three values. 8 bits need the palette
// (256 entries) and the inverse map block hInverseMap (kInverseColorMapSize bytes).
int StampDib(HGLOBAL hSource, HGLOBAL* phStamp, WORD* pnBits, WORD* pnWidth, WORD* pnHeight, HGLOBAL hInverseMap,
             const RGBQUAD* pPalette);
// The same with the inverse map already locked. The aspect ratio is kept; a source that fits
// is copied (raised to 24 bits first when it has a palette).
int StampDibToSize(HGLOBAL* phStamp, HGLOBAL hSource, int nBits, int nMaxWidth, int nMaxHeight,
                   const RGBQUAD* pPalette, const BYTE* pInverseMap);
// A 24-bit box-filtered reduction of a 1-, 4-, 8- or 24-bit bitmap: each output pixel is the
// average of the whole source columns and rows that fall to it.
int ShrinkDibBox(HGLOBAL hSource, HGLOBAL* phShrunk, int nWidth, int nHeight);
// An 8-bit copy of a 24-bit bitmap in the given 256-entry palette, by error diffusion.
int DitherDibToPalette(HGLOBAL hSource, HGLOBAL* phDithered, const RGBQUAD* pPalette, const BYTE* pInverseMap);
