#pragma once
// The drawing surface that owns pixels: an image in the surface's format (keFormatBGRxA, colour
// premultiplied, for drawing), an optional 8-bit clip mask, rasterising with a brush, filling
// rectangles and moving pixels to and from bitmaps and row iterators. Whoever shows the drawing
// takes the image (GetImage) and shows its pixels.

#include "graphics/kgdi/CKSurface.h"
#include "graphics/pixel/CRowIterator.h"

class CKDibSurface : public CKSurface {
 public:
  explicit CKDibSurface(KPixelFormat format) : CKSurface(format) {}
  ~CKDibSurface() override;

  // Keeps the pixels when the device size stays; otherwise a new transparent image.
  int SetBounds(int left, int top, int right, int bottom, double scale) override;
  // An 8-bit bitmap whose top-left lies at (x, y) in surface coordinates; it cuts the clip to
  // itself and scales the alpha of everything painted. Null removes the mask.
  void SetClipMask(HGLOBAL hBitmap, int x, int y, bool bOwns);

  bool Rasterize(VPathIterator* pIterator, CKBrush* pBrush, int mode, const double* pExtra) override;
  void FillRect(const RECT* pRect) override;
  bool PaintFillMask(CKMask* pMask) override;
  bool PaintStrokeMask(CKMask* pMask) override;
  int AttachImage(CRowIterator& image) override;
  int DetachImage() override;
  CRowIterator* GetImage() override { return m_image.IsEmpty() ? nullptr : &m_image; }

  // A new 24-bit bitmap of the area (surface coordinates, the bounds for null) over the colour
  // word; the caller owns it. 101 unless the area is non-empty and inside the bounds.
  int CopyToTarget(HGLOBAL* phBitmap, const RECT* pRect, COLORREF background);
  // Copies the area (moved to the device origin, clipped to the image) into a new image.
  int ReadPixels(CRowIterator& destination, const RECT* pRect);
  // Copies the source's pixels of the area to the same place in the image.
  int WritePixels(CRowIterator& source, const RECT* pRect);

 private:
  bool PaintMask(CKMask* pMask, CKBrush* pBrush, int mode);
  void FillTarget(struct KBrushTarget& target) const;

  CRowIterator m_image;
  CRowIterator m_mask;
};

// A new DIB surface of the format; null when memory runs out.
CKDibSurface* KNewDibSurface(KPixelFormat format);
