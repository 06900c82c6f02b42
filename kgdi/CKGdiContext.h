#pragma once
// The one object through which the rest of the program draws. It owns one surface (a DIB
// surface, or a measuring surface over a record) and forwards to it, adding the conveniences
// that need no state of their own: colours turned into brushes, shapes into paths,
// fill-then-stroke sequences, origin and size changes.

#include "kgdi/CKBrush.h"
#include "kgdi/CKBrushRef.h"
#include "kgdi/CKDibSurface.h"
#include "kgdi/CKGdiFont.h"
#include "kgdi/CKGdiPathRef.h"
#include "kgdi/CKMeasureSurface.h"
#include "kgdi/CKSurface.h"

class CDC;

class CKGdiContext {
 public:
  // Over a new DIB surface of the format.
  explicit CKGdiContext(KPixelFormat format);
  // Over a new measuring surface that fills the caller's record.
  explicit CKGdiContext(KMeasureRecord& record);
  CKGdiContext(const CKGdiContext&) = delete;
  CKGdiContext& operator=(const CKGdiContext&) = delete;
  ~CKGdiContext();

  CKSurface* GetSurface() const { return m_pSurface; }
  // The DIB surface, or null over a measuring record.
  CKDibSurface* GetDibSurface() const { return m_pDib; }

  KPixelFormat SetPixelFormat(KPixelFormat format) { return m_pSurface->SetPixelFormat(format); }
  int SetBounds(int left, int top, int right, int bottom, double scale) {
    return m_pSurface->SetBounds(left, top, right, bottom, scale);
  }
  RECT GetBounds(bool bWhich) const { return m_pSurface->GetBounds(bWhich); }
  bool SetClipRect(const RECT* pRect) { return m_pSurface->SetClipRect(pRect); }
  void SetTransform(const double* pMatrix) { m_pSurface->SetTransform(pMatrix); }
  void SetFillAlpha(int alpha) { m_pSurface->SetFillAlpha(alpha); }
  void SetFill(const CKBrushRef& brush) { m_pSurface->SetFill(brush.Get()); }
  int SetEvenOddFill(int evenOdd) { return m_pSurface->SetEvenOddFill(evenOdd); }
  void FillRect(const RECT* pRect) { m_pSurface->FillRect(pRect); }
  void FillClip() { m_pSurface->FillRect(nullptr); }
  void SetStrokeAlpha(int alpha) { m_pSurface->SetStrokeAlpha(alpha); }
  void SetStroke(const CKBrushRef& brush) { m_pSurface->SetStroke(brush.Get()); }
  double SetStrokeWidth(double width) { return m_pSurface->SetStrokeWidth(width); }
  double SetMiterLimit(double limit) { return m_pSurface->SetMiterLimit(limit); }
  int SetLineJoin(int join) { return m_pSurface->SetLineJoin(join); }
  int SetLineCap(int kind, int which) { return m_pSurface->SetLineCap(kind, which); }
  bool SetDashes(const double* pLengths, int count, double offset) {
    return m_pSurface->SetDashes(pLengths, count, offset);
  }
  void SetRenderQuality(int quality) { m_pSurface->SetRenderQuality(quality); }
  bool StrokeRawPath(VPathIterator* pIterator) { return m_pSurface->StrokePathIterator(pIterator, nullptr); }
  bool FillRawPath(VPathIterator* pIterator) { return m_pSurface->FillPathIterator(pIterator, nullptr); }
  // The font with a reference added.
  CKGdiFont* GetFont() const { return m_pSurface->GetFont(); }
  void SetFont(const CKGdiFontRef& font) { m_pSurface->SetFont(font.Get()); }
  bool DrawText(const char* pszText, double x, double y) { return m_pSurface->DrawText(pszText, x, y); }
  // Gives the other context's surface the format (-1: the default) and the bounds; a measuring
  // context answers false and sets nothing.
  bool SetupSurface(CKGdiContext& other, const RECT& rect, double scale, int format);
  int CopyToTarget(HGLOBAL* phBitmap, const RECT* pRect, COLORREF background);
  int GetPixelHandles(HGLOBAL* phColour, HGLOBAL* phAlpha, const RECT* pRect);
  // Composites the other context's pixels into the area with the blend mode (KRowBlendMode).
  bool BlendFrom(CKGdiContext& other, const RECT* pRect, int blendMode);
  // Shows the area (surface coordinates) on the device context at the area's own place, cut to
  // the image; false over a measuring record or for formats with alpha.
  bool DrawToDC(CDC* pDC, const RECT& rect);
  int ReadPixels(CRowIterator& destination, const RECT* pRect);
  int WritePixels(CRowIterator& source, const RECT* pRect);
  bool ExchangeDrawOptions(KDrawOptions& options) { return m_pSurface->ExchangeDrawOptions(options); }

  void SetFillColor(COLORREF colour);
  void SetFillColorOpaque(COLORREF colour) { SetFillColor(colour | 0xFF000000u); }
  void SetStrokeColor(COLORREF colour);
  void SetStrokeColorOpaque(COLORREF colour) { SetStrokeColor(colour | 0xFF000000u); }
  // Moves the bounds so that their top-left is (x, y), size kept, at scale 1.
  void SetOrigin(int x, int y);
  // Bounds of the size at the current origin, scale 1.
  void SetSize(int width, int height);
  void GetSize(int* pWidth, int* pHeight) const;

  bool FillPath(const CKGdiPathRef& path);
  bool StrokePath(const CKGdiPathRef& path);
  // The fill, then the stroke only when the fill answered true.
  bool FillAndStrokePath(const CKGdiPathRef& path);
  bool FillAndStrokeRawPath(VPathIterator* pIterator);
  bool FillAndStrokeEllipse(double x0, double y0, double x1, double y1);
  bool FillAndStrokeEllipseInRect(const CKRect& r) { return FillAndStrokeEllipse(r.left, r.top, r.right, r.bottom); }
  bool FillAndStrokeRect(double x0, double y0, double x1, double y1);
  // False, drawing nothing, for a negative radius or reversed corners.
  bool FillAndStrokeRoundRect(double x0, double y0, double x1, double y1, double rx, double ry);

 private:
  // Fills, then strokes when the fill answered true, the shape the builder sends to a receiver
  // (false from the builder: nothing drawn, false).
  template <class TBuild>
  bool FillAndStrokeShape(const TBuild& build);
  // Fills or strokes a path object through the kept iterator.
  bool DrawPathObject(const CKGdiPath* pPath, bool bStroke);

  // An iterator over the path being filled or stroked, kept for the next path while nothing
  // else holds it.
  VPathIterator* IteratorOver(const CKGdiPath* pPath);
  void DoneWithIterator();

  // A solid brush of the colour: the one kept from the last call when no one but this context
  // and, as pCurrent, its surface holds it any more (its bindings to the target stay), else a
  // new one, kept from now on.
  CKSolidBrush* KeptSolidBrush(TRefPtr<CKSolidBrush>& kept, const CKBrush* pCurrent, COLORREF colour);

  CKSurface* m_pSurface;
  CKDibSurface* m_pDib = nullptr;
  // The solid brushes of SetFillColor and SetStrokeColor: a render that sets a colour per shape
  // makes no brush per shape.
  TRefPtr<CKSolidBrush> m_fillBrush, m_strokeBrush;
  CKGdiPathIterator* m_pIterator = nullptr;
};
