/*
 * Yields a source path's segments one at a time with their points moved onto a measured path. Next
 * pulls batches from the source and puts each point through Map; the segment it answers is a
 * member that the next call overwrites.
 */
#include "kgdi/CKWarpIterator.h"

#include <new>

CKWarpIterator::CKWarpIterator(VPathIterator* pSource, VPathMeasure* pMeasure, const double* pMatrix,
                               VOffsetScale* pOffsetScale, bool bAdopt)
    : m_pSource(pSource), m_pMeasure(pMeasure), m_pOffsetScale(pOffsetScale) {
  // Either way one reference is now held, which the destructor releases.
  if (!bAdopt) KAddRefIterator(m_pSource);
  m_pMeasure->AddRef();
  if (pMatrix && !KMat3IsIdentity(pMatrix)) {
    KMat3Copy(m_matrix, pMatrix);
    m_bHasMatrix = true;
  }
  m_out = KMakeSegment(keSegmentMove, CKPoint{0, 0});
}

CKWarpIterator::~CKWarpIterator() {
  KReleaseIterator(m_pSource);
  m_pMeasure->Release();
}

bool CKWarpIterator::Rewind() {
  m_pBatch = nullptr;
  m_nCount = m_nIndex = 0;
  m_bEnded = false;
  return m_pSource->Rewind();
}

CKPoint CKWarpIterator::Map(const CKPoint& p) {
  CKPoint q = p;
  if (m_bHasMatrix) KMat3TransformPoint(m_matrix, q);
  // The position must be set before the point and normal are read. With point (10, 20), normal (0,
  // 1) and q.y = -5, the result is (10, 15).
  m_pMeasure->SetPosition(q.x);
  const CKPoint at = m_pMeasure->GetPoint();
  const CKPoint n = m_pMeasure->GetNormal();
  const double d = m_pOffsetScale ? q.y * m_pOffsetScale->GetFactor(q.x) : q.y;
  return CKPoint{at.x + d * n.x, at.y + d * n.y};
}

bool CKWarpIterator::Next(const KPathSegment** ppSegments, int* pnCount) {
  *ppSegments = nullptr;
  *pnCount = 0;
  while (!m_bEnded) {
    if (m_nIndex >= m_nCount) {
      m_nIndex = 0;
      if (!m_pSource->Next(&m_pBatch, &m_nCount)) {
        m_nCount = 0;
        m_bEnded = true;
      }
      // Checks again, since a batch may be empty or the source finished.
      continue;
    }
    const KPathSegment& s = m_pBatch[m_nIndex++];
    m_out = s;
    switch (s.kind) {
      // A cubic falls through to map b, a and end, a quad a and end.
      case keSegmentCubic: m_out.b = Map(s.b); [[fallthrough]];
      case keSegmentQuad: m_out.a = Map(s.a); [[fallthrough]];
      case keSegmentMove:
      case keSegmentLine: m_out.end = Map(s.end); break;
      case keSegmentClose: break;
      // The flag keeps later calls false until Rewind.
      default: m_bEnded = true; return false;  // arcs cannot be warped point by point
    }
    *ppSegments = &m_out;
    *pnCount = 1;
    return true;
  }
  return false;
}

CKWarpIterator* KNewWarpIterator(VPathIterator* pSource, VPathMeasure* pMeasure, const double* pMatrix,
                                 VOffsetScale* pOffsetScale, bool bAdopt) {
  CKWarpIterator* p = nullptr;
  if (pSource && pMeasure) p = new (std::nothrow) CKWarpIterator(pSource, pMeasure, pMatrix, pOffsetScale, bAdopt);
  // An adopting caller gives up its reference even on failure.
  if (!p && bAdopt) KReleaseIterator(pSource);
  return p;
}
