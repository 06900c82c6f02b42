#include "kgdi/CKFlattenIterator.h"

#include <cmath>
#include <new>

#include "kgdi/KFlatten.h"
#include "kgdi/VPathReceiver.h"

namespace {

// Collects the lines of one curve into the iterator's buffer, which starts small and grows to
// at most kBufferSize lines; further lines, or lines the heap has no room for, are refused.
class CLineCollector : public VPathReceiver {
 public:
  CLineCollector(std::vector<KPathSegment>& lines, bool& bOutOfMemory, const CKPoint& current)
      : m_lines(lines), m_bOutOfMemory(bOutOfMemory) {
    m_ptCurrent = current;
  }
  bool LineTo(const CKPoint& p, const double*) override {
    if (m_lines.size() >= static_cast<size_t>(CKFlattenIterator::kBufferSize)) return false;
    try {
      if (m_lines.capacity() == 0) m_lines.reserve(64);
      m_lines.push_back(KMakeSegment(keSegmentLine, p));
    } catch (const std::bad_alloc&) {
      m_bOutOfMemory = true;
      return false;
    }
    m_ptCurrent = p;
    return true;
  }

 private:
  std::vector<KPathSegment>& m_lines;
  bool& m_bOutOfMemory;
};

}  // namespace

CKFlattenIterator::CKFlattenIterator(VPathIterator* pSource, double tolerance, const double* pMatrix,
                                     bool bAdopt)
    : m_pSource(pSource), m_dTolerance(tolerance) {
  if (!bAdopt) KAddRefIterator(m_pSource);
  if (pMatrix) {
    m_bHasMatrix = true;
    KMat3Copy(m_matrix, pMatrix);
  }
}

CKFlattenIterator::~CKFlattenIterator() { KReleaseIterator(m_pSource); }

bool CKFlattenIterator::Rewind() {
  if (!m_pSource || !m_pSource->Rewind()) return false;
  m_ptCurrent = CKPoint{0, 0};
  m_pBatch = nullptr;
  m_nBatchLeft = 0;
  m_buffer.clear();
  m_bOutOfMemory = false;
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
    case keSegmentClose: {
      // The straight segments that follow in the source's batch go on with it, as they are.
      int n = 0;
      for (; n < m_nBatchLeft; ++n) {
        const KPathSegment& r = m_pBatch[n];
        if (r.kind == keSegmentMove || r.kind == keSegmentLine) m_ptCurrent = r.end;
        else if (r.kind != keSegmentClose) break;
      }
      *ppSegments = m_pBatch;
      *pnCount = n;
      m_pBatch += n;
      m_nBatchLeft -= n;
      return true;
    }
    case keSegmentQuad:
    case keSegmentCubic:
    case keSegmentArc: {
      m_buffer.clear();
      CLineCollector receiver(m_buffer, m_bOutOfMemory, m_ptCurrent);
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
      // A curve cut short for want of memory ends the iteration rather than draw a wrong
      // outline.
      if (m_bOutOfMemory) return false;
      m_ptCurrent = s.end;
      *ppSegments = m_buffer.data();
      *pnCount = static_cast<int>(m_buffer.size());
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
