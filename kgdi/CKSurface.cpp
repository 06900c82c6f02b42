/*
 * Holds the drawing state (bounds, clip, transforms, brushes, pen, font) and turns fills, strokes
 * and text into rasterized paths. Strokes are first made into outlines with the pen and then
 * rasterized like other paths; text goes glyph by glyph through the same calls. SetBounds belongs
 * before SetClipRect and SetTransform, since it resets the clip and the device matrices are
 * derived from bounds and scale. SaveState and RestoreState keep copies of the state on a stack,
 * though not of the bounds. Draw calls with nothing to draw answer true.
 */
#include "kgdi/CKSurface.h"

#include <cmath>
#include <cstring>
#include <new>
#include <string_view>

#include "kgdi/CKBrush.h"
#include "kgdi/CKGdiFont.h"
#include "kgdi/CKGdiPath.h"
#include "kgdi/CKMask.h"
#include "kgdi/CKStrokeIterator.h"
#include "kgdi/CKWarpIterator.h"
#include "kgdi/KGraphics.h"
#include "pixel/rowops/CKRowOp.h"
#include "platform/Utf.h"

// One entry of the state stack. It owns clones of the compositors and its own references to
// brushes and font, so replacing those on the surface leaves the entry intact. Bounds, pixel
// format and draw options are not part of it.
struct CKSurface::SSavedState {
  int nFillAlpha, nStrokeAlpha;
  std::unique_ptr<CKRowOp> pFillCompositor, pStrokeCompositor;
  RECT deviceClip, clip;
  double dScale;
  KPenStyle pen;
  int nQuality, nEvenOdd;
  double user[9], device[9], inverse[9];
  TRefPtr<CKBrush> pFill;
  TRefPtr<CKBrush> pStroke;
  TRefPtr<CKGdiFont> pFont;
};


CKSurface::CKSurface(KPixelFormat format)
    : m_nFormat(format), m_nQuality(KGetDefaultSubsamples()), m_nEvenOdd(KGetDefaultFillRule()) {
  KMat3SetIdentity(m_userTransform);
  KMat3SetIdentity(m_deviceTransform);
  KMat3SetIdentity(m_inverseDevice);
  m_pFill.Attach(KNewSolidBrush(0xFFFFFFFF));
  m_pStroke.Attach(KNewSolidBrush(0xFFFFFFFF));
}

CKSurface::~CKSurface() {
  // Popping the states is what frees them: the stack holds plain pointers.
  RestoreAllStates();
}

KPixelFormat CKSurface::SetPixelFormat(KPixelFormat format) {
  const KPixelFormat previous = m_nFormat;
  m_nFormat = format;
  return previous;
}

// ---------------------------------------------------------------------------------------------
// CKSurface - Bounds, clip and transforms
// =============================================================================================

RECT CKSurface::MapToDevice(const RECT& r) const {
  // Shifts first, then scales. With bounds starting at (100,50) and scale 2, the rectangle
  // 110,60,120,70 becomes 10,10,20,20 and then 20,20,40,40.
  RECT d{r.left - m_bounds.left, r.top - m_bounds.top, r.right - m_bounds.left, r.bottom - m_bounds.top};
  if (std::fabs(m_dScale - 1) >= 1e-6) KRectScale(d, m_dScale);
  return d;
}

RECT CKSurface::MapFromDevice(const RECT& r) const {
  RECT s = r;
  // The steps of MapToDevice in reverse: the scale has to be undone before the origin is added
  // back.
  if (std::fabs(m_dScale - 1) >= 1e-6) KRectScale(s, 1 / m_dScale);
  s.left += m_bounds.left;
  s.right += m_bounds.left;
  s.top += m_bounds.top;
  s.bottom += m_bounds.top;
  return s;
}

void CKSurface::SetDeviceRectFromBounds() {
  // The clip falls back to the whole bounds, so a clip set earlier is lost and must be set again.
  m_clip = m_bounds;
  m_device = MapToDevice(m_bounds);
  m_deviceClip = m_device;
}

// The scale must not be zero, because MapFromDevice and SetTransform divide by it. The device
// matrices are left as they are; the next SetTransform sees the changed bounds or scale and
// rebuilds them.
int CKSurface::SetBounds(int left, int top, int right, int bottom, double scale) {
  m_dScale = scale;
  m_bounds = RECT{left, top, right, bottom};
  SetDeviceRectFromBounds();
  return 0;
}

// Null lifts the clip back to the bounds. A rectangle wholly outside them gives an empty clip,
// which still counts as success.
bool CKSurface::SetClipRect(const RECT* pRect) {
  if (!pRect) {
    m_clip = m_bounds;
  } else if (!KIntersectRects(&m_clip, &m_bounds, pRect)) {
    m_clip = RECT{0, 0, 0, 0};
    m_deviceClip = RECT{0, 0, 0, 0};
    return true;
  }
  m_deviceClip = MapToDevice(m_clip);
  return true;
}

void CKSurface::SetTransform(const double* pMatrix) {
  // A render sets the same transform for shape after shape: the device transforms made from it
  // under the same bounds and scale stand.
  static const double kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  // The comparison is by bytes, so equal values with different bits, such as 0.0 and -0.0, merely
  // cost a rebuild. A null matrix is compared as the identity.
  if (m_bTransformKept && std::memcmp(pMatrix ? pMatrix : kIdentity, m_userTransform, sizeof kIdentity) == 0 &&
      std::memcmp(&m_transformBounds, &m_bounds, sizeof m_bounds) == 0 &&
      std::memcmp(&m_dTransformScale, &m_dScale, sizeof m_dScale) == 0)
    return;
  m_bTransformKept = true;
  m_transformBounds = m_bounds;
  m_dTransformScale = m_dScale;
  KMat3Copy(m_userTransform, pMatrix);
  // The user matrix comes first, then the bounds' corner moves to the origin, then the scale. With
  // left 100 and scale 2, a user result of x = 110 lands on device x = 20.
  KMat3Copy(m_deviceTransform, pMatrix);
  KMat3Translate(m_deviceTransform, -m_bounds.left, -m_bounds.top);
  KMat3Scale(m_deviceTransform, m_dScale, m_dScale);
  // Undoes only the scale and the shift, not the user matrix: device x = 20 leads back to 110 in
  // the space of the bounds.
  KMat3SetIdentity(m_inverseDevice);
  KMat3Scale(m_inverseDevice, 1 / m_dScale, 1 / m_dScale);
  KMat3Translate(m_inverseDevice, m_bounds.left, m_bounds.top);
}

void CKSurface::GetTransform(double* pOut) const { KMat3Copy(pOut, m_userTransform); }

bool CKSurface::KSurfaceRectInside(const RECT& r) const {
  // An empty or reversed rectangle is never inside; one equal to non-empty bounds is.
  return r.left < r.right && r.top < r.bottom && r.left >= m_bounds.left && r.top >= m_bounds.top &&
         r.right <= m_bounds.right && r.bottom <= m_bounds.bottom;
}

// ---------------------------------------------------------------------------------------------
// CKSurface - State stack
// =============================================================================================

bool CKSurface::SaveState() {
  // The entry is pushed only when it is complete. If a compositor or the pen cannot be copied, it
  // is deleted and the stack stays as it was.
  SSavedState* s = new (std::nothrow) SSavedState;
  if (!s) return false;
  s->nFillAlpha = m_nFillAlpha;
  s->nStrokeAlpha = m_nStrokeAlpha;
  if (m_pFillCompositor) s->pFillCompositor = m_pFillCompositor->Clone();
  if (m_pStrokeCompositor) s->pStrokeCompositor = m_pStrokeCompositor->Clone();
  // A missing clone matters only where there was something to clone; a surface without a
  // compositor saves null.
  if ((m_pFillCompositor && !s->pFillCompositor) || (m_pStrokeCompositor && !s->pStrokeCompositor)) {
    delete s;
    return false;
  }
  s->deviceClip = m_deviceClip;
  s->clip = m_clip;
  s->dScale = m_dScale;
  if (!s->pen.CopyFrom(m_pen)) {
    delete s;
    return false;
  }
  s->nQuality = m_nQuality;
  s->nEvenOdd = m_nEvenOdd;
  KMat3Copy(s->user, m_userTransform);
  KMat3Copy(s->device, m_deviceTransform);
  KMat3Copy(s->inverse, m_inverseDevice);
  s->pFill = m_pFill;
  s->pStroke = m_pStroke;
  s->pFont = m_pFont;
  m_states.push_back(s);
  return true;
}

bool CKSurface::RestoreState() {
  if (m_states.empty()) return false;
  SSavedState* s = m_states.back();
  m_states.pop_back();
  // The entry is about to be deleted, so its references and compositors are moved out rather than
  // copied.
  m_pFill = std::move(s->pFill);
  m_pStroke = std::move(s->pStroke);
  m_pFont = std::move(s->pFont);
  m_nFillAlpha = s->nFillAlpha;
  m_nStrokeAlpha = s->nStrokeAlpha;
  m_pFillCompositor = std::move(s->pFillCompositor);
  m_pStrokeCompositor = std::move(s->pStrokeCompositor);
  m_deviceClip = s->deviceClip;
  m_clip = s->clip;
  m_dScale = s->dScale;
  m_pen.CopyFrom(s->pen);
  m_nQuality = s->nQuality;
  m_nEvenOdd = s->nEvenOdd;
  KMat3Copy(m_userTransform, s->user);
  KMat3Copy(m_deviceTransform, s->device);
  KMat3Copy(m_inverseDevice, s->inverse);
  // The kept bounds and scale describe the matrices just replaced, so the next SetTransform must
  // build afresh instead of trusting the comparison.
  m_bTransformKept = false;
  delete s;
  return true;
}

bool CKSurface::RestoreAllStates() {
  if (m_states.empty()) return false;
  while (RestoreState()) {
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// CKSurface - Paint and pen
// =============================================================================================

void CKSurface::SetFillAlpha(int alpha) {
  // Only the low eight bits count: 255 stays 255, but 256 becomes 0. The value goes to the current
  // brush now and to later ones through SetFill.
  m_nFillAlpha = alpha & 0xFF;
  if (m_pFill) m_pFill->SetOpacity(m_nFillAlpha);
}

namespace {
// The old compositor goes first, so a failed clone leaves the slot empty and answers false. Null
// clears the slot and counts as success.
bool KeepClone(std::unique_ptr<CKRowOp>& slot, const CKRowOp* p) {
  slot.reset();
  if (!p) return true;
  slot = p->Clone();
  return slot != nullptr;
}
}  // namespace

bool CKSurface::SetFillCompositor(const CKRowOp* pCompositor) { return KeepClone(m_pFillCompositor, pCompositor); }

bool CKSurface::SetStrokeCompositor(const CKRowOp* pCompositor) {
  return KeepClone(m_pStrokeCompositor, pCompositor);
}

void CKSurface::SetFill(CKBrush* pBrush) {
  m_pFill = pBrush;
  if (m_pFill) m_pFill->SetOpacity(m_nFillAlpha);
}

int CKSurface::SetEvenOddFill(int evenOdd) {
  const int previous = m_nEvenOdd;
  m_nEvenOdd = evenOdd;
  return previous;
}

void CKSurface::SetStrokeAlpha(int alpha) {
  m_nStrokeAlpha = alpha & 0xFF;
  if (m_pStroke) m_pStroke->SetOpacity(m_nStrokeAlpha);
}

void CKSurface::SetStroke(CKBrush* pBrush) {
  m_pStroke = pBrush;
  if (m_pStroke) m_pStroke->SetOpacity(m_nStrokeAlpha);
}

double CKSurface::SetStrokeWidth(double width) {
  const double previous = m_pen.width;
  m_pen.width = width;
  return previous;
}

double CKSurface::SetMiterLimit(double limit) {
  const double previous = m_pen.miterLimit;
  m_pen.miterLimit = limit;
  return previous;
}

int CKSurface::SetLineJoin(int join) {
  const int previous = m_pen.join;
  m_pen.join = join;
  return previous;
}

// An index from 0 to 3 changes one entry and answers its old kind; -2 changes all entries. For -2,
// and for other values, which change nothing, the answer is -1.
int CKSurface::SetLineCap(int kind, int which) {
  if (which >= 0 && which <= 3) {
    const int previous = m_pen.caps[which].kind;
    m_pen.caps[which].kind = kind;
    return previous;
  }
  if (which == -2)
    for (KCapEntry& c : m_pen.caps) c.kind = kind;
  return -1;
}

// Chooses entries as SetLineCap does; without a single entry to report, the answer is (0,0).
CKPoint CKSurface::SetCapScale(int which, double xScale, double yScale) {
  if (which >= 0 && which <= 3) {
    const CKPoint previous{m_pen.caps[which].xScale, m_pen.caps[which].yScale};
    m_pen.caps[which].xScale = xScale;
    m_pen.caps[which].yScale = yScale;
    return previous;
  }
  if (which == -2)
    for (KCapEntry& c : m_pen.caps) {
      c.xScale = xScale;
      c.yScale = yScale;
    }
  return CKPoint{0, 0};
}

bool CKSurface::SetDashes(const double* pLengths, int count, double offset) {
  return m_pen.SetDashes(pLengths, count, offset);
}

CKGdiFont* CKSurface::GetFont() const {
  return m_pFont.CopyOut();
}

void CKSurface::SetFont(CKGdiFont* pFont) { m_pFont = pFont; }

// ---------------------------------------------------------------------------------------------
// CKSurface - Drawing entry points
// =============================================================================================

bool CKSurface::CountDrawCall() {
  // Counts before deciding, so skipped draws use up a number too. With the filter on and a range
  // of 3 to 5, the draws numbered 3, 4 and 5 pass.
  const int number = ++m_draw.counter;
  return !m_draw.enable || (number >= m_draw.first && number <= m_draw.last);
}

// Bits 0x1, 0x8 and 0x20 write the switch, counter and range; 0x2, 0x4 and 0x10 read them. Writes
// run first, so a call that does both reads back the new values.
bool CKSurface::ExchangeDrawOptions(KDrawOptions& o) {
  if (o.mask & 0x1) m_draw.enable = o.enable;
  // Callers deal in the number of the next draw, while m_draw holds that of the last one: passing
  // 1 stores 0, and the next draw is number 1.
  if (o.mask & 0x8) m_draw.counter = o.counter - 1;
  if (o.mask & 0x20) {
    m_draw.first = o.first;
    m_draw.last = o.last;
  }
  if (o.mask & 0x2) o.enable = m_draw.enable;
  if (o.mask & 0x4) o.counter = m_draw.counter + 1;
  if (o.mask & 0x10) {
    o.first = m_draw.first;
    o.last = m_draw.last;
  }
  return true;
}

bool CKSurface::FillPathIterator(VPathIterator* pIterator, const double* pExtra) {
  // Counted ahead of the brush check, so the numbering of draws does not depend on which brushes
  // are set.
  if (!CountDrawCall()) return true;
  if (!m_pFill || !pIterator) return true;
  return Rasterize(pIterator, m_pFill.Get(), -1, pExtra);
}

bool CKSurface::StrokePathIterator(VPathIterator* pIterator, const double* pExtra) {
  if (!CountDrawCall()) return true;
  if (!m_pStroke || !pIterator) return true;
  // The source is not adopted: the caller still owns pIterator afterwards, which DrawTextOnPath
  // relies on.
  VPathIterator* pStroke = KNewStrokeIterator(pIterator, m_pen, KMat3NullIfIdentity(m_deviceTransform), false);
  if (!pStroke) return false;
  const bool ok = Rasterize(pStroke, m_pStroke.Get(), 0, pExtra);
  KReleaseIterator(pStroke);
  return ok;
}

bool CKSurface::FillPathObject(const CKGdiPath* pPath, const double* pExtra) {
  if (!CountDrawCall()) return true;
  if (!m_pFill || !pPath) return true;
  VPathIterator* pIt = KMakePathIterator(pPath);
  if (!pIt) return false;
  const bool ok = Rasterize(pIt, m_pFill.Get(), -1, pExtra);
  // The iterator was made here, so it is released whether or not rasterizing worked.
  KReleaseIterator(pIt);
  return ok;
}

bool CKSurface::StrokePathObject(const CKGdiPath* pPath, const double* pExtra) {
  if (!CountDrawCall()) return true;
  if (!m_pStroke || !pPath) return true;
  // The stroke iterator adopts the path iterator made inside KStrokePath, so the one release below
  // covers both.
  VPathIterator* pStroke = KStrokePath(pPath, m_pen, KMat3NullIfIdentity(m_deviceTransform));
  if (!pStroke) return false;
  const bool ok = Rasterize(pStroke, m_pStroke.Get(), 0, pExtra);
  KReleaseIterator(pStroke);
  return ok;
}

CKMask* CKSurface::MakeFillMask(VPathIterator* pIterator, bool bConvert, const double* pExtra) {
  double m[9];
  // The draw's own matrix is combined with the device transform for this mask only; the stored
  // transform does not change.
  KMat3Multiply(m, m_deviceTransform, pExtra);
  CKMask* pMask = KRasterizePath(pIterator, m_nEvenOdd != 0, &m_deviceClip, KMat3NullIfIdentity(m), nullptr,
                                 m_nQuality, false);
  // The span mask replaces the first one only if it could be made. Otherwise the caller gets the
  // unconverted mask, so asking for conversion does not guarantee a span mask.
  if (pMask && bConvert) {
    if (CKMask* pSpans = pMask->ToSpanMask()) {
      pMask->Release();
      pMask = pSpans;
    }
  }
  return pMask;
}

CKMask* CKSurface::MakeStrokeMask(VPathIterator* pIterator, bool bConvert, const double* pExtra) {
  VPathIterator* pStroke = KNewStrokeIterator(pIterator, m_pen, KMat3NullIfIdentity(m_deviceTransform), false);
  if (!pStroke) return nullptr;
  // The outline is filled like any path, so clip, quality, fill rule and conversion are those of
  // MakeFillMask.
  CKMask* pMask = MakeFillMask(pStroke, bConvert, pExtra);
  KReleaseIterator(pStroke);
  return pMask;
}

bool CKSurface::FillGlyph(CKGdiFont*, char32_t, const CKGdiPath* pOutline, const double* pExtra) {
  // Font and character play no part here: the outline alone decides what is filled.
  return FillPathObject(pOutline, pExtra);
}

bool CKSurface::DrawText(const char* pszText, double x, double y) {
  if (!m_pFont || !pszText) return true;
  // A plain shift to the pen position; t[2] is the x that moves on from glyph to glyph while y
  // stays.
  double t[9] = {1, 0, x, 0, 1, y, 0, 0, 1};
  bool ok = true;
  const std::string_view text = pszText;
  for (size_t i = 0; i < text.size();) {
    // KUtf8Next moves i past the character it reads, which is why the loop has no step of its own.
    const char32_t code = KUtf8Next(text, i);
    const KGlyphMetrics* pMetrics = m_pFont->GetGlyphMetrics(code);
    CKGdiPath* pOutline = m_pFont->GetGlyphOutline(code);
    // After a failure the loop runs on without drawing, and the answer stays false.
    if (pOutline && ok) {
      ok = FillGlyph(m_pFont.Get(), code, pOutline, t);
      if (ok) ok = StrokePathObject(pOutline, t);
    }
    // Advances of 10 and 8 starting at x = 5 put the glyphs at 5 and 15 and leave the pen at 23. A
    // glyph without metrics adds nothing.
    if (pMetrics) t[2] += pMetrics->advanceX;
  }
  return ok;
}

bool CKSurface::DrawTextOnPath(const char* pszText, VPathMeasure* pMeasure, double startDistance,
                               double baselineOffset, VOffsetScale* pOffsetScale) {
  if (!m_pFont || !pszText || !pMeasure) return true;
  const double length = pMeasure->GetLength();
  const bool bClosed = pMeasure->IsClosed();
  double x = startDistance;
  bool ok = true;
  const std::string_view text = pszText;
  for (size_t i = 0; i < text.size();) {
    const char32_t code = KUtf8Next(text, i);
    const KGlyphMetrics* pMetrics = m_pFont->GetGlyphMetrics(code);
    CKGdiPath* pOutline = m_pFont->GetGlyphOutline(code);
    const double advance = pMetrics ? pMetrics->advanceX : 0;
    const double middle = x + advance / 2;
    // On an open path a glyph is drawn only if its middle lies on the path. At length 100 and x =
    // 95, an advance of 8 has its middle at 99 and is drawn, while 12 gives 101 and is left out. A
    // closed path wraps, so nothing is left out there.
    if (pOutline && ok && (bClosed || (middle >= 0 && middle <= length))) {
      const double t[9] = {1, 0, x, 0, 1, baselineOffset, 0, 0, 1};
      CKWarpIterator* pWarp = KNewWarpIterator(KMakePathIterator(pOutline), pMeasure, t, pOffsetScale, true);
      if (!pWarp) {
        ok = false;
      } else {
        // One warp iterator serves both fill and stroke, so it is released only after the two. Its
        // own matrix already places the glyph, hence no extra matrix here.
        ok = FillPathIterator(pWarp, nullptr);
        if (ok) ok = StrokePathIterator(pWarp, nullptr);
        pWarp->Release();
      }
    }
    // Glyphs left out still advance, so those after them keep their places along the path.
    x += advance;
  }
  return ok;
}
