#include "app/view/PagePrinting.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/dc/CDC.h"

namespace {
constexpr int kStripRows = 100;
constexpr int kOverlap = 3;  // printer rows each later strip reaches back
}  // namespace

std::vector<SPrintStrip> KPrintStrips(int nRows, int nVertRes) {
  std::vector<SPrintStrip> strips;
  if (nRows < 1 || nVertRes < 1) return strips;
  const std::int64_t r = nRows, v = nVertRes;
  const std::int64_t s = std::min<std::int64_t>(r, kStripRows);
  const std::int64_t n = (r + s - 1) / s;
  const std::int64_t destOverlap = n > 1 ? kOverlap : 0;
  const std::int64_t sourceOverlap = std::max(r * destOverlap / v, destOverlap);
  for (std::int64_t i = 0; i < n; ++i) {
    SPrintStrip strip;
    const std::int64_t top = std::max<std::int64_t>(i * s - sourceOverlap, 0);
    const std::int64_t bottom = std::min(i * s + s, r - 1);
    strip.nSourceTop = static_cast<int>(top);
    strip.nSourceBottom = static_cast<int>(bottom);
    strip.nDestTop = static_cast<int>(top * v / r);
    strip.nDestBottom = static_cast<int>((bottom + 1) * v / r);
    strips.push_back(strip);
  }
  return strips;
}

bool KPrintInStrips(CDC* pPrinter, int nHorzRes, int nVertRes, const KBlitInfo& image) {
  const BITMAPINFOHEADER& header = image.header;
  const std::int64_t nHeight = std::llabs(static_cast<std::int64_t>(header.biHeight));
  if (!pPrinter || !image.pBits || header.biWidth <= 0 || header.biHeight <= 0 || nHeight > 0x7FFFFFFF) return false;
  const std::int64_t nStride = ((static_cast<std::int64_t>(header.biBitCount) * header.biWidth + 31) / 32) * 4;
  for (const SPrintStrip& strip : KPrintStrips(static_cast<int>(nHeight), nVertRes)) {
    // The strip's rows, bottom row first as the image stores them, and a header of just them.
    BITMAPINFOHEADER part = header;
    part.biHeight = strip.nSourceBottom - strip.nSourceTop + 1;
    part.biSizeImage = 0;
    const std::uint8_t* pRows = image.pBits + (nHeight - 1 - strip.nSourceBottom) * nStride;
    if (pPrinter->StretchDIBits(0, strip.nDestTop, nHorzRes, strip.nDestBottom - strip.nDestTop, 0, 0, header.biWidth,
                                part.biHeight, pRows, &part) == 0)
      return false;
  }
  return true;
}
