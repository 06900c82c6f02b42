#include "kgdi/KEdgeTable.h"

#include <sys/mman.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "kgdi/KGraphics.h"
#include "kgdi/KOutlineBudget.h"
#include "kgdi/KPathFeed.h"
#include "kgdi/KScanArena.h"
#include "kgdi/VSpanReceiver.h"
#include "platform/KResult.h"

namespace {

// One UI thread rasterises, so the shared arena needs no lock.
KScanArena* g_pShared = nullptr;

inline double CrossingX(const KEdge& e, int j) { return e.x0 + e.step * (j - e.g); }

inline bool CrossingBefore(const KCrossing& l, const KCrossing& r) { return l.x < r.x; }

// Merges the sorted runs [0, mid) and [mid, n) through the room (n crossings); on equal x the
// first run's come first.
void MergeCrossings(KCrossing* p, size_t mid, size_t n, KCrossing* pRoom) {
  std::merge(p, p + mid, p + mid, p + n, pRoom, CrossingBefore);
  std::copy(pRoom, pRoom + n, p);
}

// Sorts crossings by x, equal ones keeping their order. From one sub-scanline to the next the
// order changes only where edges cross, so an insertion sort is nearly linear; when the moves
// pass a budget in proportion to the count (outlines that cross everywhere, as the strokes of
// many short segments do), a merge sort through the room finishes in O(n log n). The moves so
// far only passed neighbours with a larger x, so the result is the same either way.
void SortCrossingsStable(KCrossing* p, size_t n, KCrossing* pRoom) {
  size_t budget = 4 * n + 32;
  for (size_t i = 1; i < n; ++i) {
    const KCrossing v = p[i];
    size_t k = i;
    for (; k > 0 && p[k - 1].x > v.x; --k) {
      if (budget-- == 0) {
        p[k] = v;
        for (size_t width = 1; width < n; width *= 2)
          for (size_t start = 0; start + width < n; start += 2 * width)
            MergeCrossings(p + start, width, std::min(2 * width, n - start), pRoom);
        return;
      }
      p[k] = p[k - 1];
    }
    p[k] = v;
  }
}

// A stable sort by x for short lists, where an insertion sort is the cheapest.
constexpr size_t kFewCrossings = 12;
inline void InsertionSortCrossings(KCrossing* p, size_t n) {
  for (size_t i = 1; i < n; ++i) {
    // The walker has just written x alone: reading it alone first lets the store reach the
    // read (a whole crossing read at once would wait for it).
    if (p[i - 1].x <= p[i].x) continue;
    const KCrossing v = p[i];
    size_t k = i;
    for (; k > 0 && p[k - 1].x > v.x; --k) p[k] = p[k - 1];
    p[k] = v;
  }
}

inline void CopyCrossing(KCrossing& to, const KCrossing& from) {
  to.x = from.x;
  to.direction = from.direction;
  to.edge = from.edge;
}

// SortCrossingsStable with the common lists of two done in place.
inline void SortFewCrossings(KCrossing* p, size_t n, KCrossing* pRoom) {
  if (n == 2) {
    if (p[1].x < p[0].x) std::swap(p[0], p[1]);
  } else if (n > 2) {
    SortCrossingsStable(p, n, pRoom);
  }
}

// std::nearbyint without the call: below 2^51 in magnitude, adding and taking away 1.5 * 2^52
// rounds to an integer exactly as nearbyint does (ties to even under the default rounding).
inline int RoundToInt(double v) {
#if FLT_EVAL_METHOD == 0
  constexpr double kShift = 6755399441055744.0;  // 1.5 * 2^52, even
  if (std::fabs(v) < 2251799813685248.0) return static_cast<int>((v + kShift) - kShift);
#endif
  return static_cast<int>(std::nearbyint(v));
}

// Takes an arena for one table: the given one when free, else the shared one when asked for and
// free, else a new one that the table frees. Null when out of memory.
KScanArena* AcquireArena(KScanArena* pArena, bool bUseCache) {
  if (!pArena || pArena->bInUse) {
    pArena = nullptr;
    if (bUseCache) {
      if (!g_pShared) g_pShared = KNewScanArena();
      if (g_pShared && !g_pShared->bInUse) pArena = g_pShared;
    }
  }
  if (!pArena) {
    pArena = KNewScanArena();
    if (!pArena) return nullptr;
    pArena->bOwnedByTable = true;
  }
  pArena->bInUse = true;
  pArena->edges.clear();
  pArena->bEdgesSorted = true;
  return pArena;
}

void ReleaseArena(KScanArena* pArena) {
  if (!pArena) return;
  if (pArena->bOwnedByTable) {
    KFreeScanArena(pArena);
    return;
  }
  pArena->edges.clear();
  pArena->bInUse = false;
}

KEdgeTable* InitTable(KScanArena* pArena, const RECT& rect, int fillRule, int n) {
  KEdgeTable* t = &pArena->table;
  t->rect = rect;
  t->nRows = rect.bottom - rect.top + 1;
  t->n = n;
  t->nFillRule = fillRule;
  t->pArena = pArena;
  t->nResult = kResultOk;
  t->pCrossings = nullptr;
  t->dCrossingShift = 0;
  return t;
}

// Calls visit(start, end) for each covered interval of one sub-scanline by the fill rule, from
// left to right; stops early when visit answers false.
template <class TVisit>
void ForEachInterval(const KCrossing* c, int count, int fillRule, TVisit visit) {
  if (fillRule == keFillEvenOdd) {
    for (int i = 0; i + 1 < count; i += 2)
      if (!visit(c[i].x, c[i + 1].x)) return;
    return;
  }
  int winding = 0;
  double start = 0;
  for (int i = 0; i < count; ++i) {
    const int before = winding;
    winding += c[i].direction ? 1 : -1;
    if (before == 0) start = c[i].x;
    else if (winding == 0 && !visit(start, c[i].x)) return;
  }
}

// Hands one pixel row's runs to the receiver. Runs come from left to right, each pixel once.
// With a coverage row (zero outside what it touched) the row's pixels are collected there and
// handed on at once, a run outside the row's room going on by itself after the pixels before
// it; without one, touching runs of equal coverage are merged and handed on as runs.
class CRunWriter {
 public:
  CRunWriter(VSpanReceiver* pReceiver, int y, int left, std::uint8_t* pRow, int nRoom)
      : m_pReceiver(pReceiver), m_nY(y), m_nLeft(left), m_pRow(pRow), m_nRoom(pRow ? nRoom : 0) {}
  ~CRunWriter() { Flush(); }
  void Add(int x, int length, int coverage) {
    if (length <= 0 || coverage < 1) return;
    if (!m_pRow) {
      // A run that goes on the pending one at its coverage lengthens it.
      if (!m_nRunLength || coverage != m_nRunCoverage || x != m_nRunX + m_nRunLength) {
        Flush();  // leaves no run pending
        m_nRunX = x;
        m_nRunCoverage = coverage;
      }
      m_nRunLength += length;
      return;
    }
    const int i = x - m_nLeft;
    if (i < 0 || length > m_nRoom - i || coverage > 255) {
      Flush();
      m_pReceiver->RenderSpan(x, m_nY, coverage, length);
      return;
    }
    if (length == 1) m_pRow[i] = static_cast<std::uint8_t>(coverage);
    else std::memset(m_pRow + i, coverage, static_cast<size_t>(length));
    if (m_nHi == 0) m_nLo = i;
    m_nHi = i + length;
  }
  int Left() const { return m_nLeft; }
  int Room() const { return m_nRoom; }
  // Entries [lo, hi) of the coverage row, for a caller that writes them itself: nothing was
  // added before, and every entry is written (0 where nothing is covered).
  std::uint8_t* Entries(int lo, int hi) {
    m_nLo = lo;
    m_nHi = hi;
    return m_pRow;
  }
  void Flush() {
    if (m_nRunLength) m_pReceiver->RenderSpan(m_nRunX, m_nY, m_nRunCoverage, m_nRunLength);
    m_nRunLength = 0;
    if (m_nHi == 0) return;
    m_pReceiver->RenderCoverageRow(m_nLeft + m_nLo, m_nY, m_pRow + m_nLo, m_nHi - m_nLo);
    std::memset(m_pRow + m_nLo, 0, static_cast<size_t>(m_nHi - m_nLo));
    m_nLo = m_nHi = 0;
  }

 private:
  VSpanReceiver* m_pReceiver;
  int m_nY;
  int m_nLeft;  // pixel of the row's first entry
  std::uint8_t* m_pRow;
  int m_nRoom;
  int m_nLo = 0, m_nHi = 0;  // touched entries; none while m_nHi is 0
  int m_nRunX = 0, m_nRunLength = 0, m_nRunCoverage = 0;  // the run pending without a row
};

// The pixels of an analytic row, each from its covered area, where a pixel covered whole by
// e sub-scanlines gets the coverage of its area 256 e (true for n = 3), so that the result
// is AnalyticRow's.
void AnalyticRowByArea(const SAnalyticSpan* pSpans, int count, std::int64_t b, CRunWriter& out, int* pArea,
                       int* pSteps) {
  int lo = 1 << 30, hi = -1;
  // Past the last left end's pixel and before the first right end's: pixels inside every span.
  int inLo = -1, inHi = 1 << 30;
  // The area of the pixels a span's ends fall in; the pixels between get 256 each, kept as
  // steps of the running sum (zero outside the spans' pixels, and again after the call).
  for (int k = 0; k < count; ++k) {
    const int l = pSpans[k].l, r = pSpans[k].r;
    const int pl = l >> 8, pr = (r - 1) >> 8;
    lo = std::min(lo, pl);
    hi = std::max(hi, pr);
    inLo = std::max(inLo, pl + 1);
    inHi = std::min(inHi, pr);
    if (pl == pr) {
      pArea[pl] += r - l;
      continue;
    }
    pArea[pl] += (pl + 1) * 256 - l;
    pArea[pr] += r - pr * 256;
    pSteps[pl + 1] += 256;
    pSteps[pr] -= 256;
  }
  if (hi < lo) return;
  std::uint8_t* pRow = out.Entries(lo, hi + 1);
  int whole = 0;
  const auto pixels = [&](int from, int to) {
    for (int p = from; p < to; ++p) {
      whole += pSteps[p];
      const std::int64_t d = pArea[p] + whole;
      pArea[p] = pSteps[p] = 0;
      pRow[p] = static_cast<std::uint8_t>((b * d + 32768) >> 16);
    }
  };
  // Pixels after inLo and before inHi have neither area nor steps: they all take inLo's value.
  constexpr int kCopied = 4;
  if (inHi - inLo - 1 >= kCopied) {
    pixels(lo, inLo + 1);
    std::memset(pRow + inLo + 1, pRow[inLo], static_cast<size_t>(inHi - inLo - 1));
    pixels(inHi, hi + 1);
  } else {
    pixels(lo, hi + 1);
  }
}

// The analytic path over the two crossings of each of the row's n sub-scanlines (pairs holds
// x0, x1 of each in turn).
void AnalyticRow(const KEdgeTable& t, const KCrossing* pairs, int W, CRunWriter& out, KAnalyticEvent* pEvents,
                 SAnalyticSpan* pSpans, int* pArea, int* pSteps, bool bByArea) {
  const int n = t.n;
  const std::int64_t b = 65280 / n;
  if (bByArea) {
    // The spans relative to the writer's left; any outside its room go the event way.
    const int origin = out.Left() * 256, room = out.Room() * 256;
    int count = 0;
    bool bInside = true;
    for (int k = 0; k < n; ++k) {
      double x0 = pairs[2 * k].x, x1 = pairs[2 * k + 1].x;
      if (x1 < 0 || x0 > W) continue;
      x1 = std::min(x1, static_cast<double>(W));
      const int l = RoundToInt((std::max(x0, 0.0) + t.rect.left) * 256 / n) - origin;
      const int r = RoundToInt((x1 + t.rect.left) * 256 / n) - origin;
      if (l >= r) continue;
      bInside = bInside && l >= 0 && r <= room;
      pSpans[count++] = SAnalyticSpan{l, r};
    }
    if (bInside) {
      AnalyticRowByArea(pSpans, count, b, out, pArea, pSteps);
      return;
    }
  }
  size_t nEvents = 0;  // the room holds 2 n
  for (int k = 0; k < n; ++k) {
    double x0 = pairs[2 * k].x, x1 = pairs[2 * k + 1].x;
    if (x1 < 0 || x0 > W) continue;
    x1 = std::min(x1, static_cast<double>(W));
    const int l = RoundToInt((std::max(x0, 0.0) + t.rect.left) * 256 / n);
    const int r = RoundToInt((x1 + t.rect.left) * 256 / n);
    if (l >= r) continue;
    // Sorted by position as they come, equal positions keeping their order.
    for (const KAnalyticEvent ev : {KAnalyticEvent{l, 1}, KAnalyticEvent{r, -1}}) {
      size_t i = nEvents++;
      for (; i > 0 && pEvents[i - 1].pos > ev.pos; --i) pEvents[i] = pEvents[i - 1];
      pEvents[i] = ev;
    }
  }
  int e = 0;
  std::int64_t d = 0;  // area of the pixel being finished
  int pos = 0;
  auto finish = [&](int px) {
    if (d > 0) out.Add(px, 1, static_cast<int>((b * d + 32768) >> 16));
    d = 0;
  };
  for (size_t i = 0; i < nEvents; ++i) {
    const int q = pEvents[i].pos;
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
    e += pEvents[i].delta;
  }
  finish(pos >> 8);
}

// The sub-cell a crossing falls in. A crossing a rounding error short of a cell boundary (a
// stroke offset of 1 comes out as 0.99999999999999989) counts as on it: truncated, it would
// leave the whole cell before the boundary uncovered.
inline int SubCell(double x) { return static_cast<int>(x + 1e-9); }

// Coverage of the general path, one sub-scanline at a time, into 16-bit cells of one pixel row.
// Only the touched cells are cleared again, so wide tables with small rows stay cheap. One
// object serves every row of a table; the cells must not move while it lives.
class CGeneralRow {
 public:
  // pWinding holds W + 1 zeros, and holds them again after every line.
  CGeneralRow(const KEdgeTable& t, std::uint16_t* pCells, int* pWinding, int W)
      : m_pCells(pCells),
        m_pWinding(pWinding),
        m_nN(t.n),
        m_nV(65280 / (t.n * t.n)),
        m_nF(65280 / t.n),
        m_nFillRule(t.nFillRule),
        m_nX0(t.rect.left / t.n),
        m_dW(W) {}

  void AddLine(const KCrossing* c, int count) {
    if (count < 2) return;  // no interval
    // Clipped and truncated to whole sub-cells, an interval that starts where the one before
    // ends goes on it.
    const double W = m_dW;
    int a0 = 0, e0 = 0;
    bool bPending = false;
    ForEachInterval(c, count, m_nFillRule, [&](double a, double e) {
      if (e < 0 || a > W) return true;
      const int ia = SubCell(std::max(a, 0.0)), ie = SubCell(std::min(e, W));
      if (bPending && e0 == ia) {
        e0 = ie;
        return true;
      }
      if (bPending) Cover(a0, e0);
      a0 = ia;
      e0 = ie;
      bPending = true;
      return true;
    });
    if (bPending) Cover(a0, e0);
  }

  // A line of many crossings in any order. A sub-cell is covered where the crossings at or
  // before it (by sub-cell) wind to nonzero (odd under even-odd): once every interval of the
  // line closes, these are the sub-cells AddLine's intervals cover, and covered runs reach
  // Cover as AddLine's merged intervals do, so the cells come out the same without a sort.
  // False, with nothing added, when the line must go to AddLine sorted: few crossings, an
  // interval left open, or crossings so sparse that walking the sub-cells costs more.
  bool AddUnsortedLine(const KCrossing* c, int count) {
    if (count <= CKScanlineWalker::kManyCrossings) return false;
    const bool bEvenOdd = m_nFillRule == keFillEvenOdd;
    int sum = 0;
    double lo = c[0].x, hi = c[0].x;
    for (int i = 0; i < count; ++i) {
      sum += c[i].direction ? 1 : -1;
      lo = std::min(lo, c[i].x);
      hi = std::max(hi, c[i].x);
    }
    if (bEvenOdd ? (count & 1) != 0 : sum != 0) return false;
    const int first = ClampedSubCell(lo), last = ClampedSubCell(hi);
    if (last - first > 16 * count) return false;
    int* winding = m_pWinding;
    for (int i = 0; i < count; ++i) winding[ClampedSubCell(c[i].x)] += (bEvenOdd || c[i].direction) ? 1 : -1;
    int w = 0, start = -1;
    for (int k = first; k <= last; ++k) {
      w += winding[k];
      winding[k] = 0;
      const bool bIn = bEvenOdd ? (w & 1) != 0 : w != 0;
      if (bIn && start < 0) {
        start = k;
      } else if (!bIn && start >= 0) {
        Cover(start, k);
        start = -1;
      }
    }
    return true;
  }

  // Hands the row's runs on and clears the touched cells for the next row.
  void Finish(CRunWriter& out) {
    if (m_nLo > m_nHi) return;
    std::uint16_t* cells = m_pCells;
    const int i0 = m_nX0 + m_nLo - out.Left(), count = m_nHi - m_nLo + 1;
    if (i0 >= 0 && count <= out.Room() - i0) {
      // Straight into the coverage row (uncovered pixels get 0).
      std::uint8_t* pRow = out.Entries(i0, i0 + count) + i0;
      for (int i = 0; i < count; ++i) {
        pRow[i] = static_cast<std::uint8_t>(cells[m_nLo + i] >> 8);
        cells[m_nLo + i] = 0;
      }
    } else {
      for (int p = m_nLo; p <= m_nHi; ++p) {
        out.Add(m_nX0 + p, 1, cells[p] >> 8);
        cells[p] = 0;
      }
    }
    m_nLo = 1 << 30;
    m_nHi = -1;
  }

 private:
  // The sub-cell AddLine gives a crossing, its interval cut to [0, W].
  int ClampedSubCell(double x) const { return SubCell(std::min(std::max(x, 0.0), m_dW)); }

  // Adds the sub-cells [a, e) of one sub-scanline: v for each in a partly covered pixel, f for
  // a whole pixel.
  void Cover(int a, int e) {
    if (e <= a) return;
    const int n = m_nN, v = m_nV;
    std::uint16_t* cells = m_pCells;
    const int pa = a / n, pe = e / n, ra = a % n, re = e % n;
    m_nLo = std::min(m_nLo, pa);
    m_nHi = std::max(m_nHi, pe);
    if (pa == pe) {
      cells[pa] += static_cast<std::uint16_t>((re - ra) * v);
      return;
    }
    int start = pa;
    if (ra > 0) {
      cells[pa] += static_cast<std::uint16_t>((n - ra) * v);
      start = pa + 1;
    }
    const std::uint16_t f = static_cast<std::uint16_t>(m_nF);
    for (int p = start; p < pe; ++p) cells[p] += f;
    if (re > 0) cells[pe] += static_cast<std::uint16_t>(re * v);
  }

  std::uint16_t* m_pCells;
  int* m_pWinding;  // per sub-cell, the crossings' winding steps of one line
  int m_nN, m_nV, m_nF;  // sub-samples; a partly covered sub-cell's share and a whole pixel's
  int m_nFillRule;
  int m_nX0;  // pixel of the first cell
  double m_dW;
  int m_nLo = 1 << 30, m_nHi = -1;  // touched pixels
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Arenas and tables
// =============================================================================================

KEdgeStore::~KEdgeStore() {
  if (m_nMapped) munmap(m_p, m_nMapped);
  else ::operator delete(m_p);
}

void KEdgeStore::Grow(std::size_t n) {
  constexpr std::size_t kHuge = std::size_t{2} << 20;
  const std::size_t capacity = std::max({n, 2 * m_nCapacity, std::size_t{64}});
  if (capacity > SIZE_MAX / 2 / sizeof(KEdge)) throw std::bad_alloc();
  std::size_t bytes = capacity * sizeof(KEdge);
  void* p = nullptr;
  if (bytes < kHuge) {
    p = ::operator new(bytes);
    if (m_n) std::memcpy(p, m_p, m_n * sizeof(KEdge));
    ::operator delete(m_p);
  } else {
    // Whole huge pages; only the pages the edges reach are ever touched.
    bytes = (bytes + kHuge - 1) / kHuge * kHuge;
    if (m_nMapped) {
      p = mremap(m_p, m_nMapped, bytes, MREMAP_MAYMOVE);
      if (p == MAP_FAILED) throw std::bad_alloc();
    } else {
      p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (p == MAP_FAILED) throw std::bad_alloc();
      if (m_n) std::memcpy(p, m_p, m_n * sizeof(KEdge));
      ::operator delete(m_p);
    }
    madvise(p, bytes, MADV_HUGEPAGE);  // a hint: without huge pages the store works the same
    m_nMapped = bytes;
  }
  m_p = static_cast<KEdge*>(p);
  m_nCapacity = bytes / sizeof(KEdge);
}

void KEdgeStore::assign(const KEdge* pFirst, const KEdge* pLast) {
  const std::size_t count = static_cast<std::size_t>(pLast - pFirst);
  if (count > m_nCapacity) Grow(count);
  if (count) std::memcpy(m_p, pFirst, count * sizeof(KEdge));
  m_n = count;
}

KScanArena* KNewScanArena() { return new (std::nothrow) KScanArena; }

void KFreeScanArena(KScanArena* pArena) { delete pArena; }

KEdgeTable* KNewEdgeTable(const RECT& rect, int fillRule, int n, bool bUseCache, KScanArena* pArena) {
  if (rect.bottom - rect.top <= 0 || n <= 0) return nullptr;
  KScanArena* a = AcquireArena(pArena, bUseCache);
  if (!a) return nullptr;
  return InitTable(a, rect, fillRule, n);
}

void KFreeEdgeTable(KEdgeTable* pTable) {
  if (pTable) ReleaseArena(pTable->pArena);
}

void KScanConverterShutdown() {
  if (g_pShared && g_pShared->bInUse) {
    // A table still holds it: that table frees it.
    g_pShared->bOwnedByTable = true;
  } else {
    KFreeScanArena(g_pShared);
  }
  g_pShared = nullptr;
}

namespace {

// Where an edge between two points (sub-cells) crosses the sub-scanlines of the rows from top to
// bottom, in the sub-scanlines' own numbers (not relative to top).
struct SEdgeSpan {
  double x0, step;  // x at sub-scanline g, and per sub-scanline
  int g, h;         // the sub-scanlines nearest to the upper and the lower end
  int direction;    // 1 towards larger y
  bool bBelowG;     // the upper end lies below sub-scanline g
  bool bMoved;      // an end lay too far from the rows and was moved along the edge
};

// False when the edge crosses none of the rows' sub-scanlines, or when none from top to bottom
// would hold it. An edge crosses the sub-scanlines between its ends' nearest ones on the line
// through those two, whichever of them the rows hold: a table cut to a clip has the crossings
// of the whole table on the rows they share. Only an end far beyond the rows (or not a number)
// is moved along the edge, so that the sub-scanlines stay within int.
inline bool EdgeSpan(CKPoint p0, CKPoint p1, int top, int bottom, SEdgeSpan& s) {
  constexpr double kFar = 1 << 26;
  const double lo = top - kFar, hi = bottom + kFar;
  const auto inReach = [&] { return p0.y >= lo && p0.y <= hi && p1.y >= lo && p1.y <= hi; };
  s.bMoved = false;
  if (!inReach()) {
    s.bMoved = true;
    if (!KClipSegmentToYRange(p0, p1, lo, hi) || !inReach()) return false;
  }
  // Above or below the rows it crosses none of them.
  if ((p0.y < top && p1.y < top) || (p0.y > bottom && p1.y > bottom)) return false;
  if (!std::isfinite(p0.x) || !std::isfinite(p1.x)) return false;
  // Coordinates one by one: the points have just been written a coordinate at a time, and a
  // whole point read back at once would wait for those stores.
  double x0 = p0.x, y0 = p0.y, x1 = p1.x, y1 = p1.y;
  s.direction = 1;
  if (y1 < y0) {
    std::swap(x0, x1);
    std::swap(y0, y1);
    s.direction = 0;
  }
  s.g = RoundToInt(y0);
  s.h = RoundToInt(y1);
  if (s.g == s.h) return false;
  s.step = std::fabs(x1 - x0) >= 1e-6 ? (x1 - x0) / (s.h - s.g) : 0.0;
  s.x0 = x0;
  s.bBelowG = y0 > s.g;
  return true;
}

// The edge as a table of the rectangle keeps it; false when it crosses none of the table's rows.
inline bool TableEdge(const SEdgeSpan& s, const RECT& rect, int nRows, KEdge& e) {
  const int g = s.g - rect.top;
  const int first = std::max(g, 0), last = std::min(s.h - rect.top, nRows);
  if (first >= last) return false;
  e = KEdge{s.x0 - rect.left, s.step, g, s.direction ? last : -last};
  return true;
}

}  // namespace

bool KAddEdge(KEdgeTable* pTable, CKPoint p0, CKPoint p1, const RECT& rect) {
  SEdgeSpan s;
  KEdge e;
  if (!EdgeSpan(p0, p1, rect.top, rect.bottom, s) || !TableEdge(s, rect, pTable->nRows, e)) return true;
  KScanArena& a = *pTable->pArena;
  try {
    if (!a.edges.empty() && a.edges.back().First() > e.First()) a.bEdgesSorted = false;
    a.edges.push_back(e);
  } catch (const std::bad_alloc&) {
    pTable->nResult = KMakeError(kResultOutOfMemory);
    return false;
  }
  return true;
}

KEdgeTable* KEdgeTableFromPolygon(const CKPoint* pPoints, int count, const RECT* pClip, const double* pMatrix,
                                  int fillRule, int n, bool bUseCache) {
  if (count <= 0) return nullptr;
  std::vector<CKPoint> p;
  try {
    p.assign(pPoints, pPoints + count);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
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
  bool ok = KAddEdge(t, p[count - 1], p[0], r);
  for (int i = 0; ok && i + 1 < count; ++i) ok = KAddEdge(t, p[i], p[i + 1], r);
  if (!ok) {
    KFreeEdgeTable(t);
    return nullptr;
  }
  return t;
}

// ---------------------------------------------------------------------------------------------
// CKScanlineWalker
// =============================================================================================

namespace {

// Puts the arena's edges in order of their first sub-scanline and answers the most edges that
// cross one sub-scanline of the table's rows. Tables of many edges for their rows are sorted
// by counting, in place; others by comparison, and answer every edge. Throws std::bad_alloc.
size_t SortEdgesByFirstLine(KScanArena& a, int nRows) {
  auto& edges = a.edges;
  const size_t count = edges.size();
  if (count < 64 || static_cast<size_t>(nRows) > 4 * count) {
    if (!a.bEdgesSorted)
      std::sort(edges.begin(), edges.end(), [](const KEdge& l, const KEdge& r) { return l.First() < r.First(); });
    a.bEdgesSorted = true;
    return count;
  }
  // Edges starting and ending on each sub-scanline (an edge crosses [first, last)).
  std::vector<int>& starts = a.lineStarts;
  std::vector<int>& ends = a.lineEnds;
  starts.assign(static_cast<size_t>(nRows) + 1, 0);
  ends.assign(static_cast<size_t>(nRows) + 1, 0);
  for (const KEdge& e : edges) {
    ++starts[e.First()];
    ++ends[e.Last()];
  }
  size_t most = 0;
  std::int64_t crossing = 0;
  for (int j = 0; j <= nRows; ++j) {
    crossing += starts[j] - ends[j];
    most = std::max(most, static_cast<size_t>(crossing));
  }
  if (!a.bEdgesSorted) {
    // starts becomes where each sub-scanline's edges go next, ends where they stop; each edge
    // out of place is swapped into the next free slot of its sub-scanline.
    int offset = 0;
    for (int j = 0; j <= nRows; ++j) {
      const int n = starts[j];
      starts[j] = offset;
      offset += n;
      ends[j] = offset;
    }
    for (int j = 0; j < nRows; ++j) {
      while (starts[j] < ends[j]) {
        KEdge& e = edges[static_cast<size_t>(starts[j])];
        const int first = e.First();
        if (first == j) ++starts[j];
        else std::swap(e, edges[static_cast<size_t>(starts[first]++)]);
      }
    }
    a.bEdgesSorted = true;
  }
  return most;
}

}  // namespace

bool CKScanlineWalker::Begin(KEdgeTable* pTable) {
  m_pTable = pTable;
  m_pArena = pTable ? pTable->pArena : nullptr;
  m_nNext = 0;
  m_nLine = -1;
  m_nActive = 0;
  m_nKept = 0;
  m_bSorted = true;
  m_nEdges = 0;
  if (!m_pArena || pTable->nResult != kResultOk) return false;
  KScanArena& a = *m_pArena;
  m_nActive = 0;
  try {
    // No sub-scanline meets more edges than the most that cross one: nothing grows while walking.
    const size_t most = SortEdgesByFirstLine(a, pTable->nRows);
    if (a.active.size() < most) a.active.resize(most);
    if (a.sorting.size() < most) a.sorting.resize(most);
  } catch (const std::bad_alloc&) {
    return false;
  }
  m_pEdges = a.edges.data();
  m_nEdges = static_cast<int>(a.edges.size());
  m_pActive = a.active.data();
  m_pRoom = a.sorting.data();
  return true;
}

int CKScanlineWalker::NextBusyLine(int j) const {
  if (m_nActive > 0) return j;
  return m_nNext < m_nEdges ? std::max(j, m_pEdges[m_nNext].First()) : m_pTable->nRows;
}

const KCrossing* CKScanlineWalker::Line(int j, int* pnCount, bool bAnyOrder) {
  // Sized for every edge by Begin; the first m_nActive entries are the current crossings.
  KCrossing* active = m_pActive;
  if (j == m_nLine && !m_bSorted && !bAnyOrder) {
    // Left unsorted by the call before: sorted now as that call would have.
    SortKeptAndNew();
  } else if (j != m_nLine) {
    m_nLine = j;
    // Edges that have ended leave; the others move to this sub-scanline.
    const KEdge* edges = m_pEdges;
    const int count = m_nEdges;
    if (m_nActive == 2 && (m_nNext == count || edges[m_nNext].First() > j)) {
      // The common sub-scanline of a convex shape: the same two edges go on.
      const KEdge& e0 = edges[active[0].edge];
      const KEdge& e1 = edges[active[1].edge];
      if (e0.Last() > j && e1.Last() > j) {
        active[0].x = CrossingX(e0, j);
        active[1].x = CrossingX(e1, j);
        if (active[1].x < active[0].x) std::swap(active[0], active[1]);
        *pnCount = 2;
        return active;
      }
    }
    // Edges keep their places until one has ended.
    size_t i = 0;
    for (; i < m_nActive; ++i) {
      const KEdge& e = edges[active[i].edge];
      if (e.Last() <= j) break;
      active[i].x = CrossingX(e, j);
    }
    size_t kept = i;
    for (; i < m_nActive; ++i) {
      const int index = active[i].edge;
      const KEdge& e = edges[index];
      if (e.Last() > j) active[kept++] = KCrossing{CrossingX(e, j), e.Direction(), index};
    }
    size_t total = kept;
    for (; m_nNext < count && edges[m_nNext].First() <= j; ++m_nNext) {
      const KEdge& e = edges[m_nNext];
      if (e.Last() > j) active[total++] = KCrossing{CrossingX(e, j), e.Direction(), m_nNext};
    }
    m_nActive = total;
    m_nKept = kept;
    m_bSorted = true;
    if (total <= kFewCrossings) {
      InsertionSortCrossings(active, total);
      *pnCount = static_cast<int>(total);
      return active;
    }
    if (bAnyOrder && total > static_cast<size_t>(kManyCrossings)) m_bSorted = false;
    else SortKeptAndNew();
  }
  *pnCount = static_cast<int>(m_nActive);
  return active;
}

void CKScanlineWalker::SortKeptAndNew() {
  // The edges kept from the sub-scanline before, then those that start here, each sorted;
  // the new ones go after kept ones at the same x, as a stable sort of the whole list puts them.
  KCrossing* active = m_pActive;
  KCrossing* pRoom = m_pRoom;
  const size_t kept = m_nKept, total = m_nActive;
  SortFewCrossings(active, kept, pRoom);
  SortFewCrossings(active + kept, total - kept, pRoom);
  if (kept > 0 && kept < total) MergeCrossings(active, kept, total, pRoom);
  m_bSorted = true;
}

// ---------------------------------------------------------------------------------------------
// Rendering and queries
// =============================================================================================

namespace {

// The sub-scanlines of a table made from a snapshot: its crossings moved by the shift, handed
// out as the walker hands out its own.
class CSnapshotLines {
 public:
  CSnapshotLines(const KEdgeTable& t, std::vector<KCrossing>& buffer)
      : m_s(*t.pCrossings), m_dShift(t.dCrossingShift), m_nRows(t.nRows), m_buffer(buffer) {}
  int NextBusyLine(int j) const {
    while (j < m_nRows && m_s.lineStart[j] == m_s.lineStart[j + 1]) ++j;
    return j;
  }
  // Lines past the last row (a row group may reach beyond it) have no crossings. They come
  // sorted whether or not any order would do.
  const KCrossing* Line(int j, int* pnCount, bool = false) {
    if (j >= m_nRows) {
      *pnCount = 0;
      return m_buffer.data();
    }
    const int first = m_s.lineStart[j], last = m_s.lineStart[j + 1];
    m_buffer.resize(static_cast<size_t>(last - first));
    for (int i = first; i < last; ++i) {
      KCrossing c = m_s.crossings[i];
      c.x += m_dShift;
      m_buffer[i - first] = c;
    }
    *pnCount = last - first;
    return m_buffer.data();
  }

 private:
  const KEdgeSnapshot& m_s;
  double m_dShift;
  int m_nRows;
  std::vector<KCrossing>& m_buffer;
};

// The walker's steps and the row paths are inlined into the loop over rows: small shapes spend
// much of their time in the calls otherwise.
template <class TLines>
[[gnu::flatten]] int RenderRows(KEdgeTable* pTable, TLines& walker, VSpanReceiver* pReceiver);

}  // namespace

int KRenderEdgeTable(KEdgeTable* pTable, VSpanReceiver* pReceiver) {
  if (!pTable || !pReceiver) return kResultOk;
  const KEdgeSnapshot* s = pTable->pCrossings;
  if (s && s->n == pTable->n && static_cast<int>(s->lineStart.size()) == pTable->nRows + 1) {
    std::vector<KCrossing>& buffer = pTable->pArena->active;
    try {
      buffer.reserve(pTable->pArena->edges.size());
    } catch (const std::bad_alloc&) {
      return KMakeError(kResultOutOfMemory);
    }
    CSnapshotLines lines(*pTable, buffer);
    return RenderRows(pTable, lines, pReceiver);
  }
  CKScanlineWalker walker;
  if (!walker.Begin(pTable)) return KMakeError(kResultOutOfMemory);
  return RenderRows(pTable, walker, pReceiver);
}

namespace {

template <class TLines>
[[gnu::flatten]] int RenderRows(KEdgeTable* pTable, TLines& walker, VSpanReceiver* pReceiver) {
  const KEdgeTable& t = *pTable;
  KScanArena& a = *t.pArena;
  const int n = t.n;
  const int W = t.rect.right - t.rect.left;
  try {
    a.cells.resize(static_cast<size_t>(W / n + 1));
    if (a.winding.size() < static_cast<size_t>(W + 1)) a.winding.resize(static_cast<size_t>(W + 1));
    // Every pixel a row can touch, with a pixel to spare on each side (zero when grown, and
    // cleared again after each row).
    if (a.coverage.size() < static_cast<size_t>(W / n + 4)) a.coverage.resize(static_cast<size_t>(W / n + 4));
    if (a.area.size() < static_cast<size_t>(W / n + 4)) a.area.resize(static_cast<size_t>(W / n + 4));
    if (a.steps.size() < static_cast<size_t>(W / n + 4)) a.steps.resize(static_cast<size_t>(W / n + 4));
    if (a.analyticSpans.size() < static_cast<size_t>(n)) a.analyticSpans.resize(static_cast<size_t>(n));
    a.row.resize(static_cast<size_t>(2 * n));
    if (a.events.size() < static_cast<size_t>(2 * n)) a.events.resize(static_cast<size_t>(2 * n));
  } catch (const std::bad_alloc&) {
    return KMakeError(kResultOutOfMemory);
  }
  std::fill(a.cells.begin(), a.cells.end(), 0);
  RECT area;
  KEdgeTableBounds(area, pTable);
  area.right += 1;
  area.bottom += 1;
  pReceiver->WillRenderArea(area);
  KCrossing* pairs = a.row.data();
  // Narrow tables (small shapes) hand each pixel row on at once; wide ones, whose rows hold
  // long runs, hand on runs.
  constexpr int kRowPixels = 64;
  const bool bRows = W / n + 4 <= kRowPixels;
  // A pixel's coverage from its area alone is AnalyticRow's when whole pixels (area 256 e)
  // round as partly covered ones do; it needs the coverage row.
  bool bByArea = bRows;
  for (int e = 1; e <= n; ++e) {
    const std::int64_t b = 65280 / n;
    bByArea = bByArea && ((b * e + 127) >> 8) == ((b * 256 * e + 32768) >> 16);
  }
  const int rowLeft = (t.rect.left >= 0 ? t.rect.left / n : -((-t.rect.left + n - 1) / n)) - 1;
  CGeneralRow general(t, a.cells.data(), a.winding.data(), W);
  for (int s = 0; s < t.nRows; s += n) {
    const int busy = walker.NextBusyLine(s);
    if (busy >= s + n) {
      s = busy / n * n - n;  // the loop steps on to the group of the busy sub-scanline
      continue;
    }
    CRunWriter out(pReceiver, t.rect.top / n + s / n, rowLeft, bRows ? a.coverage.data() : nullptr, W / n + 4);
    // Rows whose sub-scanlines all have two crossings are kept as pairs for the analytic
    // path; at the first other count the pairs so far go to the general path.
    int paired = 0;
    bool bGeneral = false, bAny = false;
    for (int k = 0; k < n; ++k) {
      int count = 0;
      // Lines of many crossings may come unsorted: the general path takes them as they are.
      const KCrossing* c = walker.Line(s + k, &count, true);
      bAny = bAny || count > 0;
      if (!bGeneral && count == 2) {
        // Field by field: the walker may have just written x alone (see InsertionSortCrossings).
        CopyCrossing(pairs[2 * paired], c[0]);
        CopyCrossing(pairs[2 * paired + 1], c[1]);
        ++paired;
        continue;
      }
      if (!bGeneral) {
        bGeneral = true;
        for (int i = 0; i < paired; ++i) general.AddLine(pairs + 2 * i, 2);
      }
      if (general.AddUnsortedLine(c, count)) continue;
      general.AddLine(walker.Line(s + k, &count), count);
    }
    if (!bAny) continue;
    if (bGeneral) general.Finish(out);
    else AnalyticRow(t, pairs, W, out, a.events.data(), a.analyticSpans.data(), a.area.data(),
                     a.steps.data(), bByArea);
  }
  return kResultOk;
}

}  // namespace

void KEdgeTableBounds(RECT& out, const KEdgeTable* pTable) {
  if (!pTable) {
    out = RECT{0, 0, 0, 0};
    return;
  }
  const int n = pTable->n;
  out = RECT{pTable->rect.left / n, pTable->rect.top / n, pTable->rect.right / n, pTable->rect.bottom / n};
}

bool KSnapshotEdgeTable(const KEdgeTable* pTable, KEdgeSnapshot& out) {
  if (!pTable || !pTable->pArena) return false;
  const KScanArena& a = *pTable->pArena;
  try {
    out.edges.assign(a.edges.begin(), a.edges.end());
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (!a.bEdgesSorted)
    std::sort(out.edges.begin(), out.edges.end(), [](const KEdge& l, const KEdge& r) { return l.First() < r.First(); });
  out.rect = pTable->rect;
  out.n = pTable->n;
  out.nFillRule = pTable->nFillRule;
  CKScanlineWalker walker;
  if (!walker.Begin(const_cast<KEdgeTable*>(pTable))) return false;
  try {
    out.crossings.clear();
    out.lineStart.assign(1, 0);
    for (int j = 0; j < pTable->nRows; ++j) {
      int count = 0;
      const KCrossing* c = walker.Line(j, &count);
      out.crossings.insert(out.crossings.end(), c, c + count);
      out.lineStart.push_back(static_cast<int>(out.crossings.size()));
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  out.crossings.shrink_to_fit();
  return true;
}

KEdgeTable* KEdgeTableFromSnapshot(const KEdgeSnapshot& s, int dx, int dy, double fx, KScanArena* pArena) {
  if (s.edges.empty()) return nullptr;
  RECT r = s.rect;
  r.right += s.n;
  KEdgeTable* t = KNewEdgeTable(r, s.nFillRule, s.n, false, pArena);
  if (!t) return nullptr;
  auto& edges = t->pArena->edges;
  try {
    edges.assign(s.edges.data(), s.edges.data() + s.edges.size());
  } catch (const std::bad_alloc&) {
    KFreeEdgeTable(t);
    return nullptr;
  }
  // Crossings are relative to the table's left, which moves by whole pixels only.
  const double shift = fx * s.n;
  for (KEdge& e : edges) e.x0 += shift;
  t->pArena->bEdgesSorted = true;
  t->pCrossings = &s;
  t->dCrossingShift = shift;
  KEdgeTableOffset(t, dx, dy);
  return t;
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
  return KAddEdge(m_pTable, q[0], q[1], m_pTable->rect);
}

bool KDRectIsFinite(const SKRECT& r) {
  // Integer conversion needs room: device coordinates beyond this are not drawable anyway.
  const double limit = 1e9;
  return std::fabs(r.left) < limit && std::fabs(r.right) < limit && std::fabs(r.top) < limit &&
         std::fabs(r.bottom) < limit;
}

namespace {

// The table rectangle (sub-cells) for bounds cut to a clip whose right and bottom are taken one
// further; false when they are disjoint or too far out.
bool TableRect(RECT& r, const SKRECT& bounds, const RECT* pClip, int n) {
  RECT clip;
  if (pClip) {
    clip = *pClip;
    clip.right += 1;
    clip.bottom += 1;
  }
  SKRECT cut;
  if (!KDRectIntersectRect(&cut, pClip ? &clip : nullptr, &bounds) || !KDRectIsFinite(cut)) return false;
  KRectFromDRect(r, cut);
  KRectMultiply(r, n);
  return true;
}

// Where a feed of an outline was cut, at the budget or at a render's stop. A later feed of the
// same outline (for the rows of another band, or straight into the table) is cut at the same
// point without asking whether to stop, so that every band draws the same outline.
struct SFeedCut {
  bool bCut = false;
  bool bAtBudget = false;   // the budget was reached (a later feed notes it again)
  std::size_t nPoints = 0;  // outline points fed at the check that cut
};

// How many edges cross each pixel row of the provisional rows, counted once a band narrows, so
// that the bands after the first can be planned to hold about as many edges as a band may keep.
struct SBandPlan {
  bool bCounted = false;
  RECT rows{0, 0, 0, 0};  // the provisional rows (sub-cells)
  int n = 1;
  std::vector<std::size_t> starts, ends;  // per pixel row, the edges whose first or last row it is

  // The end (sub-scanline, exclusive) of a band from the sub-scanline next (on a pixel row's
  // start) to at most bottom (inclusive): as many whole pixel rows as the edges allow, at least
  // one. It plans a little under the cap: a few edges more than counted (rows cut where the
  // count was not) then do not make the band narrow.
  int BandEnd(int next, int bottom, std::size_t nCap) const {
    if (!bCounted || next < rows.top || bottom > rows.bottom) return bottom + 1;
    const std::size_t first = static_cast<std::size_t>((next - rows.top) / n);
    const std::size_t last = static_cast<std::size_t>((bottom - rows.top) / n);
    // The edges of the rows from first to p: those starting on p or above less those that ended
    // above first.
    std::size_t started = 0, ended = 0;
    for (std::size_t q = 0; q < first; ++q) {
      started += starts[q];
      ended += ends[q];
    }
    for (std::size_t p = first; p <= last; ++p) {
      started += starts[p];
      if (p > first && started - ended > nCap - nCap / 16) return rows.top + static_cast<int>(p) * n;
    }
    return bottom + 1;
  }
};

inline std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Adds an outline's edges to an arena while measuring it: the points mapped as the edge builder
// maps them, the box as the bounds receiver measures it. With a table the edges go into it as
// KAddEdge makes them for the whole table's rows (the recorder's rows), cut to the table's own,
// which may be a band of them. Without one the table's rectangle is not known yet (the box
// decides it): the edges are kept in the sub-scanlines' own numbers on provisional rows that
// hold the table's, to be made the table's once it exists (TakeEdges). The outline itself is
// never kept.
// Only the edges of a band of rows are kept: at first every row; once more edges than the cap
// are kept, the band ends half-way down (in whole pixel rows, at least one), the edges below are
// let go and any that come later are not kept: a later feed takes the rows below.
class CEdgeRecorder : public CKBoundsReceiver {
 public:
  CEdgeRecorder(KScanArena& arena, const RECT& rows, int n, KEdgeTable* pTable, std::size_t nCap = SIZE_MAX,
                const SFeedCut* pReplay = nullptr, SBandPlan* pPlan = nullptr)
      : m_a(arena),
        m_rows(rows),
        m_dScale(n),
        m_nN(n),
        m_pTable(pTable),
        m_nCap(nCap),
        m_nBandEnd(pTable ? static_cast<std::int64_t>(pTable->rect.bottom) + 1 : INT64_MAX),
        m_bReplay(pReplay != nullptr),
        m_pPlan(pTable ? nullptr : pPlan) {
    if (pReplay) {
      m_nBudget = pReplay->bCut ? pReplay->nPoints + 1 : KGetOutlineBudget();
      m_bNote = pReplay->bAtBudget;
      m_nLimit = m_nBudget;
    }
  }
  bool MoveTo(const CKPoint& p, const double* pMatrix) override {
    // A subpath start counts two points of the budget (its mark and its point).
    if (m_nPoints + 2 > m_nLimit && !Continue(false)) return false;
    m_nPoints += 2;
    CKBoundsReceiver::MoveTo(p, pMatrix);
    m_bOpen = true;
    m_previous = SubCells(p, pMatrix);
    m_start = m_previous;
    return true;
  }
  // Flattened: adding the edge is inlined (one call per point of every outline).
  [[gnu::flatten]] bool LineTo(const CKPoint& p, const double* pMatrix) override {
    // A line before any move starts from the current point, which is not measured.
    if (!m_bOpen) {
      if (m_nPoints + 2 > m_nLimit && !Continue(false)) return false;
      m_nPoints += 2;
      m_bOpen = true;
      m_previous = SubCells(m_ptCurrent, pMatrix);
      m_start = m_previous;
    }
    if (m_nPoints + 2 > m_nLimit && !Continue(true)) return false;
    ++m_nPoints;
    if (m_pTable) {
      m_ptCurrent = p;  // the first feed measured the outline
    } else if (pMatrix) {
      CKBoundsReceiver::LineTo(p, pMatrix);
    } else {
      // Unmapped: measured as it is.
      m_ptCurrent = p;
      ExtendMapped(p);
    }
    const CKPoint q = SubCells(p, pMatrix);
    const bool ok = Add(m_previous, q);
    m_previous = q;
    return ok;
  }
  bool OutOfMemory() const { return m_bOutOfMemory; }
  // The outline met the budget: what was kept is drawn, its last subpath closed.
  bool OverBudget() const { return m_bOverBudget; }
  const SFeedCut& Cut() const { return m_cut; }
  // A table's recorder (for a band) keeps the edges TakeEdges keeps of the whole table: none
  // whose upper end lies below its last row.
  void KeepAsTaken() { m_bAsTaken = true; }
  // The first sub-scanline (the recorder's numbers) whose edges were not kept.
  std::int64_t BandEnd() const { return m_nBandEnd; }

  // Makes the kept edges the table's (the band of the whole table's rows that the kept edges
  // hold); false, with nothing changed, when the table would have any edge other than these: its
  // rows reach beyond the provisional ones, or an end lay so far from either that KAddEdge moves
  // it along its edge. The outline must then be fed again with the table given.
  bool CanTakeEdges(const RECT& whole) const {
    constexpr double kFar = 1 << 26;
    return !m_bMoved && whole.top >= m_rows.top && whole.bottom <= m_rows.bottom && m_dTop >= whole.top - kFar &&
           m_dBottom <= whole.bottom + kFar;
  }
  bool TakeEdges(KEdgeTable& t, const RECT& whole) {
    const RECT& r = t.rect;
    if (!CanTakeEdges(whole) || r.bottom >= m_nBandEnd) return false;
    KEdgeStore& edges = m_a.edges;
    const size_t count = edges.size();
    size_t kept = 0;
    int lastFirst = 0;
    bool bSorted = true;
    for (size_t i = 0; i < count; ++i) {
      const KEdge k = edges[i];
      SEdgeSpan s;
      s.x0 = k.x0;
      s.step = k.step;
      s.g = k.g;
      s.h = k.g + (k.end >> 2);
      s.bBelowG = (k.end & 2) != 0;
      s.direction = k.end & 1;
      // None of the band's rows, or an upper end below the whole table's (the lower one is too).
      if (s.g > r.bottom || (s.g == whole.bottom && s.bBelowG)) continue;
      KEdge e;
      if (!TableEdge(s, r, t.nRows, e)) continue;
      if (kept > 0 && lastFirst > e.First()) bSorted = false;
      lastFirst = e.First();
      edges[kept++] = e;
    }
    edges.truncate(kept);
    m_a.bEdgesSorted = bSorted;
    return true;
  }

 private:
  CKPoint SubCells(const CKPoint& p, const double* pMatrix) const {
    CKPoint q = p;
    if (pMatrix) KMat3TransformPoints(pMatrix, &q, 1);
    return CKPoint{q.x * m_dScale, q.y * m_dScale};
  }

  // At the budget, or every kRenderStopStride points: false ends the feed, at the budget or
  // when the render is to stop; a subpath cut short is closed to its start. A replay stops only
  // where the feed it repeats was cut.
  bool Continue(bool bInSubpath) {
    const bool bAtBudget = m_nPoints + 2 > m_nBudget;
    if (!bAtBudget && (m_bReplay || !KRenderStopPoll())) {
      m_nLimit = m_bReplay ? m_nBudget : std::min(m_nBudget, m_nPoints + kRenderStopStride);
      return true;
    }
    if (bInSubpath && m_nPoints > 0) Add(m_previous, m_start);
    m_bOverBudget = true;
    const bool bNote = m_bReplay ? m_bNote : bAtBudget;
    m_cut = SFeedCut{true, bNote, m_nPoints};
    if (bNote) KNoteOutlineBudgetReached();
    return false;
  }

  bool Add(const CKPoint& p0, const CKPoint& p1) {
    if (m_pTable) {
      // Worked out for the whole table's rows, kept on the table's own.
      // Edges wholly above or below the table's rows (a band's) cross none of them.
      const RECT& r = m_pTable->rect;
      if (std::max(p0.y, p1.y) < r.top - 1 || std::min(p0.y, p1.y) > r.bottom + 1) return true;
      SEdgeSpan s;
      KEdge e;
      if (!EdgeSpan(p0, p1, m_rows.top, m_rows.bottom, s) || (m_bAsTaken && s.g == m_rows.bottom && s.bBelowG) ||
          !TableEdge(s, m_pTable->rect, m_pTable->nRows, e))
        return true;
      return Keep(e);
    }
    m_dTop = std::min(m_dTop, std::min(p0.y, p1.y));
    m_dBottom = std::max(m_dBottom, std::max(p0.y, p1.y));
    SEdgeSpan s;
    const bool bCrosses = EdgeSpan(p0, p1, m_rows.top, m_rows.bottom, s);
    m_bMoved = m_bMoved || s.bMoved;
    // None of the provisional rows, so none of the table's either; or none of the band's.
    if (!bCrosses || s.h <= m_rows.top || s.g > m_rows.bottom) return true;
    if (m_pPlan && m_pPlan->bCounted) Count(s.g, s.h);
    if (s.g >= m_nBandEnd) return true;
    const int length = s.h - s.g;
    if (length >= (1 << 29)) {
      m_bMoved = true;  // too long to keep here: the table takes it
      return true;
    }
    return Keep(KEdge{s.x0, s.step, s.g, length << 2 | (s.bBelowG ? 2 : 0) | s.direction});
  }

  bool Keep(KEdge e) {
    KEdgeStore& edges = m_a.edges;
    if (edges.size() >= m_nCap) {
      Narrow();
      if (!CutToBand(e)) return true;
    }
    try {
      if (m_pTable && !edges.empty() && edges.back().First() > e.First()) m_a.bEdgesSorted = false;
      edges.push_back(e);
    } catch (const std::bad_alloc&) {
      if (m_pTable) m_pTable->nResult = KMakeError(kResultOutOfMemory);
      m_bOutOfMemory = true;
      return false;
    }
    return true;
  }

  // Cuts a kept edge to the band; false when it crosses none of its rows.
  bool CutToBand(KEdge& e) const {
    if (!m_pTable) return e.g < m_nBandEnd;
    const int rows = m_pTable->nRows;
    if (e.First() >= rows) return false;
    if (e.Last() > rows) e.end = e.end > 0 ? rows : -rows;
    return true;
  }

  // Counts an edge crossing the provisional rows from sub-scanline g to h (exclusive).
  void Count(int g, int h) {
    const int top = m_rows.top, bottom = m_rows.bottom;
    ++m_pPlan->starts[static_cast<size_t>((std::clamp(g, top, bottom) - top) / m_nN)];
    ++m_pPlan->ends[static_cast<size_t>((std::clamp(h - 1, top, bottom) - top) / m_nN)];
  }

  // Counts the edges from now on, those kept so far first (without a plan when the rows are
  // too many or memory runs out).
  void StartCounting() {
    constexpr int kMostRows = 1 << 22;
    const int pixelRows = (m_rows.bottom - m_rows.top) / m_nN + 1;
    if (m_pPlan->bCounted || pixelRows > kMostRows) return;
    try {
      m_pPlan->starts.assign(static_cast<size_t>(pixelRows), 0);
      m_pPlan->ends.assign(static_cast<size_t>(pixelRows), 0);
    } catch (const std::bad_alloc&) {
      return;
    }
    m_pPlan->rows = m_rows;
    m_pPlan->n = m_nN;
    m_pPlan->bCounted = true;
    for (const KEdge& e : m_a.edges) Count(e.g, e.g + (e.end >> 2));
  }

  // Halves the band until the kept edges are at most half the cap; a band of one pixel row
  // keeps every edge, past the cap, until an edge above it comes.
  void Narrow() {
    KEdgeStore& edges = m_a.edges;
    const std::int64_t n = m_nN;
    if (m_pPlan) StartCounting();
    while (edges.size() > m_nCap / 2) {
      // The band's first pixel row: the table's, or the one of the highest end kept.
      std::int64_t top = m_pTable ? m_pTable->rect.top : m_rows.top;
      const std::int64_t limit = std::min<std::int64_t>(m_nBandEnd, static_cast<std::int64_t>(m_rows.bottom) + 1);
      std::int64_t bottom = limit;
      if (!m_pTable) {
        if (m_dTop > static_cast<double>(top) && m_dTop < static_cast<double>(bottom))
          top = static_cast<std::int64_t>(std::floor(m_dTop));
        if (m_dBottom < static_cast<double>(bottom) && m_dBottom > static_cast<double>(top))
          bottom = static_cast<std::int64_t>(std::ceil(m_dBottom)) + 1;
      }
      const std::int64_t first = FloorDiv(top, n) * n;
      const std::int64_t end = std::max(first + (bottom - first) / 2 / n * n, first + n);
      if (end >= limit) {
        // A table's band keeps its top; without a table an edge above the band's may yet come.
        if (m_pTable) m_nCap = SIZE_MAX;
        return;
      }
      m_nBandEnd = end;
      if (m_pTable) {
        m_pTable->rect.bottom = static_cast<LONG>(end - 1);
        m_pTable->nRows = static_cast<int>(end - m_pTable->rect.top);
      }
      size_t kept = 0;
      for (size_t i = 0; i < edges.size(); ++i) {
        KEdge e = edges[i];
        if (CutToBand(e)) edges[kept++] = e;
      }
      edges.truncate(kept);
    }
  }

  KScanArena& m_a;
  const RECT m_rows;  // provisional rows (sub-cells) without a table, the whole table's with one
  const double m_dScale;
  const int m_nN;
  KEdgeTable* const m_pTable;
  std::size_t m_nCap;        // edges kept before the band narrows
  std::int64_t m_nBandEnd;   // sub-scanlines from here on are a later feed's (none at first)
  const bool m_bReplay;
  bool m_bAsTaken = false;  // a band's edges as TakeEdges would have made the whole table's
  SBandPlan* const m_pPlan;  // counts the edges once the band narrows (without a table)
  bool m_bNote = false;      // a replay notes the budget reached where it cuts
  SFeedCut m_cut;
  CKPoint m_previous{0, 0};
  CKPoint m_start{0, 0};  // the current subpath's first point (sub-cells)
  double m_dTop = HUGE_VAL, m_dBottom = -HUGE_VAL;  // of the edges' ends
  std::size_t m_nBudget = KGetOutlineBudget();
  std::size_t m_nLimit = std::min(m_nBudget, kRenderStopStride);  // the next budget check or poll
  std::size_t m_nPoints = 0;  // outline points fed, subpath marks counted as points
  bool m_bOpen = false;
  bool m_bMoved = false;
  bool m_bOutOfMemory = false;
  bool m_bOverBudget = false;
};

}  // namespace

CKEdgeBuilder* KNewEdgeBuilder(KEdgeTable** ppTable, int fillRule, const SKRECT& bounds, const RECT* pClip, int n,
                               bool bUseCache) {
  *ppTable = nullptr;
  RECT r;
  if (!TableRect(r, bounds, pClip, n)) return nullptr;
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

// ---------------------------------------------------------------------------------------------
// KBuildEdgeTable and KDrawOutlineInBands
// =============================================================================================

namespace {

thread_local std::size_t t_nBandEdges = kBandEdges;

// The first band of an outline's table, in one pass over the iterator (see KBuildEdgeTable):
// the rows from the table's top whose edges stay within the cap. *ppTable gets the band (null
// when it has no rows or there is nothing to draw), whole the whole table's rectangle and
// *pnNext the first sub-scanline no band has taken yet (past whole's bottom when none is left,
// as when there is nothing to draw); cut says where the feed was cut, and bAsTaken whether the
// kept edges became the table's (TakeEdges), for the feeds of later bands.
[[gnu::flatten]] int BuildFirstBand(KEdgeTable** ppTable, RECT& whole, int* pnNext, SFeedCut& cut, bool& bAsTaken,
                                    VPathIterator* pIterator, bool bEvenOdd, const RECT* pClip, const double* pMatrix,
                                    RECT* pOutRect, int renderQuality, bool bUseCache, KScanArena* pArena,
                                    std::size_t nCap, SBandPlan* pPlan) {
  *ppTable = nullptr;
  whole = RECT{0, 0, 0, 0};
  *pnNext = 1;
  if (pOutRect) *pOutRect = RECT{0, 0, 0, 0};
  KScanArena* a = AcquireArena(pArena, bUseCache);
  if (!a) return KMakeError(kResultOutOfMemory);
  const int n = renderQuality > 0 ? renderQuality : 1;
  // The provisional rows: the clip's, which hold any table's; without a clip, rows wide enough
  // for all but outlines far out, whose tables take their edges from a second feed.
  constexpr int kWide = 1 << 28;
  RECT rows{-kWide, -kWide, kWide, kWide};
  if (pClip) {
    RECT clipRows;
    const SKRECT everywhere{-1e8, -1e8, 1e8, 1e8};
    if (TableRect(clipRows, everywhere, pClip, n)) rows = clipRows;
  }
  CEdgeRecorder recorder(*a, rows, n, nullptr, nCap, nullptr, pPlan);
  const bool bFed = KFeedPath(&recorder, pIterator, pMatrix) || recorder.OverBudget();
  cut = recorder.Cut();
  if (recorder.OutOfMemory()) {
    ReleaseArena(a);
    return KMakeError(kResultOutOfMemory);
  }
  CKRect box;
  if (recorder.IsValid()) box = recorder.GetBounds();
  RECT clipped, r;
  SKRECT cutBox;
  // Nothing is drawn for an iterator that fails, an outline narrower than the minimum extent
  // (half its smaller side is compared), one off the clip, or one too far out to convert.
  bool bDraw = bFed && std::isfinite(box.left + box.right + box.top + box.bottom) &&
               std::min(box.right - box.left, box.bottom - box.top) / 2 >= KGetMinimumMaskExtent();
  // Cut in doubles first: huge outlines are drawable once the clip has cut them.
  bDraw = bDraw && KDRectIntersectRect(&cutBox, pClip, &box) && KDRectIsFinite(cutBox);
  if (bDraw) {
    KRectFromDRect(clipped, cutBox);
    bDraw = (!pClip || KIntersectRects(&clipped, &clipped, pClip)) && clipped.right > clipped.left &&
            clipped.bottom > clipped.top;
  }
  bDraw = bDraw && TableRect(r, box, pClip, n) && r.bottom - r.top > 0;
  if (!bDraw) {
    ReleaseArena(a);
    return kResultOk;
  }
  whole = r;
  bAsTaken = recorder.CanTakeEdges(r);
  if (pOutRect) *pOutRect = clipped;
  RECT band = r;
  band.bottom = static_cast<LONG>(std::min<std::int64_t>(r.bottom, recorder.BandEnd() - 1));
  if (band.bottom < band.top) {
    // The band ends above the table: the next feed starts at its top.
    ReleaseArena(a);
    *pnNext = r.top;
    return kResultOk;
  }
  KEdgeTable* t = InitTable(a, band, bEvenOdd ? keFillEvenOdd : keFillNonZero, n);
  if (!recorder.TakeEdges(*t, r)) {
    a->edges.clear();
    a->bEdgesSorted = true;
    CEdgeRecorder again(*a, r, n, t, nCap, &cut);
    if (!(KFeedPath(&again, pIterator, pMatrix) || again.OverBudget()) || again.OutOfMemory()) {
      const bool bOutOfMemory = again.OutOfMemory();
      ReleaseArena(a);
      whole = RECT{0, 0, 0, 0};
      if (pOutRect) *pOutRect = RECT{0, 0, 0, 0};
      return bOutOfMemory ? KMakeError(kResultOutOfMemory) : kResultOk;
    }
  }
  *pnNext = t->rect.bottom + 1;
  *ppTable = t;
  return kResultOk;
}

}  // namespace

std::size_t KGetBandEdges() { return t_nBandEdges; }
void KSetBandEdges(std::size_t nEdges) { t_nBandEdges = nEdges ? nEdges : kBandEdges; }

int KBuildEdgeTable(KEdgeTable** ppTable, VPathIterator* pIterator, bool bEvenOdd, const RECT* pClip,
                    const double* pMatrix, RECT* pOutRect, int renderQuality, bool bUseCache, KScanArena* pArena) {
  RECT whole;
  int next = 0;
  SFeedCut cut;
  bool bAsTaken = false;
  return BuildFirstBand(ppTable, whole, &next, cut, bAsTaken, pIterator, bEvenOdd, pClip, pMatrix, pOutRect, renderQuality,
                        bUseCache, pArena, SIZE_MAX, nullptr);
}

[[gnu::flatten]] int KDrawOutlineInBands(VPathIterator* pIterator, bool bEvenOdd, const RECT* pClip,
                                         const double* pMatrix, int renderQuality, KScanArena* pArena,
                                         VBandPainter& painter) {
  const std::size_t nCap = KGetBandEdges();
  KEdgeTable* t = nullptr;
  RECT whole;
  int next = 0;
  SFeedCut cut;
  SBandPlan plan;
  bool bAsTaken = false;
  const int result = BuildFirstBand(&t, whole, &next, cut, bAsTaken, pIterator, bEvenOdd, pClip, pMatrix, nullptr,
                                    renderQuality, true, pArena, nCap, &plan);
  if (result != kResultOk) return result;
  if (t) painter.PaintBand(t);
  const int n = renderQuality > 0 ? renderQuality : 1;
  while (next <= whole.bottom) {
    // The rows below: the outline fed again, cut where the first feed was.
    const int end = plan.BandEnd(next, whole.bottom, nCap);
    // Made in place (not by KNewEdgeTable): the last band may be the table's last sub-scanline.
    KScanArena* a = AcquireArena(pArena, true);
    if (!a) return KMakeError(kResultOutOfMemory);
    KEdgeTable* b = InitTable(a, RECT{whole.left, next, whole.right, end - 1}, bEvenOdd ? keFillEvenOdd : keFillNonZero, n);
    CEdgeRecorder again(*b->pArena, whole, n, b, nCap, &cut);
    if (bAsTaken) again.KeepAsTaken();
    const bool bFed = KFeedPath(&again, pIterator, pMatrix) || again.OverBudget();
    if (again.OutOfMemory() || !bFed) {
      KFreeEdgeTable(b);
      return again.OutOfMemory() ? KMakeError(kResultOutOfMemory) : kResultOk;
    }
    next = b->rect.bottom + 1;
    painter.PaintBand(b);
  }
  return kResultOk;
}
