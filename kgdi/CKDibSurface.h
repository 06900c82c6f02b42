#pragma once
// The drawing surface that owns pixels: an image in the surface's format (keFormatBGRxA, colour
// premultiplied, for drawing), an optional 8-bit clip mask, rasterising with a brush, filling
// rectangles and moving pixels to and from bitmaps and row iterators. Whoever shows the drawing
// takes the image (GetImage) and shows its pixels.

#include "kgdi/CKSurface.h"
#include "pixel/CRowIterator.h"

class CKRowOp;

// An operator over a surface's pixels. The filter layer's image operators reach a surface
// through this, adapted by the code that holds both.
class VSurfaceImageOp {
 public:
  virtual ~VSurfaceImageOp() = default;
  // Reads the source over the area (device pixels) at the scale (pixels per user unit) and
  // writes the result into the output, which it creates at the source's size; 0 or an error.
  virtual int Apply(CRowIterator& output, CRowIterator& source, const RECT& area, double scale) = 0;
};

// The description of an image area for whoever shows it.
struct KBlitInfo {
  int x = 0, y = 0, width = 0, height = 0;  // destination
  int sourceOffset = 0;
  DWORD rasterOp = 0x00CC0020;  // copy
  const std::uint8_t* pBits = nullptr;  // the first stored (bottom) row
  BITMAPINFOHEADER header{};
  RGBQUAD palette[256]{};
};

// A bilinear copy of a BGRA or BGRxA image at another size (alpha and colour filtered alike,
// which is exact for premultiplied pixels); 0 or an error.
int KResampleImage(CRowIterator& destination, CRowIterator& source, int width, int height);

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
  // Upright glyphs up to kMaxCachedGlyphEm device pixels per em that lie inside the clip come
  // from the font's edge cache; the others are rasterised from their outline.
  bool FillGlyph(CKGdiFont* pFont, char32_t code, const CKGdiPath* pOutline, const double* pExtra) override;
  static constexpr double kMaxCachedGlyphEm = 256;
  void FillRect(const RECT* pRect) override;
  bool PaintFillMask(CKMask* pMask) override;
  bool PaintStrokeMask(CKMask* pMask) override;
  int AttachImage(CRowIterator& image) override;
  int DetachImage() override;
  CRowIterator* GetImage() override { return m_image.IsEmpty() ? nullptr : &m_image; }
  // The image's palette (size 0 and null for formats without one); true.
  bool GetPalette(int* pnSize, const RGBQUAD** ppPalette) const;

  // A new 24-bit bitmap of the area (surface coordinates, the bounds for null) over the colour
  // word; the caller owns it. 101 unless the area is non-empty and inside the bounds.
  int CopyToTarget(HGLOBAL* phBitmap, const RECT* pRect, COLORREF background);
  // Composites the other surface's image into the area (surface coordinates, the bounds for
  // null) with the row operation; an image of another size is first resampled (bilinear) to
  // the area's device size.
  bool BlendFrom(CKSurface& other, const RECT* pRect, CKRowOp& blend);
  // Runs the row operation over the image rows of the area (surface coordinates, the bounds
  // for null) cut to the device clip. A second image, when given, is the operation's source,
  // its top-left corner aligned with the area's; rows and columns it does not cover are left
  // alone. Counts as a draw call; true.
  bool ApplyRowOp(CKRowOp& op, CRowIterator* pSecond, const RECT* pRect);
  // Runs the operator on the image over the area (surface coordinates, the bounds for null) at
  // the surface's scale; on 0 the result is copied back into the image (converted to its
  // format). Answers the operator's code, or 101 when the result has another size.
  int ApplyImageOp(VSurfaceImageOp& op, const RECT* pRect);
  // Where and how to show the device area of a rectangle, for the formats held as bottom-up
  // bitmaps (grey, BGR, indexed); false for the others.
  bool GetBlitInfo(KBlitInfo& info, const RECT& rect);
  // New 24-bit colour (straight) and 8-bit alpha bitmaps of the area; the caller owns them.
  int GetPixelHandles(HGLOBAL* phColour, HGLOBAL* phAlpha, const RECT* pRect);
  // Writes a 24-bit bitmap's colour (opaque), or colour and an 8-bit alpha bitmap, into the
  // area from the bitmaps' top-left corner.
  int WriteBitmap(HGLOBAL hColour, const RECT* pRect);
  int WriteBitmapWithAlpha(HGLOBAL hColour, HGLOBAL hAlpha, const RECT* pRect);
  // Copies the area (moved to the device origin, clipped to the image) into a new image.
  int ReadPixels(CRowIterator& destination, const RECT* pRect);
  // Copies the source's pixels of the area to the same place in the image.
  int WritePixels(CRowIterator& source, const RECT* pRect);

 private:
  bool PaintMask(CKMask* pMask, CKBrush* pBrush, int mode);
  // The device area of a surface rectangle that must lie inside the bounds; false otherwise.
  bool DeviceAreaInside(const RECT* pRect, RECT& area) const;
  void FillTarget(struct KBrushTarget& target, const CKBrush* pBrush) const;

  CRowIterator m_image;
  CRowIterator m_mask;
  // The scan converter's memory, kept from draw to draw (made at the first fill).
  struct KScanArena* m_pArena = nullptr;
};

// A new DIB surface of the format; null when memory runs out.
CKDibSurface* KNewDibSurface(KPixelFormat format);
