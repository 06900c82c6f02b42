#pragma once
// The raster operations' calls of the memory manager for bitmaps.

#include <cstdint>

#include "platform/memory/KMemoryManager.h"

std::uint8_t* LockDibMemory(HGLOBAL hDib);
bool UnlockDibMemory(HGLOBAL hDib);
// 101 for a null handle, a failed lock or a block too small for its header.
int GetDibSize(HGLOBAL hDib, int* pnWidth, int* pnHeight);
