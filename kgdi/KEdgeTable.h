#pragma once
// The anti-aliased scan converter. An outline is recorded as an edge table: for each
// sub-scanline (n per pixel row) the sorted x positions where the outline crosses it, each with
// its direction. Rendering reduces each pixel row's n sub-scanlines to coverage runs; rows whose
// sub-scanlines all have two crossings take an analytic path with 1/256 pixel precision, the
// others a general path over whole sub-cells. Full coverage is 255 on both paths.

#include "kgdi/KGeometry.h"
#include "kgdi/VPathReceiver.h"
#include "platform/WinTypes.h"

class VSpanReceiver;

enum KFillRule : int { keFillNonZero = 0, keFillEvenOdd = 1 };

struct KCrossing {
  double x;       // sub-cells, relative to the table's left
  int direction;  // 1 towards larger y, 0 towards smaller y
};

// Crossings are appended as edges arrive and sorted by x before the line is read.
struct KScanline {
  int nCount = 0;
  int nCapacity = 0;
  KCrossing* pCrossings = nullptr;
  bool bUnsorted = false;
};

struct KEdgeTable {
  RECT rect;  // sub-cells; right and bottom inclusive
  int nRows;  // bottom - top + 1 sub-scanlines
  int n;      // sub-samples per pixel in each axis
  int nFillRule;
  KScanline* pLines;  // nRows + n entries
  bool bCached;       // the lines are the shared cache
};

// A table for the rectangle (sub-cells); null when its height is 0 or less or out of memory.
KEdgeTable* KNewEdgeTable(const RECT& rect, int fillRule, int n, bool bUseCache);
void KFreeEdgeTable(KEdgeTable* pTable);
// Adds the crossings of one edge (points in sub-cells) within the rectangle's rows.
void KAddEdge(KEdgeTable* pTable, CKPoint p0, CKPoint p1, const RECT& rect);
// The closed polygon (points in pixels) mapped by the matrix; null when it misses the clip.
KEdgeTable* KEdgeTableFromPolygon(const CKPoint* pPoints, int count, const RECT* pClip, const double* pMatrix,
                                  int fillRule, int n, bool bUseCache);
void KRenderEdgeTable(KEdgeTable* pTable, VSpanReceiver* pReceiver);
// True when a covered interval of a sub-scanline inside the rectangle (device) overlaps it.
bool KEdgeTableHitsRect(KEdgeTable* pTable, const SKRECT& rect);
void KEdgeTableBounds(RECT& out, const KEdgeTable* pTable);
void KEdgeTableOffset(KEdgeTable* pTable, int dx, int dy);
// Frees the shared sub-scanline cache.
void KScanConverterShutdown();

// A receiver that adds every line it is given (mapped by its matrix, scaled by n) to a table.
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
