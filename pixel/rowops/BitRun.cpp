/*
 * Sets, clears and copies runs of bits, and fills runs of 4-bit pixels, within packed rows. The
 * bit operations check their buffer lengths before writing, and bits or nibbles that share a byte
 * with the run keep their values.
 */
#include "pixel/rowops/BitRun.h"

#include <cstring>

namespace {

int NeededBytes(int nFirstBit, int nCount) { return (nFirstBit + nCount + 7) / 8; }

// Applies one value (0 or 1) to a run whose arguments are checked.
void FillBits(std::uint8_t* p, int nFirst, int nCount, bool bSet) {
  // Goes bit by bit to a byte boundary, then by whole bytes, then masks the rest. First bit 5 with
  // count 12 sets bits 5 to 7, byte 1, and the top bit of byte 2.
  p += nFirst >> 3;
  int nBit = nFirst & 7;
  while (nBit != 0 && nCount > 0) {
    std::uint8_t m = static_cast<std::uint8_t>(0x80 >> nBit);
    *p = bSet ? (*p | m) : (*p & ~m);
    ++nBit;
    --nCount;
    if (nBit == 8) {
      ++p;
      nBit = 0;
    }
  }
  int nBytes = nCount >> 3;
  std::memset(p, bSet ? 0xFF : 0, nBytes);
  p += nBytes;
  int nRest = nCount & 7;
  if (nRest) {
    std::uint8_t m = static_cast<std::uint8_t>(0xFF << (8 - nRest));
    *p = bSet ? (*p | m) : (*p & ~m);
  }
}

int RunBits(std::uint8_t* p, int nFirst, int nRowBytes, int nCount, bool bSet) {
  if (nCount <= 0 || !p || nFirst < 0) return 0;
  int nNeeded = NeededBytes(nFirst, nCount);
  // An empty run, null row or negative offset has already answered 0, so 0 does not prove that
  // bits were written.
  if (nRowBytes < nNeeded) return nNeeded;
  FillBits(p, nFirst, nCount, bSet);
  return 0;
}

}  // namespace

int ClearBitRun(std::uint8_t* pRow, int nFirstBit, int nRowBytes, int nCount) {
  return RunBits(pRow, nFirstBit, nRowBytes, nCount, false);
}

int SetBitRun(std::uint8_t* pRow, int nFirstBit, int nRowBytes, int nCount) {
  return RunBits(pRow, nFirstBit, nRowBytes, nCount, true);
}

void CopyBitRun(std::uint8_t* pDst, int nDstBit, int nDstBytes, const std::uint8_t* pSrc, int nSrcBit, int nSrcBytes,
                int nCount) {
  if (!pDst || !pSrc || nDstBit < 0 || nSrcBit < 0 || nCount <= 0) return;
  if (nDstBytes < NeededBytes(nDstBit, nCount) || nSrcBytes < NeededBytes(nSrcBit, nCount)) return;
  if ((nDstBit & 7) == 0 && (nSrcBit & 7) == 0) {
    // Byte-aligned: whole bytes, then the leading bits of the last one.
    std::memmove(pDst + (nDstBit >> 3), pSrc + (nSrcBit >> 3), nCount >> 3);
    int nRest = nCount & 7;
    if (nRest) {
      std::uint8_t m = static_cast<std::uint8_t>(0xFF << (8 - nRest));
      // Both offsets are multiples of 8, so this is the byte just after the whole ones copied.
      std::uint8_t& d = pDst[(nDstBit + nCount) >> 3];
      d = static_cast<std::uint8_t>((d & ~m) | (pSrc[(nSrcBit + nCount) >> 3] & m));
    }
    return;
  }
  // The loop below only sets bits, so the run must be zero first.
  ClearBitRun(pDst, nDstBit, nDstBytes, nCount);
  for (int k = 0; k < nCount; ++k) {
    int s = nSrcBit + k, d = nDstBit + k;
    if (pSrc[s >> 3] & (0x80 >> (s & 7))) pDst[d >> 3] |= static_cast<std::uint8_t>(0x80 >> (d & 7));
  }
}

void FillNibbleRow(int nIndex, std::uint8_t* pRow, int nFirstNibble, int, int nCount) {
  if (nCount <= 0 || !pRow) return;
  std::uint8_t v = static_cast<std::uint8_t>(nIndex & 0x0F);
  if (nFirstNibble == 1) {
    *pRow = static_cast<std::uint8_t>((*pRow & 0xF0) | v);
    ++pRow;
    --nCount;
  }
  // Multiplying by 0x11 puts the nibble in both halves: index 0x1A gives 0xA, then 0xAA. An odd
  // count leaves one high nibble for the step below.
  std::memset(pRow, v * 0x11, nCount / 2);
  if (nCount & 1) {
    std::uint8_t& b = pRow[nCount / 2];
    b = static_cast<std::uint8_t>((b & 0x0F) | (v << 4));
  }
}
