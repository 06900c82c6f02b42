/*
 * Builds the outline of a stroked polyline by walking its points forward along one side and back
 * along the other. An open line gives one contour with a cap at each end; a closed one gives two
 * contours running opposite ways, so that their windings cancel in the hole. Each build step puts
 * one cap, join or closing segment into a small buffer, tracked by m_nIndex, m_nDir and m_bDone.
 * Next hands segments out straight from the buffer, or through a flattener when the pen makes
 * arcs.
 */
#include "kgdi/CKOutlineIterator.h"

#include <cmath>
#include <new>

#include "kgdi/CKFlattenIterator.h"
#include "kgdi/KPenStyle.h"

namespace {
constexpr int kPieceCapacity = 20;
// The most segments one piece adds: a cap of the box shape (eight points).
constexpr int kPieceMost = 8;

// Round joins and round, disc and wide round ends are arcs, which the flattener turns into lines.
bool PenMakesArcs(const KPenStyle& pen) {
  if (pen.join == keJoinRound) return true;
  // Both caps count even for a closed outline, so the answer kept by the constructor still holds
  // when Restart switches to an open one.
  for (int i = 0; i < 2; ++i) {
    const int kind = pen.caps[i].kind;
    if (kind == keCapRound || kind == keCapDisc || kind == keCapWideRound) return true;
  }
  return false;
}

bool UnitVector(const CKPoint& from, const CKPoint& to, CKPoint& out) {
  const double dx = to.x - from.x, dy = to.y - from.y;
  const double len = std::hypot(dx, dy);
  // Points closer than this have no usable direction; the join or cap that asked then adds
  // nothing.
  if (len < 1e-6) return false;
  out = CKPoint{dx / len, dy / len};
  return true;
}
}  // namespace

// The points and the pen are borrowed and must outlive their use here, while a matrix other than
// identity is copied. The pen's join and cap kinds must not change afterwards, since m_bArcs is
// worked out only once.
CKOutlineIterator::CKOutlineIterator(const CKPoint* pPoints, int count, bool bClosed, const KPenStyle* pPen,
                                     const double* pMatrix)
    : m_bClosed(bClosed), m_pPen(pPen), m_pMatrix(nullptr), m_pPoints(pPoints), m_nCount(count),
      m_dHalfWidth(pPen->width / 2), m_bArcs(PenMakesArcs(*pPen)) {
  if (!KMat3IsIdentity(pMatrix)) {
    KMat3Copy(m_matrix, pMatrix);
    m_pMatrix = m_matrix;
  }
  m_buffer.SetCapacity(kPieceCapacity);
}

CKOutlineIterator::~CKOutlineIterator() {
  if (m_pFlattener) m_pFlattener->Release();
}

// Takes a new polyline but keeps the pen, the matrix and any flattener, so one iterator can serve
// several figures.
void CKOutlineIterator::Restart(const CKPoint* pPoints, int count, bool bClosed) {
  m_pPoints = pPoints;
  m_nCount = count;
  m_bClosed = bClosed;
  m_nIndex = 0;
  m_nDir = 1;
  m_bDone = false;
  m_bKeptValid = false;
  m_buffer.Rewind();
  if (m_pFlattener) m_pFlattener->Rewind();
}

bool CKOutlineIterator::Rewind() {
  m_nIndex = 0;
  m_nDir = 1;
  m_bDone = false;
  m_bKeptValid = false;
  m_buffer.SetCapacity(kPieceCapacity);
  if (m_pFlattener) m_pFlattener->Rewind();
  return true;
}

bool CKOutlineIterator::Next(const KPathSegment** ppSegments, int* pnCount) {
  *ppSegments = nullptr;
  *pnCount = 0;
  if (m_nCount < (m_bClosed ? 3 : 2)) return false;
  if (!m_bArcs) {
    // Only moves, lines and closes: pieces are read straight from the buffer, as many as fit
    // at once (a piece adds at most kPieceMost segments).
    while (!m_bDone && m_buffer.GetCount() + kPieceMost <= kPieceCapacity) BuildNextPiece();
    return m_buffer.Next(ppSegments, pnCount);
  }
  if (!m_pFlattener) {
    m_pFlattener = KNewFlattenIterator(&m_buffer, 0.25, m_pMatrix, true);
    if (!m_pFlattener) return false;
  }
  for (;;) {
    // False here means that the flattener has drained the buffer, not that the outline is over.
    // Another piece is built and the flattener asked again, until BuildNextPiece reports that
    // nothing is left.
    if (m_pFlattener->Next(ppSegments, pnCount)) {
      if (*pnCount > 0) return true;
      continue;
    }
    if (!BuildNextPiece()) return false;
  }
}

bool CKOutlineIterator::BuildNextPiece() {
  if (m_bDone) return false;
  m_buffer.Rewind();
  return m_bClosed ? BuildClosedPiece() : BuildOpenPiece();
}

// One step of the walk per call. Three points give the start cap, the join at 1, the end cap, the
// join at 1 again from the other side, and the close.
bool CKOutlineIterator::BuildOpenPiece() {
  const int last = m_nCount - 1;
  if (m_nDir > 0) {
    if (m_nIndex == 0) {
      EmitCap(0, 1, 0, true);
      m_nIndex = 1;
    } else if (m_nIndex < last) {
      EmitJoin(m_nIndex - 1, m_nIndex, m_nIndex + 1, false);
      ++m_nIndex;
    } else {
      EmitCap(last, last - 1, 1, false);
      m_nDir = -1;
      m_nIndex = last - 1;
    }
  } else if (m_nIndex >= 1) {
    EmitJoin(m_nIndex + 1, m_nIndex, m_nIndex - 1, false);
    --m_nIndex;
  } else {
    m_buffer.Close(nullptr);
    m_bDone = true;
  }
  return true;
}

// The forward lap joins points 0 to count - 1, and the backward lap takes them in reverse as a
// second contour with its own move.
bool CKOutlineIterator::BuildClosedPiece() {
  if (m_nDir > 0) {
    if (m_nIndex < m_nCount) {
      const int before = m_buffer.GetCount();
      EmitJoin(Wrap(m_nIndex - 1), m_nIndex, Wrap(m_nIndex + 1), m_nIndex == 0);
      // The first lap ends with a line rather than a close, so the point its move went to is kept
      // for that line to return to.
      if (m_nIndex == 0 && m_buffer.GetCount() > before) {
        m_ptKept = m_buffer.GetAt(before).end;
        m_bKeptValid = true;
      }
      ++m_nIndex;
    } else {
      if (m_bKeptValid) m_buffer.LineTo(m_ptKept, nullptr);
      m_nDir = -1;
      m_nIndex = m_nCount - 1;
    }
  } else if (m_nIndex >= 0) {
    EmitJoin(Wrap(m_nIndex + 1), m_nIndex, Wrap(m_nIndex - 1), m_nIndex == m_nCount - 1);
    --m_nIndex;
  } else {
    m_buffer.Close(nullptr);
    m_bDone = true;
  }
  return true;
}

// Shifts a point half a width sideways from the direction of travel: heading towards +x it moves
// to smaller y, and heading back to larger y. That is how the same joins serve both sides. The two
// points must differ, which EmitJoin checks first.
CKPoint CKOutlineIterator::Offset(const CKPoint& from, const CKPoint& to, const CKPoint& at) const {
  const double dx = to.x - from.x, dy = to.y - from.y;
  const double len = std::hypot(dx, dy);
  return CKPoint{at.x + m_dHalfWidth * dy / len, at.y - m_dHalfWidth * dx / len};
}

// Clears the caller's flag, so only the first point of a contour becomes a move and the rest
// become lines.
void CKOutlineIterator::Send(const CKPoint& p, bool& bMove) {
  if (bMove) m_buffer.MoveTo(p, nullptr);
  else m_buffer.LineTo(p, nullptr);
  bMove = false;
}

void CKOutlineIterator::EmitJoin(int ip, int iv, int in, bool bMove) {
  const CKPoint& P = m_pPoints[ip];
  const CKPoint& V = m_pPoints[iv];
  const CKPoint& N = m_pPoints[in];
  CKPoint u1, u2;
  if (!UnitVector(P, V, u1) || !UnitVector(N, V, u2)) return;
  const double w = m_dHalfWidth;
  const int join = m_pPen->join;
  if (join == keJoinRound) {
    Send(Offset(P, V, V), bMove);
    m_buffer.ArcTo(CKPoint{w, w}, 0, 0, 1, Offset(V, N, V), nullptr);
    return;
  }
  if (join == keJoinMiter) {
    // Both unit vectors point at the corner, so c is the sine of half the angle between the
    // segments and w / c the distance from corner to tip. A right angle gives c = 0.707 and a tip
    // 1.414 w away, which needs a miter limit of at least that. A line doubling back has c near 0
    // and is pushed over the limit, to the bevel below.
    const double c = std::hypot(u1.x - u2.x, u1.y - u2.y) / 2;
    const double limit = m_pPen->miterLimit * w;
    const double h = c < 1e-6 ? 2 * limit : w / c;
    if (h <= limit) {
      const double cross = u2.y * u1.x - u2.x * u1.y;
      CKPoint tip = V;
      const double bx = u1.x + u2.x, by = u1.y + u2.y;
      const double blen = std::hypot(bx, by);
      if (cross != 0 && blen >= 1e-12) {
        // The turn's direction decides whether this side is outside or inside the corner. For
        // (0,0), (10,0), (10,10) with w = 1, the cross product is -1 and the tip (11,-1); on the
        // way back it is 1 and the tip (9,1).
        const double sign = cross > 0 ? -1.0 : 1.0;
        tip = CKPoint{V.x + sign * h * bx / blen, V.y + sign * h * by / blen};
      }
      Send(tip, bMove);
      return;
    }
  }
  Send(Offset(P, V, V), bMove);
  Send(Offset(V, N, V), bMove);
}

// Draws the end at iv, with iq its neighbour on the line, entering on the side the walk arrives by
// and leaving on the side it continues along. On a line from (0,0) to (10,0) with w = 1, the start
// cap goes from (0,1) to (0,-1) and the end cap from (10,-1) to (10,1).
void CKOutlineIterator::EmitCap(int iv, int iq, int capEntry, bool bMove) {
  const CKPoint& V = m_pPoints[iv];
  const CKPoint& Q = m_pPoints[iq];
  CKPoint u;
  if (!UnitVector(Q, V, u)) return;
  const double w = m_dHalfWidth;
  const KCapEntry& cap = m_pPen->caps[capEntry];
  const double xs = cap.xScale, ys = cap.yScale;
  // t runs out of the line, n across it; a and c are t and n scaled for the line-end shapes.
  const CKPoint t{u.x * w, u.y * w}, n{-u.y * w, u.x * w};
  const CKPoint a{t.x * xs, t.y * xs}, c{n.x * ys, n.y * ys};
  // V + i a + j c.
  auto at = [&](double i, double j) { return CKPoint{V.x + i * a.x + j * c.x, V.y + i * a.y + j * c.y}; };
  const CKPoint left{V.x - n.x, V.y - n.y}, right{V.x + n.x, V.y + n.y};
  Send(left, bMove);
  // The shape runs from the line's left edge round the end to its right edge; corners that
  // fall on the line's edges (scale 1 across) are not sent twice.
  auto side = [&](double j) {
    if (std::fabs(std::fabs(j * ys) - 1) >= 1e-6) Send(at(0, j), bMove);
  };
  // Rotation of the ellipses of scaled ends; circles need none.
  const double degrees = std::fabs(xs - ys) < 1e-12 ? 0 : std::atan2(u.y, u.x) * 180 / 3.14159265358979323846;
  switch (cap.kind) {
    case keCapButt:
      side(-1);
      side(1);
      break;
    case keCapSquare:
      side(-1);
      Send(at(1, -1), bMove);
      Send(at(1, 1), bMove);
      side(1);
      break;
    case keCapRound:
      side(-1);
      m_buffer.ArcTo(CKPoint{w * xs, w * ys}, degrees, 0, 1, at(0, 1), nullptr);
      side(1);
      break;
    case keCapArrow:
      Send(at(0, -3), bMove);
      Send(at(6, 0), bMove);
      Send(at(0, 3), bMove);
      break;
    case keCapBarbedArrow:
      Send(at(-2, -3), bMove);
      Send(at(6, 0), bMove);
      Send(at(-2, 3), bMove);
      break;
    case keCapDiamond:
      Send(at(3, -3), bMove);
      Send(at(6, 0), bMove);
      Send(at(3, 3), bMove);
      break;
    case keCapDisc: {
      // A disc of radius 2 centred on the end, entered where it crosses the line's edges.
      const double across = 2 * ys;
      // The line's edge lies 1 / ys across in shape units, which puts the crossing at 2 * sqrt(1 -
      // 1 / (4 ys * ys)) behind the end, 1.732 for scale 1. The arc therefore takes the long way
      // round. A disc no wider than the line has no crossing, and the root is avoided.
      const double back = across > 1 ? -2 * std::sqrt(1 - 1 / (across * across)) : 0;
      Send(CKPoint{left.x + back * a.x, left.y + back * a.y}, bMove);
      m_buffer.ArcTo(CKPoint{2 * w * xs, 2 * w * ys}, degrees, 1, 1,
                     CKPoint{right.x + back * a.x, right.y + back * a.y}, nullptr);
      break;
    }
    case keCapBox:
      // Steps back along the line's edge first, because the box is centred on the end and reaches
      // two units behind it.
      Send(CKPoint{left.x - 2 * a.x, left.y - 2 * a.y}, bMove);
      Send(at(-2, -2), bMove);
      Send(at(2, -2), bMove);
      Send(at(2, 2), bMove);
      Send(at(-2, 2), bMove);
      Send(CKPoint{right.x - 2 * a.x, right.y - 2 * a.y}, bMove);
      break;
    case keCapFlared:
      Send(at(4, -3), bMove);
      Send(at(4, 3), bMove);
      break;
    case keCapBar:
      Send(at(0, -3), bMove);
      Send(at(2, -3), bMove);
      Send(at(2, 3), bMove);
      Send(at(0, 3), bMove);
      break;
    case keCapPointed: Send(at(3, 0), bMove); break;
    case keCapSwallowTail:
      Send(at(3, -1), bMove);
      Send(at(1, 0), bMove);
      Send(at(3, 1), bMove);
      break;
    case keCapWideRound:
      Send(at(0, -3), bMove);
      m_buffer.ArcTo(CKPoint{3 * w * xs, 3 * w * ys}, degrees, 0, 1, at(0, 3), nullptr);
      break;
    case keCapSlanted: Send(at(2, -1), bMove); break;
    default:  // unknown kinds end the line flat
      break;
  }
  // Each shape finishes on the line's own edge, where the next join or cap continues.
  Send(right, bMove);
}

// Returns null when memory runs out. The pen must not be null, as the constructor reads it at
// once.
CKOutlineIterator* KNewOutlineIterator(const CKPoint* pPoints, int count, bool bClosed, const KPenStyle* pPen,
                                       const double* pMatrix) {
  return new (std::nothrow) CKOutlineIterator(pPoints, count, bClosed, pPen, pMatrix);
}
