// CDC - Fills, frames, inversion, blits and memory contexts

#include <algorithm>

#include "platform/dc/CDC.h"
#include "platform/dc/CDCRows_p.h"

namespace {

// Writes solid fills, frames, inversions and pattern or source blits straight into the surface's
// pixels, and sets up memory contexts. A rectangle is moved by the device origin, then ForEachRow
// cuts it to the drawable box and hands each row to a lambda that combines the pixels. The frame
// is built from fills, and inversion is a PatBlt. A memory context can be a blit's source or
// target only after a created bitmap has been selected into it. Pixel writes here change the low
// 24 bits and keep the top byte.
constexpr DWORD kColorBits = 0x00FFFFFF;
constexpr DWORD kBrushWhereSource = 0x00E20746;

}  // namespace

// An empty rectangle is ignored. The casts need edges that fit a LONG.
void CDC::Touch(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) {
  if (l >= r || t >= b) return;
  const RECT rc{static_cast<LONG>(l), static_cast<LONG>(t), static_cast<LONG>(r), static_cast<LONG>(b)};
  UnionRect(&m_rcTouched, &m_rcTouched, &rc);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF cr) {
  const SDevicePoint d = ToDevice(x, y);
  const DWORD dw = CDib32::PixelFromColor(cr) & kColorBits;
  ForEachRow(d.x, d.y, d.x + cx, d.y + cy, [dw](DWORD* pRow, std::int64_t x0, std::int64_t x1, std::int64_t) {
    for (std::int64_t i = x0; i < x1; ++i) pRow[i] = (pRow[i] & ~kColorBits) | dw;
  });
}

void CDC::FillSolidRect(const RECT* pRect, COLORREF cr) {
  if (pRect) FillSolidRect(pRect->left, pRect->top, pRect->right - pRect->left, pRect->bottom - pRect->top, cr);
}

// The bottom-right colour owns the top-right and bottom-left corners. With cx = 4 the top line
// covers x to x + 2 and the right column sits at x + 3.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF crTopLeft, COLORREF crBottomRight) {
  FillSolidRect(x, y, cx - 1, 1, crTopLeft);
  FillSolidRect(x, y, 1, cy - 1, crTopLeft);
  FillSolidRect(x + cx - 1, y, 1, cy, crBottomRight);
  FillSolidRect(x, y + cy - 1, cx, 1, crBottomRight);
}

void CDC::Draw3dRect(const RECT* pRect, COLORREF crTopLeft, COLORREF crBottomRight) {
  if (pRect) Draw3dRect(pRect->left, pRect->top, pRect->right - pRect->left, pRect->bottom - pRect->top, crTopLeft, crBottomRight);
}

void CDC::InvertRect(const RECT* pRect) {
  if (pRect) PatBlt(pRect->left, pRect->top, pRect->right - pRect->left, pRect->bottom - pRect->top, DSTINVERT);
}

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
  if (dwRop != PATCOPY && dwRop != PATINVERT && dwRop != DSTINVERT && dwRop != BLACKNESS && dwRop != WHITENESS)
    return FALSE;
  // A negative extent counts from the other side, as the system does.
  if (nWidth < 0) { x += nWidth; nWidth = -nWidth; }
  if (nHeight < 0) { y += nHeight; nHeight = -nHeight; }
  const bool bHollow = !m_pBrush || !m_pBrush->IsCreated() || m_pBrush->IsHollow();
  // Without a usable brush the pattern modes succeed and draw nothing; the other three modes need
  // no brush and go on.
  if ((dwRop == PATCOPY || dwRop == PATINVERT) && bHollow) return TRUE;
  const DWORD dwBrush = bHollow ? 0 : CDib32::PixelFromColor(m_pBrush->GetColor()) & kColorBits;
  const SDevicePoint d = ToDevice(x, y);
  ForEachRow(d.x, d.y, d.x + nWidth, d.y + nHeight, [&](DWORD* pRow, std::int64_t x0, std::int64_t x1, std::int64_t) {
    for (std::int64_t i = x0; i < x1; ++i) {
      DWORD& p = pRow[i];
      switch (dwRop) {
        case PATCOPY: p = (p & ~kColorBits) | dwBrush; break;
        case PATINVERT: p ^= dwBrush; break;
        case DSTINVERT: p ^= kColorBits; break;
        case BLACKNESS: p &= ~kColorBits; break;
        default: p |= kColorBits; break;
      }
    }
  });
  return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
  if (dwRop != SRCCOPY && dwRop != SRCINVERT && dwRop != SRCAND && dwRop != SRCPAINT && dwRop != kBrushWhereSource)
    return FALSE;
  if (!pSrcDC || !pSrcDC->HasSurface() || !HasSurface()) return FALSE;
  const CDib32& src = *pSrcDC->m_pSurface;
  // The source point is shifted by the source context's own origin; that context's clip is not
  // consulted.
  const SDevicePoint d = ToDevice(x, y), s = pSrcDC->ToDevice(xSrc, ySrc);
  const DWORD dwBrush =
      m_pBrush && m_pBrush->IsCreated() && !m_pBrush->IsHollow() ? CDib32::PixelFromColor(m_pBrush->GetColor()) & kColorBits : 0;
  ForEachRow(d.x, d.y, d.x + nWidth, d.y + nHeight, [&](DWORD* pRow, std::int64_t x0, std::int64_t x1, std::int64_t yDev) {
    const std::int64_t sy = s.y + (yDev - d.y);
    // Destination pixels whose source lies off the source surface stay as they are. With s.x = -2
    // the first two columns are skipped.
    if (sy < 0 || sy >= src.GetHeight()) return;
    const DWORD* pSrc = src.GetRow(static_cast<int>(sy));
    for (std::int64_t i = x0; i < x1; ++i) {
      const std::int64_t sx = s.x + (i - d.x);
      if (sx < 0 || sx >= src.GetWidth()) continue;
      const DWORD dwSrc = pSrc[sx] & kColorBits;
      DWORD& p = pRow[i];
      switch (dwRop) {
        case SRCCOPY: p = (p & ~kColorBits) | dwSrc; break;
        case SRCINVERT: p ^= dwSrc; break;
        case SRCAND: p &= dwSrc | ~kColorBits; break;
        case SRCPAINT: p |= dwSrc; break;
        // Chosen bit by bit: source FF0000, brush 123456 and destination ABCDEF give 12CDEF.
        // Without a usable brush, dwBrush is 0 and the set source bits clear the destination.
        default: p = (p & ~kColorBits) | ((dwSrc & dwBrush) | (~dwSrc & p & kColorBits)); break;
      }
    }
  });
  return TRUE;
}

BOOL CDC::CreateCompatibleDC(CDC* /*pDC*/) {
  m_pSurface = nullptr;
  m_pBitmap = nullptr;
  return TRUE;
}

// Null means either a refused bitmap or no earlier selection. The context keeps pointers to the
// bitmap and its pixels, so the bitmap must outlive its use here.
CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
  if (!pBitmap || !pBitmap->IsCreated()) return nullptr;
  CBitmap* pOld = m_pBitmap;
  m_pBitmap = pBitmap;
  m_pSurface = pBitmap->GetDib();
  return pOld;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* /*pDC*/, int nWidth, int nHeight) {
  if (nWidth <= 0 || nHeight <= 0 || IsCreated()) return FALSE;
  if (m_dib.Create(nWidth, nHeight) != 0) return FALSE;
  // If no handle is acquired, the pixels are released again, so a failed call leaves no
  // half-created bitmap.
  if (!Acquire(kBitmap)) {
    m_dib.Destroy();
    return FALSE;
  }
  return TRUE;
}
