/*
 * Paths are held here by counted reference, built point by point, and filled with standard shapes.
 * The shape functions send Begin, one closed subpath and End to a receiver, so the same code can
 * fill a heap path or the in-place CKShapePath. The latter records segments in a fixed array and
 * hands them out in a single batch. The reference forwards its calls to the held path and answers
 * false when it holds none.
 */
#include "kgdi/CKGdiPathRef.h"

#include <algorithm>
#include <cmath>

CKGdiPathRef::CKGdiPathRef() : m_pPath(KNewPath()) {}

CKGdiPathRef::CKGdiPathRef(const CKGdiPathRef& other) { Attach(other.m_pPath); }

CKGdiPathRef& CKGdiPathRef::operator=(const CKGdiPathRef& other) {
  if (this != &other) Attach(other.m_pPath);
  return *this;
}

CKGdiPathRef::~CKGdiPathRef() {
  if (m_pPath) m_pPath->Release();
}

void CKGdiPathRef::Attach(CKGdiPath* pPath) {
  // The reference is added before Adopt releases the old path: attaching the path already held
  // could otherwise drop its last reference and leave a dead pointer.
  if (pPath) pPath->AddRef();
  Adopt(pPath);
}

void CKGdiPathRef::Adopt(CKGdiPath* pPath) {
  if (m_pPath) m_pPath->Release();
  m_pPath = pPath;
}

// The old path is replaced, not emptied, so other holders of it keep their nodes unchanged.
bool CKGdiPathRef::BeginPath() {
  Adopt(KNewPath());
  return m_pPath && m_pPath->Begin();
}

bool CKGdiPathRef::MoveTo(const CKPoint& p) { return m_pPath && m_pPath->MoveTo(p, nullptr); }
bool CKGdiPathRef::LineTo(const CKPoint& p) { return m_pPath && m_pPath->LineTo(p, nullptr); }
bool CKGdiPathRef::ClosePath() { return m_pPath && m_pPath->Close(nullptr); }
bool CKGdiPathRef::EndPath() { return m_pPath && m_pPath->End(); }

CKPathIteratorWrapper::CKPathIteratorWrapper(const CKGdiPathRef& path)
    : m_pInner(path.Get() ? KNewPathIterator(path.Get()) : nullptr) {}

CKPathIteratorWrapper::~CKPathIteratorWrapper() { KReleaseIterator(m_pInner); }

// Without an inner iterator, rewinding succeeds and Next then answers false, as for an empty path.
bool CKPathIteratorWrapper::Rewind() { return m_pInner ? m_pInner->Rewind() : true; }

bool CKPathIteratorWrapper::Next(const KPathSegment** ppSegments, int* pnCount) {
  if (!m_pInner) {
    *ppSegments = nullptr;
    *pnCount = 0;
    return false;
  }
  return m_pInner->Next(ppSegments, pnCount);
}

// The corners may come in either order. A box from (0, 0) to (10, 6) has centre (5, 3) and radii 5
// and 3: the outline starts at (10, 3) and runs in quarter arcs through (5, 6), (0, 3) and (5, 0)
// back to (10, 3).
void KAddEllipse(VPathReceiver& r, double x0, double y0, double x1, double y1) {
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  const CKPoint radii{(x1 - x0) / 2, (y1 - y0) / 2};
  r.Begin();
  r.MoveTo({x1, cy}, nullptr);
  r.ArcTo(radii, 0, 0, 1, {cx, y1}, nullptr);
  r.ArcTo(radii, 0, 0, 1, {x0, cy}, nullptr);
  r.ArcTo(radii, 0, 0, 1, {cx, y0}, nullptr);
  // The end repeats the start's exact coordinates, so closing needs no extra line.
  r.ArcTo(radii, 0, 0, 1, {x1, cy}, nullptr);
  r.Close(nullptr);
  r.End();
}

void KAddRect(VPathReceiver& r, double x0, double y0, double x1, double y1) {
  r.Begin();
  r.MoveTo({x0, y0}, nullptr);
  r.LineTo({x1, y0}, nullptr);
  r.LineTo({x1, y1}, nullptr);
  r.LineTo({x0, y1}, nullptr);
  r.Close(nullptr);
  r.End();
}

bool KAddRoundRect(VPathReceiver& r, double x0, double y0, double x1, double y1, double rx, double ry) {
  if (rx < 0 || ry < 0 || x0 > x1 || y0 > y1) return false;
  const double w = x1 - x0, h = y1 - y0;
  if (w < 1e-6 || h < 1e-6) return true;
  rx = std::min(rx, w / 2);
  ry = std::min(ry, h / 2);
  // If only one radius is 0, each corner becomes a straight line along an edge, and the outline is
  // that of a plain rectangle.
  const bool bRound = rx > 0 && ry > 0;
  const CKPoint radii{rx, ry};
  auto corner = [&](const CKPoint& end) {
    if (bRound) r.ArcTo(radii, 0, 0, 1, end, nullptr);
    else r.LineTo(end, nullptr);
  };
  r.Begin();
  r.MoveTo({x0 + rx, y0}, nullptr);
  // When the limited radius takes up half the side, the two arcs meet and the edge is left out.
  // With w = 10 and rx = 7, rx becomes 5 and both ends would lie at x0 + 5. At most eight nodes
  // are sent, which fits in CKShapePath::kNodes.
  if (rx < w / 2) r.LineTo({x1 - rx, y0}, nullptr);
  corner({x1, y0 + ry});
  if (ry < h / 2) r.LineTo({x1, y1 - ry}, nullptr);
  corner({x1 - rx, y1});
  if (rx < w / 2) r.LineTo({x0 + rx, y1}, nullptr);
  corner({x0, y1 - ry});
  if (ry < h / 2) r.LineTo({x0, y0 + ry}, nullptr);
  corner({x0 + rx, y0});
  r.Close(nullptr);
  r.End();
  return true;
}

CKGdiPath* KNewEllipsePath(double x0, double y0, double x1, double y1) {
  CKGdiPath* p = KNewPath();
  if (p) KAddEllipse(*p, x0, y0, x1, y1);
  return p;
}

CKGdiPath* KNewRectPath(double x0, double y0, double x1, double y1) {
  CKGdiPath* p = KNewPath();
  if (p) KAddRect(*p, x0, y0, x1, y1);
  return p;
}

CKGdiPath* KNewRoundRectPath(double x0, double y0, double x1, double y1, double rx, double ry) {
  // Tested before allocating, so that bad arguments give null and not an empty path; the result of
  // KAddRoundRect can then be ignored.
  if (rx < 0 || ry < 0 || x0 > x1 || y0 > y1) return nullptr;
  CKGdiPath* p = KNewPath();
  if (p) KAddRoundRect(*p, x0, y0, x1, y1, rx, ry);
  return p;
}

// CKShapePath: as CKGdiPath stores a subpath (each node starts where the last ended; a close
// away from the start adds a line back to it) and as CKGdiPathIterator reads it back.

KPathSegment* CKShapePath::Append(int kind, const CKPoint& end) {
  // A node needs a move before it, an open subpath and a free slot. A refusal is remembered in
  // m_bComplete, since the shape functions ignore the results of their calls.
  if (!m_bMoved || m_bClosed || m_nNodes >= kNodes) {
    m_bComplete = false;
    return nullptr;
  }
  // Slot 0 belongs to the move, so the first node goes to slot 1.
  KPathSegment* p = &m_segments[1 + m_nNodes++];
  *p = KMakeSegment(kind, end);
  m_ptCurrent = end;
  return p;
}

bool CKShapePath::MoveTo(const CKPoint& p, const double*) {
  // Before the first node a further move just replaces the start point; after it, a move would
  // open a second subpath.
  if (m_nNodes > 0) {
    m_bComplete = false;
    return false;
  }
  m_bMoved = true;
  m_segments[0] = KMakeSegment(keSegmentMove, p);
  m_ptStart = m_ptCurrent = p;
  return true;
}

bool CKShapePath::LineTo(const CKPoint& p, const double*) { return Append(keSegmentLine, p) != nullptr; }

bool CKShapePath::ArcTo(const CKPoint& radii, double rotation, int largeArc, int sweep, const CKPoint& end,
                        const double*) {
  KPathSegment* p = Append(keSegmentArc, end);
  if (!p) return false;
  p->a = radii;
  // Any non-zero flag is stored as 1, and sweep is passed ahead of largeArc, the reverse of this
  // method's own order.
  KSetArcParams(p->b, rotation, sweep ? 1 : 0, largeArc ? 1 : 0);
  return true;
}

bool CKShapePath::Close(const double*) {
  if (!m_bMoved) return false;
  // The closing line counts as a node, so closing can fail when all slots are taken. Gaps below
  // 1e-6 in both x and y add no line.
  if (std::fabs(m_ptCurrent.x - m_ptStart.x) >= 1e-6 || std::fabs(m_ptCurrent.y - m_ptStart.y) >= 1e-6) {
    if (!Append(keSegmentLine, m_ptStart)) return false;
  }
  m_bClosed = true;
  m_ptCurrent = m_ptStart;
  return true;
}

bool CKShapePath::Next(const KPathSegment** ppSegments, int* pnCount) {
  // A subpath without nodes gives nothing; a closed one ends with its close.
  int n = m_nNodes > 0 ? 1 + m_nNodes : 0;
  // The close is written behind the nodes without raising m_nNodes, so reading again after Rewind
  // writes the same slot. With 12 nodes it lands in slot 13, the last of the 14.
  if (n > 0 && m_bClosed) m_segments[n++] = KMakeSegment(keSegmentClose, CKPoint{0, 0});
  if (m_bRead || n == 0) {
    *ppSegments = nullptr;
    *pnCount = 0;
    return false;
  }
  m_bRead = true;
  *ppSegments = m_segments;
  *pnCount = n;
  return true;
}
