#pragma once
// Kernel tables of the row operations, defined beside their kernels.

#include "pixel/rowops/CKRowOp.h"

const KRowKernelEntry* CopyKernelTable();
const KRowKernelEntry* ChannelKernelTable(int kind);
const KRowKernelEntry* BlendSolidKernelTable();
const KRowKernelEntry* BlendModeKernelTable(int mode);
// The plain kernels of the blend tables (mode -1: keRoRowBlendSolid). Where the tables choose a
// faster form of a kernel, the plain one is its reference: both give the same bytes.
const KRowKernelEntry* BlendPlainKernelTable(int mode);

#if defined(__SSE2__)
// BlendKernels_sse2.cpp: over into keFormatBGRxA from keFormatBGRA and keFormatBGRxA, and the
// solid blend into keFormatBGRxA.
void KOverBGRxAFromBGRASse2(const CKRowOp* pOp, const KRowArgs& args);
void KOverBGRxAFromBGRxASse2(const CKRowOp* pOp, const KRowArgs& args);
void KBlendSolidBGRxASse2(const CKRowOp* pOp, const KRowArgs& args);
// BlendColorWithCoverage (RowFill.h).
void KBlendSolidCoverageBGRxASse2(std::uint8_t* pPixels, std::uint32_t color, const std::uint8_t* pCoverage,
                                  int nCount);
#endif

// Palette entry of an index; an index past the row's table reads as black.
inline RGBQUAD PaletteEntry(const KRowRef& row, int nIndex) {
  if (!row.palette || nIndex < 0 || nIndex >= row.paletteCount) return RGBQUAD{0, 0, 0, 0};
  return row.palette[nIndex];
}

// Index of pixel k of a 1-, 4- or 8-bit row.
inline int IndexOfPixel(const KRowRef& row, int k) {
  if (row.format == keFormatIndex1) {
    int b = (row.x & 7) + k;
    return (row.pixels[b >> 3] >> (7 - (b & 7))) & 1;
  }
  if (row.format == keFormatIndex4) {
    int n = (row.x & 1) + k;
    return (n & 1) ? (row.pixels[n >> 1] & 0x0F) : (row.pixels[n >> 1] >> 4);
  }
  return row.pixels[k];
}

inline std::uint8_t ClampByte(int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }
