/*
 * Bends one path along another. CKPathMeasure flattens the guide path into straight pieces indexed
 * by distance, and SetPosition turns a distance into a point and a normal. CKWarpIterator pulls
 * segments from its source and sends their points through Map, which reads x as distance along the
 * guide and y as offset from it. Map moves the measure's current position, so code sharing a
 * measure must set the position again before reading it.
 */
#include "graphics/kgdi/CKWarpIterator.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "graphics/kgdi/CKFlattenIterator.h"

// ---------------------------------------------------------------------------------------------
// CKPathMeasure
// =============================================================================================

bool CKPathMeasure::Build(VPathIterator* pSource, const double* pMatrix) {
  // Moves add no length, so distance runs on from one subpath to the next without counting the
  // gap. A closed 10 x 10 square gives pieces starting at 0, 10, 20 and 30 and a length of 40.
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
    // Pieces of nearly no length are skipped because dividing by len would give no usable
    // direction; the current point still advances.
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
  // Wrapping makes sense for a single closed loop only, and the positive length keeps fmod in
  // SetPosition from dividing by zero.
  m_bClosed = ok && subpaths == 1 && closes >= 1 && m_dLength > 0;
  SetPosition(0);
  return ok;
}

// On a closed path the distance wraps: with length 40, both 45 and -35 become 5. On an open path,
// distances before the start or past the end continue the first or last piece in a straight line.
void CKPathMeasure::SetPosition(double distance) {
  if (m_pieces.empty() || !std::isfinite(distance)) {
    m_ptPoint = m_pieces.empty() ? CKPoint{0, 0} : m_pieces.front().from;
    m_ptNormal = CKPoint{0, 1};
    return;
  }
  if (m_bClosed) {
    distance = std::fmod(distance, m_dLength);
    if (distance < 0) distance += m_dLength;
  }
  // The last piece that starts at or before the distance (the first for distances before it).
  auto it = std::upper_bound(m_pieces.begin(), m_pieces.end(), distance,
                             [](double d, const SPiece& p) { return d < p.start; });
  const SPiece& p = it == m_pieces.begin() ? *it : *(it - 1);
  const double along = distance - p.start;
  m_ptPoint = CKPoint{p.from.x + p.unit.x * along, p.from.y + p.unit.y * along};
  // The direction turned by a quarter: a piece running along (1, 0) has the normal (0, 1).
  m_ptNormal = CKPoint{-p.unit.y, p.unit.x};
}

// Returns null for a null source, when flattening fails or when memory runs out, including while
// the pieces grow.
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

// ---------------------------------------------------------------------------------------------
// CKWarpIterator
// =============================================================================================

CKWarpIterator::CKWarpIterator(VPathIterator* pSource, VPathMeasure* pMeasure, const double* pMatrix,
                               VOffsetScale* pOffsetScale, bool bAdopt)
    : m_pSource(pSource), m_pMeasure(pMeasure), m_pOffsetScale(pOffsetScale) {
  // Adopting takes over the caller's reference to the source; otherwise the iterator adds its own,
  // and the destructor releases one either way. The offset scale gets no reference, so it must
  // outlive the iterator.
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

// On a guide from (100, 0) to (100, 50) the normal is (-1, 0), so the point (30, 5) lands at (95,
// 30). The optional scale changes the offset according to the distance.
CKPoint CKWarpIterator::Map(const CKPoint& p) {
  CKPoint q = p;
  if (m_bHasMatrix) KMat3TransformPoint(m_matrix, q);
  m_pMeasure->SetPosition(q.x);
  const CKPoint at = m_pMeasure->GetPoint();
  const CKPoint n = m_pMeasure->GetNormal();
  const double d = m_pOffsetScale ? q.y * m_pOffsetScale->GetFactor(q.x) : q.y;
  return CKPoint{at.x + d * n.x, at.y + d * n.y};
}

// Hands out one segment per call in m_out, which the next call overwrites. Just end and control
// points are mapped, so a line stays straight between its mapped ends however the guide bends
// there.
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
      continue;
    }
    const KPathSegment& s = m_pBatch[m_nIndex++];
    m_out = s;
    switch (s.kind) {
      // The fallthrough maps each point the kind has: b, a and end for a cubic, a and end for a
      // quad.
      case keSegmentCubic: m_out.b = Map(s.b); [[fallthrough]];
      case keSegmentQuad: m_out.a = Map(s.a); [[fallthrough]];
      case keSegmentMove:
      case keSegmentLine: m_out.end = Map(s.end); break;
      case keSegmentClose: break;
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
  // An adopted source is released on failure too, so the caller gives up its reference whatever
  // the result.
  if (!p && bAdopt) KReleaseIterator(pSource);
  return p;
}
