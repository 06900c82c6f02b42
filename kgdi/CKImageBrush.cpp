/*
 * Decodes a bitmap and its optional alpha into one BGRA tile up front, so sampling never deals
 * with the source formats. KNewImageBrush fills in the tile, its origin, its size and the
 * transform. Begin must then succeed before spans are asked for, because it computes the
 * device-to-image mapping that sampling reads. GetSpanColours does all the sampling, and
 * WriteSpanDirect reuses it for output that skips blending.
 */
#include "kgdi/CKImageBrush.h"

#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "platform/KResult.h"

namespace {

// Straight BGRA pixel words of one row of an attached bitmap.
void ReadBitmapRow(CRowIterator& bitmap, int y, std::uint32_t* pOut) {
  std::uint8_t* p = nullptr;
  const int w = bitmap.GetWidth();
  if (bitmap.GetRow(&p, y) != kResultOk) return;
  const KPixelFormat format = bitmap.GetFormat();
  const RGBQUAD* pPalette = bitmap.GetPalette();
  const int entries = bitmap.GetPaletteSize();
  const int bits = bitmap.GetBitsPerPixel();
  for (int x = 0; x < w; ++x) {
    std::uint32_t b = 0, g = 0, r = 0;
    if (format == keFormatBGR) {
      b = p[3 * x];
      g = p[3 * x + 1];
      r = p[3 * x + 2];
    } else if (format == keFormatGrey) {
      b = g = r = p[x];
    } else if (pPalette && entries > 0) {
      // The leftmost pixel sits in the highest bits of its byte: at 1 bit, sub 10 reads byte 1
      // shifted right by 5. An index past the palette leaves the pixel black.
      const int sub = x + bitmap.GetSubByteOffset();
      int index = 0;
      if (bits == 8) index = p[x];
      else if (bits == 4) index = (p[sub / 2] >> ((sub % 2) ? 0 : 4)) & 0x0F;
      else if (bits == 1) index = (p[sub / 8] >> (7 - sub % 8)) & 1;
      if (index < entries) {
        b = pPalette[index].rgbBlue;
        g = pPalette[index].rgbGreen;
        r = pPalette[index].rgbRed;
      }
    }
    pOut[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
  }
  bitmap.ReleaseRow(y);
}

}  // namespace

CKImageBrush::CKImageBrush() : CKBrush(keBrushImage) {
  KMat3SetIdentity(m_transform);
  KMat3SetIdentity(m_mapping);
}

bool CKImageBrush::Begin(const KBrushTarget& target) {
  if (!CKBrush::Begin(target)) return false;
  double m[9];
  // Inverting the combined transform takes device pixels back to brush space. The two steps after
  // it move the tile origin to zero and scale tile units to image pixels: an 8-pixel image on a
  // 16-unit tile scales by 0.5.
  KMat3Multiply(m, m_transform, target.transform);
  if (!KMat3Invert(m, m_mapping)) return false;  // a singular transform draws nothing
  KMat3Translate(m_mapping, -m_x, -m_y);
  KMat3Scale(m_mapping, m_image.GetWidth() / m_dTileWidth, m_image.GetHeight() / m_dTileHeight);
  // Opaque tiles under the normal blend replace what is there: a plain format conversion.
  m_bDirect = !m_bHasAlpha && m_bDefaultBlend && PrepareDirect(m_copy, true);
  return true;
}

void CKImageBrush::GetSpanColours(std::uint32_t* pColours, int x0, int y, int n) {
  const int w = m_image.GetWidth(), h = m_image.GetHeight();
  std::uint8_t* pFirst = m_image.GetFirstRow();
  const int stride = m_image.GetStride();
  for (int i = 0; i < n; ++i) {
    CKPoint p{x0 + i + 0.5, y + 0.5};
    KMat3TransformPoint(m_mapping, p);
    // Infinity or NaN has no valid conversion to an integer, so such a pixel becomes transparent.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      pColours[i] = 0;
      continue;
    }
    // The remainder takes the sign of the dividend, so a negative one needs a width or height
    // added: column -3 of an 8-wide image becomes 5.
    long ix = static_cast<long>(std::floor(p.x)) % w, iy = static_cast<long>(std::floor(p.y)) % h;
    if (ix < 0) ix += w;
    if (iy < 0) iy += h;
    std::memcpy(&pColours[i], pFirst + static_cast<std::ptrdiff_t>(iy) * stride + ix * 4, 4);
  }
}

void CKImageBrush::WriteSpanDirect(std::uint8_t* pRow, int x, int y, int n) {
  // pRow addresses the span's first pixel, not the start of the row, so BGRA samples can land in
  // place without the intermediate buffer.
  if (m_nFormat == keFormatBGRA) {
    GetSpanColours(reinterpret_cast<std::uint32_t*>(pRow), x, y, n);
    return;
  }
  GetSpanColours(ColourBuffer(), x, y, n);
  RunDirect(pRow, x, y, n);
}

CKBrush* KNewImageBrush(HGLOBAL hBitmap, HGLOBAL hAlpha, double x, double y, double tileWidth, double tileHeight,
                        const double* pTransform) {
  CRowIterator bitmap;
  if (!hBitmap || bitmap.AttachHandle(hBitmap, false) != kResultOk) return nullptr;
  const int w = bitmap.GetWidth(), h = bitmap.GetHeight();
  CRowIterator alpha;
  if (hAlpha && (alpha.AttachHandle(hAlpha, false) != kResultOk || alpha.GetWidth() != w || alpha.GetHeight() != h ||
                 alpha.GetBitsPerPixel() != 8))
    return nullptr;
  CKImageBrush* p = new (std::nothrow) CKImageBrush;
  if (!p) return nullptr;
  if (p->m_image.CreateBGRA(w, h) != kResultOk) {
    p->Release();
    return nullptr;
  }
  std::vector<std::uint32_t> row(w);
  for (int j = 0; j < h; ++j) {
    ReadBitmapRow(bitmap, j, row.data());
    if (hAlpha) {
      std::uint8_t* pA = nullptr;
      if (alpha.GetRow(&pA, j) == kResultOk)
        for (int i = 0; i < w; ++i) row[i] = (row[i] & 0x00FFFFFFu) | (static_cast<std::uint32_t>(pA[i]) << 24);
      alpha.ReleaseRow(j);
    }
    std::uint8_t* pDst = nullptr;
    p->m_image.GetRow(&pDst, j);
    std::memcpy(pDst, row.data(), static_cast<size_t>(w) * 4);
    p->m_image.ReleaseRow(j);
  }
  p->m_bHasAlpha = hAlpha != nullptr;
  p->m_x = x;
  p->m_y = y;
  // Only a size near zero is replaced, which also keeps Begin from dividing by it. A negative size
  // stays and mirrors the tile: with origin 0 and no transform, width -16 over 8 pixels maps 5.5
  // to -2.75, column 5 instead of 2.
  p->m_dTileWidth = std::fabs(tileWidth) < 1e-6 ? w : tileWidth;
  p->m_dTileHeight = std::fabs(tileHeight) < 1e-6 ? h : tileHeight;
  KMat3Copy(p->m_transform, pTransform);
  return p;
}
