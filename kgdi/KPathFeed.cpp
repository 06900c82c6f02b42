/*
 * Drives a receiver from an iterator's segment batches, and measures a path by feeding it to a
 * receiver that only grows a rectangle. Points travel unmapped with the matrix beside them, and
 * the bounds receiver maps each one on arrival. Its curves come back through the inherited
 * operations as LineTo calls.
 */
#include "kgdi/KPathFeed.h"

#include "kgdi/VPathIterator.h"

bool KFeedPath(VPathReceiver* pReceiver, VPathIterator* pIterator, const double* m) {
  if (!pIterator || !pIterator->Rewind()) return false;
  CKPoint start{0, 0};
  // True while segments drawn since the last move or close still owe a line back to start. Move A,
  // line B, move C therefore sends LineTo(A) before MoveTo(C).
  bool bOpen = false;
  const KPathSegment* p = nullptr;
  int n = 0;
  while (pIterator->Next(&p, &n)) {
    for (int i = 0; i < n; ++i) {
      const KPathSegment& s = p[i];
      bool ok = true;
      switch (s.kind) {
        case keSegmentMove:
          if (bOpen && !pReceiver->LineTo(start, m)) return false;
          start = s.end;
          bOpen = false;
          ok = pReceiver->MoveTo(s.end, m);
          break;
        case keSegmentLine: ok = pReceiver->LineTo(s.end, m); bOpen = true; break;
        case keSegmentQuad: ok = pReceiver->QuadTo(s.a, s.end, m); bOpen = true; break;
        case keSegmentCubic: ok = pReceiver->CubicTo(s.a, s.b, s.end, m); bOpen = true; break;
        case keSegmentArc:
          ok = pReceiver->ArcTo(s.a, s.ArcRotation(), s.ArcLargeArc(), s.ArcSweep(), s.end, m);
          bOpen = true;
          break;
        case keSegmentClose:
          // Here start is kept, so segments that follow without a move close to the same point.
          ok = pReceiver->LineTo(start, m);
          bOpen = false;
          break;
        default: break;
      }
      if (!ok) return false;
    }
  }
  if (bOpen && !pReceiver->LineTo(start, m)) return false;
  return true;
}

void CKBoundsReceiver::Reset() {
  m_bValid = false;
  m_bounds = CKRect();
}

void CKBoundsReceiver::Extend(const CKPoint& p, const double* pMatrix) {
  CKPoint q = p;
  KMat3TransformPoint(pMatrix, q);
  ExtendMapped(q);
}

void CKBoundsReceiver::ExtendMapped(const CKPoint& q) {
  // The first point sets all four sides; growing from the zeroed rectangle would pull the origin
  // into the bounds. Points (5, 7) and (2, 9) give left 2, top 7, right 5, bottom 9.
  if (!m_bValid) {
    KDRectSet(m_bounds, q.x, q.y, q.x, q.y);
    m_bValid = true;
    return;
  }
  if (q.x < m_bounds.left) m_bounds.left = q.x;
  if (q.x > m_bounds.right) m_bounds.right = q.x;
  if (q.y < m_bounds.top) m_bounds.top = q.y;
  if (q.y > m_bounds.bottom) m_bounds.bottom = q.y;
}

bool CKBoundsReceiver::MoveTo(const CKPoint& p, const double* pMatrix) {
  m_ptStart = m_ptCurrent = p;
  Extend(p, pMatrix);
  return true;
}

bool CKBoundsReceiver::LineTo(const CKPoint& p, const double* pMatrix) {
  // The inherited curve operations start from this point, so it must advance with every line,
  // unmapped.
  m_ptCurrent = p;
  Extend(p, pMatrix);
  return true;
}

bool KPathBounds(CKRect& out, VPathIterator* pIterator, const double* pMatrix) {
  CKBoundsReceiver receiver;
  const bool ok = KFeedPath(&receiver, pIterator, pMatrix);
  // A feed that fails part-way still yields the bounds of the points that arrived.
  if (receiver.IsValid()) out = receiver.GetBounds();
  else out = CKRect();
  return ok;
}
