/*
 * Gathers flattened segments into polylines and reads out the outline of each before collecting
 * the next. Next alternates between two states: draining the current outline, and gathering points
 * until a move, a close, the end of the source or a limit completes a polyline for HandOver. The
 * outline reads m_points in place, so nothing may be added there until it is drained.
 * KNewStrokeIterator assembles the stages, each owning the one before it.
 */
#include "kgdi/CKStrokeIterator.h"

#include <cmath>
#include <new>

#include "kgdi/CKDashIterator.h"
#include "kgdi/CKFlattenIterator.h"
#include "kgdi/CKGdiPath.h"
#include "kgdi/CKOutlineIterator.h"
#include "kgdi/KOutlineBudget.h"

namespace {
bool SamePoint(const CKPoint& a, const CKPoint& b) {
  return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6;
}
}  // namespace

CKStrokeIterator::CKStrokeIterator(VPathIterator* pSource, const KPenStyle& pen, const double* pMatrix)
    : m_pSource(pSource) {
  if (pMatrix) {
    KMat3Copy(m_matrix, pMatrix);
    m_pMatrix = m_matrix;
  }
  m_bValid = m_pen.CopyFrom(pen);
  // Room for a small shape's polyline at once rather than growing to it point by point.
  try {
    m_points.reserve(32);
  } catch (const std::bad_alloc&) {
    m_bValid = false;
  }
}

CKStrokeIterator::~CKStrokeIterator() {
  DropOutline();
  KReleaseIterator(m_pSource);
}

void CKStrokeIterator::DropOutline() {
  if (m_pOutline) m_pOutline->Release();
  m_pOutline = nullptr;
  m_bDraining = false;
}

bool CKStrokeIterator::Rewind() {
  DropOutline();
  m_points.clear();
  m_pBatch = nullptr;
  m_nBatchLeft = 0;
  m_bPendingMove = false;
  m_bSpent = false;
  return m_pSource->Rewind();
}

// Repeated points are skipped because they give a segment no direction. A point straight between
// its neighbours is replaced: after (0,0), (5,0), adding (10,0) leaves (0,0), (10,0). A line that
// turns back on itself keeps its corner.
void CKStrokeIterator::AppendPoint(const CKPoint& p) {
  const size_t n = m_points.size();
  if (n > 0 && SamePoint(m_points[n - 1], p)) return;
  if (n >= 2 && KAreOppositeDirections(m_points[n - 2], m_points[n - 1], p)) {
    m_points[n - 1] = p;
    return;
  }
  m_points.push_back(p);
}

bool CKStrokeIterator::HandOver(bool bClosed, const KPathSegment** ppSegments, int* pnCount) {
  const int count = static_cast<int>(m_points.size());
  if (m_pOutline) m_pOutline->Restart(m_points.data(), count, bClosed);
  else m_pOutline = KNewOutlineIterator(m_points.data(), count, bClosed, &m_pen, m_pMatrix);
  m_points.clear();  // the data stays untouched until the outline is drained
  if (!m_pOutline) return false;
  m_bDraining = true;
  return Next(ppSegments, pnCount);
}

bool CKStrokeIterator::Next(const KPathSegment** ppSegments, int* pnCount) {
  *ppSegments = nullptr;
  *pnCount = 0;
  if (!m_bValid) return false;
  for (;;) {
    if (m_bDraining) {
      if (m_pOutline->Next(ppSegments, pnCount)) return true;
      m_bDraining = false;
    }
    if (m_bSpent) return false;
    // The move that ended the last polyline waits until now, because storing it earlier would
    // overwrite points the outline was still reading.
    if (m_bPendingMove) {
      m_bPendingMove = false;
      m_points.clear();
      m_points.push_back(m_ptPendingMove);
    }
    for (;;) {
      while (m_nBatchLeft <= 0) {
        if (!m_pSource->Next(&m_pBatch, &m_nBatchLeft)) {
          m_nBatchLeft = 0;
          if (m_points.size() >= 2) return HandOver(false, ppSegments, pnCount);
          m_points.clear();
          return false;
        }
      }
      const KPathSegment s = *m_pBatch++;
      --m_nBatchLeft;
      switch (s.kind) {
        case keSegmentMove:
          if (m_points.size() >= 2) {
            m_bPendingMove = true;
            m_ptPendingMove = s.end;
            return HandOver(false, ppSegments, pnCount);
          }
          m_points.clear();
          m_points.push_back(s.end);
          break;
        case keSegmentLine:
          AppendPoint(s.end);
          // A polyline past the budget is widened as far as it goes, and the stroke ends there;
          // so does one of a render that is to stop.
          if (m_points.size() >= KGetStrokePolylineBudget()) {
            KNoteOutlineBudgetReached();
            m_bSpent = true;
            return HandOver(false, ppSegments, pnCount);
          }
          // The stop request is polled only at multiples of the stride, not at every point.
          if (m_points.size() % kRenderStopStride == 0 && KRenderStopPoll()) {
            m_bSpent = true;
            return HandOver(false, ppSegments, pnCount);
          }
          break;
        case keSegmentClose: {
          const int n = KTidyClosedPolyline(m_points.data(), static_cast<int>(m_points.size()));
          m_points.resize(n);  // never grows
          // Fewer than three corners give no outline at all, and collecting goes on with the next
          // segment.
          if (n < 3) {
            m_points.clear();
            break;
          }
          return HandOver(true, ppSegments, pnCount);
        }
        default: return false;  // curves never come out of the flattener
      }
    }
  }
}

// For (5,0), (10,0), (10,10), (0,10), (0,0), (5,0) the closing repeat goes first, leaving five
// points. The last, (0,0), is a corner and stays; the first, (5,0), lies between (0,0) and (10,0),
// so the others shift down and four remain.
int KTidyClosedPolyline(CKPoint* p, int n) {
  while (n > 1 && SamePoint(p[n - 1], p[0])) --n;
  if (n >= 2) {
    if (KAreOppositeDirections(p[n - 2], p[n - 1], p[0])) {
      --n;
    } else if (KAreOppositeDirections(p[n - 1], p[0], p[1])) {
      for (int i = 1; i < n; ++i) p[i - 1] = p[i];
      --n;
    }
  }
  return n;
}

VPathIterator* KNewStrokeIterator(VPathIterator* pSource, const KPenStyle& pen, const double* pMatrix,
                                  bool bAdopt) {
  VPathIterator* pStage = KNewFlattenIterator(pSource, 0.25, pMatrix, bAdopt);
  if (!pStage) return nullptr;
  if (pen.HasDashPattern()) {
    // Dashing comes before outlining, so the stroke iterator widens the dashes rather than the
    // whole line.
    pStage = KNewDashIterator(pStage, &pen, true);
    if (!pStage) return nullptr;
  }
  CKStrokeIterator* p = new (std::nothrow) CKStrokeIterator(pStage, pen, pMatrix);
  if (!p) {
    KReleaseIterator(pStage);
    return nullptr;
  }
  // From here p owns pStage, so releasing p lets go of the whole chain; when p could not be made,
  // the stage had to be released by hand.
  if (!p->IsValid()) {
    p->Release();
    return nullptr;
  }
  return p;
}

VPathIterator* KStrokePath(const CKGdiPath* pPath, const KPenStyle& pen, const double* pMatrix) {
  VPathIterator* pIt = KNewPathIterator(pPath);
  if (!pIt) return nullptr;
  return KNewStrokeIterator(pIt, pen, pMatrix, true);
}
