/*
 * Draws lines, curves, shapes and bitmaps in software into a 32-bit surface. ToDevice adds the
 * viewport origin to logical coordinates and yields 64-bit values, so the sums cannot overflow.
 * Lines and curves are either added to the path while one is being recorded, to be drawn by
 * StrokePath, or drawn at once. Drawing at once takes BeginStroke, StrokePolyline and EndStroke,
 * in that order; the marks they share let a stroke combine a pixel with the pen only once.
 * Rectangles, ellipses and arcs share FillShape, which needs no marks.
 */
#include "platform/dc/CDC.h"

#include <algorithm>
#include <cmath>

#include "platform/dc/DcRaster_p.h"

namespace {

constexpr DWORD kColorBits = 0x00FFFFFF;

// Combines one pixel with a colour; the top byte of the pixel is kept in each mode. The three
// modes other than plain copying undo themselves when repeated: with R2_XORPEN, pixel 0x00FFFF and
// pen 0x0000FF give 0x00FF00, and the same pen again gives 0x00FFFF.
void ApplyRop(DWORD& dw, DWORD dwPen, int nRop2) {
  switch (nRop2) {
    case R2_NOT: dw ^= kColorBits; break;
    case R2_XORPEN: dw ^= dwPen & kColorBits; break;
    case R2_NOTXORPEN: dw = (dw & ~kColorBits) | (~(dw ^ dwPen) & kColorBits); break;
    default: dw = (dw & ~kColorBits) | (dwPen & kColorBits); break;
  }
}

}  // namespace

CDC::CDC(CDib32* pSurface)
    : m_pSurface(pSurface),
      m_pPen(static_cast<CPen*>(KGetStockObject(BLACK_PEN))),
      m_pBrush(static_cast<CBrush*>(KGetStockObject(WHITE_BRUSH))) {}

// An unsupported mode answers 0 and leaves the current mode in place.
int CDC::SetROP2(int nDrawMode) {
  if (nDrawMode != R2_NOT && nDrawMode != R2_XORPEN && nDrawMode != R2_NOTXORPEN && nDrawMode != R2_COPYPEN)
    return 0;
  const int nOld = m_nRop2;
  m_nRop2 = nDrawMode;
  return nOld;
}

// The current point is kept in logical units and so moves with the origin, while points already
// recorded in a path are device points and stay where they are.
POINT CDC::SetViewportOrg(int x, int y) {
  const POINT ptOld = m_ptOrigin;
  m_ptOrigin = POINT{x, y};
  return ptOld;
}

// CDC - Objects
// ============================================================================================

CPen* CDC::SelectObject(CPen* pPen) {
  // A refused pen leaves the old one selected. On success the caller gets the previous pen, to
  // select it back later.
  if (!pPen || !pPen->IsCreated()) return nullptr;
  CPen* pOld = m_pPen;
  m_pPen = pPen;
  return pOld;
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
  if (!pBrush || !pBrush->IsCreated()) return nullptr;
  CBrush* pOld = m_pBrush;
  m_pBrush = pBrush;
  return pOld;
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
  if (!pObject) return nullptr;
  // The casts rely on GetKind naming the object's real class.
  switch (pObject->GetKind()) {
    case CGdiObject::kPen: return SelectObject(static_cast<CPen*>(pObject));
    case CGdiObject::kBrush: return SelectObject(static_cast<CBrush*>(pObject));
    case CGdiObject::kBitmap: return SelectObject(static_cast<CBitmap*>(pObject));
    case CGdiObject::kFont: return SelectObject(static_cast<CFont*>(pObject));
    default: return nullptr;
  }
}

CGdiObject* CDC::SelectStockObject(int nIndex) { return SelectObject(KGetStockObject(nIndex)); }

// CDC - Figures
// ============================================================================================

SDevicePoint CDC::ToDevice(int x, int y) const {
  return SDevicePoint{static_cast<std::int64_t>(x) + m_ptOrigin.x, static_cast<std::int64_t>(y) + m_ptOrigin.y};
}

// A figure is started only when something is added to it, so a MoveTo with no line after it leaves
// nothing in the path. Use the returned reference before m_path changes again.
CDC::SFigure& CDC::OpenFigure() {
  if (!m_bFigureOpen || m_path.empty()) {
    m_path.push_back(SFigure{{ToDevice(m_ptCurrent)}, false});
    m_bFigureOpen = true;
  }
  return m_path.back();
}

// Appends the flattened curves of nCount / 3 point triples that continue from points.back().
void CDC::AppendBeziers(std::vector<SDevicePoint>& points, const POINT* pPoints, int nCount) const {
  const std::int64_t w = m_pSurface ? m_pSurface->GetWidth() : 0;
  const std::int64_t h = m_pSurface ? m_pSurface->GetHeight() : 0;
  for (int i = 0; i + 2 < nCount; i += 3) {
    // Each curve starts at the last point gathered so far, so points must not be empty on entry.
    // That point is copied into p because KFlattenCubic gets the same vector to write to.
    const SDevicePoint p[4] = {points.back(), ToDevice(pPoints[i]), ToDevice(pPoints[i + 1]),
                               ToDevice(pPoints[i + 2])};
    dc_p::KFlattenCubic(p, w, h, points);
  }
}

POINT CDC::MoveTo(int x, int y) {
  const POINT ptOld = m_ptCurrent;
  m_ptCurrent = POINT{x, y};
  // Ends the open figure without closing it; the next recorded line starts a new one at the new
  // current point.
  m_bFigureOpen = false;
  return ptOld;
}

BOOL CDC::LineTo(int x, int y) {
  if (IsRecording()) {
    OpenFigure().points.push_back(ToDevice(x, y));
  } else if (HasPen()) {
    BeginStroke();
    // The end pixel is left out, so that with a one-pixel pen a following LineTo that starts there
    // does not combine it a second time. Each call is a stroke of its own, and the marks would not
    // prevent that.
    StrokePolyline({ToDevice(m_ptCurrent), ToDevice(x, y)}, false);
    EndStroke();
  }
  // Moved even when no pen draws, so that the next line still continues from here.
  m_ptCurrent = POINT{x, y};
  return TRUE;
}

BOOL CDC::PolyBezierTo(const POINT* pPoints, int nCount) {
  // Each curve takes two control points and an end point; its start is the current point or the
  // end of the curve before.
  if (!pPoints || nCount < 0 || nCount % 3 != 0) return FALSE;
  if (nCount == 0) return TRUE;
  if (IsRecording()) {
    AppendBeziers(OpenFigure().points, pPoints, nCount);
  } else if (HasPen()) {
    std::vector<SDevicePoint> points{ToDevice(m_ptCurrent)};
    AppendBeziers(points, pPoints, nCount);
    BeginStroke();
    StrokePolyline(points, false);
    EndStroke();
  }
  m_ptCurrent = pPoints[nCount - 1];
  return TRUE;
}

BOOL CDC::PolyBezier(const POINT* pPoints, int nCount) {
  // The first point is the start, so 4 points make one curve and 7 make two. The current point is
  // neither used nor moved, unlike in PolyBezierTo.
  if (!pPoints || nCount < 1 || (nCount - 1) % 3 != 0) return FALSE;
  std::vector<SDevicePoint> points{ToDevice(pPoints[0])};
  AppendBeziers(points, pPoints + 1, nCount - 1);
  if (IsRecording()) {
    m_path.push_back(SFigure{std::move(points), false});
    // The curve is a figure by itself; a line recorded next must not be joined to it.
    m_bFigureOpen = false;
  } else if (HasPen()) {
    BeginStroke();
    StrokePolyline(points, false);
    EndStroke();
  }
  return TRUE;
}

// The corners may come in any order, and the right and bottom edges are excluded: 0, 0, 10, 5
// covers columns 0 to 9 and rows 0 to 4. An empty box draws nothing and still succeeds.
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) {
  const SDevicePoint a = ToDevice(std::min(x1, x2), std::min(y1, y2));
  const SDevicePoint b = ToDevice(std::max(x1, x2), std::max(y1, y2));
  if (b.x - a.x < 1 || b.y - a.y < 1) return TRUE;
  if (IsRecording()) {
    m_path.push_back(SFigure{{a, {b.x - 1, a.y}, {b.x - 1, b.y - 1}, {a.x, b.y - 1}}, true});
    m_bFigureOpen = false;
    return TRUE;
  }
  FillShape(a.x, a.y, b.x - 1, b.y - 1, false);
  return TRUE;
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) {
  // An ellipse cannot be recorded in a path; Arc and Polygon refuse in the same way.
  if (IsRecording()) return FALSE;
  const SDevicePoint a = ToDevice(std::min(x1, x2), std::min(y1, y2));
  const SDevicePoint b = ToDevice(std::max(x1, x2), std::max(y1, y2));
  if (b.x - a.x < 1 || b.y - a.y < 1) return TRUE;
  FillShape(a.x, a.y, b.x - 1, b.y - 1, true);
  return TRUE;
}

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  if (IsRecording()) return FALSE;
  const SDevicePoint a = ToDevice(std::min(x1, x2), std::min(y1, y2));
  const SDevicePoint b = ToDevice(std::max(x1, x2), std::max(y1, y2));
  if (b.x - a.x < 1 || b.y - a.y < 1 || !HasPen()) return TRUE;
  // Centre of the box in logical units (pixel centres sit at +0.5); y grows downwards, so the
  // angles negate it to run counter-clockwise as seen.
  const POINT org = m_ptOrigin;
  const double cx = (static_cast<double>(a.x) + static_cast<double>(b.x)) / 2.0;
  const double cy = (static_cast<double>(a.y) + static_cast<double>(b.y)) / 2.0;
  const double dStart = std::atan2(-(static_cast<double>(y3) + org.y - cy), static_cast<double>(x3) + org.x - cx);
  const double dEnd = std::atan2(-(static_cast<double>(y4) + org.y - cy), static_cast<double>(x4) + org.x - cx);
  constexpr double kTwoPi = 6.283185307179586;
  // Both angles lie within half a turn of zero, so adding two turns keeps the dividend positive.
  // From 170 to -170 degrees, -340 + 720 = 380 leaves a sweep of 20.
  double dSweep = std::fmod(dEnd - dStart + 2 * kTwoPi, kTwoPi);
  // Equal start and end directions mean the whole ellipse, not an empty arc.
  if (dSweep <= 1e-12) dSweep = kTwoPi;
  const SArcFilter arc{cx, cy, dStart, dSweep};
  FillShape(a.x, a.y, b.x - 1, b.y - 1, true, &arc);
  return TRUE;
}

BOOL CDC::Polygon(const POINT* pPoints, int nCount) {
  if (!pPoints || nCount < 2 || IsRecording()) return FALSE;
  // Has to come before BeginStroke, which reads the size of the surface without a test.
  if (!HasSurface()) return TRUE;
  std::vector<SDevicePoint> points;
  points.reserve(static_cast<size_t>(nCount));
  for (int i = 0; i < nCount; ++i) points.push_back(ToDevice(pPoints[i]));
  const bool bPen = HasPen(), bFill = HasFill();
  // The outline marks its pixels first, so that the fill leaves them alone.
  BeginStroke();
  // BeginStroke has run even when there is no pen, because the fill below reads m_pTouched.
  if (bPen) StrokePolyline(points, true);
  if (bFill) {
    const DWORD dwBrush = CDib32::PixelFromColor(m_pBrush->GetColor());
    std::int64_t cl, ct, cr, cb;
    DrawableBox(cl, ct, cr, cb);
    std::int64_t yMin = points[0].y, yMax = points[0].y;
    for (const SDevicePoint& p : points) {
      yMin = std::min(yMin, p.y);
      yMax = std::max(yMax, p.y);
    }
    std::vector<double> crossings;
    for (std::int64_t y = std::max(yMin, ct); y <= std::min(yMax, cb - 1); ++y) {
      crossings.clear();
      for (size_t i = 0; i < points.size(); ++i) {
        const SDevicePoint& a = points[i];
        const SDevicePoint& b = points[(i + 1) % points.size()];
        // An edge counts from its upper end up to, but not including, its lower end. A vertex
        // between two edges running down is thus counted once, and the crossings of a row come in
        // pairs. Horizontal edges never count, which also keeps the division below from having a
        // zero divisor.
        if ((a.y <= y) == (b.y <= y)) continue;  // the edge does not cross this row
        crossings.push_back(static_cast<double>(a.x) + static_cast<double>(y - a.y) * static_cast<double>(b.x - a.x) /
                                                           static_cast<double>(b.y - a.y));
      }
      std::sort(crossings.begin(), crossings.end());
      DWORD* pRow = m_pSurface->GetRow(static_cast<int>(y));
      // Pixels between the first and second crossing are inside, those between the second and
      // third outside, and so on; an area that the outline encloses twice stays unfilled.
      for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
        // Rounded inwards to whole pixels: crossings at 2.5 and 6.2 fill columns 3 to 6.
        const std::int64_t x0 = std::max<std::int64_t>(cl, static_cast<std::int64_t>(std::ceil(crossings[i])));
        const std::int64_t x1 = std::min<std::int64_t>(cr - 1, static_cast<std::int64_t>(std::floor(crossings[i + 1])));
        for (std::int64_t x = x0; x <= x1; ++x) {
          const std::uint32_t n = static_cast<std::uint32_t>(y * m_pSurface->GetWidth() + x);
          if (m_pTouched[n]) continue;
          if (m_bClip && (x < m_rcClip.left || x >= m_rcClip.right || y < m_rcClip.top || y >= m_rcClip.bottom)) continue;
          Touch(x, y, x + 1, y + 1);
          ApplyRop(pRow[x], dwBrush, m_nRop2);
        }
      }
    }
  }
  EndStroke();
  return TRUE;
}

// The shape in the inclusive pixel box: the pixels with a pixel outside the shape within a
// city-block distance of the pen's width (for one pixel: a 4-neighbour outside it) are the
// outline, drawn with the pen; the others are filled with the brush.
void CDC::FillShape(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b, bool bEllipse,
                    const SArcFilter* pArc) {
  // An arc is an ellipse outline cut down to its sweep, so the brush is not used.
  const bool bPen = HasPen(), bFill = HasFill() && !pArc;
  if (!bPen && !bFill) return;
  const DWORD dwPen = bPen ? CDib32::PixelFromColor(m_pPen->GetColor()) : 0;
  const DWORD dwBrush = bFill ? CDib32::PixelFromColor(m_pBrush->GetColor()) : 0;
  // Without a pen the band is one pixel wide and is left unpainted, so the brush fills only the
  // pixels inside it.
  const std::int64_t nBand = bPen ? PenWidth() : 1;
  // Gives the inclusive columns of the shape in row y, or false when the shape has none there.
  auto row = [&](std::int64_t y, std::int64_t& x0, std::int64_t& x1) {
    if (y < t || y > b) return false;
    if (!bEllipse) {
      x0 = l;
      x1 = r;
      return true;
    }
    return dc_p::KEllipseRow(l, t, r, b, y, x0, x1);
  };
  // Measures the angle of the pixel's centre from the start of the arc, wrapped to one turn in the
  // way Arc computes the sweep, so the two can be compared directly.
  auto inArc = [pArc](std::int64_t x, std::int64_t y) {
    constexpr double kTwoPi = 6.283185307179586;
    const double d = std::atan2(-(static_cast<double>(y) + 0.5 - pArc->cy), static_cast<double>(x) + 0.5 - pArc->cx);
    return std::fmod(d - pArc->dStart + 2 * kTwoPi, kTwoPi) <= pArc->dSweep;
  };
  std::int64_t cl, ct, cr, cb;
  DrawableBox(cl, ct, cr, cb);
  Touch(std::max(l, cl), std::max(t, ct), std::min(r + 1, cr), std::min(b + 1, cb));
  struct SSpan {
    bool bIn;
    std::int64_t x0, x1;
  };
  // Holds the spans of rows y - nBand to y + nBand, with row y itself at index nBand. A band of 1
  // needs three entries.
  std::vector<SSpan> near(static_cast<size_t>(2 * nBand + 1));
  for (std::int64_t y = std::max<std::int64_t>(t, ct); y < std::min<std::int64_t>(b + 1, cb); ++y) {
    std::int64_t x0, x1;
    if (!row(y, x0, x1)) continue;
    for (std::int64_t d = -nBand; d <= nBand; ++d) {
      SSpan& span = near[static_cast<size_t>(d + nBand)];
      span.x0 = 0;
      span.x1 = -1;
      span.bIn = d == 0 ? true : row(y + d, span.x0, span.x1);
      if (d == 0) span.x0 = x0, span.x1 = x1;
    }
    DWORD* pRow = m_pSurface->GetRow(static_cast<int>(y));
    for (std::int64_t x = std::max<std::int64_t>(x0, cl); x < std::min<std::int64_t>(x1 + 1, cr); ++x) {
      bool bEdge = false;
      for (std::int64_t d = -nBand; d <= nBand && !bEdge; ++d) {
        const SSpan& span = near[static_cast<size_t>(d + nBand)];
        // The farther away a row is, the less sideways distance remains. For a band of 3 the reach
        // is 3 in the pixel's own row, 1 two rows away and 0 three rows away. A span has no gaps,
        // so testing its two ends is enough.
        const std::int64_t nReach = nBand - (d < 0 ? -d : d);
        bEdge = !span.bIn || x - nReach < span.x0 || x + nReach > span.x1;
      }
      // The edge test comes first, so the arctangent is computed for outline pixels only.
      if (pArc && (!bEdge || !inArc(x, y))) continue;
      // The loops visit a pixel once, so the inverting modes work here without marks.
      if (bEdge ? bPen : bFill) ApplyRop(pRow[x], bEdge ? dwPen : dwBrush, m_nRop2);
    }
  }
}

// CDC - Paths
// ============================================================================================

BOOL CDC::BeginPath() {
  // Any earlier path is discarded, whether or not it was finished or stroked.
  m_path.clear();
  m_bPathOpen = true;
  m_bPathReady = false;
  m_bFigureOpen = false;
  return TRUE;
}

BOOL CDC::EndPath() {
  // Only an open path can become ready, and StrokePath accepts only a ready one.
  if (!m_bPathOpen) return FALSE;
  m_bPathOpen = false;
  m_bPathReady = true;
  return TRUE;
}

BOOL CDC::AbortPath() {
  m_path.clear();
  m_bPathOpen = m_bPathReady = m_bFigureOpen = false;
  return TRUE;
}

BOOL CDC::WidenPath() { return FALSE; }

BOOL CDC::StrokePath() {
  if (!m_bPathReady) return FALSE;
  if (HasPen()) {
    // All figures form a single stroke, so a pixel where two of them cross is combined once and
    // does not flip back in an inverting mode.
    BeginStroke();
    for (const SFigure& figure : m_path) StrokePolyline(figure.points, figure.bClosed);
    EndStroke();
  }
  // The path is used up even when there was no pen to draw it; stroking it again needs a new
  // recording.
  m_path.clear();
  m_bPathReady = false;
  return TRUE;
}

// CDC - Pixels
// ============================================================================================

// The marks of a stroke live in one zeroed buffer per thread, shared by every context and cleared
// again after each stroke, so that a context made for one paint costs no allocation.
void CDC::BeginStroke() {
  thread_local std::vector<std::uint8_t> t_touched;
  // The caller must have made sure that there is a surface.
  const size_t n = static_cast<size_t>(m_pSurface->GetWidth()) * m_pSurface->GetHeight();
  // The buffer only grows, and growing may move it, so the pointer is fetched afresh for each
  // stroke. Two strokes on one thread must not overlap, even from different contexts, since they
  // would share the marks.
  if (t_touched.size() < n) t_touched.resize(n, 0);
  m_pTouched = t_touched.data();
  m_dwStrokeColor = CDib32::PixelFromColor(m_pPen->GetColor());
}

// Each line leaves out its end pixel; a closed figure also runs back to its first point, and an
// open one leaves its last point out, as a polyline does.
void CDC::StrokePolyline(const std::vector<SDevicePoint>& points, bool bClosed) {
  const std::int64_t w = m_pSurface->GetWidth(), h = m_pSurface->GetHeight();
  // The division truncates towards zero: width 3 gives offsets -1 to 1 and width 4 gives -1 to 2,
  // so an even pen reaches one pixel further right and down.
  const std::int64_t nWidth = PenWidth(), nLo = -(nWidth - 1) / 2, nHi = nWidth / 2;
  // A wider pen covers a square of its width about each pixel of the line.
  auto plot = [&](std::int64_t x, std::int64_t y) {
    if (nWidth <= 1) return Combine(x, y, m_dwStrokeColor);
    for (std::int64_t dy = nLo; dy <= nHi; ++dy)
      for (std::int64_t dx = nLo; dx <= nHi; ++dx)
        if (x + dx >= 0 && x + dx < w && y + dy >= 0 && y + dy < h) Combine(x + dx, y + dy, m_dwStrokeColor);
  };
  for (size_t i = 1; i < points.size(); ++i) dc_p::KRasterLine(points[i - 1], points[i], w, h, false, plot);
  // The closing line leaves out the first point, which the first line has already drawn. A figure
  // of one point draws nothing.
  if (bClosed && points.size() > 1) dc_p::KRasterLine(points.back(), points.front(), w, h, false, plot);
}

void CDC::EndStroke() {
  // Clears only the marks that were set, so the cost follows the length of the stroke and not the
  // size of the surface. Without this step the next stroke on the thread would skip these pixels.
  for (std::uint32_t i : m_touchedList) m_pTouched[i] = 0;
  m_touchedList.clear();
}

// Only the clip is tested here; x and y must already lie on the surface, or the index would run
// outside the marks and the pixels.
void CDC::Combine(std::int64_t x, std::int64_t y, DWORD dwColor) {
  if (m_bClip && (x < m_rcClip.left || x >= m_rcClip.right || y < m_rcClip.top || y >= m_rcClip.bottom)) return;
  const std::uint32_t i = static_cast<std::uint32_t>(y * m_pSurface->GetWidth() + x);
  // The squares of a wide pen overlap from one point to the next; under R2_NOT a pixel combined
  // twice would be back at its old colour.
  if (m_pTouched[i]) return;
  m_pTouched[i] = 1;
  m_touchedList.push_back(i);
  Touch(x, y, x + 1, y + 1);
  ApplyRop(m_pSurface->GetBits()[i], dwColor, m_nRop2);
}

COLORREF CDC::GetPixel(int x, int y) const {
  if (!HasSurface()) return CLR_INVALID;
  const SDevicePoint p = ToDevice(x, y);
  // Reading is limited by the surface alone; the clip plays no part.
  if (p.x < 0 || p.y < 0 || p.x >= m_pSurface->GetWidth() || p.y >= m_pSurface->GetHeight()) return CLR_INVALID;
  return m_pSurface->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
}

// CDC - Clip and blits
// ============================================================================================

void CDC::SelectClipRect(const RECT* pDeviceRect) {
  // The rectangle is taken in device units, without the origin, and replaces the old clip instead
  // of narrowing it. Null removes the clip.
  m_bClip = pDeviceRect != nullptr;
  if (pDeviceRect) m_rcClip = *pDeviceRect;
}

void CDC::IntersectClipRect(int x1, int y1, int x2, int y2) {
  const SDevicePoint a = ToDevice(x1, y1), b = ToDevice(x2, y2);
  std::int64_t l, t, r, bt;
  // Starts from the surface cut by any clip already set, so repeated calls can only shrink the
  // area.
  DrawableBox(l, t, r, bt);
  l = std::max(l, a.x);
  t = std::max(t, a.y);
  // Keeps the right edge from falling left of the left edge: a clip of 0 to 50 cut with 60 to 80
  // becomes the empty 60 to 60, and nothing is drawn.
  r = std::max(l, std::min(r, b.x));
  bt = std::max(t, std::min(bt, b.y));
  m_rcClip = RECT{static_cast<LONG>(l), static_cast<LONG>(t), static_cast<LONG>(r), static_cast<LONG>(bt)};
  m_bClip = true;
}

RECT CDC::GetClipBox() const {
  std::int64_t l, t, r, b;
  DrawableBox(l, t, r, b);
  // Takes the origin off again, the reverse of ToDevice, so that the caller gets logical
  // coordinates.
  return RECT{static_cast<LONG>(l - m_ptOrigin.x), static_cast<LONG>(t - m_ptOrigin.y),
              static_cast<LONG>(r - m_ptOrigin.x), static_cast<LONG>(b - m_ptOrigin.y)};
}

// The half-open box that may be drawn on: the surface, cut by the clip if there is one. Right and
// bottom are never below left and top, and without a surface the box is empty, so loops over it
// simply do not run.
void CDC::DrawableBox(std::int64_t& l, std::int64_t& t, std::int64_t& r, std::int64_t& b) const {
  l = t = 0;
  r = m_pSurface ? m_pSurface->GetWidth() : 0;
  b = m_pSurface ? m_pSurface->GetHeight() : 0;
  if (!m_bClip) return;
  l = std::max<std::int64_t>(l, m_rcClip.left);
  t = std::max<std::int64_t>(t, m_rcClip.top);
  r = std::max(l, std::min<std::int64_t>(r, m_rcClip.right));
  b = std::max(t, std::min<std::int64_t>(b, m_rcClip.bottom));
}

// Copies uncompressed bitmaps of 1, 4, 8, 24 or 32 bits by nearest pixel, without blending and
// without applying the drawing mode. Accepted input answers nSrcHeight even when nothing is
// visible; refused input answers FALSE.
int CDC::StretchDIBits(int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc, int ySrc,
                       int nSrcWidth, int nSrcHeight, const void* pBits, const BITMAPINFOHEADER* pHeader) {
  if (!pBits || !pHeader || pHeader->biCompression != 0) return FALSE;
  const int nBits = pHeader->biBitCount;
  if (nBits != 1 && nBits != 4 && nBits != 8 && nBits != 24 && nBits != 32) return FALSE;
  // A palette follows the header: biClrUsed entries, or all 2^bits when that is 0.
  const auto* pPalette = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(pHeader) + pHeader->biSize);
  const DWORD nColors = nBits <= 8 ? (pHeader->biClrUsed ? pHeader->biClrUsed : (1u << nBits)) : 0;
  // Negative sizes are refused, so an image cannot be mirrored through them.
  if (nDestWidth <= 0 || nDestHeight <= 0 || nSrcWidth <= 0 || nSrcHeight <= 0) return FALSE;
  const std::int64_t nDibWidth = pHeader->biWidth;
  const bool bTopDown = pHeader->biHeight < 0;
  // Widened before the sign changes, because the lowest 32-bit value has no positive counterpart
  // in 32 bits.
  const std::int64_t nDibHeight = bTopDown ? -static_cast<std::int64_t>(pHeader->biHeight) : pHeader->biHeight;
  if (nDibWidth <= 0 || nDibHeight <= 0) return FALSE;
  if (!HasSurface()) return nSrcHeight;
  const std::int64_t nStride = KDibStride(static_cast<int>(nDibWidth), nBits);
  const auto* pBytes = static_cast<const BYTE*>(pBits);
  const int nBytesPerPixel = nBits / 8;
  const SDevicePoint d = ToDevice(xDest, yDest);
  std::int64_t l, t, r, b;
  DrawableBox(l, t, r, b);
  const std::int64_t y0 = std::max(t, d.y), y1 = std::min(b, d.y + nDestHeight);
  const std::int64_t x0 = std::max(l, d.x), x1 = std::min(r, d.x + nDestWidth);
  if (y0 < y1 && x0 < x1) Touch(x0, y0, x1, y1);
  for (std::int64_t y = y0; y < y1; ++y) {
    // Centre of the destination pixel mapped to the source, in whole source pixels.
    const std::int64_t sy = ySrc + ((y - d.y) * 2 + 1) * nSrcHeight / (2 * static_cast<std::int64_t>(nDestHeight));
    if (sy < 0 || sy >= nDibHeight) continue;
    // sy counts from the top, while a bottom-up bitmap stores its last row first: with height 10,
    // row 0 is the tenth one stored.
    const BYTE* pRow = pBytes + (bTopDown ? sy : nDibHeight - 1 - sy) * nStride;
    DWORD* pDst = m_pSurface->GetRow(static_cast<int>(y));
    if (nSrcWidth == nDestWidth && nBits >= 24) {
      // One source pixel per destination pixel: the centre mapping is a plain offset.
      const std::int64_t xFirst = std::max(x0, d.x - xSrc), xEnd = std::min(x1, d.x - xSrc + nDibWidth);
      // xFirst has been limited so that the source column is not negative: with xSrc -2 and d.x 10
      // it is at least 12, which reads column 0.
      const BYTE* p = pRow + (xSrc + xFirst - d.x) * nBytesPerPixel;
      for (std::int64_t x = xFirst; x < xEnd; ++x, p += nBytesPerPixel)
        pDst[x] = (pDst[x] & ~kColorBits) | static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) |
                  (static_cast<DWORD>(p[2]) << 16);
      continue;
    }
    for (std::int64_t x = x0; x < x1; ++x) {
      const std::int64_t sx = xSrc + ((x - d.x) * 2 + 1) * nSrcWidth / (2 * static_cast<std::int64_t>(nDestWidth));
      if (sx < 0 || sx >= nDibWidth) continue;
      DWORD dw;
      if (nBits <= 8) {
        // The leftmost pixel sits in the highest bits of a byte. With 4 bits, column 0 is shifted
        // by 4 and column 1 by 0.
        const int nShift = 8 - nBits - static_cast<int>((sx * nBits) % 8);
        const DWORD nIndex = (pRow[sx * nBits / 8] >> nShift) & ((1u << nBits) - 1);
        if (nIndex >= nColors) continue;  // no colour for it: the pixel stays
        const RGBQUAD& q = pPalette[nIndex];
        dw = static_cast<DWORD>(q.rgbBlue) | (static_cast<DWORD>(q.rgbGreen) << 8) | (static_cast<DWORD>(q.rgbRed) << 16);
      } else {
        // The bytes are blue, green and red; a fourth byte in the source is ignored, and the
        // destination keeps its own top byte.
        const BYTE* p = pRow + sx * nBytesPerPixel;
        dw = static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16);
      }
      pDst[x] = (pDst[x] & ~kColorBits) | dw;
    }
  }
  return nSrcHeight;
}
