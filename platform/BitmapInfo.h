#pragma once
// Packed device-independent bitmaps: a 40-byte header, a colour table, then rows padded to 32
// bits (bottom-up when biHeight is positive, top-down when it is negative), in one
// memory-manager block. Plain definitions of our own.

#include <cstdint>

#include "platform/WinTypes.h"

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40, "the header is stored as it stands");

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

// A header followed by a full 256-entry colour table.
struct SBitmapInfo256 {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[256];
};

// Bytes of one row of a packed bitmap: padded to 32 bits.
inline int KDibStride(int nWidth, int nBits) { return ((nWidth * nBits + 31) / 32) * 4; }
