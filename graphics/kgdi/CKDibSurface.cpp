/*
 * Paints through a brush into an image the surface holds, and moves pixel blocks in and out of
 * that image. FillTarget hands the brush the image, mask, usable device clip and transform, and
 * spans are rendered between the brush's Begin and End. Rasterize turns a path into a temporary
 * mask, which PaintMask sends to the brush. SetBounds or AttachImage must have supplied an image
 * first; without one, painting does nothing and the pixel copies return an error.
 */
#include "graphics/kgdi/CKDibSurface.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "graphics/kgdi/CKBrush.h"
#include "graphics/kgdi/CKMask.h"
#include "graphics/kgdi/KEdgeTable.h"
#include "graphics/kgdi/KGraphics.h"
#include "platform/KResult.h"

CKDibSurface::~CKDibSurface() {
  m_image.Detach();
  m_mask.Detach();
}

// The transform is reset even when the image is kept, so it has to be set again after each call. A
// device size that is empty in either direction drops the old image and returns an error.
int CKDibSurface::SetBounds(int left, int top, int right, int bottom, double scale) {
  CKSurface::SetBounds(left, top, right, bottom, scale);
  SetTransform(nullptr);
  const int w = m_device.right - m_device.left, h = m_device.bottom - m_device.top;
  if (!m_image.IsEmpty() && m_image.GetWidth() == w && m_image.GetHeight() == h) return kResultOk;
  m_image.Detach();
  if (w <= 0 || h <= 0) return KMakeError(kResultBadArgument);
  return m_image.Create(w, h, m_nFormat);
}

void CKDibSurface::SetClipMask(HGLOBAL hBitmap, int x, int y, bool bOwns) {
  m_mask.Detach();
  if (!hBitmap) return;
  // Attached without ownership just to read the size, so that the Detach below leaves the handle
  // usable for the second attachment.
  if (m_mask.AttachHandle(hBitmap, false) != kResultOk) return;
  const int w = m_mask.GetWidth(), h = m_mask.GetHeight();
  m_mask.Detach();
  const RECT maskRect{x, y, x + w, y + h};
  RECT clip = m_clip;
  if (!KIntersectRects(&m_clip, &clip, &maskRect)) m_clip = RECT{0, 0, 0, 0};
  m_deviceClip = MapToDevice(m_clip);
  // Moves the reduced clip into bitmap coordinates. A 100 x 50 mask at (10, 20) with a clip of 0,
  // 0, 60, 200 leaves the clip 10, 20, 60, 70 and the part 0, 0, 50, 50.
  const RECT part{m_clip.left - x, m_clip.top - y, m_clip.right - x, m_clip.bottom - y};
  if (part.right <= part.left || part.bottom <= part.top) return;
  m_mask.AttachHandle(hBitmap, bOwns, &part);
}

void CKDibSurface::FillTarget(KBrushTarget& target) const {
  target.pImage = const_cast<CRowIterator*>(&m_image);
  target.pMask = m_mask.IsEmpty() ? nullptr : const_cast<CRowIterator*>(&m_mask);
  RECT image{0, 0, m_image.GetWidth(), m_image.GetHeight()};
  // Limits the clip to pixels that exist; without overlap the rectangle becomes all zero.
  KIntersectRects(&target.deviceClip, &m_deviceClip, &image);
  KMat3Copy(target.transform, GetDeviceTransform());
}

// A missing brush or image counts as success, as there is nothing to paint; false means that the
// brush's Begin or End failed.
bool CKDibSurface::PaintMask(CKMask* pMask, CKBrush* pBrush, int mode) {
  if (!pBrush || m_image.IsEmpty()) return true;
  KBrushTarget target;
  FillTarget(target);
  if (!pBrush->Begin(target)) return false;
  // The default fill rule lives outside this object, so it is switched just for the spans and then
  // put back. Mode -1 leaves it alone.
  const int previous = mode != -1 ? KSetDefaultFillRule(mode) : 0;
  pMask->PaintSpans(pBrush);
  if (mode != -1) KSetDefaultFillRule(previous);
  return pBrush->End();
}

bool CKDibSurface::Rasterize(VPathIterator* pIterator, CKBrush* pBrush, int mode, const double* pExtra) {
  if (!CountDrawCall() || !pBrush) return true;
  double m[9];
  // Points go through pExtra first and the device transform second; a null pExtra leaves just the
  // device transform.
  KMat3Multiply(m, GetDeviceTransform(), pExtra);
  // Stroke outlines overlap themselves at joins: they always fill with the non-zero rule.
  const bool bEvenOdd = mode == -1 && GetEvenOddFill() != 0;
  CKMask* pMask = KRasterizePath(pIterator, bEvenOdd, &m_deviceClip, KMat3NullIfIdentity(m), nullptr,
                                 GetRenderQuality(), true);
  if (!pMask) return true;
  const bool ok = PaintMask(pMask, pBrush, mode);
  pMask->Release();
  return ok;
}

// The result of PaintMask is dropped, so a brush failure is not reported. Unlike in Rasterize, the
// mask is not released here, because it was passed in.
bool CKDibSurface::PaintFillMask(CKMask* pMask) {
  if (CountDrawCall() && pMask) PaintMask(pMask, GetFill(), -1);
  return true;
}

bool CKDibSurface::PaintStrokeMask(CKMask* pMask) {
  if (CountDrawCall() && pMask) PaintMask(pMask, GetStroke(), 0);
  return true;
}

// Needs no path mask: spans with full coverage, 255, go straight to the brush. A null rectangle
// fills the whole usable clip.
void CKDibSurface::FillRect(const RECT* pRect) {
  if (!CountDrawCall()) return;
  CKBrush* pBrush = GetFill();
  if (!pBrush || m_image.IsEmpty()) return;
  KBrushTarget target;
  FillTarget(target);
  if (!pBrush->Begin(target)) return;
  RECT area = target.deviceClip;
  if (pRect) {
    const RECT device = MapToDevice(*pRect);
    // A miss empties the area instead of returning, because Begin has succeeded and End must still
    // be called.
    if (!KIntersectRects(&area, &device, &target.deviceClip)) area = RECT{0, 0, 0, 0};
  }
  for (int y = area.top; y < area.bottom; ++y) pBrush->RenderSpan(area.left, y, 255, area.right - area.left);
  pBrush->End();
}

// The old image is dropped before the new one is shared, so a failure leaves the surface without
// an image. On success the bounds start at 0, 0 with scale 1, so surface coordinates match image
// pixels.
int CKDibSurface::AttachImage(CRowIterator& image) {
  m_image.Detach();
  if (m_image.ShareImageOf(image) != kResultOk) return KMakeError(kResultBadArgument);
  m_bounds = RECT{0, 0, image.GetWidth(), image.GetHeight()};
  m_dScale = 1.0;
  SetDeviceRectFromBounds();
  SetTransform(nullptr);
  return kResultOk;
}

int CKDibSurface::DetachImage() {
  if (m_image.IsEmpty()) return KMakeError(kResultBadArgument);
  m_image.Detach();
  return kResultOk;
}

// ---------------------------------------------------------------------------------------------
// CKDibSurface - Pixel transfer
// =============================================================================================

int CKDibSurface::CopyToTarget(HGLOBAL* phBitmap, const RECT* pRect, COLORREF background) {
  if (phBitmap) *phBitmap = nullptr;
  const RECT rect = pRect ? *pRect : m_bounds;
  if (!phBitmap || !KSurfaceRectInside(rect) || m_image.IsEmpty()) return KMakeError(kResultBadArgument);
  RECT area = MapToDevice(rect);
  const RECT image{0, 0, m_image.GetWidth(), m_image.GetHeight()};
  if (!KIntersectRects(&area, &area, &image)) return KMakeError(kResultBadArgument);
  const int w = area.right - area.left, h = area.bottom - area.top;
  CRowIterator target;
  int result = target.CreateBGR(w, h);
  if (result != kResultOk) return result;
  const int bg[3] = {GetBValue(background), GetGValue(background), GetRValue(background)};
  const KPixelFormat format = m_image.GetFormat();
  const int step = KFormatBytesPerPixel(format);
  for (int y = 0; y < h; ++y) {
    std::uint8_t* pDst = nullptr;
    std::uint8_t* pSrc = nullptr;
    target.GetRow(&pDst, y);
    m_image.GetRow(&pSrc, area.top + y, area.left, w);
    for (int x = 0; x < w; ++x, pDst += 3, pSrc += step) {
      for (int c = 0; c < 3; ++c) {
        int v = bg[c];
        switch (format) {
          // The colour already contains its alpha, so just the background is weighted: a byte of
          // 100 with alpha 128 over background 255 gives 100 + 127 = 227.
          case keFormatBGRxA: v = pSrc[c] + KMulDiv255(bg[c], 255 - pSrc[3]); break;
          case keFormatBGRA: v = KMulDiv255(pSrc[c], pSrc[3]) + KMulDiv255(bg[c], 255 - pSrc[3]); break;
          case keFormatBGR: v = pSrc[c]; break;
          case keFormatGrey:
          case keFormatGreyA: v = pSrc[0]; break;
          default: break;
        }
        // A colour byte larger than its alpha could push the sum past 255, which would wrap in the
        // cast.
        pDst[c] = static_cast<std::uint8_t>(std::min(v, 255));
      }
    }
    m_image.ReleaseRow(area.top + y);
    target.ReleaseRow(y);
  }
  return target.Detach(phBitmap);
}

int CKDibSurface::ReadPixels(CRowIterator& destination, const RECT* pRect) {
  if (m_image.IsEmpty()) return KMakeError(kResultBadArgument);
  const RECT rect = pRect ? *pRect : m_bounds;
  // Shifts by the origin of the bounds without applying the scale, unlike CopyToTarget. With
  // bounds 10, 10, 110, 60 the area 20, 15, 50, 40 becomes 10, 5, 40, 30.
  RECT area{rect.left - m_bounds.left, rect.top - m_bounds.top, rect.right - m_bounds.left,
            rect.bottom - m_bounds.top};
  const RECT image{0, 0, m_image.GetWidth(), m_image.GetHeight()};
  // No overlap counts as success and leaves the destination as it was.
  if (!KIntersectRects(&area, &area, &image) || area.right <= area.left || area.bottom <= area.top) return kResultOk;
  const int w = area.right - area.left, h = area.bottom - area.top;
  const int result = destination.CreateWithFormatOf(w, h, m_image);
  if (result != kResultOk) return result;
  const int bytes = w * KFormatBytesPerPixel(m_image.GetFormat());
  if (bytes <= 0) return KMakeError(kResultBadArgument);
  for (int y = 0; y < h; ++y) {
    std::uint8_t* pDst = nullptr;
    std::uint8_t* pSrc = nullptr;
    destination.GetRow(&pDst, y);
    m_image.GetRow(&pSrc, area.top + y, area.left, w);
    std::memcpy(pDst, pSrc, bytes);
    m_image.ReleaseRow(area.top + y);
    destination.ReleaseRow(y);
  }
  return kResultOk;
}

// Formats must match because rows are copied as raw bytes. The source is read at the same
// coordinates that are written, so it has to be laid out like the whole image, not like a cut-out
// of pRect.
int CKDibSurface::WritePixels(CRowIterator& source, const RECT* pRect) {
  if (m_image.IsEmpty() || source.IsEmpty()) return KMakeError(kResultBadArgument);
  if (source.GetFormat() != m_image.GetFormat()) return KMakeError(kResultBadArgument);
  const RECT rect = pRect ? *pRect : m_bounds;
  RECT area{rect.left - m_bounds.left, rect.top - m_bounds.top, rect.right - m_bounds.left,
            rect.bottom - m_bounds.top};
  const RECT image{0, 0, m_image.GetWidth(), m_image.GetHeight()};
  const RECT src{0, 0, source.GetWidth(), source.GetHeight()};
  if (!KIntersectRects(&area, &area, &image) || !KIntersectRects(&area, &area, &src) ||
      area.right <= area.left || area.bottom <= area.top)
    return kResultOk;
  const int w = area.right - area.left;
  const int bytes = w * KFormatBytesPerPixel(m_image.GetFormat());
  if (bytes <= 0) return KMakeError(kResultBadArgument);
  for (int y = area.top; y < area.bottom; ++y) {
    std::uint8_t* pDst = nullptr;
    std::uint8_t* pSrc = nullptr;
    source.GetRow(&pSrc, y, area.left, w);
    m_image.GetRow(&pDst, y, area.left, w);
    std::memcpy(pDst, pSrc, bytes);
    m_image.ReleaseRow(y);
    source.ReleaseRow(y);
  }
  return kResultOk;
}

CKDibSurface* KNewDibSurface(KPixelFormat format) { return new (std::nothrow) CKDibSurface(format); }
