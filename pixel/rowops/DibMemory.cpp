/*
 * Locks and unlocks global memory blocks that hold bitmaps, and reads a bitmap's size from the
 * header at the start of its block.
 */
#include "pixel/rowops/DibMemory.h"

#include <cstring>

#include "pixel/BitmapInfo.h"
#include "platform/KResult.h"

std::uint8_t* LockDibMemory(HGLOBAL hDib) { return static_cast<std::uint8_t*>(KML_GlobalLock(hDib, __FILE__, __LINE__)); }

bool UnlockDibMemory(HGLOBAL hDib) { return KML_GlobalUnlock(hDib, __FILE__, __LINE__); }

int GetDibSize(HGLOBAL hDib, int* pnWidth, int* pnHeight) {
  if (!hDib) return KMakeError(kResultBadArgument);
  std::uint8_t* p = LockDibMemory(hDib);
  if (!p) return KMakeError(kResultBadArgument);
  // A smaller block would be read past its end by the copy below.
  if (KML_GlobalSize(hDib, __FILE__, __LINE__) < sizeof(BITMAPINFOHEADER)) {
    UnlockDibMemory(hDib);
    return KMakeError(kResultBadArgument);
  }
  BITMAPINFOHEADER h;
  std::memcpy(&h, p, sizeof(h));
  UnlockDibMemory(hDib);
  if (pnWidth) *pnWidth = h.biWidth;
  // The height is passed on with its sign; top-down bitmaps store it as negative.
  if (pnHeight) *pnHeight = h.biHeight;
  return kResultOk;
}
