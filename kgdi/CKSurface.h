#pragma once
// The device-independent half of a drawing surface: bounds and clip, scale and transforms,
// fill and stroke brushes with their opacities, pen, font, fill rule, render quality, a stack
// of saved states and a draw-call window for debugging. Fills go straight to Rasterize,
// strokes first through the stroker; the pixel work belongs to the subclasses.

#include <memory>
#include <vector>

#include "kgdi/KGeometry.h"
#include "kgdi/KPenStyle.h"
#include "pixel/PixelFormat.h"
#include "platform/TRefPtr.h"
#include "platform/WinTypes.h"

class CKBrush;
class CKRowOp;
class VPathMeasure;
class VOffsetScale;
class CKGdiFont;
class CKGdiPath;
class CKMask;
class CRowIterator;
class VPathIterator;

// The draw-call window: when enabled only calls numbered first..last paint.
struct KDrawOptions {
  int mask = 0;  // 0x1 set enable, 0x2 read enable, 0x8 set counter, 0x4 read counter,
                 // 0x20 set first and last, 0x10 read first and last
  int enable = 0;
  int counter = 0;  // number of the next draw call
  int first = 0;
  int last = 0;
  void Clear() { *this = KDrawOptions(); }
};

class CKSurface {
 public:
  explicit CKSurface(KPixelFormat format);
  CKSurface(const CKSurface&) = delete;
  CKSurface& operator=(const CKSurface&) = delete;
  virtual ~CKSurface();

  KPixelFormat SetPixelFormat(KPixelFormat format);
  KPixelFormat GetPixelFormat() const { return m_nFormat; }

  // Bounds in surface coordinates and the scale to the device; the clip becomes the bounds.
  // The transforms are not recomputed: SetTransform follows. Answers 0 or an error.
  virtual int SetBounds(int left, int top, int right, int bottom, double scale);
  // The bounds when bWhich is true, else the device rectangle.
  RECT GetBounds(bool bWhich) const { return bWhich ? m_bounds : m_device; }
  // The clip becomes the bounds cut to the rectangle (the bounds for null).
  bool SetClipRect(const RECT* pRect);
  RECT GetClipRect() const { return m_clip; }
  RECT GetDeviceClip() const { return m_deviceClip; }
  double GetScale() const { return m_dScale; }
  // The user transform (null: identity); the device transform adds the bounds and the scale.
  void SetTransform(const double* pMatrix);
  void GetTransform(double* pOut) const;
  const double* GetDeviceTransform() const { return m_deviceTransform; }
  // Maps a rectangle of surface coordinates to the device and back.
  RECT MapToDevice(const RECT& r) const;
  RECT MapFromDevice(const RECT& r) const;
  // True when the rectangle is non-empty and inside the bounds.
  bool KSurfaceRectInside(const RECT& r) const;

  bool SaveState();
  bool RestoreState();
  bool RestoreAllStates();

  void SetFillAlpha(int alpha);
  // The row operation that composites the fill brush's colours (null: source-over). The
  // surface keeps a clone; false, keeping none, when it cannot be made.
  bool SetFillCompositor(const CKRowOp* pCompositor);
  CKRowOp* GetFillCompositor() const { return m_pFillCompositor.get(); }
  void SetFill(CKBrush* pBrush);
  CKBrush* GetFill() const { return m_pFill.Get(); }
  int SetEvenOddFill(int evenOdd);
  int GetEvenOddFill() const { return m_nEvenOdd; }
  void SetStrokeAlpha(int alpha);
  bool SetStrokeCompositor(const CKRowOp* pCompositor);
  CKRowOp* GetStrokeCompositor() const { return m_pStrokeCompositor.get(); }
  void SetStroke(CKBrush* pBrush);
  CKBrush* GetStroke() const { return m_pStroke.Get(); }
  double SetStrokeWidth(double width);
  double SetMiterLimit(double limit);
  int SetLineJoin(int join);
  // which 0..3 sets one cap entry and answers its previous kind; -2 sets all four and answers
  // -1; other values change nothing and answer -1.
  int SetLineCap(int kind, int which);
  // The same selection for the cap scales (x along the line, y across); answers the previous
  // pair of a single entry, zeros when several or none are selected.
  CKPoint SetCapScale(int which, double xScale, double yScale);
  bool SetDashes(const double* pLengths, int count, double offset);
  const KPenStyle& GetPen() const { return m_pen; }
  void SetRenderQuality(int quality) { m_nQuality = quality; }
  int GetRenderQuality() const { return m_nQuality; }

  // The font with a reference added (null when there is none).
  CKGdiFont* GetFont() const;
  void SetFont(CKGdiFont* pFont);
  // Draws the UTF-8 text, one glyph per character, with its baseline at y; true when every
  // glyph drew.
  bool DrawText(const char* pszText, double x, double y);
  // Draws the text along the measured path: glyph x becomes the distance along the path from
  // startDistance, glyph y (the baseline at baselineOffset) the distance across it, scaled by
  // the offset-scale object when one is given. Glyphs whose middle falls off an open path are
  // skipped. True when every drawn glyph drew.
  bool DrawTextOnPath(const char* pszText, VPathMeasure* pMeasure, double startDistance, double baselineOffset,
                      VOffsetScale* pOffsetScale);

  // Drawing entry points; the extra matrix applies before the device transform.
  bool FillPathIterator(VPathIterator* pIterator, const double* pExtra);
  bool StrokePathIterator(VPathIterator* pIterator, const double* pExtra);
  bool FillPathObject(const CKGdiPath* pPath, const double* pExtra);
  bool StrokePathObject(const CKGdiPath* pPath, const double* pExtra);
  // Coverage masks of a fill or a stroke (count 1), optionally in run-length form.
  CKMask* MakeFillMask(VPathIterator* pIterator, bool bConvert, const double* pExtra);
  CKMask* MakeStrokeMask(VPathIterator* pIterator, bool bConvert, const double* pExtra);

  // Fills one glyph of the font (its outline given) with the extra matrix, as FillPathObject
  // does; a surface may take the glyph's coverage from the font's caches instead.
  virtual bool FillGlyph(CKGdiFont* pFont, char32_t code, const CKGdiPath* pOutline, const double* pExtra);

  bool ExchangeDrawOptions(KDrawOptions& options);

  // Pixel work of the subclasses.
  // Fills the iterator's outline with the brush; mode -1 for fills, 0 for strokes.
  virtual bool Rasterize(VPathIterator* pIterator, CKBrush* pBrush, int mode, const double* pExtra) = 0;
  // Fills the rectangle (surface coordinates; the device clip for null) with the fill brush.
  virtual void FillRect(const RECT* pRect) = 0;
  virtual bool PaintFillMask(CKMask* pMask) = 0;
  virtual bool PaintStrokeMask(CKMask* pMask) = 0;
  // Shares the caller's image from now on; 0 or an error.
  virtual int AttachImage(CRowIterator& image) = 0;
  virtual int DetachImage() = 0;
  virtual CRowIterator* GetImage() { return nullptr; }

 protected:
  // Advances the draw counter; false when the window is enabled and the call lies outside it.
  bool CountDrawCall();
  void SetDeviceRectFromBounds();

  KPixelFormat m_nFormat;
  RECT m_device{0, 0, 0, 0};
  RECT m_bounds{0, 0, 0, 0};
  RECT m_deviceClip{0, 0, 0, 0};
  RECT m_clip{0, 0, 0, 0};
  double m_dScale = 1.0;

 private:
  struct SSavedState;

  int m_nFillAlpha = 255;
  int m_nStrokeAlpha = 255;
  std::unique_ptr<CKRowOp> m_pFillCompositor;
  std::unique_ptr<CKRowOp> m_pStrokeCompositor;
  double m_userTransform[9];
  double m_deviceTransform[9];
  double m_inverseDevice[9];
  // The bounds and scale the device transforms were made under by SetTransform (false: none
  // stand, as after a restore).
  bool m_bTransformKept = false;
  RECT m_transformBounds{0, 0, 0, 0};
  double m_dTransformScale = 1.0;
  TRefPtr<CKBrush> m_pFill;
  TRefPtr<CKBrush> m_pStroke;
  TRefPtr<CKGdiFont> m_pFont;
  KPenStyle m_pen;
  int m_nQuality;
  int m_nEvenOdd;
  std::vector<SSavedState*> m_states;
  KDrawOptions m_draw;
};
