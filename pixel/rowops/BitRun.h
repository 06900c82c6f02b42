#pragma once
// Runs of bits and nibbles in 1- and 4-bit rows. Bits are numbered from the most significant
// bit of byte 0: bit b lies in byte b / 8 at mask 0x80 >> (b mod 8).

#include <cstdint>

// Clear or set bits first .. first + count - 1. Answers 0; when the row is shorter than the run
// needs, the bytes it needs, and nothing changes.
int ClearBitRun(std::uint8_t* pRow, int nFirstBit, int nRowBytes, int nCount);
int SetBitRun(std::uint8_t* pRow, int nFirstBit, int nRowBytes, int nCount);
// Destination bit (d + k) = source bit (s + k) for k < count; other bits keep their values.
// Nothing happens when an offset is negative or a buffer is too short for its run.
void CopyBitRun(std::uint8_t* pDst, int nDstBit, int nDstBytes, const std::uint8_t* pSrc, int nSrcBit,
                int nSrcBytes, int nCount);
// Writes count nibbles of index mod 16, starting at the high (0) or low (1) nibble of byte 0.
void FillNibbleRow(int nIndex, std::uint8_t* pRow, int nFirstNibble, int nRowBytes, int nCount);
