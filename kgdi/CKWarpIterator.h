#pragma once
// Maps a path along another path, for text laid along a curve: a point's x becomes a distance
// along the measured path and its y a distance across it. Only the points of the segments move
// (ends and control points), so the output keeps curves and is not flat.

#include "kgdi/CKPathMeasure.h"
#include "kgdi/VPathIterator.h"

class CKWarpIterator : public CKPathIterator {
 public:
  // Adds a reference to the measure; adopts the caller's reference to the source when bAdopt
  // is set, else adds one. The matrix maps source points before they are warped.
  CKWarpIterator(VPathIterator* pSource, VPathMeasure* pMeasure, const double* pMatrix, VOffsetScale* pOffsetScale,
                 bool bAdopt);
  ~CKWarpIterator() override;

  bool Rewind() override;
  // One segment per call; an arc ends the iteration (false).
  bool Next(const KPathSegment** ppSegments, int* pnCount) override;
  bool IsFlat() override { return false; }

 private:
  CKPoint Map(const CKPoint& p);

  VPathIterator* m_pSource;
  VPathMeasure* m_pMeasure;
  bool m_bHasMatrix = false;
  double m_matrix[9];
  VOffsetScale* m_pOffsetScale;  // not owned
  const KPathSegment* m_pBatch = nullptr;
  int m_nCount = 0;
  int m_nIndex = 0;
  bool m_bEnded = false;
  KPathSegment m_out;
};

// Null when out of memory (an adopted source is then released).
CKWarpIterator* KNewWarpIterator(VPathIterator* pSource, VPathMeasure* pMeasure, const double* pMatrix,
                                 VOffsetScale* pOffsetScale, bool bAdopt);
