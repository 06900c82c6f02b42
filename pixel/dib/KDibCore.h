#pragma once
// Small operations on packed device-independent bitmaps held in memory-manager blocks.
// Every operation answers 0, 101 (bad argument or bitmap) or 102 (out of memory) unless said
// otherwise, and locks the blocks it reads only while it runs.

#include <cstdint>

#include "pixel/BitmapInfo.h"
#include "platform/memory/KMemoryManager.h"

// What a bitmap block holds, read from its header after checking that header, colour table
// and rows fit in the block.
struct SDibLayout {
  int nWidth = 0;
  int nHeight = 0;
  int nBits = 0;
  int nStride = 0;           // bytes per row, positive; rows are stored bottom-up
  int nPaletteEntries = 0;   // entries stored in the block (palette size rule)
  std::uint32_t nBitsOffset = 0;  // bytes from the block start to the pixel rows
};

// 0 when the block holds a usable bitmap of 1, 4, 8 or 24 bits (40-byte header, no
// compression, positive size, colour table and rows inside the block); 101 otherwise.
int KReadDibLayout(const void* pBlock, std::uint32_t nBlockSize, SDibLayout* pLayout);

// A bitmap filled with one colour (the nearest palette entry for 1, 4 and 8 bits). The palette
// is pPalette (2, 16 or 256 entries by depth) or, without one, the grey ramp when bGrey is set
// (8 bits only), else the default palette of the depth.
int NewDib(HGLOBAL* phDib, int nWidth, int nHeight, int nBits, bool bGrey, int nRed, int nGreen,
           int nBlue, const RGBQUAD* pPalette);
int CopyDib(HGLOBAL hDib, HGLOBAL* phCopy);
// 8 bits whose 256 palette slots are the identity grey ramp.
bool IsGreyDib(HGLOBAL hDib);
// Turns an 8-bit bitmap with an all-grey palette into a grey bitmap in place.
bool NormalizeGreyDib(HGLOBAL hDib);
int GreyscaleDib(HGLOBAL hDib, HGLOBAL* phGrey);
int IncreaseDibDepth(HGLOBAL hDib, HGLOBAL* phNew, int nNewBits);
int DibStats(HGLOBAL hDib, int* pnWidth, int* pnHeight, int* pnBits, bool* pbGrey);
// The palette index nearest to a colour; with nSnap 1 the entry's colour is written back.
// -1 for a 24-bit bitmap, 101 for a bad one.
int LocateColorInPal(HGLOBAL hDib, BYTE* pRed, BYTE* pGreen, BYTE* pBlue, int nSnap);
// No processor-specific kernels are built, so this always answers false.
bool IsMMXAvailable();
