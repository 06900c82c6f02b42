/*
 * Cuts a path into straight pieces, each with its start distance, unit direction and length, and
 * looks positions up among them. KNewPathMeasure builds the list once; each SetPosition then finds
 * its piece by binary search and stores the point and normal that the getters hand out. The
 * getters therefore answer for the last position set, which everyone holding the measure shares.
 */
#include "kgdi/CKPathMeasure.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "kgdi/CKFlattenIterator.h"

bool CKPathMeasure::Build(VPathIterator* pSource, const double* pMatrix) {
  m_pieces.clear();
  m_dLength = 0;
  m_bClosed = false;
  CKFlattenIterator* pFlat = KNewFlattenIterator(pSource, 0.25, pMatrix, false);
  if (!pFlat) return false;
  bool ok = pFlat->Rewind();
  CKPoint start{0, 0}, current{0, 0};
  int subpaths = 0, closes = 0;
  bool bDrawn = false;  // the current subpath has a piece
  auto add = [&](const CKPoint& to) {
    const double dx = to.x - current.x, dy = to.y - current.y;
    const double len = std::hypot(dx, dy);
    // Shorter steps are dropped, since dividing by a length near zero gives no usable direction;
    // current still moves on.
    if (len >= 1e-9 && std::isfinite(len)) {
      if (!bDrawn) ++subpaths;
      bDrawn = true;
      m_pieces.push_back(SPiece{current, CKPoint{dx / len, dy / len}, m_dLength, len});
      m_dLength += len;
    }
    current = to;
  };
  const KPathSegment* pSegments = nullptr;
  int count = 0;
  while (ok && pFlat->Next(&pSegments, &count)) {
    for (int i = 0; i < count; ++i) {
      const KPathSegment& s = pSegments[i];
      if (s.kind == keSegmentMove) {
        start = current = s.end;
        bDrawn = false;
      } else if (s.kind == keSegmentClose) {
        add(start);
        if (bDrawn) ++closes;
      } else {
        add(s.end);
      }
    }
  }
  KReleaseIterator(pFlat);
  // One drawn subpath with a close wraps; a second drawn subpath or a missing close leaves the
  // path open.
  m_bClosed = ok && subpaths == 1 && closes >= 1 && m_dLength > 0;
  SetPosition(0);
  return ok;
}

void CKPathMeasure::SetPosition(double distance) {
  if (m_pieces.empty() || !std::isfinite(distance)) {
    m_ptPoint = m_pieces.empty() ? CKPoint{0, 0} : m_pieces.front().from;
    m_ptNormal = CKPoint{0, 1};
    return;
  }
  if (m_bClosed) {
    // fmod keeps the sign: at length 20, -23 becomes -3 and then 17.
    distance = std::fmod(distance, m_dLength);
    if (distance < 0) distance += m_dLength;
  }
  // The last piece that starts at or before the distance (the first for distances before it).
  auto it = std::upper_bound(m_pieces.begin(), m_pieces.end(), distance,
                             [](double d, const SPiece& p) { return d < p.start; });
  // With pieces starting at 0 and 10, distance 12 takes the second with along 2; on an open path
  // -3 takes the first with along -3.
  const SPiece& p = it == m_pieces.begin() ? *it : *(it - 1);
  const double along = distance - p.start;
  m_ptPoint = CKPoint{p.from.x + p.unit.x * along, p.from.y + p.unit.y * along};
  m_ptNormal = CKPoint{-p.unit.y, p.unit.x};
}

CKPathMeasure* KNewPathMeasure(VPathIterator* pSource, const double* pMatrix) {
  if (!pSource) return nullptr;
  CKPathMeasure* p = new (std::nothrow) CKPathMeasure;
  if (!p) return nullptr;
  bool ok = false;
  try {
    ok = p->Build(pSource, pMatrix);
  } catch (const std::bad_alloc&) {
  }
  if (!ok) {
    p->Release();
    return nullptr;
  }
  return p;
}
