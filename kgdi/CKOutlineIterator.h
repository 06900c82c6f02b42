#pragma once
// The outline of one stroked polyline: caps, joins and straight offsets, built piece by piece
// into a small segment buffer and read back through a flattener, so round joins and caps leave
// as lines (a pen without them is read straight from the buffer, several pieces at a time). An open polyline gives one contour (out along one side, back along the other); a
// closed one gives two contours in opposite directions, which fill as a ring.

#include "kgdi/CKSegmentBuffer.h"
#include "kgdi/VPathIterator.h"

class CKFlattenIterator;
class KPenStyle;

class CKOutlineIterator : public CKPathIterator {
 public:
  // The points are not copied: they must stay unchanged while the outline is read.
  CKOutlineIterator(const CKPoint* pPoints, int count, bool bClosed, const KPenStyle* pPen,
                    const double* pMatrix);
  ~CKOutlineIterator() override;

  // Starts over on another polyline (the same pen and matrix), keeping the buffers.
  void Restart(const CKPoint* pPoints, int count, bool bClosed);
  bool Rewind() override;
  bool Next(const KPathSegment** ppSegments, int* pnCount) override;
  bool IsFlat() override { return true; }

 private:
  bool BuildNextPiece();
  bool BuildOpenPiece();
  bool BuildClosedPiece();
  // The join at vertex v with neighbours p (previous) and n (next) in walk order.
  void EmitJoin(int p, int v, int n, bool bMove);
  // The cap at end vertex v whose neighbour is q.
  void EmitCap(int v, int q, int capEntry, bool bMove);
  CKPoint Offset(const CKPoint& from, const CKPoint& to, const CKPoint& at) const;
  void Send(const CKPoint& p, bool& bMove);
  int Wrap(int i) const { return (i % m_nCount + m_nCount) % m_nCount; }

  bool m_bClosed;
  const KPenStyle* m_pPen;
  double m_matrix[9];
  const double* m_pMatrix;
  const CKPoint* m_pPoints;
  int m_nCount;
  double m_dHalfWidth;
  bool m_bArcs;  // the pen's joins or ends make arcs: pieces are read through the flattener
  int m_nIndex = 0;
  int m_nDir = 1;
  bool m_bDone = false;
  bool m_bKeptValid = false;
  CKPoint m_ptKept{0, 0};  // first point of the join at vertex 0 (closed outlines)
  CKSegmentBuffer m_buffer;
  CKFlattenIterator* m_pFlattener = nullptr;
};

CKOutlineIterator* KNewOutlineIterator(const CKPoint* pPoints, int count, bool bClosed, const KPenStyle* pPen,
                                       const double* pMatrix);
