#include "kgdi/KFlatten.h"

#include <cmath>

#include "kgdi/VPathReceiver.h"

namespace {
double g_dFlatness = 0.25;  // one UI thread draws; see CKFlattenIterator::Next
}  // namespace

double KSetFlatness(double tolerance) {
  const double previous = g_dFlatness;
  g_dFlatness = tolerance;
  return previous;
}

double KGetFlatness() { return g_dFlatness; }

bool KFlattenQuad(VPathReceiver* pReceiver, const CKPoint& start, const CKPoint& control,
                  const CKPoint& end, const double* pMatrix, double tolerance, int depth) {
  const CKPoint p[3] = {start, control, end};
  if (depth >= kFlattenMaxDepth || KQuadBezierIsFlatTransformed(p, pMatrix, tolerance))
    return pReceiver->LineTo(end, pMatrix);
  CKPoint s[5];
  KSplitQuadBezier(s, p);
  return KFlattenQuad(pReceiver, s[0], s[1], s[2], pMatrix, tolerance, depth + 1) &&
         KFlattenQuad(pReceiver, s[2], s[3], s[4], pMatrix, tolerance, depth + 1);
}

bool KFlattenCubic(VPathReceiver* pReceiver, const CKPoint& start, const CKPoint& c1, const CKPoint& c2,
                   const CKPoint& end, const double* pMatrix, double tolerance, int depth) {
  const CKPoint p[4] = {start, c1, c2, end};
  if (depth >= kFlattenMaxDepth || KCubicBezierIsFlatTransformed(p, pMatrix, tolerance))
    return pReceiver->LineTo(end, pMatrix);
  CKPoint s[7];
  KSplitCubicBezier(s, p);
  return KFlattenCubic(pReceiver, s[0], s[1], s[2], s[3], pMatrix, tolerance, depth + 1) &&
         KFlattenCubic(pReceiver, s[3], s[4], s[5], s[6], pMatrix, tolerance, depth + 1);
}

bool KFlattenArc(VPathReceiver* pReceiver, double a, double s, const double* pUnitToEllipse,
                 const double* pMatrix, double tolerance, int depth) {
  CKPoint p[3] = {{std::cos(a), std::sin(a)},
                  {std::cos(a + s / 2), std::sin(a + s / 2)},
                  {std::cos(a + s), std::sin(a + s)}};
  KMat3TransformPoints(pUnitToEllipse, p, 3);
  if (depth >= kFlattenMaxDepth || KQuadBezierIsFlatTransformed(p, pMatrix, tolerance))
    return pReceiver->LineTo(p[2], pMatrix);
  return KFlattenArc(pReceiver, a, s / 2, pUnitToEllipse, pMatrix, tolerance, depth + 1) &&
         KFlattenArc(pReceiver, a + s / 2, s / 2, pUnitToEllipse, pMatrix, tolerance, depth + 1);
}

bool KFlattenSvgArc(VPathReceiver* pReceiver, const CKPoint& start, const CKPoint& radii, double rotation,
                    int largeArc, int sweep, const CKPoint& end, const double* pMatrix, double tolerance) {
  if (std::fabs(radii.x * radii.y) < 1e-6) return pReceiver->LineTo(end, pMatrix);
  double a = 0, s = 0, m[9];
  // An arc whose ends coincide has no defined ellipse: it is drawn as nothing more than its end.
  if (!KSvgArcToCenter(a, s, m, start, end, SKSIZE{radii.x, radii.y}, rotation, largeArc != 0, sweep != 0) ||
      !std::isfinite(s) || !std::isfinite(a))
    return pReceiver->LineTo(end, pMatrix);
  return KFlattenArc(pReceiver, a, s, m, pMatrix, tolerance);
}
