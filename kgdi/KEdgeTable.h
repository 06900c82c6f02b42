#pragma once
// The anti-aliased scan converter. An outline is recorded as an edge table: its edges, each of
// which crosses a range of sub-scanlines (n per pixel row). Reading walks the sub-scanlines in
// order with a list of the edges that cross the current one, kept sorted by x, so every
// sub-scanline yields its crossings sorted by x, each with its direction. Rendering reduces each
// pixel row's n sub-scanlines to coverage runs; rows whose sub-scanlines all have two crossings
// take an analytic path with 1/256 pixel precision, the others a general path over whole
// sub-cells. Full coverage is 255 on both paths.
//
// A table keeps its edges and working rows in a scan arena (KScanArena) that outlives it and is
// reused by the next table, so drawing allocates only while an arena still grows.

#include <cstddef>
#include <vector>

#include "kgdi/KGeometry.h"
#include "kgdi/VPathReceiver.h"
#include "platform/WinTypes.h"

class VSpanReceiver;
class VPathIterator;
struct KScanArena;

enum KFillRule : int { keFillNonZero = 0, keFillEvenOdd = 1 };

struct KCrossing {
  double x;       // sub-cells, relative to the table's left
  int direction;  // 1 towards larger y, 0 towards smaller y
  int edge = 0;   // the walker's index of the edge that crosses
};

// One edge. Its crossing of sub-scanline j is x0 + step * (j - g), for First() <= j < Last().
struct KEdge {
  double x0;    // sub-cells relative to the table's left, at sub-scanline g
  double step;  // per sub-scanline; 0 for edges within 1e-6 of vertical
  int g;        // may lie above the table's rows
  int end;      // Last() towards larger y, -Last() towards smaller y (Last() is at least 1)

  int First() const { return g > 0 ? g : 0; }
  int Last() const { return end > 0 ? end : -end; }
  int Direction() const { return end > 0 ? 1 : 0; }
};

struct KEdgeSnapshot;

struct KEdgeTable {
  RECT rect;  // sub-cells; right and bottom inclusive
  int nRows;  // bottom - top + 1 sub-scanlines
  int n;      // sub-samples per pixel in each axis
  int nFillRule;
  KScanArena* pArena;  // holds the edges; the table lives inside it
  int nResult;         // 0, or 102 once an edge could not be stored
  // The crossings of every sub-scanline worked out before (a table made from a snapshot), moved
  // right by the shift (sub-cells); rendering reads them instead of walking the edges.
  const KEdgeSnapshot* pCrossings;
  double dCrossingShift;
};

// A table for the rectangle (sub-cells); null when its height is 0 or less or out of memory.
// The table lives in the given arena when that one is free, else in the shared arena when
// bUseCache is set and it is free, else in an arena of its own.
KEdgeTable* KNewEdgeTable(const RECT& rect, int fillRule, int n, bool bUseCache, KScanArena* pArena = nullptr);
// Frees the table, giving its arena back (or freeing it when it was the table's own).
void KFreeEdgeTable(KEdgeTable* pTable);
// Adds one edge (points in sub-cells) within the rectangle's rows; false, with the table's
// result set to 102, when it cannot be stored.
bool KAddEdge(KEdgeTable* pTable, CKPoint p0, CKPoint p1, const RECT& rect);
// The closed polygon (points in pixels) mapped by the matrix; null when it misses the clip or
// an edge cannot be stored.
KEdgeTable* KEdgeTableFromPolygon(const CKPoint* pPoints, int count, const RECT* pClip, const double* pMatrix,
                                  int fillRule, int n, bool bUseCache);
// Renders every pixel row's coverage runs into the receiver: 0, or 102 when the table is
// incomplete or the working rows cannot grow (nothing is rendered then).
int KRenderEdgeTable(KEdgeTable* pTable, VSpanReceiver* pReceiver);
void KEdgeTableBounds(RECT& out, const KEdgeTable* pTable);
void KEdgeTableOffset(KEdgeTable* pTable, int dx, int dy);
// Frees the shared arena.
void KScanConverterShutdown();

// A table's edges kept apart from any arena (a cached glyph), sorted by first sub-scanline.
// Empty edges: the outline drew nothing.
struct KEdgeSnapshot {
  RECT rect{0, 0, 0, 0};  // sub-cells, as in the table
  int n = 1;
  int nFillRule = keFillNonZero;
  std::vector<KEdge> edges;
  std::vector<KCrossing> crossings;  // of every sub-scanline in turn, sorted by x
  std::vector<int> lineStart;        // nRows + 1 offsets into crossings
};
// Copies the table's edges and the crossings of each of its sub-scanlines; false when memory
// runs out.
bool KSnapshotEdgeTable(const KEdgeTable* pTable, KEdgeSnapshot& out);
// A table of the snapshot's edges moved by (dx, dy) pixels and fx (0 <= fx < 1) pixel further
// right, one pixel wider for that; in the arena when it is free. Null for an empty snapshot or
// when memory runs out.
KEdgeTable* KEdgeTableFromSnapshot(const KEdgeSnapshot& snapshot, int dx, int dy, double fx, KScanArena* pArena);

// Reads a table's sub-scanlines in increasing order. Each Line call gives the crossings of one
// sub-scanline sorted by x (ties in no particular order); the array stays valid until the next
// call. Calls must not go back to an earlier sub-scanline.
class CKScanlineWalker {
 public:
  // Lines of more crossings than this may come unsorted when the caller allows it.
  static constexpr int kManyCrossings = 64;

  // False when the walker's lists cannot grow (out of memory); the table is then unreadable.
  bool Begin(KEdgeTable* pTable);
  // With bAnyOrder a line of more than kManyCrossings crossings comes in no particular order
  // (a reader that only counts crossings per sub-cell needs no sort); shorter ones are sorted.
  const KCrossing* Line(int j, int* pnCount, bool bAnyOrder = false);
  // The first sub-scanline from j on that has crossings (the row count when none does).
  int NextBusyLine(int j) const;

 private:
  void SortKeptAndNew();

  KEdgeTable* m_pTable = nullptr;
  KScanArena* m_pArena = nullptr;
  // The arena's edges and lists as Begin left them; they do not move while walking.
  const KEdge* m_pEdges = nullptr;
  int m_nEdges = 0;
  KCrossing* m_pActive = nullptr;
  KCrossing* m_pRoom = nullptr;
  int m_nNext = 0;  // next edge (by first sub-scanline) not yet active
  int m_nLine = -1;
  std::size_t m_nActive = 0;  // crossings of the current sub-scanline
  std::size_t m_nKept = 0;    // of which those kept from the sub-scanline before
  bool m_bSorted = true;      // the current crossings are in order of x
};

// A receiver that adds every line it is given (mapped by its matrix, scaled by n) to a table;
// it answers false once an edge cannot be stored.
class CKEdgeBuilder : public VPathReceiver {
 public:
  explicit CKEdgeBuilder(KEdgeTable* pTable) : m_pTable(pTable) {}
  bool MoveTo(const CKPoint& p, const double* pMatrix) override;
  bool LineTo(const CKPoint& p, const double* pMatrix) override;
  KEdgeTable* GetTable() const { return m_pTable; }

 private:
  KEdgeTable* m_pTable;
};

// True when every edge lies within +-1e9 (not a number fails): tables are made only for such.
bool KDRectIsFinite(const SKRECT& r);

// A builder over a new table for the bounds (device, doubles) cut to the clip (pixels, whose
// right and bottom are taken one further); the table goes to *ppTable. Null when disjoint.
CKEdgeBuilder* KNewEdgeBuilder(KEdgeTable** ppTable, int fillRule, const SKRECT& bounds, const RECT* pClip, int n,
                               bool bUseCache);

// Turns an outline into an edge table in one pass over the iterator: the outline is fed once
// (every subpath closed), its edges going into the arena as it is measured; its box decides
// whether and where a table is made, and the edges become the table's. An outline with ends
// far off the clip is fed a second time, straight into the table. *ppTable gets the table, or null
// when there is nothing to draw: a box with a side under twice the minimum mask extent, a box
// off the clip or an iterator that fails. Answers 0, or 102 when memory runs out (no table).
// The out rectangle, when given, gets the box rounded outward and cut to the clip.
int KBuildEdgeTable(KEdgeTable** ppTable, VPathIterator* pIterator, bool bEvenOdd, const RECT* pClip,
                    const double* pMatrix, RECT* pOutRect, int renderQuality, bool bUseCache, KScanArena* pArena);

// The most edges one band of an outline's rows keeps (KDrawOutlineInBands): 33 MB of them.
constexpr std::size_t kBandEdges = std::size_t{11} << 17;
// The edges a band keeps on this thread; setting 0 restores kBandEdges.
std::size_t KGetBandEdges();
void KSetBandEdges(std::size_t nEdges);

// Paints the table of one band of an outline's rows, and frees it.
class VBandPainter {
 public:
  virtual void PaintBand(KEdgeTable* pBand) = 0;

 protected:
  ~VBandPainter() = default;
};

// Draws an outline as KBuildEdgeTable makes its table, band of rows by band: a band keeps only
// the edges that cross its rows, at most KGetBandEdges() of them where a pixel row allows, and
// goes to the painter before the next is made. Bands hold whole pixel rows, so each
// row's coverage is the whole table's. The first band comes from the one pass that measures the
// outline; each band after it feeds the outline again, cut where the first feed was cut (at the
// budget or at a render's stop), without asking to stop. An outline whose edges fit is one band.
// Answers as KBuildEdgeTable; a band that cannot be stored ends the drawing with 102.
int KDrawOutlineInBands(VPathIterator* pIterator, bool bEvenOdd, const RECT* pClip, const double* pMatrix,
                        int renderQuality, KScanArena* pArena, VBandPainter& painter);
