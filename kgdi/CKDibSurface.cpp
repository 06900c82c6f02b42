/*
 * Paints brushes, coverage masks and row operations into an in-memory image, and copies rectangles
 * of that image to and from bitmaps and other images. Outlines and recorded glyph edges become
 * masks, which PaintMask gives to the brush as spans, while FillRect sends the brush full-coverage
 * rows directly. Both routes describe their destination through FillTarget. SetBounds or
 * AttachImage has to supply an image first: without one the painting calls leave no pixels and the
 * copying calls return an error. The scan arena is made on demand and shared by successive fills.
 */
#include "kgdi/CKDibSurface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "kgdi/CKBrush.h"
#include "kgdi/CKGdiFont.h"
#include "kgdi/CKGdiPath.h"
#include "kgdi/CKMask.h"
#include "kgdi/KEdgeTable.h"
#include "kgdi/KGraphics.h"
#include "kgdi/KScanArena.h"
#include "platform/KResult.h"
#include "pixel/rowops/CKRowOp.h"
#include "pixel/rowops/CKRowOpPipeline.h"
#include "pixel/rowops/ImageRoutines.h"
#include "pixel/rowops/ImageSampler.h"

CKDibSurface::~CKDibSurface() {
  m_image.Detach();
  m_mask.Detach();
  // The arena may never have been made: m_pArena stays null until the first outline or cached
  // glyph is drawn.
  KFreeScanArena(m_pArena);
}

int CKDibSurface::SetBounds(int left, int top, int right, int bottom, double scale) {
  CKSurface::SetBounds(left, top, right, bottom, scale);
  // The transform is reset on every call, even when the pixels below are kept.
  SetTransform(nullptr);
  const int w = m_device.right - m_device.left, h = m_device.bottom - m_device.top;
  // A surface that only moves keeps its old picture, so a caller that wants a blank one must clear
  // it.
  if (!m_image.IsEmpty() && m_image.GetWidth() == w && m_image.GetHeight() == h) return kResultOk;
  // The old image goes before the size check, so a zero or negative size returns an error and also
  // leaves the surface without pixels.
  m_image.Detach();
  if (w <= 0 || h <= 0) return KMakeError(kResultBadArgument);
  return m_image.Create(w, h, m_nFormat);
}

void CKDibSurface::SetClipMask(HGLOBAL hBitmap, int x, int y, bool bOwns) {
  m_mask.Detach();
  // Removing the mask does not widen the clip again: m_clip and m_deviceClip stay as the earlier
  // mask cut them.
  if (!hBitmap) return;
  // This first attach only reads the size. It passes false for ownership so that the Detach below
  // leaves the handle usable for the second attach.
  if (m_mask.AttachHandle(hBitmap, false) != kResultOk) return;
  const int w = m_mask.GetWidth(), h = m_mask.GetHeight();
  m_mask.Detach();
  const RECT maskRect{x, y, x + w, y + h};
  RECT clip = m_clip;
  if (!KIntersectRects(&m_clip, &clip, &maskRect)) m_clip = RECT{0, 0, 0, 0};
  m_deviceClip = MapToDevice(m_clip);
  // The clip in the mask's own pixels: with the mask at x = 10, a clip from 15 to 40 becomes
  // columns 5 to 30.
  const RECT part{m_clip.left - x, m_clip.top - y, m_clip.right - x, m_clip.bottom - y};
  if (part.right <= part.left || part.bottom <= part.top) return;
  m_mask.AttachHandle(hBitmap, bOwns, &part);
}

void CKDibSurface::FillTarget(KBrushTarget& target, const CKBrush* pBrush) const {
  // The compositor is chosen by identity: the current fill brush gets the fill's, and any other
  // brush passed in is composited as a stroke.
  target.pBlend = pBrush == GetFill() ? GetFillCompositor() : GetStrokeCompositor();
  target.pImage = const_cast<CRowIterator*>(&m_image);
  target.pMask = m_mask.IsEmpty() ? nullptr : const_cast<CRowIterator*>(&m_mask);
  RECT image{0, 0, m_image.GetWidth(), m_image.GetHeight()};
  // FillRect takes its rows straight from this rectangle with no further bounds check, so the cut
  // to the image must stay.
  KIntersectRects(&target.deviceClip, &m_deviceClip, &image);
  KMat3Copy(target.transform, GetDeviceTransform());
}

// Runs one Begin, paint, End cycle of the brush over a mask. Having no brush or no image counts as
// success; false means that the brush or the painting failed.
bool CKDibSurface::PaintMask(CKMask* pMask, CKBrush* pBrush, int mode) {
  if (!pBrush || m_image.IsEmpty()) return true;
  KBrushTarget target;
  FillTarget(target, pBrush);
  if (!pBrush->Begin(target)) {
    pBrush->End();  // lets go of the target and its compositor, which may not outlive it
    return false;
  }
  // The fill rule is a shared default, so it is changed only around the painting and then put
  // back. Mode -1 leaves the current rule in force.
  const int previous = mode != -1 ? KSetDefaultFillRule(mode) : 0;
  const bool bPainted = pMask->PaintSpans(pBrush);
  if (mode != -1) KSetDefaultFillRule(previous);
  // End stands first because it must run even when painting failed; the other order would skip it.
  return pBrush->End() && bPainted;
}

bool CKDibSurface::Rasterize(VPathIterator* pIterator, CKBrush* pBrush, int mode, const double* pExtra) {
  if (!CountDrawCall() || !pBrush) return true;
  double m[9];
  KMat3Multiply(m, GetDeviceTransform(), pExtra);
  // Stroke outlines overlap themselves at joins: they always fill with the non-zero rule.
  const bool bEvenOdd = mode == -1 && GetEvenOddFill() != 0;
  if (!m_pArena) m_pArena = KNewScanArena();
  // Each band's table lives in the surface's arena and is painted at once: no mask object is
  // made, and an outline of very many edges never holds all of them.
  struct SPainter : VBandPainter {
    CKDibSurface* pSurface;
    CKBrush* pBrush;
    int mode;
    // Starts true, so an outline that yields no bands counts as painted.
    bool bPainted = true;
    SPainter(CKDibSurface* s, CKBrush* b, int m) : pSurface(s), pBrush(b), mode(m) {}
    void PaintBand(KEdgeTable* pBand) override {
      CKCoverageMask mask(pBand);  // frees the table
      // PaintMask stands first so that later bands are still painted after one has failed, while
      // the failure is remembered.
      bPainted = pSurface->PaintMask(&mask, pBrush, mode) && bPainted;
    }
  } painter(this, pBrush, mode);
  const int result = KDrawOutlineInBands(pIterator, bEvenOdd, &m_deviceClip, KMat3NullIfIdentity(m),
                                         GetRenderQuality(), m_pArena, painter);
  // The converter's code says nothing about the brush, so the painter's own flag is checked as
  // well.
  return result == kResultOk && painter.bPainted;
}

// Draws a glyph from edges recorded near the origin, so that repeats skip the work on curves. The
// position is split into whole pixels, added back as an offset, and fractions: the y fraction is
// part of the recording, and the x fraction is applied when a table is made from it.
bool CKDibSurface::FillGlyph(CKGdiFont* pFont, char32_t code, const CKGdiPath* pOutline, const double* pExtra) {
  double m[9];
  // In m, entries 0 and 4 scale and entries 2 and 5 move. The larger scale decides the size test:
  // a font scale of 12 with m[0] = 20 gives 240 and may use the cache, while 22 gives 264 and goes
  // to the base class.
  KMat3Multiply(m, GetDeviceTransform(), pExtra);
  // Only an upright scale plus a move reuses recorded edges; pixels beyond int stay exact.
  const bool bUpright = pFont && m[1] == 0 && m[3] == 0 && m[6] == 0 && m[7] == 0 && m[8] == 1 && m[0] > 0 &&
                        m[4] > 0 && pFont->GetScale() * std::max(m[0], m[4]) <= kMaxCachedGlyphEm &&
                        std::fabs(m[2]) < 1e8 && std::fabs(m[5]) < 1e8;
  if (!bUpright || m_image.IsEmpty()) return CKSurface::FillGlyph(pFont, code, pOutline, pExtra);
  // Counted as FillPathObject and Rasterize count.
  if (!CountDrawCall() || !GetFill() || !pOutline) return true;
  // Floor rather than truncation keeps the fractions from 0 up to 1 on both sides of the origin:
  // -2.25 splits into -3 and 0.75.
  const double ix = std::floor(m[2]), iy = std::floor(m[5]);
  const bool bEvenOdd = GetEvenOddFill() != 0;
  // The x fraction is not in the key, so glyphs at the same height share one recording wherever
  // they stand along the line. A quality of zero or less is taken as 1, which also keeps the
  // sample count usable as a divisor.
  const KGlyphEdgeKey key{code, m[0], m[4], m[5] - iy, GetRenderQuality() > 0 ? GetRenderQuality() : 1, bEvenOdd};
  if (!m_pArena) m_pArena = KNewScanArena();
  CKGlyphEdgeCache& cache = pFont->GetEdgeCache();
  // Holds a new recording until the glyph is drawn. On a cache miss pSnapshot points at it, so it
  // must not be moved away earlier.
  KEdgeSnapshot built;
  const KEdgeSnapshot* pSnapshot = cache.Find(key);
  if (!pSnapshot) {
    VPathIterator* pIterator = KMakePathIterator(pOutline);
    if (!pIterator) return false;
    // Only the scale and the y fraction go in. With the full position the edges would fit just the
    // place where the glyph first appeared.
    const double local[9] = {m[0], 0, 0, 0, m[4], key.fy, 0, 0, 1};
    KEdgeTable* pTable = nullptr;
    const int result =
        KBuildEdgeTable(&pTable, pIterator, bEvenOdd, nullptr, local, nullptr, key.n, true, m_pArena);
    KReleaseIterator(pIterator);
    if (result != kResultOk) return false;
    // Success with a null table means there are no edges. The untouched snapshot is then cached
    // too, so such a glyph is not scanned again.
    const bool bCopied = !pTable || KSnapshotEdgeTable(pTable, built);
    KFreeEdgeTable(pTable);
    if (!bCopied) return false;
    pSnapshot = &built;
  }
  // A glyph the clip cuts goes the outline's way: the table is then cut to the clip.
  const int n = pSnapshot->n;
  // The recorded box counts n steps to a pixel, and this turns it into the pixels the glyph may
  // touch. With n = 4, ix = 10 and a box from 3 to 21, left is 0 + 10 = 10 and right is 5 + 10 + 2
  // = 17. The right side gets one pixel more than the bottom because the x fraction is still to be
  // added.
  const RECT area{static_cast<LONG>(pSnapshot->rect.left / n + ix), static_cast<LONG>(pSnapshot->rect.top / n + iy),
                  static_cast<LONG>(pSnapshot->rect.right / n + ix + 2),
                  static_cast<LONG>(pSnapshot->rect.bottom / n + iy + 1)};
  const RECT image{0, 0, m_image.GetWidth(), m_image.GetHeight()};
  const bool bInside = area.left >= m_deviceClip.left && area.top >= m_deviceClip.top &&
                       area.right <= m_deviceClip.right && area.bottom <= m_deviceClip.bottom &&
                       area.left >= image.left && area.top >= image.top && area.right <= image.right &&
                       area.bottom <= image.bottom;
  bool ok = true;
  if (pSnapshot->edges.empty()) {
    // The second count for this glyph. Rasterize makes it in the next branch and the condition
    // makes it in the last, so each route counts alike.
    CountDrawCall();  // too small to draw anywhere
  } else if (!bInside) {
    VPathIterator* pIterator = KMakePathIterator(pOutline);
    // Rasterize multiplies in the device transform itself, so it gets pExtra and not m, which
    // already contains it.
    ok = pIterator && Rasterize(pIterator, GetFill(), -1, pExtra);
    if (pIterator) KReleaseIterator(pIterator);
  } else if (CountDrawCall()) {
    KEdgeTable* pTable = KEdgeTableFromSnapshot(*pSnapshot, static_cast<int>(ix), static_cast<int>(iy),
                                                m[2] - ix, m_pArena);
    if (!pTable) return false;
    CKCoverageMask mask(pTable);  // frees the table
    ok = PaintMask(&mask, GetFill(), -1);
  }
  // Comes last because the move empties the snapshot that the drawing above reads. A glyph whose
  // painting failed is still stored, since its edges are good.
  if (pSnapshot == &built) cache.Store(key, std::move(built));
  return ok;
}

bool CKDibSurface::PaintFillMask(CKMask* pMask) {
  if (CountDrawCall() && pMask) PaintMask(pMask, GetFill(), -1);
  return true;
}

bool CKDibSurface::PaintStrokeMask(CKMask* pMask) {
  // Mode 0 sets the default fill rule for this call, whereas the fill above passes -1 and keeps
  // the current one.
  if (CountDrawCall() && pMask) PaintMask(pMask, GetStroke(), 0);
  return true;
}

void CKDibSurface::FillRect(const RECT* pRect) {
  if (!CountDrawCall()) return;
  CKBrush* pBrush = GetFill();
  if (!pBrush || m_image.IsEmpty()) return;
  KBrushTarget target;
  FillTarget(target, pBrush);
  if (!pBrush->Begin(target)) {
    pBrush->End();
    return;
  }
  RECT area = target.deviceClip;
  if (pRect) {
    const RECT device = MapToDevice(*pRect);
    if (!KIntersectRects(&area, &device, &target.deviceClip)) area = RECT{0, 0, 0, 0};
  }
  // Coverage is full because the area has whole-pixel sides. The clip mask still reaches the brush
  // through the target, and an empty area runs no rows.
  for (int y = area.top; y < area.bottom; ++y) pBrush->RenderSpan(area.left, y, 255, area.right - area.left);
  pBrush->End();
}

int CKDibSurface::AttachImage(CRowIterator& image) {
  // The old image is let go before the new one is tried, so its pixels are gone even when sharing
  // fails.
  m_image.Detach();
  if (m_image.ShareImageOf(image) != kResultOk) return KMakeError(kResultBadArgument);
  // At scale 1 from the origin a surface coordinate equals a pixel index. The device rectangle is
  // derived from the bounds, so they must be set before it.
  m_bounds = RECT{0, 0, image.GetWidth(), image.GetHeight()};
  m_dScale = 1.0;
  SetDeviceRectFromBounds();
  SetTransform(nullptr);
  return kResultOk;
}

int CKDibSurface::DetachImage() {
  if (m_image.IsEmpty()) return KMakeError(kResultBadArgument);
  // Bounds, scale and clip stay as they are; only the pixels go.
  m_image.Detach();
  return kResultOk;
}

// ---------------------------------------------------------------------------------------------
// CKDibSurface - Pixel transfer
// =============================================================================================

int CKDibSurface::CopyToTarget(HGLOBAL* phBitmap, const RECT* pRect, COLORREF background) {
  // Cleared first, so the caller finds null after any error.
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
  // Blue, green, red, the byte order of the rows, so one index c serves the source, the background
  // and the target.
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
        // Formats not listed in the switch keep the background colour.
        int v = bg[c];
        switch (format) {
          // At alpha 153 a background of 200 adds 200 * 102 / 255 = 80. A premultiplied 60 here
          // and a straight 100 in the next case (100 * 153 / 255 = 60) both end at 140.
          case keFormatBGRxA: v = pSrc[c] + KMulDiv255(bg[c], 255 - pSrc[3]); break;
          case keFormatBGRA: v = KMulDiv255(pSrc[c], pSrc[3]) + KMulDiv255(bg[c], 255 - pSrc[3]); break;
          case keFormatBGR: v = pSrc[c]; break;
          case keFormatGrey:
          case keFormatGreyA: v = pSrc[0]; break;
          default: break;
        }
        // A premultiplied colour larger than its alpha can push the sum past 255; without the cap
        // the byte would wrap round to a dark value.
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
  // The area is moved but not scaled, so one surface unit counts as one pixel: with bounds
  // starting at x = 50, x = 60 is column 10.
  RECT area{rect.left - m_bounds.left, rect.top - m_bounds.top, rect.right - m_bounds.left,
            rect.bottom - m_bounds.top};
  const RECT image{0, 0, m_image.GetWidth(), m_image.GetHeight()};
  // Success here leaves the destination untouched, so a caller cannot take a zero result as proof
  // that it holds new pixels.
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

int CKDibSurface::WritePixels(CRowIterator& source, const RECT* pRect) {
  if (m_image.IsEmpty() || source.IsEmpty()) return KMakeError(kResultBadArgument);
  // Rows are copied byte for byte with no conversion, so the formats must match exactly.
  if (source.GetFormat() != m_image.GetFormat()) return KMakeError(kResultBadArgument);
  const RECT rect = pRect ? *pRect : m_bounds;
  RECT area{rect.left - m_bounds.left, rect.top - m_bounds.top, rect.right - m_bounds.left,
            rect.bottom - m_bounds.top};
  const RECT image{0, 0, m_image.GetWidth(), m_image.GetHeight()};
  const RECT src{0, 0, source.GetWidth(), source.GetHeight()};
  // One rectangle indexes both images, so it is cut to both. It selects pixels and does not move
  // them: column 5 of the source lands in column 5 of the image.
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

bool CKDibSurface::BlendFrom(CKSurface& other, const RECT* pRect, CKRowOp& blend) {
  if (m_image.IsEmpty()) return false;
  // The other surface's picture covers the whole rectangle; only the part of it over this
  // image is blended, at its own place and scale.
  const RECT full = MapToDevice(pRect ? *pRect : m_bounds);
  RECT area = full;
  const RECT image{0, 0, m_image.GetWidth(), m_image.GetHeight()};
  if (!KIntersectRects(&area, &area, &image) || area.right <= area.left || area.bottom <= area.top) return true;
  CRowIterator* pSource = other.GetImage();
  if (!pSource || pSource->IsEmpty()) return false;
  const int nFullWidth = full.right - full.left, nFullHeight = full.bottom - full.top;
  const int nWidth = area.right - area.left, nHeight = area.bottom - area.top;
  if (pSource->GetWidth() == nFullWidth && pSource->GetHeight() == nFullHeight) {
    // The same part counted from the picture's corner: if the full rectangle runs from -10 to 90
    // and the area from 0 to 90, columns 10 to 100 of the source are used.
    const RECT source{area.left - full.left, area.top - full.top, area.right - full.left, area.bottom - full.top};
    return ApplyRowOpImageToImage(blend, m_image, *pSource, &area, &source);
  }
  // A picture of another resolution: each pixel of the area samples it at the point of its own
  // centre, as the two surfaces' bounds and scales place the picture, so the pixels a part of the
  // picture gives are those the whole picture gives there.
  const double dOther = other.GetScale();
  // Written as a negated comparison so that a NaN scale is refused along with zero and negative
  // ones.
  if (!(dOther > 0) || !(m_dScale > 0)) return false;
  const RECT placed = other.GetBounds(true);
  // Source pixels per pixel of this image. With scales 2 and 1, equal bounds and an area starting
  // at 0, k is 2 and ox is 0.5 * 2 - 0.5 = 0.5, halfway between source pixels 0 and 1. The added
  // half takes the pixel's centre, and the subtracted half turns a position back into an index.
  const double k = dOther / m_dScale;
  const double ox = (area.left + 0.5) * k + (m_bounds.left - placed.left) * dOther - 0.5;
  const double oy = (area.top + 0.5) * k + (m_bounds.top - placed.top) * dOther - 0.5;
  const double m[9] = {k, 0.0, ox, 0.0, k, oy, 0.0, 0.0, 1.0};
  CRowIterator resampled;
  if (pSource->GetBitsPerPixel() != 32 || pSource->GetFormat() != pSource->GetImageFormat() ||
      resampled.Create(nWidth, nHeight, pSource->GetFormat()) != kResultOk)
    return false;
  CKImageSpanSampler sampler(*pSource, keSamplerClamp, 0);
  for (int y = 0; y < nHeight; ++y) {
    std::uint8_t* pRow = nullptr;
    if (resampled.GetRow(&pRow, y) != kResultOk) return false;
    // Spans start at x = 0 and y counts from the area's top, because the matrix already includes
    // the area's corner.
    const bool bSampled = sampler.RenderSpan(pRow, 0, y, nWidth, m);
    resampled.ReleaseRow(y);
    if (!bSampled) return false;
  }
  const RECT source{0, 0, nWidth, nHeight};
  return ApplyRowOpImageToImage(blend, m_image, resampled, &area, &source);
}

bool CKDibSurface::GetBlitInfo(KBlitInfo& info, const RECT& rect) {
  const KPixelFormat format = m_image.GetFormat();
  if (m_image.IsEmpty() || KFormatHasAlpha(format) || !m_image.GetHandle()) return false;
  const RECT device = MapToDevice(rect);
  info = KBlitInfo();
  m_image.GetBitmapInfoHeader(&info.header);
  std::uint8_t* pLast = nullptr;
  const int last = m_image.GetHeight() - 1;
  if (m_image.GetRow(&pLast, last) != kResultOk) return false;
  m_image.ReleaseRow(last);
  // Borrowed from m_image, so the pointer is good only while this image stays attached.
  info.pBits = pLast;
  // Capped at 256, the size of the palette array in the structure.
  const int entries = std::min(256, m_image.GetPaletteSize());
  if (const RGBQUAD* pPalette = m_image.GetPalette())
    for (int i = 0; i < entries; ++i) info.palette[i] = pPalette[i];
  info.x = device.left;
  info.y = device.top;
  info.width = device.right - device.left;
  info.height = device.bottom - device.top;
  return true;
}

int KResampleImage(CRowIterator& destination, CRowIterator& source, int width, int height) {
  const KPixelFormat format = source.GetFormat();
  // Other formats are refused rather than converted.
  if ((format != keFormatBGRA && format != keFormatBGRxA) || width <= 0 || height <= 0 || source.IsEmpty())
    return KMakeError(kResultBadArgument);
  return ResampleImage(destination, source, width, height);
}

bool CKDibSurface::DeviceAreaInside(const RECT* pRect, RECT& area) const {
  const RECT rect = pRect ? *pRect : m_bounds;
  // A rectangle that reaches past the bounds is refused, while its device area is only cut to the
  // image. When this test fails the area is not written, so callers must not read it after false.
  if (!KSurfaceRectInside(rect) || m_image.IsEmpty()) return false;
  area = MapToDevice(rect);
  const RECT image{0, 0, m_image.GetWidth(), m_image.GetHeight()};
  return KIntersectRects(&area, &area, &image) && area.right > area.left && area.bottom > area.top;
}

int CKDibSurface::GetPixelHandles(HGLOBAL* phColour, HGLOBAL* phAlpha, const RECT* pRect) {
  if (phColour) *phColour = nullptr;
  if (phAlpha) *phAlpha = nullptr;
  RECT area;
  if (!phColour || !phAlpha || !DeviceAreaInside(pRect, area)) return KMakeError(kResultBadArgument);
  const KPixelFormat format = m_image.GetFormat();
  if (format != keFormatBGRxA && format != keFormatBGRA) return KMakeError(kResultBadArgument);
  const int w = area.right - area.left, h = area.bottom - area.top;
  CRowIterator colour, alpha;
  int result = colour.CreateBGR(w, h);
  if (result == kResultOk) result = alpha.CreateGrey(w, h);
  if (result != kResultOk) return result;
  const std::uint8_t* pUnpremultiply = GetUnpremultiplyTable();
  for (int y = 0; y < h; ++y) {
    std::uint8_t *pSrc = nullptr, *pC = nullptr, *pA = nullptr;
    m_image.GetRow(&pSrc, area.top + y, area.left, w);
    colour.GetRow(&pC, y);
    alpha.GetRow(&pA, y);
    for (int x = 0; x < w; ++x, pSrc += 4) {
      // The table has 256 entries for each alpha: alpha 128 with colour 64 reads entry 128 * 256 +
      // 64 = 32832.
      const int a = pSrc[3];
      for (int c = 0; c < 3; ++c)
        pC[3 * x + c] = format == keFormatBGRxA ? pUnpremultiply[a * 256 + pSrc[c]] : pSrc[c];
      pA[x] = static_cast<std::uint8_t>(a);
    }
    alpha.ReleaseRow(y);
    colour.ReleaseRow(y);
    m_image.ReleaseRow(area.top + y);
  }
  // Both handles are given out only once both bitmaps are filled, so an earlier error leaves the
  // caller nothing to free.
  colour.Detach(phColour);
  alpha.Detach(phAlpha);
  return kResultOk;
}

int CKDibSurface::WriteBitmap(HGLOBAL hColour, const RECT* pRect) { return WriteBitmapWithAlpha(hColour, nullptr, pRect); }

int CKDibSurface::WriteBitmapWithAlpha(HGLOBAL hColour, HGLOBAL hAlpha, const RECT* pRect) {
  RECT area;
  if (!hColour || !DeviceAreaInside(pRect, area)) return KMakeError(kResultBadArgument);
  const int w = area.right - area.left, h = area.bottom - area.top;
  CRowIterator colour, alpha;
  // Attached without ownership: the caller keeps both handles and still has to free them.
  int result = colour.AttachHandle(hColour, false);
  if (result == kResultOk && hAlpha) result = alpha.AttachHandle(hAlpha, false);
  if (result != kResultOk) return result;
  // The bitmaps may be larger than the area, and what lies beyond its width and height is ignored.
  if (colour.GetFormat() != keFormatBGR || colour.GetWidth() < w || colour.GetHeight() < h ||
      (hAlpha && (alpha.GetBitsPerPixel() != 8 || alpha.GetWidth() < w || alpha.GetHeight() < h)))
    return KMakeError(kResultBadArgument);
  const RECT source{0, 0, w, h};
  CKRowOpCopy copy;
  if (!ApplyRowOpImageToImage(copy, m_image, colour, &area, &source)) return KMakeError(kResultBadArgument);
  // Alpha goes into images that keep it; colour alone stays opaque.
  if (hAlpha && KFormatHasAlpha(m_image.GetFormat())) {
    // Channel 3 is the alpha byte. It is set after the colour copy, which leaves the pixels opaque
    // and would overwrite alpha written earlier.
    CKRowOpChannelSet set(3);
    if (!ApplyRowOpImageToImage(set, m_image, alpha, &area, &source)) return KMakeError(kResultBadArgument);
  }
  return kResultOk;
}

bool CKDibSurface::GetPalette(int* pnSize, const RGBQUAD** ppPalette) const {
  const RGBQUAD* pPalette = m_image.IsEmpty() ? nullptr : m_image.GetPalette();
  if (pnSize) *pnSize = pPalette ? m_image.GetPaletteSize() : 0;
  if (ppPalette) *ppPalette = pPalette;
  return true;
}

bool CKDibSurface::ApplyRowOp(CKRowOp& op, CRowIterator* pSecond, const RECT* pRect) {
  if (!CountDrawCall() || m_image.IsEmpty()) return true;
  // Kept uncut because the second image is aligned with this corner, not with that of the clipped
  // area.
  const RECT mapped = MapToDevice(pRect ? *pRect : m_bounds);
  const RECT image{0, 0, m_image.GetWidth(), m_image.GetHeight()};
  RECT area;
  // Only the rectangular clip applies here; unlike brush painting, this route does not consult the
  // clip mask.
  if (!KIntersectRects(&area, &mapped, &m_deviceClip) || !KIntersectRects(&area, &area, &image)) return true;
  if (pSecond) {
    if (pSecond->IsEmpty()) return true;
    // The second image's extent, placed at the area's corner.
    const RECT second{mapped.left, mapped.top, mapped.left + pSecond->GetWidth(), mapped.top + pSecond->GetHeight()};
    if (!KIntersectRects(&area, &area, &second)) return true;
  }
  const int w = area.right - area.left;
  if (w <= 0 || area.bottom <= area.top) return true;
  KRowArgs args;
  args.dst.format = m_image.GetFormat();
  args.dst.palette = m_image.GetPalette();
  args.dst.paletteCount = args.dst.palette ? m_image.GetPaletteSize() : 0;
  args.dst.width = m_image.GetWidth();
  args.dst.height = m_image.GetHeight();
  if (pSecond) {
    args.src.format = pSecond->GetFormat();
    args.src.palette = pSecond->GetPalette();
    args.src.paletteCount = args.src.palette ? pSecond->GetPaletteSize() : 0;
    args.src.width = pSecond->GetWidth();
    args.src.height = pSecond->GetHeight();
  }
  // The pipeline is built once from the formats and palettes, so those must be filled in first;
  // only pixels and positions change from row to row.
  CKRowOpPipeline pipeline(op, args);
  args.count = w;
  for (int y = area.top; y < area.bottom; ++y) {
    std::uint8_t* pDst = nullptr;
    std::uint8_t* pSrc = nullptr;
    // If the mapped rectangle starts at -10 and the area at 0, sx is 10, so clipping hides the
    // second image's left columns instead of shifting it.
    const int sy = y - mapped.top, sx = area.left - mapped.left;
    // A row that cannot be fetched is skipped and the rest go on, with no sign of it in the return
    // value.
    if (m_image.GetRow(&pDst, y, area.left, w) == kResultOk &&
        (!pSecond || pSecond->GetRow(&pSrc, sy, sx, w) == kResultOk)) {
      args.dst.pixels = pDst;
      args.dst.x = area.left;
      args.dst.y = y;
      args.src.pixels = pSrc;
      args.src.x = sx;
      args.src.y = sy;
      pipeline.RunRow(args);
    }
    if (pSecond) pSecond->ReleaseRow(sy);
    m_image.ReleaseRow(y);
  }
  return true;
}

int CKDibSurface::ApplyImageOp(VSurfaceImageOp& op, const RECT* pRect) {
  if (m_image.IsEmpty()) return KMakeError(kResultBadArgument);
  const RECT rect = pRect ? *pRect : m_bounds;
  RECT area{rect.left - m_bounds.left, rect.top - m_bounds.top, rect.right - m_bounds.left,
            rect.bottom - m_bounds.top};
  // A scale within a millionth of 1 counts as 1, which leaves the whole-number coordinates
  // untouched.
  if (std::fabs(m_dScale - 1) >= 1e-6) KRectScale(area, m_dScale);
  if (!KIntersectRects(&area, &area, &m_device)) area = RECT{0, 0, 0, 0};
  CRowIterator result;
  // Called even when the area is empty. The operator must fill its whole output, because the copy
  // below takes the entire image and not just the area.
  const int code = op.Apply(result, m_image, area, m_dScale);
  if (code != kResultOk) return code;
  if (result.IsEmpty() || result.GetWidth() != m_image.GetWidth() || result.GetHeight() != m_image.GetHeight())
    return KMakeError(kResultBadArgument);
  // Copied back rather than replaced: an attached caller's image stays shared and the surface
  // keeps its format.
  CKRowOpCopy copy;
  return ApplyRowOpImageToImage(copy, m_image, result) ? kResultOk : KMakeError(kResultBadArgument);
}

CKDibSurface* KNewDibSurface(KPixelFormat format) { return new (std::nothrow) CKDibSurface(format); }
