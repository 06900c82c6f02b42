/*
 * Turns a stroke of points into nodes of a vector list, with all the work done inside the
 * constructor. The points are copied without consecutive repeats, then FitCubic fits a cubic to a
 * range, measures it, refines its parameters or splits the range, until each piece is accepted.
 * Accepted pieces reach Output strictly from left to right. That order matters, because a piece
 * adds only its end node and writes its first control point into the node added before it. The
 * list owns the nodes once Append succeeds; the fitter keeps plain pointers to the first and last.
 */
#include "svgdecode/nodes/CNodeCurveFitter.h"

#include <cmath>
#include <new>

#include "svgdecode/nodes/CVectorNodeCollection.h"

namespace {

constexpr double kPi = 3.14159265358979;

CKPoint Sub(const CKPoint& a, const CKPoint& b) { return {a.x - b.x, a.y - b.y}; }
CKPoint Add(const CKPoint& a, const CKPoint& b) { return {a.x + b.x, a.y + b.y}; }
CKPoint Scale(const CKPoint& a, double f) { return {a.x * f, a.y * f}; }
double Dot(const CKPoint& a, const CKPoint& b) { return a.x * b.x + a.y * b.y; }
double Length(const CKPoint& a) { return std::hypot(a.x, a.y); }

// A zero vector stays zero instead of being divided by its length, and GenerateBezier copes with
// such a tangent.
CKPoint Unit(const CKPoint& v) {
  const double d = Length(v);
  return d > 0 ? CKPoint{v.x / d, v.y / d} : CKPoint{0, 0};
}

// The cubic Bernstein weights, which add up to 1 for each u.
double B0(double u) { return (1 - u) * (1 - u) * (1 - u); }
double B1(double u) { return 3 * u * (1 - u) * (1 - u); }
double B2(double u) { return 3 * u * u * (1 - u); }
double B3(double u) { return u * u * u; }

// The Bezier of degree nDegree (3, 2 or 1) over pts at t, by de Casteljau.
CKPoint BezierPoint(int nDegree, const CKPoint* pts, double t) {
  CKPoint tmp[4];
  for (int i = 0; i <= nDegree; ++i) tmp[i] = pts[i];
  for (int i = 1; i <= nDegree; ++i)
    for (int j = 0; j <= nDegree - i; ++j) tmp[j] = Add(Scale(tmp[j], 1 - t), Scale(tmp[j + 1], t));
  return tmp[0];
}

// A direction in degrees as the fitter measures it: 0 when either component is 0.
double Direction(const CKPoint& v) {
  if (v.x == 0.0 || v.y == 0.0) return 0.0;
  // The arctangent ignores which way a vector points: (10, 10) and (-10, -10) both give 45
  // degrees.
  return std::atan(v.y / v.x) * 180 / kPi;
}

}  // namespace

CNodeCurveFitter::CNodeCurveFitter(std::vector<CKPoint>& points, CVectorNodeCollection* pList, double dError,
                                   bool bClosed)
    : m_pList(pList), m_dError(dError) {
  if (!pList || points.empty()) {
    points.clear();
    return;
  }
  m_work.reserve(points.size() + 1);
  m_work.push_back(points[0]);
  // Only consecutive repeats are dropped, so a stroke may return to an earlier point. This keeps
  // neighbouring points apart, which the end tangents and the division by the chord length in
  // FitCubic rely on.
  for (size_t i = 1; i < points.size(); ++i)
    if (!KNodePointsEqual(points[i], m_work.back())) m_work.push_back(points[i]);
  if (m_work.size() < 2) m_work.push_back(CKPoint{m_work[0].x + 1, m_work[0].y + 1});
  points.clear();
  m_nLast = static_cast<int>(m_work.size()) - 1;
  m_tLeft = Unit(Sub(m_work[1], m_work[0]));
  // Both end tangents point into the stroke, so a control point is its end plus the tangent times
  // a positive length.
  m_tRight = Unit(Sub(m_work[m_nLast - 1], m_work[m_nLast]));
  FitCubic(0, m_nLast, m_tLeft, m_tRight);
  // No last node means that not even the start node could be added, so there is nothing to finish.
  if (!m_pLastNode) return;

  CDPolylineNode* pFirst = m_pFirstNode;
  auto straight = [](const CDPolylineNode* p) {
    return p && KNodePointsEqual(p->m_ptIncoming, p->m_ptAnchor) && KNodePointsEqual(p->m_ptOutgoing, p->m_ptAnchor);
  };
  // A single straight line is left open even when closing was asked for.
  const bool bTwoStraight = m_nNodes == 2 && straight(pFirst) && straight(m_pLastNode);
  if (bClosed && !bTwoStraight) {
    m_pLastNode->m_nFlags |= kNodeClosesSubpath;
    m_pLastNode->m_nFlags &= ~kNodeSmooth;
  } else if (!straight(m_pLastNode)) {
    // A curved end is made symmetric; a straight one keeps its handles on its anchor.
    m_pList->MakeSymmetric(m_pLastNode);
  }
  if (pFirst) {
    pFirst->m_nType = kNodeTypeStart;
    // Output marks a node smooth when a curve leaves it; the start node loses that mark again
    // here.
    pFirst->m_nFlags &= ~kNodeSmooth;
  }
}

// Works through the pieces left to right: a piece that does not fit is split at its worst
// point, with the tangent there shared by both halves.
void CNodeCurveFitter::FitCubic(int nFirst, int nLast, CKPoint tLeft, CKPoint tRight) {
  struct STask {
    int nFirst, nLast;
    CKPoint tLeft, tRight;
  };
  // An explicit stack replaces recursion, so a long stroke that splits many times does not deepen
  // the call stack.
  std::vector<STask> tasks{{nFirst, nLast, tLeft, tRight}};
  std::vector<double> u;
  while (!tasks.empty()) {
    const STask task = tasks.back();
    tasks.pop_back();
    const int f = task.nFirst, l = task.nLast;
    if (l == f + 1) {
      // Two points leave nothing to fit, so the handles are a third of the distance along the
      // tangents: points 9 apart get handles 3 long.
      const double dist = Length(Sub(m_work[l], m_work[f])) / 3;
      Output(SBezier{{m_work[f], Add(m_work[f], Scale(task.tLeft, dist)), Add(m_work[l], Scale(task.tRight, dist)),
                      m_work[l]}});
      continue;
    }
    // Chord-length parameters.
    u.assign(static_cast<size_t>(l - f + 1), 0.0);
    // Steps of 2, 4 and 2 add up to 0, 2, 6, 8 and become the parameters 0, 0.25, 0.75, 1.
    for (int i = f + 1; i <= l; ++i) u[i - f] = u[i - f - 1] + Length(Sub(m_work[i], m_work[i - 1]));
    for (int i = f + 1; i <= l; ++i) u[i - f] /= u[l - f];

    SBezier bez = GenerateBezier(f, l, u, task.tLeft, task.tRight);
    int nSplit;
    double dMax = ComputeMaxError(f, l, bez, u, nSplit);
    bool bDone = dMax < m_dError;
    // Refinement is tried only for a near miss. With dError 4, a worst squared distance of 10 is
    // below 16 and gets up to four rounds, while 20 is split at once. For a dError of 1 or less
    // this range is empty.
    if (!bDone && dMax < m_dError * m_dError) {
      for (int k = 0; k < 4 && !bDone; ++k) {
        Reparameterize(f, l, u, bez);
        bez = GenerateBezier(f, l, u, task.tLeft, task.tRight);
        dMax = ComputeMaxError(f, l, bez, u, nSplit);
        bDone = dMax < m_dError;
      }
    }
    if (bDone) {
      Output(bez);
      continue;
    }
    // The two chords around the split add up to the vector from the next point to the previous
    // one, so this tangent points back along the stroke. It ends the left half as it is and starts
    // the right half negated. The split index lies strictly inside the range, so both neighbours
    // exist and each half is shorter than the whole.
    const CKPoint tCentre = Unit(Scale(Add(Sub(m_work[nSplit - 1], m_work[nSplit]), Sub(m_work[nSplit], m_work[nSplit + 1])), 0.5));
    // The right half waits under the left one.
    tasks.push_back(STask{nSplit, l, Scale(tCentre, -1), task.tRight});
    tasks.push_back(STask{f, nSplit, task.tLeft, tCentre});
  }
}

// Least squares for the two tangent lengths. When they come out negative, or no solution exists
// (a zero tangent), both are a third of the chord.
CNodeCurveFitter::SBezier CNodeCurveFitter::GenerateBezier(int nFirst, int nLast, const std::vector<double>& u,
                                                           const CKPoint& tLeft, const CKPoint& tRight) const {
  double c[2][2] = {{0, 0}, {0, 0}};
  double x[2] = {0, 0};
  const CKPoint pFirst = m_work[nFirst], pLast = m_work[nLast];
  for (int i = 0; i <= nLast - nFirst; ++i) {
    const double ui = u[i];
    const CKPoint a0 = Scale(tLeft, B1(ui)), a1 = Scale(tRight, B2(ui));
    c[0][0] += Dot(a0, a0);
    c[0][1] += Dot(a0, a1);
    c[1][1] += Dot(a1, a1);
    // What remains of the point once both control points are placed on their ends; the two tangent
    // terms have to make up this rest.
    const CKPoint tmp = Sub(m_work[nFirst + i], Add(Scale(pFirst, B0(ui) + B1(ui)), Scale(pLast, B2(ui) + B3(ui))));
    x[0] += Dot(a0, tmp);
    x[1] += Dot(a1, tmp);
  }
  c[1][0] = c[0][1];
  // Cramer's rule on the symmetric 2 by 2 system, with the right-hand side replacing one column at
  // a time.
  double detC0C1 = c[0][0] * c[1][1] - c[1][0] * c[0][1];
  const double detC0X = c[0][0] * x[1] - c[1][0] * x[0];
  const double detXC1 = x[0] * c[1][1] - x[1] * c[0][1];
  // Parallel tangents can give an exact zero, which is replaced by a tiny multiple of the diagonal
  // product. If a tangent is zero the product is zero too, and the -1 below selects the fallback.
  if (detC0C1 == 0.0) detC0C1 = c[0][0] * c[1][1] * 9.999999960041972e-12;
  double alphaL = detC0C1 != 0.0 ? detXC1 / detC0C1 : -1;
  double alphaR = detC0C1 != 0.0 ? detC0X / detC0C1 : -1;
  // The negated comparisons also catch NaN. A chord of 12 then gives both handles a length of 4.
  if (!(alphaL >= 0) || !(alphaR >= 0) || !std::isfinite(alphaL) || !std::isfinite(alphaR))
    alphaL = alphaR = Length(Sub(pLast, pFirst)) / 3;
  return SBezier{{pFirst, Add(pFirst, Scale(tLeft, alphaL)), Add(pLast, Scale(tRight, alphaR)), pLast}};
}

// The largest squared distance of an inner point from the curve, and where it lies (the later
// index on ties).
double CNodeCurveFitter::ComputeMaxError(int nFirst, int nLast, const SBezier& bez, const std::vector<double>& u,
                                         int& nSplit) const {
  nSplit = nFirst + (nLast - nFirst) / 2;
  double dMax = 0;
  // The two end points are skipped because the curve passes through them.
  for (int i = nFirst + 1; i < nLast; ++i) {
    const CKPoint d = Sub(BezierPoint(3, bez.p, u[i - nFirst]), m_work[i]);
    const double dist = Dot(d, d);
    if (dist >= dMax) {
      dMax = dist;
      nSplit = i;
    }
  }
  return dMax;
}

// One Newton step towards each point's nearest curve parameter; a step with no slope keeps it.
void CNodeCurveFitter::Reparameterize(int nFirst, int nLast, std::vector<double>& u, const SBezier& bez) const {
  CKPoint q1[3], q2[2];
  // The control points of the first and second derivative curves, of degree 2 and 1.
  for (int i = 0; i < 3; ++i) q1[i] = Scale(Sub(bez.p[i + 1], bez.p[i]), 3);
  for (int i = 0; i < 2; ++i) q2[i] = Scale(Sub(q1[i + 1], q1[i]), 2);
  for (int i = nFirst; i <= nLast; ++i) {
    double& t = u[i - nFirst];
    const CKPoint q = BezierPoint(3, bez.p, t);
    const CKPoint d1 = BezierPoint(2, q1, t);
    const CKPoint d2 = BezierPoint(1, q2, t);
    const CKPoint diff = Sub(q, m_work[i]);
    // The step seeks the zero of (curve - point) . tangent, and this is the derivative of that
    // product. At the ends the difference is zero, so their parameters stay 0 and 1.
    const double den = Dot(d1, d1) + Dot(diff, d2);
    if (den != 0.0) t -= Dot(diff, d1) / den;
  }
}

bool CNodeCurveFitter::IsNearlyStraight(const SBezier& bez) const {
  const CKPoint chord = Sub(bez.p[3], bez.p[0]);
  const double dChord = Length(chord);
  auto distance = [&](const CKPoint& p) {
    const CKPoint v = Sub(p, bez.p[0]);
    // Distance from the endless line through the chord: for chord (10, 0) and control point (3, 1)
    // it is 10 / 10 = 1, under the tolerance of 1.5. A chord of zero length falls back to the
    // distance from the start.
    return dChord > 0 ? std::fabs(v.x * chord.y - v.y * chord.x) / dChord : Length(v);
  };
  const bool bNear1 = distance(bez.p[1]) < m_dDistanceTolerance;
  const bool bNear2 = distance(bez.p[2]) < m_dDistanceTolerance;
  const double a0 = Direction(chord);
  const bool bAngles = std::fabs(Direction(Sub(bez.p[1], bez.p[0])) - a0) < m_dAngleTolerance &&
                       std::fabs(Direction(Sub(bez.p[2], bez.p[0])) - a0) < m_dAngleTolerance;
  // Two near control points are enough. If only one is near, both directions must also lie within
  // the angle tolerance of the chord's.
  return (bNear1 && bNear2) || (bNear1 != bNear2 && bAngles);
}

bool CNodeCurveFitter::Append(CDPolylineNode* pNode) {
  if (!pNode) return false;
  // An answer of -1 counts as success. Otherwise the node is deleted here, so the caller must not
  // touch it after false.
  if (m_pList->InsertNode(pNode, true, false) != -1) {
    delete pNode;
    return false;
  }
  m_pLastNode = pNode;
  ++m_nNodes;
  return true;
}

void CNodeCurveFitter::Output(const SBezier& bez) {
  if (m_bFirstCurve) {
    m_bFirstCurve = false;
    CDPolylineNode* pStart = new (std::nothrow) CDPolylineNode(bez.p[0], bez.p[0], bez.p[0]);
    if (pStart) pStart->m_nType = kNodeTypeStart;
    if (!Append(pStart)) return;
    m_pFirstNode = pStart;
  }
  // If the start node could not be added, later pieces are dropped here because they have no node
  // to leave from.
  if (!m_pLastNode) return;
  if (IsNearlyStraight(bez)) {
    Append(new (std::nothrow) CDPolylineNode(bez.p[3], bez.p[3], bez.p[3]));
    return;
  }
  // The outgoing control point rests on the anchor until a following curved piece moves it.
  CDPolylineNode* pNode = new (std::nothrow) CDPolylineNode(bez.p[3], bez.p[2], bez.p[3]);
  if (!pNode) return;
  pNode->m_nFlags |= kNodeSmooth;
  // Append replaces m_pLastNode, so the node this curve leaves is remembered first. Its handle is
  // changed only after the insertion succeeded, and it loses the symmetric flag because the two
  // handle lengths are fitted separately.
  CDPolylineNode* pPrevious = m_pLastNode;
  if (Append(pNode)) {
    pPrevious->m_ptOutgoing = bez.p[1];
    pPrevious->m_nFlags |= kNodeSmooth;
    pPrevious->m_nFlags &= ~kNodeSymmetric;
  }
}
