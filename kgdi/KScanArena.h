#pragma once
// The scan converter's working memory: the edges of one table, the walker's list of crossing
// edges, the crossing pairs of one pixel row, a row of coverage cells, and an outline kept in
// device units between measuring it and adding it to a table. Everything only grows, so a
// surface that keeps one arena draws without allocating once the arena has reached the size of
// its largest drawing. One table uses an arena at a time.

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

struct KScanArena {
  KScanArena() = default;
  KScanArena(const KScanArena&) = delete;
  KScanArena& operator=(const KScanArena&) = delete;

  KEdgeTable table{};  // the table made in this arena
  bool bInUse = false;
  bool bOwnedByTable = false;  // made for one table and freed with it

  std::vector<KEdge> edges;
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

  // An outline in device units, in blocks of kOutlineBlock points so that growing never copies
  // (a fresh page is touched once). A point whose x is not a number starts a subpath.
  static constexpr size_t kOutlineBlock = 4096;
  std::vector<std::vector<CKPoint>> outline;
  size_t nOutline = 0;  // points kept, markers included
};

// A new arena (not in use), or null when out of memory.
KScanArena* KNewScanArena();
void KFreeScanArena(KScanArena* pArena);
