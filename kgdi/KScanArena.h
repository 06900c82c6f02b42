#pragma once
// The scan converter's working memory: the edges of one table, the walker's list of crossing
// edges, the crossing pairs of one pixel row, a row of coverage cells, and an outline kept in
// device units between measuring it and adding it to a table. Everything only grows, so a
// surface that keeps one arena draws without allocating once the arena has reached the size of
// its largest drawing. One table uses an arena at a time.

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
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

// Allocates arrays of 2 MB and more in whole huge pages, which the kernel is asked to back as
// such: the edges of a million stroked lines are then set up in a few hundred page faults
// instead of tens of thousands. Smaller arrays come from operator new.
template <class T>
struct KHugePageAllocator {
  using value_type = T;
  static constexpr std::size_t kHuge = std::size_t{2} << 20;
  KHugePageAllocator() = default;
  template <class U>
  KHugePageAllocator(const KHugePageAllocator<U>&) {}
  T* allocate(std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kHuge) return static_cast<T*>(::operator new(bytes));
    const std::size_t size = (bytes + kHuge - 1) / kHuge * kHuge;
    void* p = std::aligned_alloc(kHuge, size);
    if (!p) throw std::bad_alloc();
    madvise(p, size, MADV_HUGEPAGE);  // a hint: without huge pages the array works the same
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t n) {
    if (n * sizeof(T) < kHuge) ::operator delete(p);
    else std::free(p);
  }
  template <class U>
  bool operator==(const KHugePageAllocator<U>&) const {
    return true;
  }
};

struct KScanArena {
  KScanArena() = default;
  KScanArena(const KScanArena&) = delete;
  KScanArena& operator=(const KScanArena&) = delete;

  KEdgeTable table{};  // the table made in this arena
  bool bInUse = false;
  bool bOwnedByTable = false;  // made for one table and freed with it

  std::vector<KEdge, KHugePageAllocator<KEdge>> edges;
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

  // An outline in device units, in blocks that never move once made (a fresh page is touched
  // once): the first holds kOutlineBlock points, each next one twice as many up to
  // kOutlineBlockMost (2 MB, in huge pages). A point whose x is not a number starts a subpath.
  using KOutlineBlock = std::vector<CKPoint, KHugePageAllocator<CKPoint>>;
  static constexpr size_t kOutlineBlock = 4096;
  static constexpr size_t kOutlineBlockMost = 131072;
  std::vector<KOutlineBlock> outline;
  size_t nOutlineBlock = 0;  // the block being filled
  size_t nOutline = 0;  // points kept, markers included
};

// A new arena (not in use), or null when out of memory.
KScanArena* KNewScanArena();
void KFreeScanArena(KScanArena* pArena);
