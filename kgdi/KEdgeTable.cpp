#include "kgdi/KEdgeTable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "kgdi/VSpanReceiver.h"

namespace {

constexpr int kCacheLines = 3000;
constexpr int kBlock = 4;

// One UI thread rasterises, so the shared cache needs no lock.
KScanline* g_pCache = nullptr;
bool g_bCacheInUse = false;

bool Reserve(KScanline& line, int nNeeded) {
  if (nNeeded <= line.nCapacity) return true;
  // Grows geometrically (in whole blocks of 4) so that busy lines do not copy on every block.
  const int wanted = std::max(nNeeded, line.nCapacity * 2);
  const int capacity = (wanted + kBlock - 1) / kBlock * kBlock;
  KCrossing* p = new (std::nothrow) KCrossing[capacity];
  if (!p) return false;
  if (line.nCount) std::memcpy(p, line.pCrossings, sizeof(KCrossing) * line.nCount);
  delete[] line.pCrossings;
  line.pCrossings = p;
  line.nCapacity = capacity;
  return true;
}

void Insert(KScanline& line, double x, int direction) {
  if (!Reserve(line, line.nCount + 1)) return;
  if (line.nCount > 0 && line.pCrossings[line.nCount - 1].x > x) line.bUnsorted = true;
  line.pCrossings[line.nCount++] = KCrossing{x, direction};
}

// Sorting once per line keeps tables of many edges linear in their crossings per line.
void SortLines(KEdgeTable& t) {
  const int entries = t.nRows + t.n;
  for (int i = 0; i < entries; ++i) {
    KScanline& line = t.pLines[i];
    if (!line.bUnsorted) continue;
    std::sort(line.pCrossings, line.pCrossings + line.nCount,
              [](const KCrossing& a, const KCrossing& b) { return a.x < b.x; });
    line.bUnsorted = false;
  }
}

// The covered intervals of one sub-scanline by the fill rule, as start/end pairs.
void Intervals(const KScanline& line, int fillRule, std::vector<double>& out) {
  out.clear();
  if (fillRule == keFillEvenOdd) {
    for (int i = 0; i + 1 < line.nCount; i += 2) {
      out.push_back(line.pCrossings[i].x);
      out.push_back(line.pCrossings[i + 1].x);
    }
    return;
  }
  int winding = 0;
  for (int i = 0; i < line.nCount; ++i) {
    const int before = winding;
    winding += line.pCrossings[i].direction ? 1 : -1;
    if ((before == 0) != (winding == 0)) out.push_back(line.pCrossings[i].x);
  }
  if (out.size() % 2) out.pop_back();
}

// Collects runs and merges touching runs of equal coverage before handing them on.
class CRunWriter {
 public:
  CRunWriter(VSpanReceiver* pReceiver, int y) : m_pReceiver(pReceiver), m_nY(y) {}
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

void AnalyticRow(const KEdgeTable& t, int s, int W, CRunWriter& out, std::vector<SEvent>& events) {
  const int n = t.n;
  events.clear();
  for (int k = 0; k < n; ++k) {
    const KScanline& line = t.pLines[s + k];
    double x0 = line.pCrossings[0].x, x1 = line.pCrossings[1].x;
    if (x1 < 0 || x0 > W) continue;
    x1 = std::min(x1, static_cast<double>(W));
    const int l = static_cast<int>(std::nearbyint((std::max(x0, 0.0) + t.rect.left) * 256 / n));
    const int r = static_cast<int>(std::nearbyint((x1 + t.rect.left) * 256 / n));
    if (l >= r) continue;
    events.push_back(SEvent{l, 1});
    events.push_back(SEvent{r, -1});
  }
  std::stable_sort(events.begin(), events.end(), [](const SEvent& a, const SEvent& b) { return a.pos < b.pos; });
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
          const int whole = (q >> 8) - (pos >> 8);
          if (whole > 0) {
            out.Add(pos >> 8, whole, static_cast<int>((b * e + 127) >> 8));
            pos += whole * 256;
          }
        }
      }
    } else {
      if (d > 0 && (q >> 8) != (pos >> 8)) finish(pos >> 8);
      pos = q;
    }
    e += events[i].delta;
  }
  finish(pos >> 8);
}

void GeneralRow(const KEdgeTable& t, int s, int W, CRunWriter& out, std::vector<std::uint16_t>& cells,
                std::vector<double>& spans, std::vector<int>& cols) {
  const int n = t.n;
  const int pixels = W / n + 1;
  cells.assign(pixels, 0);
  const int v = 65280 / (n * n), f = 65280 / n;
  bool any = false;
  for (int k = 0; k < n; ++k) {
    Intervals(t.pLines[s + k], t.nFillRule, spans);
    // Clip, truncate to whole sub-cells; equal neighbours cancel.
    cols.clear();
    for (size_t i = 0; i + 1 < spans.size(); i += 2) {
      double a = spans[i], e = spans[i + 1];
      if (e < 0 || a > W) continue;
      a = std::max(a, 0.0);
      e = std::min(e, static_cast<double>(W));
      const int ia = static_cast<int>(a), ie = static_cast<int>(e);
      if (!cols.empty() && cols.back() == ia) cols.pop_back();
      else cols.push_back(ia);
      cols.push_back(ie);
    }
    for (size_t i = 0; i + 1 < cols.size(); i += 2) {
      const int a = cols[i], e = cols[i + 1];
      if (e <= a) continue;
      any = true;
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

// ---------------------------------------------------------------------------------------------
// Tables
// =============================================================================================

KEdgeTable* KNewEdgeTable(const RECT& rect, int fillRule, int n, bool bUseCache) {
  if (rect.bottom - rect.top <= 0 || n <= 0) return nullptr;
  KEdgeTable* t = new (std::nothrow) KEdgeTable;
  if (!t) return nullptr;
  t->rect = rect;
  t->nRows = rect.bottom - rect.top + 1;
  t->n = n;
  t->nFillRule = fillRule;
  const int entries = t->nRows + n;
  t->bCached = false;
  if (bUseCache && entries <= kCacheLines && !g_bCacheInUse) {
    if (!g_pCache) g_pCache = new (std::nothrow) KScanline[kCacheLines];
    if (g_pCache) {
      g_bCacheInUse = true;
      t->bCached = true;
      t->pLines = g_pCache;
      return t;
    }
  }
  t->pLines = new (std::nothrow) KScanline[entries];
  if (!t->pLines) {
    delete t;
    return nullptr;
  }
  return t;
}

void KFreeEdgeTable(KEdgeTable* pTable) {
  if (!pTable) return;
  const int entries = pTable->nRows + pTable->n;
  if (pTable->bCached) {
    for (int i = 0; i < entries; ++i) {
      KScanline& line = pTable->pLines[i];
      line.nCount = 0;
      line.bUnsorted = false;
      if (line.nCapacity > kBlock) {
        delete[] line.pCrossings;
        line.pCrossings = nullptr;
        line.nCapacity = 0;
        Reserve(line, kBlock);
      }
    }
    g_bCacheInUse = false;
  } else {
    for (int i = 0; i < entries; ++i) delete[] pTable->pLines[i].pCrossings;
    delete[] pTable->pLines;
  }
  delete pTable;
}

void KScanConverterShutdown() {
  if (!g_pCache) return;
  for (int i = 0; i < kCacheLines; ++i) delete[] g_pCache[i].pCrossings;
  delete[] g_pCache;
  g_pCache = nullptr;
  g_bCacheInUse = false;
}

void KAddEdge(KEdgeTable* pTable, CKPoint p0, CKPoint p1, const RECT& rect) {
  if (!KClipSegmentToYRange(p0, p1, rect.top, rect.bottom)) return;
  // Near-horizontal edges are kept unclipped; beyond the rows they cross nothing.
  if (!(p0.y >= rect.top && p0.y <= rect.bottom && p1.y >= rect.top && p1.y <= rect.bottom)) return;
  if (!std::isfinite(p0.x) || !std::isfinite(p1.x)) return;
  int direction = 1;
  if (p1.y < p0.y) {
    std::swap(p0, p1);
    direction = 0;
  }
  const int g = static_cast<int>(std::nearbyint(p0.y)) - rect.top;
  const int h = static_cast<int>(std::nearbyint(p1.y)) - rect.top;
  if (g == h) return;
  const bool bSlanted = std::fabs(p1.x - p0.x) >= 1e-6;
  const double step = bSlanted ? (p1.x - p0.x) / (h - g) : 0.0;
  const int jFirst = std::max(g, 0), jLast = std::min(h, pTable->nRows);
  for (int j = jFirst; j < jLast; ++j)
    Insert(pTable->pLines[j], (p0.x - rect.left) + step * (j - g), direction);
}

KEdgeTable* KEdgeTableFromPolygon(const CKPoint* pPoints, int count, const RECT* pClip, const double* pMatrix,
                                  int fillRule, int n, bool bUseCache) {
  if (count <= 0) return nullptr;
  std::vector<CKPoint> p(pPoints, pPoints + count);
  KMat3TransformPoints(pMatrix, p.data(), count);
  SKRECT bounds, cut;
  KDRectFromPoints(bounds, p.data(), count);
  if (!KDRectIsFinite(bounds) || !KDRectIntersectRect(&cut, pClip, &bounds)) return nullptr;
  RECT r;
  KRectFromDRect(r, cut);
  KRectMultiply(r, n);
  KEdgeTable* t = KNewEdgeTable(r, fillRule, n, bUseCache);
  if (!t) return nullptr;
  KScalePoints(p.data(), count, n);
  KAddEdge(t, p[count - 1], p[0], r);
  for (int i = 0; i + 1 < count; ++i) KAddEdge(t, p[i], p[i + 1], r);
  return t;
}

// ---------------------------------------------------------------------------------------------
// Rendering and queries
// =============================================================================================

void KRenderEdgeTable(KEdgeTable* pTable, VSpanReceiver* pReceiver) {
  if (!pTable || !pReceiver) return;
  SortLines(*pTable);
  const KEdgeTable& t = *pTable;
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
      const int count = t.pLines[s + k].nCount;
      bAllTwo = bAllTwo && count == 2;
      bAny = bAny || count > 0;
    }
    if (!bAny) continue;
    if (bAllTwo) AnalyticRow(t, s, W, out, events);
    else GeneralRow(t, s, W, out, cells, spans, cols);
  }
}

bool KEdgeTableHitsRect(KEdgeTable* pTable, const SKRECT& rect) {
  if (!pTable) return false;
  SortLines(*pTable);
  const KEdgeTable& t = *pTable;
  const double n = t.n;
  SKRECT table{t.rect.top / n, t.rect.left / n, t.rect.right / n, t.rect.bottom / n};
  SKRECT r;
  if (!KDRectIntersect(&r, &rect, &table)) return false;
  const int first = std::max(0, static_cast<int>(n * (r.top - table.top)));
  const int last = std::min(t.nRows - 1, static_cast<int>(n * (r.bottom - table.top)));
  const double lo = n * (r.left - table.left), hi = n * (r.right - table.left);
  std::vector<double> spans;
  for (int j = first; j <= last; ++j) {
    Intervals(t.pLines[j], t.nFillRule, spans);
    for (size_t i = 0; i + 1 < spans.size(); i += 2)
      if (spans[i] <= hi && spans[i + 1] >= lo) return true;
  }
  return false;
}

void KEdgeTableBounds(RECT& out, const KEdgeTable* pTable) {
  if (!pTable) {
    out = RECT{0, 0, 0, 0};
    return;
  }
  const int n = pTable->n;
  out = RECT{pTable->rect.left / n, pTable->rect.top / n, pTable->rect.right / n, pTable->rect.bottom / n};
}

void KEdgeTableOffset(KEdgeTable* pTable, int dx, int dy) {
  if (!pTable) return;
  const int n = pTable->n;
  pTable->rect.left += dx * n;
  pTable->rect.right += dx * n;
  pTable->rect.top += dy * n;
  pTable->rect.bottom += dy * n;
}

// ---------------------------------------------------------------------------------------------
// CKEdgeBuilder
// =============================================================================================

bool CKEdgeBuilder::MoveTo(const CKPoint& p, const double*) {
  m_ptStart = m_ptCurrent = p;
  return true;
}

bool CKEdgeBuilder::LineTo(const CKPoint& p, const double* pMatrix) {
  CKPoint q[2] = {m_ptCurrent, p};
  m_ptCurrent = p;
  KMat3TransformPoints(pMatrix, q, 2);
  KScalePoints(q, 2, m_pTable->n);
  KAddEdge(m_pTable, q[0], q[1], m_pTable->rect);
  return true;
}

bool KDRectIsFinite(const SKRECT& r) {
  // Integer conversion needs room: device coordinates beyond this are not drawable anyway.
  const double limit = 1e9;
  return std::fabs(r.left) < limit && std::fabs(r.right) < limit && std::fabs(r.top) < limit &&
         std::fabs(r.bottom) < limit;
}

CKEdgeBuilder* KNewEdgeBuilder(KEdgeTable** ppTable, int fillRule, const SKRECT& bounds, const RECT* pClip, int n,
                               bool bUseCache) {
  *ppTable = nullptr;
  RECT clip;
  if (pClip) {
    clip = *pClip;
    clip.right += 1;
    clip.bottom += 1;
  }
  SKRECT cut;
  if (!KDRectIntersectRect(&cut, pClip ? &clip : nullptr, &bounds) || !KDRectIsFinite(cut)) return nullptr;
  RECT r;
  KRectFromDRect(r, cut);
  KRectMultiply(r, n);
  KEdgeTable* t = KNewEdgeTable(r, fillRule, n, bUseCache);
  if (!t) return nullptr;
  CKEdgeBuilder* b = new (std::nothrow) CKEdgeBuilder(t);
  if (!b) {
    KFreeEdgeTable(t);
    return nullptr;
  }
  *ppTable = t;
  return b;
}
