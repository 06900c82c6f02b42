#pragma once
// The scan converter's working memory: the edges of one table, the walker's list of crossing
// edges, the crossing pairs of one pixel row and a row of coverage cells. Everything only grows,
// so a surface that keeps one arena draws without allocating once the arena has reached the size
// of its largest drawing. One table uses an arena at a time.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kgdi/KEdgeTable.h"

struct KAnalyticEvent {
  int pos;    // 1/256 pixel
  int delta;  // +1 start, -1 end
};

// One sub-scanline's covered interval on an analytic row, 1/256 pixel.
struct SAnalyticSpan {
  int l, r;
};

// The edges of one table. Small arrays live on the heap; from 2 MB on the array is a mapping
// that grows by remapping, so growing copies nothing, never holds two copies at once and touches
// only the pages the edges fill (the kernel is asked to back it with huge pages: the edges of a
// million stroked lines are then set up in a few hundred page faults instead of tens of
// thousands). Growing throws std::bad_alloc when memory runs out.
class KEdgeStore {
 public:
  KEdgeStore() = default;
  KEdgeStore(const KEdgeStore&) = delete;
  KEdgeStore& operator=(const KEdgeStore&) = delete;
  ~KEdgeStore();

  KEdge* data() { return m_p; }
  const KEdge* data() const { return m_p; }
  KEdge* begin() { return m_p; }
  KEdge* end() { return m_p + m_n; }
  const KEdge* begin() const { return m_p; }
  const KEdge* end() const { return m_p + m_n; }
  std::size_t size() const { return m_n; }
  bool empty() const { return m_n == 0; }
  KEdge& operator[](std::size_t i) { return m_p[i]; }
  KEdge& back() { return m_p[m_n - 1]; }
  void clear() { m_n = 0; }
  // Keeps the first n edges (n no more than the size).
  void truncate(std::size_t n) { m_n = n; }
  void push_back(const KEdge& e) {
    if (m_n == m_nCapacity) Grow(m_n + 1);
    m_p[m_n++] = e;
  }
  void assign(const KEdge* pFirst, const KEdge* pLast);

 private:
  void Grow(std::size_t n);

  KEdge* m_p = nullptr;
  std::size_t m_n = 0, m_nCapacity = 0;
  std::size_t m_nMapped = 0;  // bytes mapped; 0 while the edges are on the heap
};

struct KScanArena {
  KScanArena() = default;
  KScanArena(const KScanArena&) = delete;
  KScanArena& operator=(const KScanArena&) = delete;

  KEdgeTable table{};  // the table made in this arena
  bool bInUse = false;
  bool bOwnedByTable = false;  // made for one table and freed with it

  KEdgeStore edges;
  bool bEdgesSorted = true;  // edges are in order of their first sub-scanline
  std::vector<KCrossing> active;  // room for the walker's crossings of one sub-scanline, one per edge
  std::vector<KCrossing> sorting;  // room to merge the walker's crossings, as many as the edges
  std::vector<KCrossing> row;        // the n sub-scanlines of one pixel row, one after another
  std::vector<int> rowStart;         // n + 1 offsets into row
  std::vector<KAnalyticEvent> events;
  std::vector<std::uint16_t> cells;  // coverage of one pixel row, 0 outside the touched range
  std::vector<int> lineStarts, lineEnds;  // edges starting and ending per sub-scanline, while sorting
  std::vector<int> winding;  // winding steps of one sub-scanline per sub-cell, 0 between lines
  std::vector<std::uint8_t> coverage;  // one pixel row's coverage as handed on, 0 between rows
  std::vector<int> area;   // covered area (1/256 pixel) of an analytic row's end pixels, 0 between rows
  std::vector<int> steps;  // the steps of its whole pixels' area, 0 between rows
  std::vector<SAnalyticSpan> analyticSpans;  // the n sub-scanline intervals of one analytic row
};

// A new arena (not in use), or null when out of memory.
KScanArena* KNewScanArena();
void KFreeScanArena(KScanArena* pArena);
