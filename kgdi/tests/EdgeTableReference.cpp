/*
 * Turns polygon edges into lists of crossings, one per sub-scanline, and these into horizontal
 * coverage spans for a receiver. TableFromPolygon sizes a table to the clipped bounds and feeds it
 * the edges through AddEdge, which appends crossings and flags a line whose x order breaks. Render
 * sorts the flagged lines, since both row converters read crossings from left to right, then takes
 * n lines per pixel row. Rows with two crossings on each line get exact horizontal areas, others
 * whole sub-cells, and a run writer joins the results.
 */
#include "kgdi/tests/EdgeTableReference.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kgdi/VSpanReceiver.h"

namespace reference {
namespace {

// The covered intervals of one sub-scanline by the fill rule, as start/end pairs.
void Intervals(const SLine& line, int fillRule, std::vector<double>& out) {
  out.clear();
  if (fillRule == keFillEvenOdd) {
    // An odd last crossing has no partner and covers nothing.
    for (int i = 0; i + 1 < static_cast<int>(line.crossings.size()); i += 2) {
      out.push_back(line.crossings[i].x);
      out.push_back(line.crossings[i + 1].x);
    }
    return;
  }
  int winding = 0;
  for (int i = 0; i < static_cast<int>(line.crossings.size()); ++i) {
    const int before = winding;
    winding += line.crossings[i].direction ? 1 : -1;
    // Only steps between zero and non-zero winding are ends: directions 1, 1, 0, 0 wind 1, 2, 1,
    // 0, so the first and fourth crossings are kept.
    if ((before == 0) != (winding == 0)) out.push_back(line.crossings[i].x);
  }
  if (out.size() % 2) out.pop_back();
}

// Collects runs and merges touching runs of equal coverage before handing them on.
class CRunWriter {
 public:
  CRunWriter(VSpanReceiver* pReceiver, int y) : m_pReceiver(pReceiver), m_nY(y) {}
  // Render makes one writer per pixel row, so the last run goes out here and runs do not join
  // across rows.
  ~CRunWriter() { Flush(); }
  void Add(int x, int length, int coverage) {
    if (length <= 0 || coverage < 1) return;
    if (m_nLength && coverage == m_nCoverage && x == m_nX + m_nLength) {
      m_nLength += length;
      return;
    }
    Flush();
    m_nX = x;
    m_nLength = length;
    m_nCoverage = coverage;
  }
  void Flush() {
    if (m_nLength) m_pReceiver->RenderSpan(m_nX, m_nY, m_nCoverage, m_nLength);
    m_nLength = 0;
  }

 private:
  VSpanReceiver* m_pReceiver;
  int m_nY;
  int m_nX = 0, m_nLength = 0, m_nCoverage = 0;
};

struct SEvent {
  int pos;    // 1/256 pixel
  int delta;  // +1 start, -1 end
};

// Needs two sorted crossings on each of the n lines from s. It sweeps the interval ends of all n
// lines together, weighting each stretch by the number of intervals open over it.
void AnalyticRow(const STable& t, int s, int W, CRunWriter& out, std::vector<SEvent>& events) {
  const int n = t.n;
  events.clear();
  for (int k = 0; k < n; ++k) {
    const SLine& line = t.lines[s + k];
    double x0 = line.crossings[0].x, x1 = line.crossings[1].x;
    if (x1 < 0 || x0 > W) continue;
    x1 = std::min(x1, static_cast<double>(W));
    // Crossings are relative to rect.left in sub-cells: with n = 3 and left = 0, x = 1.5 becomes
    // 128, half a pixel.
    const int l = static_cast<int>(std::nearbyint((std::max(x0, 0.0) + t.rect.left) * 256 / n));
    const int r = static_cast<int>(std::nearbyint((x1 + t.rect.left) * 256 / n));
    // With intervals that round to nothing dropped, each start lies strictly before its end, so
    // the open count e cannot go negative.
    if (l >= r) continue;
    events.push_back(SEvent{l, 1});
    events.push_back(SEvent{r, -1});
  }
  std::stable_sort(events.begin(), events.end(), [](const SEvent& a, const SEvent& b) { return a.pos < b.pos; });
  // A full pixel has d = 256 * n, and b scales that to 255 after the shift; one line of three
  // gives 85.
  const std::int64_t b = 65280 / n;
  int e = 0;
  std::int64_t d = 0;  // area of the pixel being finished
  int pos = 0;
  auto finish = [&](int px) {
    if (d > 0) out.Add(px, 1, static_cast<int>((b * d + 32768) >> 16));
    d = 0;
  };
  for (size_t i = 0; i < events.size(); ++i) {
    const int q = events[i].pos;
    if (e > 0) {
      while (pos < q) {
        const int px = pos >> 8;
        const int pixelEnd = (px + 1) * 256;
        if (q < pixelEnd) {
          d += static_cast<std::int64_t>(e) * (q - pos);
          pos = q;
        } else {
          d += static_cast<std::int64_t>(e) * (pixelEnd - pos);
          finish(px);
          pos = pixelEnd;
          // At a pixel boundary the whole pixels before q go out as one run; a remaining part is
          // left to the next turn of the loop.
          const int whole = (q >> 8) - (pos >> 8);
          if (whole > 0) {
            out.Add(pos >> 8, whole, static_cast<int>((b * e + 127) >> 8));
            pos += whole * 256;
          }
        }
      }
    } else {
      // A gap inside one pixel keeps its area pending, so a later interval there adds to the same
      // pixel.
      if (d > 0 && (q >> 8) != (pos >> 8)) finish(pos >> 8);
      pos = q;
    }
    e += events[i].delta;
  }
  finish(pos >> 8);
}

void GeneralRow(const STable& t, int s, int W, CRunWriter& out, std::vector<std::uint16_t>& cells,
                std::vector<double>& spans, std::vector<int>& cols) {
  const int n = t.n;
  // The extra cell holds an end in a partly covered last pixel, when W is no multiple of n.
  const int pixels = W / n + 1;
  cells.assign(pixels, 0);
  // A sub-cell adds v and a whole pixel of one line adds f. For n = 3 these are 7253 and 21760,
  // and three full lines sum to 65280, which still fits 16 bits.
  const int v = 65280 / (n * n), f = 65280 / n;
  bool any = false;
  for (int k = 0; k < n; ++k) {
    Intervals(t.lines[s + k], t.nFillRule, spans);
    // Clip, truncate to whole sub-cells; equal neighbours cancel.
    cols.clear();
    for (size_t i = 0; i + 1 < spans.size(); i += 2) {
      double a = spans[i], e = spans[i + 1];
      if (e < 0 || a > W) continue;
      a = std::max(a, 0.0);
      e = std::min(e, static_cast<double>(W));
      // A crossing a rounding error short of a sub-cell boundary counts as on it.
      const int ia = static_cast<int>(a + 1e-9), ie = static_cast<int>(e + 1e-9);
      // Intervals 2 to 5 and 5 to 9 become 2 to 9; cols keeps an even size.
      if (!cols.empty() && cols.back() == ia) cols.pop_back();
      else cols.push_back(ia);
      cols.push_back(ie);
    }
    for (size_t i = 0; i + 1 < cols.size(); i += 2) {
      const int a = cols[i], e = cols[i + 1];
      if (e <= a) continue;
      any = true;
      // With n = 3, columns 2 to 7 add v to pixel 0, f to pixel 1 and v to pixel 2.
      const int pa = a / n, pe = e / n;
      if (pa == pe) {
        cells[pa] += static_cast<std::uint16_t>((e % n - a % n) * v);
        continue;
      }
      int start = pa;
      if (a % n > 0) {
        cells[pa] += static_cast<std::uint16_t>((n - a % n) * v);
        start = pa + 1;
      }
      for (int p = start; p < pe; ++p) cells[p] += static_cast<std::uint16_t>(f);
      if (e % n > 0) cells[pe] += static_cast<std::uint16_t>((e % n) * v);
    }
  }
  if (!any) return;
  const int x0 = t.rect.left / n;
  for (int p = 0; p < pixels; ++p) out.Add(x0 + p, 1, cells[p] >> 8);
}

}  // namespace

bool MakeTable(STable& t, const RECT& rect, int fillRule, int n) {
  if (rect.bottom - rect.top <= 0 || n <= 0) return false;
  t.rect = rect;
  t.nRows = rect.bottom - rect.top + 1;
  t.n = n;
  t.nFillRule = fillRule;
  // Render reads n lines at a time, and the last group may pass nRows; the spare lines stay empty
  // and keep those reads in bounds.
  t.lines.assign(t.nRows + n, SLine());
  return true;
}

void AddEdge(STable& t, CKPoint p0, CKPoint p1, const RECT& rect) {
  // Sampled on the line through the ends' nearest sub-scanlines, whichever rows the table holds;
  // ends far beyond the rows are moved along the edge.
  const double lo = rect.top - 67108864.0, hi = rect.bottom + 67108864.0;
  if (!KClipSegmentToYRange(p0, p1, lo, hi)) return;
  // Written as a negated range test so that a NaN y is rejected too, before the conversions to
  // int.
  if (!(p0.y >= lo && p0.y <= hi && p1.y >= lo && p1.y <= hi)) return;
  if ((p0.y < rect.top && p1.y < rect.top) || (p0.y > rect.bottom && p1.y > rect.bottom)) return;
  if (!std::isfinite(p0.x) || !std::isfinite(p1.x)) return;
  int direction = 1;
  if (p1.y < p0.y) {
    std::swap(p0, p1);
    direction = 0;
  }
  const int g = static_cast<int>(std::nearbyint(p0.y)) - rect.top;
  const int h = static_cast<int>(std::nearbyint(p1.y)) - rect.top;
  // An edge within one sub-scanline crosses none, and would make the slope below divide by zero.
  if (g == h) return;
  const bool bSlanted = std::fabs(p1.x - p0.x) >= 1e-6;
  const double step = bSlanted ? (p1.x - p0.x) / (h - g) : 0.0;
  const int jFirst = std::max(g, 0), jLast = std::min(h, t.nRows);
  // Row h is left out, so a vertex shared by two downward edges counts once. From (0,0) to (9,3)
  // the step is 3, giving x = 0, 3, 6 on rows 0 to 2.
  for (int j = jFirst; j < jLast; ++j) {
    SLine& line = t.lines[j];
    const double x = (p0.x - rect.left) + step * (j - g);
    if (!line.crossings.empty() && line.crossings.back().x > x) line.bUnsorted = true;
    line.crossings.push_back(KCrossing{x, direction});
  }
}

bool TableFromPolygon(STable& t, const CKPoint* pPoints, int count, const RECT* pClip, const double* pMatrix,
                      int fillRule, int n) {
  if (count <= 0) return false;
  std::vector<CKPoint> p(pPoints, pPoints + count);
  KMat3TransformPoints(pMatrix, p.data(), count);
  SKRECT bounds, cut;
  KDRectFromPoints(bounds, p.data(), count);
  if (!KDRectIsFinite(bounds) || !KDRectIntersectRect(&cut, pClip, &bounds)) return false;
  RECT r;
  KRectFromDRect(r, cut);
  // Scaling after rounding to pixels keeps the edges multiples of n, as the divisions by n in the
  // row code expect.
  KRectMultiply(r, n);
  if (!MakeTable(t, r, fillRule, n)) return false;
  KScalePoints(p.data(), count, n);
  AddEdge(t, p[count - 1], p[0], r);
  for (int i = 0; i + 1 < count; ++i) AddEdge(t, p[i], p[i + 1], r);
  return true;
}

void SortLines(STable& t) {
  for (SLine& line : t.lines) {
    if (!line.bUnsorted) continue;
    std::sort(line.crossings.begin(), line.crossings.end(),
              [](const KCrossing& a, const KCrossing& b) { return a.x < b.x; });
    line.bUnsorted = false;
  }
}

void Render(STable& t, VSpanReceiver* pReceiver) {
  SortLines(t);
  const int n = t.n;
  const int W = t.rect.right - t.rect.left;
  std::vector<SEvent> events;
  std::vector<std::uint16_t> cells;
  std::vector<double> spans;
  std::vector<int> cols;
  for (int s = 0; s < t.nRows; s += n) {
    CRunWriter out(pReceiver, t.rect.top / n + s / n);
    bool bAllTwo = true, bAny = false;
    for (int k = 0; k < n; ++k) {
      const size_t count = t.lines[s + k].crossings.size();
      bAllTwo = bAllTwo && count == 2;
      bAny = bAny || count > 0;
    }
    if (!bAny) continue;
    if (bAllTwo) AnalyticRow(t, s, W, out, events);
    else GeneralRow(t, s, W, out, cells, spans, cols);
  }
}

}  // namespace reference
