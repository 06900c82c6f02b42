#include "kgdi/CKFlattenIterator.h"

#include <cmath>
#include <new>

#include "kgdi/CKSegmentBuffer.h"
#include "kgdi/KFlatten.h"

CKFlattenIterator::CKFlattenIterator(VPathIterator* pSource, double tolerance, const double* pMatrix,
                                     bool bAdopt)
    : m_pSource(pSource), m_dTolerance(tolerance) {
  if (!bAdopt) KAddRefIterator(m_pSource);
  if (pMatrix) {
    m_bHasMatrix = true;
    KMat3Copy(m_matrix, pMatrix);
  }
  m_pBuffer = new (std::nothrow) KPathSegment[kBufferSize];
}

CKFlattenIterator::~CKFlattenIterator() {
  delete[] m_pBuffer;
  KReleaseIterator(m_pSource);
}

bool CKFlattenIterator::Rewind() {
  if (!m_pSource || !m_pSource->Rewind()) return false;
  m_ptCurrent = CKPoint{0, 0};
  m_pBatch = nullptr;
  m_nBatchLeft = 0;
  m_nBufferCount = 0;
  return true;
}

bool CKFlattenIterator::Next(const KPathSegment** ppSegments, int* pnCount) {
  *ppSegments = nullptr;
  *pnCount = 0;
  while (m_nBatchLeft <= 0) {
    if (!m_pSource || !m_pSource->Next(&m_pBatch, &m_nBatchLeft)) {
      m_nBatchLeft = 0;
      return false;
    }
  }
  const KPathSegment& s = *m_pBatch;
  switch (s.kind) {
    case keSegmentMove:
    case keSegmentLine:
      m_ptCurrent = s.end;
      *ppSegments = &s;
      *pnCount = 1;
      break;
    case keSegmentClose:
      *ppSegments = &s;
      *pnCount = 1;
      break;
    case keSegmentQuad:
    case keSegmentCubic:
    case keSegmentArc: {
      m_nBufferCount = 0;
      if (!m_pBuffer) return false;
      CKSegmentArrayReceiver receiver(m_pBuffer, &m_nBufferCount, kBufferSize);
      receiver.SetCurrentPoint(m_ptCurrent);
      const double* pMatrix = m_bHasMatrix ? m_matrix : nullptr;
      const double previous = KSetFlatness(m_dTolerance);
      if (s.kind == keSegmentQuad)
        KFlattenQuad(&receiver, m_ptCurrent, s.a, s.end, pMatrix, m_dTolerance);
      else if (s.kind == keSegmentCubic)
        KFlattenCubic(&receiver, m_ptCurrent, s.a, s.b, s.end, pMatrix, m_dTolerance);
      else
        KFlattenSvgArc(&receiver, m_ptCurrent, s.a, s.ArcRotation(), s.ArcLargeArc(), s.ArcSweep(), s.end, pMatrix,
                       m_dTolerance / 2);
      KSetFlatness(previous);
      m_ptCurrent = s.end;
      *ppSegments = m_pBuffer;
      *pnCount = m_nBufferCount;
      break;
    }
    default: break;  // unknown kinds pass as an empty batch
  }
  ++m_pBatch;
  --m_nBatchLeft;
  return true;
}

CKFlattenIterator* KNewFlattenIterator(VPathIterator* pSource, double tolerance, const double* pMatrix,
                                       bool bAdopt) {
  CKFlattenIterator* p = new (std::nothrow) CKFlattenIterator(pSource, tolerance, pMatrix, bAdopt);
  if (!p) {
    if (bAdopt) KReleaseIterator(pSource);
    return nullptr;
  }
  if (!p->IsValid()) {
    p->Release();
    return nullptr;
  }
  return p;
}
