#pragma once
// The outline of a stroked path: flattener, dasher (when the pen has a pattern), then this
// iterator, which collects each subpath as a polyline and drains one outline iterator per
// polyline (one outline iterator, restarted for each). Outlines are built in the path's own coordinates; the device matrix only decides
// how finely curves, round joins and caps are cut.

#include <vector>

#include "kgdi/KPenStyle.h"
#include "kgdi/VPathIterator.h"

class CKGdiPath;
class CKOutlineIterator;

class CKStrokeIterator : public CKPathIterator {
 public:
  // Takes over the caller's reference to pSource.
  CKStrokeIterator(VPathIterator* pSource, const KPenStyle& pen, const double* pMatrix);
  ~CKStrokeIterator() override;

  bool Rewind() override;
  bool Next(const KPathSegment** ppSegments, int* pnCount) override;
  bool IsFlat() override { return true; }
  bool IsValid() const { return m_bValid; }

 private:
  void AppendPoint(const CKPoint& p);
  bool HandOver(bool bClosed, const KPathSegment** ppSegments, int* pnCount);
  void DropOutline();

  VPathIterator* m_pSource;
  CKOutlineIterator* m_pOutline = nullptr;  // made for the first polyline, restarted for the others
  bool m_bDraining = false;                 // the outline of the current polyline is being read
  double m_matrix[9];
  const double* m_pMatrix = nullptr;
  const KPathSegment* m_pBatch = nullptr;
  int m_nBatchLeft = 0;
  std::vector<CKPoint> m_points;
  bool m_bPendingMove = false;
  CKPoint m_ptPendingMove{0, 0};
  KPenStyle m_pen;
  bool m_bValid = true;
  bool m_bSpent = false;  // a polyline met the outline budget: nothing follows it
};

// Drops closing points equal to the first and a first or last point that lies straight
// between its neighbours; answers the points left.
int KTidyClosedPolyline(CKPoint* pPoints, int count);

// The stroke outline of pSource under the pen; null when a stage cannot be made (an adopted
// source is then released). A dash list without a walkable pattern strokes solid.
VPathIterator* KNewStrokeIterator(VPathIterator* pSource, const KPenStyle& pen, const double* pMatrix,
                                  bool bAdopt);
VPathIterator* KStrokePath(const CKGdiPath* pPath, const KPenStyle& pen, const double* pMatrix);
