// Showing a context's pixels on a software device context.

#include <algorithm>

#include "kgdi/CKGdiContext.h"
#include "platform/dc/CDC.h"

bool CKGdiContext::DrawToDC(CDC* pDC, const RECT& rect) {
  if (!pDC || !m_pDib) return false;
  KBlitInfo info;
  if (!m_pDib->GetBlitInfo(info, rect)) return false;
  // The device area cut to the image; the destination moves with a cut left or top edge.
  const int nImageWidth = info.header.biWidth, nImageHeight = std::abs(info.header.biHeight);
  const int x0 = std::max(0, info.x), y0 = std::max(0, info.y);
  const int x1 = std::min(nImageWidth, info.x + info.width), y1 = std::min(nImageHeight, info.y + info.height);
  if (x1 <= x0 || y1 <= y0) return true;
  const int nColours = info.header.biBitCount <= 8 ? (info.header.biClrUsed ? static_cast<int>(info.header.biClrUsed)
                                                                             : 1 << info.header.biBitCount)
                                                   : 0;
  if (nColours > 0) return false;  // the device context copies 24- and 32-bit pixels only
  pDC->StretchDIBits(rect.left + (x0 - info.x), rect.top + (y0 - info.y), x1 - x0, y1 - y0, x0, y0, x1 - x0, y1 - y0,
                     info.pBits, &info.header);
  return true;
}
