/*
 * Stores a path as a linked list of subpaths, each a linked list of nodes, and plays it back
 * segment by segment. The building calls append to the current subpath and carry m_ptCurrent
 * along, so a node knows both its start and its end; a move is not stored as a node but shows up
 * as the start of the node after it. The iterator turns this back into a move, the drawing
 * segments and, for a closed subpath, a close. It reads the live lists, so the path must outlive
 * the walk.
 */
#include "kgdi/CKGdiPath.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

// ---------------------------------------------------------------------------------------------
// Subpath and node records
// =============================================================================================

KSubpath* KNewSubpath() { return new (std::nothrow) KSubpath{}; }

KPathNode* KNewPathNode() { return new (std::nothrow) KPathNode{}; }

void KFreePathNode(KPathNode* pNode) {
  if (!pNode) return;
  std::free(pNode->pExtra);
  delete pNode;
}

void KFreeSubpath(KSubpath* pSubpath) {
  if (!pSubpath) return;
  for (KPathNode* p = pSubpath->pFirst; p;) {
    KPathNode* pNext = p->pNext;
    KFreePathNode(p);
    p = pNext;
  }
  delete pSubpath;
}

void KSubpathAppend(KSubpath* pSubpath, KPathNode* pNode) {
  pNode->pPrev = pSubpath->pLast;
  if (pSubpath->pLast) pSubpath->pLast->pNext = pNode;
  else pSubpath->pFirst = pNode;
  pSubpath->nNodes += 1;
  pSubpath->bModified = 1;
  // A node that already has a successor brings a ready-linked chain: the count grows by 4 in all,
  // so the chain must have four nodes, linked both ways before the call.
  if (pNode->pNext) {
    KPathNode* pEnd = pNode;
    while (pEnd->pNext) pEnd = pEnd->pNext;
    pSubpath->pLast = pEnd;
    pSubpath->nNodes += 3;
  } else {
    pSubpath->pLast = pNode;
  }
}

// ---------------------------------------------------------------------------------------------
// CKGdiPath - building
// =============================================================================================

CKGdiPath* KNewPath() { return new (std::nothrow) CKGdiPath; }

CKGdiPath::~CKGdiPath() {
  for (KSubpath* p = m_pFirst; p;) {
    KSubpath* pNext = p->pNext;
    KFreeSubpath(p);
    p = pNext;
  }
}

KSubpath* CKGdiPath::AppendSubpath() {
  KSubpath* p = KNewSubpath();
  if (!p) return nullptr;
  p->nIndex = m_nSubpaths++;
  p->bModified = 1;
  p->pPrev = m_pLast;
  if (m_pLast) m_pLast->pNext = p;
  else m_pFirst = p;
  m_pLast = p;
  m_pCurrent = p;
  return p;
}

bool CKGdiPath::MoveTo(const CKPoint& p, const double*) {
  // Moves in a row reuse the empty subpath and the last point wins. This matters to the iterator,
  // which takes an empty later subpath for the end of the path.
  if (!m_pCurrent || m_pCurrent->pFirst) {
    if (!AppendSubpath()) return false;
  }
  m_ptStart = p;
  m_ptCurrent = p;
  return true;
}

bool CKGdiPath::AppendNode(int kind, const CKPoint& a, const CKPoint& b, const CKPoint& end) {
  if (!m_pCurrent && !AppendSubpath()) return false;
  KPathNode* pNode = KNewPathNode();
  if (!pNode) return false;
  pNode->kind = kind;
  pNode->a = a;
  pNode->b = b;
  pNode->start = m_ptCurrent;
  pNode->end = end;
  KSubpathAppend(m_pCurrent, pNode);
  m_ptCurrent = end;
  return true;
}

bool CKGdiPath::LineTo(const CKPoint& p, const double*) { return AppendNode(keNodeLine, {0, 0}, {0, 0}, p); }

bool CKGdiPath::QuadTo(const CKPoint& control, const CKPoint& end, const double*) {
  return AppendNode(keNodeQuad, control, {0, 0}, end);
}

bool CKGdiPath::CubicTo(const CKPoint& c1, const CKPoint& c2, const CKPoint& end, const double*) {
  return AppendNode(keNodeCubic, c1, c2, end);
}

bool CKGdiPath::ArcTo(const CKPoint& radii, double rotation, int largeArc, int sweep, const CKPoint& end,
                      const double*) {
  if (!AppendNode(keNodeArc, radii, {0, 0}, end)) return false;
  // The new node has no successor, so it is pLast; its b carries the rotation and the two flags,
  // brought to 0 or 1, instead of a point.
  KPathNode* pNode = m_pCurrent->pLast;
  KSetArcParams(pNode->b, rotation, sweep ? 1 : 0, largeArc ? 1 : 0);
  return true;
}

bool CKGdiPath::Close(const double*) {
  if (!m_pCurrent) return false;
  m_pCurrent->bClosed = 1;
  // A line back to the start is added only for a gap of 1e-6 or more in x or y: after (0, 0), (10,
  // 0), (10, 10), (0, 10) the y gap is 10 and a fourth line follows.
  if (std::fabs(m_ptCurrent.x - m_ptStart.x) >= 1e-6 || std::fabs(m_ptCurrent.y - m_ptStart.y) >= 1e-6) {
    if (!AppendNode(keNodeLine, {0, 0}, {0, 0}, m_ptStart)) return false;
  }
  m_ptCurrent = m_ptStart;
  return true;
}

// ---------------------------------------------------------------------------------------------
// CKGdiPathIterator
// =============================================================================================

CKGdiPathIterator::CKGdiPathIterator(const CKGdiPath* pPath) : m_pPath(pPath) {
  // KPathIsEmpty runs through this iterator itself, hence the Rewind after it. m_bFlat is set just
  // for a path without segments; a path of straight lines gets false.
  m_bFlat = KPathIsEmpty(this);
  Rewind();
}

void CKGdiPathIterator::Reset(const CKGdiPath* pPath) {
  m_pPath = pPath;
  m_bFlat = KPathIsEmpty(this);
  Rewind();
}

bool CKGdiPathIterator::Rewind() {
  m_pSubpath = m_pPath ? m_pPath->GetFirstSubpath() : nullptr;
  m_pNode = m_pSubpath ? m_pSubpath->pFirst : nullptr;
  m_bPendingClose = false;
  m_bAtStart = m_pNode != nullptr;
  return true;
}

// A closed triangle comes out as move, line, line, line, close, then false. The segment handed on
// is m_segment, which the next call overwrites, so it must be used or copied before asking again.
bool CKGdiPathIterator::Next(const KPathSegment** ppSegments, int* pnCount) {
  m_segment = KPathSegment{};
  *ppSegments = &m_segment;
  *pnCount = 1;
  // Tested first, because m_pNode has by now moved past the last node and the code below would
  // start the next subpath.
  if (m_bPendingClose) {
    m_bPendingClose = false;
    m_segment.kind = keSegmentClose;
    return true;
  }
  if (!m_pNode) {
    m_pSubpath = m_pSubpath ? m_pSubpath->pNext : nullptr;
    if (!m_pSubpath || !m_pSubpath->pFirst) {
      m_pSubpath = nullptr;
      *ppSegments = nullptr;
      *pnCount = 0;
      return false;
    }
    m_pNode = m_pSubpath->pFirst;
    m_bAtStart = true;
  }
  if (m_bAtStart) {
    m_bAtStart = false;
    m_segment.kind = keSegmentMove;
    m_segment.end = m_pNode->start;
    return true;
  }
  // Decided before m_pNode moves on, while the last node can still be recognised.
  if (m_pNode == m_pSubpath->pLast && m_pSubpath->bClosed) m_bPendingClose = true;
  switch (m_pNode->kind) {
    case keNodeLine: m_segment.kind = keSegmentLine; break;
    case keNodeQuad: m_segment.kind = keSegmentQuad; m_segment.a = m_pNode->a; break;
    case keNodeCubic:
      m_segment.kind = keSegmentCubic;
      m_segment.a = m_pNode->a;
      m_segment.b = m_pNode->b;
      break;
    case keNodeArc:
      m_segment.kind = keSegmentArc;
      m_segment.a = m_pNode->a;
      m_segment.b = m_pNode->b;
      break;
    default: m_segment.kind = -1; break;  // unknown node: nothing usable, still advances
  }
  m_segment.end = m_pNode->end;
  m_pNode = m_pNode->pNext;
  if (m_segment.kind < 0) {
    *pnCount = 0;  // an empty batch; the caller asks again
  }
  return true;
}

CKGdiPathIterator* KNewPathIterator(const CKGdiPath* pPath) { return new (std::nothrow) CKGdiPathIterator(pPath); }

VPathIterator* KMakePathIterator(const CKGdiPath* pPath) { return KNewPathIterator(pPath); }

// Leaves the iterator partly or wholly read, so a caller that goes on with it must rewind. A null
// iterator or a failed Rewind counts as empty.
bool KPathIsEmpty(VPathIterator* pIterator) {
  if (!pIterator || !pIterator->Rewind()) return true;
  const KPathSegment* p = nullptr;
  int n = 0;
  while (pIterator->Next(&p, &n)) {
    for (int i = 0; i < n; ++i)
      if (p[i].kind >= keSegmentMove && p[i].kind <= keSegmentClose) return false;
  }
  return true;
}
