#pragma once
// The scan converter as it was before the edge tables moved into a reused arena: one heap array
// of crossings per sub-scanline, sorted once before reading. Kept as the reference that the
// arena tables are compared with; nothing outside the tests uses it.

#include <vector>

#include "kgdi/KEdgeTable.h"

namespace reference {

struct SLine {
  std::vector<KCrossing> crossings;
  bool bUnsorted = false;
};

struct STable {
  RECT rect;
  int nRows;
  int n;
  int nFillRule;
  std::vector<SLine> lines;  // nRows + n entries
};

// A table for the rectangle (sub-cells); false when its height is 0 or less.
bool MakeTable(STable& t, const RECT& rect, int fillRule, int n);
void AddEdge(STable& t, CKPoint p0, CKPoint p1, const RECT& rect);
// The closed polygon (pixels) mapped by the matrix; false when it misses the clip.
bool TableFromPolygon(STable& t, const CKPoint* pPoints, int count, const RECT* pClip, const double* pMatrix,
                      int fillRule, int n);
void SortLines(STable& t);
void Render(STable& t, VSpanReceiver* pReceiver);

}  // namespace reference
