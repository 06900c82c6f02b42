/*
 * Flattens a page image onto white and sends it to a printer as overlapping strips.
 * KFlattenOntoWhite changes the pixels in place and describes them in a KBlitInfo, the form
 * KPrintInStrips reads; that one asks KPrintStrips for the row ranges and stretches each to the
 * page width. The KBlitInfo only points at the pixels, so the image must outlive the printing.
 */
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
  // Converts 3 printer rows to image rows, but takes at least 3: 250 rows on a 500-row page give
  // max(1, 3) = 3. The strips then read rows 0 .. 100, 97 .. 200 and 197 .. 249 and write 0 ..
  // 202, 194 .. 402 and 394 .. 500.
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
  const bool bTopDown = header.biHeight < 0;
  // Widened before taking the absolute value, since the most negative 32-bit height has no
  // positive 32-bit counterpart; the check below rejects it.
  const std::int64_t nHeight = std::llabs(static_cast<std::int64_t>(header.biHeight));
  if (!pPrinter || !image.pBits || header.biWidth <= 0 || nHeight == 0 || nHeight > 0x7FFFFFFF) return false;
  const std::int64_t nStride = ((static_cast<std::int64_t>(header.biBitCount) * header.biWidth + 31) / 32) * 4;
  for (const SPrintStrip& strip : KPrintStrips(static_cast<int>(nHeight), nVertRes)) {
    // The strip's rows in the image's own order, and a header of just them.
    const int nRows = strip.nSourceBottom - strip.nSourceTop + 1;
    BITMAPINFOHEADER part = header;
    part.biHeight = bTopDown ? -nRows : nRows;
    part.biSizeImage = 0;
    // Bottom-up images store the last row first, so the strip's data starts at its lowest row:
    // with 250 rows, strip 97 .. 200 starts 49 strides in.
    const std::uint8_t* pRows =
        image.pBits + (bTopDown ? strip.nSourceTop : nHeight - 1 - strip.nSourceBottom) * nStride;
    if (pPrinter->StretchDIBits(0, strip.nDestTop, nHorzRes, strip.nDestBottom - strip.nDestTop, 0, 0, header.biWidth,
                                nRows, pRows, &part) == 0)
      return false;
  }
  return true;
}

bool KFlattenOntoWhite(CRowIterator& image, KBlitInfo& info) {
  if (image.IsEmpty() || image.GetFormat() != keFormatBGRxA || image.GetImageFormat() != keFormatBGRxA) return false;
  const int w = image.GetWidth(), h = image.GetHeight();
  const std::int64_t nRowBytes = static_cast<std::int64_t>(w) * 4, nStride = image.GetStride();
  std::uint8_t* pFirst = image.GetFirstRow();
  if (!pFirst || (nStride != nRowBytes && nStride != -nRowBytes)) return false;
  for (int y = 0; y < h; ++y) {
    std::uint8_t* p = pFirst + y * nStride;
    for (int x = 0; x < w; ++x, p += 4) {
      // Premultiplied colour over white: c + 255 (255 - a) / 255, which is c + 255 - a.
      const int nUncovered = 255 - p[3];
      if (nUncovered == 0) continue;
      // Alpha 128 and colour 64 give 64 + 127 = 191; the cap catches a colour above its alpha.
      for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(std::min(255, p[k] + nUncovered));
      p[3] = 255;
    }
  }
  info = KBlitInfo();
  info.width = w;
  info.height = h;
  info.header = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), w, nStride > 0 ? -h : h, 1, 32, 0, 0, 0, 0, 0, 0};
  // A bitmap starts at its first stored row: the top one when top-down, else the bottom one.
  info.pBits = nStride > 0 ? pFirst : pFirst + (h - 1) * nStride;
  return true;
}
