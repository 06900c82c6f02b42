#include <gtest/gtest.h>

#include <cmath>

#include "geometry/ArcGeometry.h"
#include "geometry/BezierGeometry.h"
#include "geometry/KMat3.h"

namespace {

constexpr double kPi = 3.14159265358979;

struct SArcResult {
  bool bOk;
  double dStart;
  double dSweep;
  double m[9];
};

SArcResult Arc(CKPoint from, CKPoint to, SKSIZE radii, double rotation, bool largeArc, bool sweep) {
  SArcResult r{};
  r.bOk = KSvgArcToCenter(r.dStart, r.dSweep, r.m, from, to, radii, rotation, largeArc, sweep);
  return r;
}

CKPoint PointAt(const SArcResult& r, double t) {
  CKPoint p{std::cos(t), std::sin(t)};
  KMat3TransformPoint(r.m, p);
  return p;
}

void ExpectPoint(double x, double y, const CKPoint& p, double tol = 1e-9) {
  EXPECT_NEAR(x, p.x, tol);
  EXPECT_NEAR(y, p.y, tol);
}

}  // namespace

TEST(Angles, NormalizeAndQuadrant) {
  EXPECT_NEAR(-kPi / 2, KNormalizeAngle(3 * kPi / 2), 1e-12);
  EXPECT_NEAR(kPi / 2, KNormalizeAngle(-3 * kPi / 2), 1e-12);
  EXPECT_EQ(kPi, KNormalizeAngle(kPi));
  EXPECT_NEAR(0.5, KNormalizeAngle(0.5 + 4 * kPi), 1e-12);

  struct SCase { double dAngle; int nQuadrant; };
  const SCase cases[] = {{0, 0}, {kPi / 2, 1}, {3, 1}, {-kPi / 2, 3}, {-0.1, 3}, {-2, 2}};
  for (const SCase& c : cases) EXPECT_EQ(c.nQuadrant, KAngleQuadrant(c.dAngle)) << c.dAngle;
}

TEST(Angles, SignedAngleBetweenVectors) {
  double a = 42;
  EXPECT_TRUE(KAngleBetweenVectors(a, CKPoint{1, 0}, CKPoint{0, 2}));
  EXPECT_NEAR(kPi / 2, a, 1e-12);
  EXPECT_TRUE(KAngleBetweenVectors(a, CKPoint{1, 0}, CKPoint{0, -2}));
  EXPECT_NEAR(-kPi / 2, a, 1e-12);
  // Parallel vectors whose cosine rounds past 1 still give a number.
  EXPECT_TRUE(KAngleBetweenVectors(a, CKPoint{0.1, 0.3}, CKPoint{0.3, 0.9}));
  EXPECT_FALSE(std::isnan(a));
  EXPECT_NEAR(0, a, 1e-7);
  EXPECT_TRUE(KAngleBetweenVectors(a, CKPoint{0.1, 0.3}, CKPoint{-0.3, -0.9}));
  EXPECT_NEAR(kPi, std::fabs(a), 1e-7);
  a = 42;
  EXPECT_FALSE(KAngleBetweenVectors(a, CKPoint{5e-7, 0}, CKPoint{1, 0}));
  EXPECT_EQ(42, a);
}

TEST(SvgArc, TooSmallRadiiScaleUpToAHalfEllipse) {
  for (bool sweep : {true, false}) {
    const SArcResult r = Arc({0, 0}, {10, 0}, {1, 1}, 0, false, sweep);
    ASSERT_TRUE(r.bOk);
    EXPECT_EQ(sweep ? kPi : -kPi, r.dSweep);
    EXPECT_NEAR(5, r.m[0], 1e-9);
    EXPECT_NEAR(5, r.m[4], 1e-9);
    EXPECT_NEAR(0, r.m[1], 1e-9);
    EXPECT_NEAR(0, r.m[3], 1e-9);
    ExpectPoint(5, 0, CKPoint{r.m[2], r.m[5]});
    ExpectPoint(0, 0, PointAt(r, r.dStart));
    ExpectPoint(10, 0, PointAt(r, r.dStart + r.dSweep));
    // With the sweep flag the angle grows from pi through 3 pi / 2: in y-down space the arc
    // runs clockwise over the top, as SVG draws it.
    EXPECT_NEAR(sweep ? -5 : 5, PointAt(r, r.dStart + r.dSweep / 2).y, 1e-9);
  }
}

TEST(SvgArc, LargeArcFlagChoosesTheLongWayAndTheOtherCentre) {
  const SArcResult small = Arc({0, 0}, {10, 0}, {10, 10}, 0, false, false);
  const SArcResult large = Arc({0, 0}, {10, 0}, {10, 10}, 0, true, false);
  ASSERT_TRUE(small.bOk);
  ASSERT_TRUE(large.bOk);
  EXPECT_LT(std::fabs(small.dSweep), kPi);
  EXPECT_GT(std::fabs(large.dSweep), kPi);
  EXPECT_LT(small.m[5] * large.m[5], 0) << "centres on opposite sides of the chord";
  for (const SArcResult* r : {&small, &large}) {
    ExpectPoint(0, 0, PointAt(*r, r->dStart));
    ExpectPoint(10, 0, PointAt(*r, r->dStart + r->dSweep));
  }
}

TEST(SvgArc, RotatedEllipseStillMeetsItsEnds) {
  const SArcResult r = Arc({1, 2}, {8, 5}, {6, 3}, 30, true, true);
  ASSERT_TRUE(r.bOk);
  ExpectPoint(1, 2, PointAt(r, r.dStart));
  ExpectPoint(8, 5, PointAt(r, r.dStart + r.dSweep));
  EXPECT_GT(r.dSweep, kPi);
}

TEST(SvgArc, DegenerateArcsAnswerFalseWithFiniteOutputs) {
  const SArcResult same = Arc({3, 4}, {3, 4}, {2, 1}, 0, true, true);
  EXPECT_FALSE(same.bOk);
  EXPECT_EQ(0, same.dSweep);
  ExpectPoint(3, 4, PointAt(same, same.dStart));
  const SArcResult flat = Arc({3, 4}, {9, 4}, {0, 1}, 0, false, true);
  EXPECT_FALSE(flat.bOk);
  EXPECT_EQ(0, flat.dSweep);
  ExpectPoint(3, 4, PointAt(flat, 1.0));
}

TEST(SvgArc, RowMapping) {
  const double m[9] = {2, 3, 4, 0, 1, 0, 0, 0, 1};
  CKPoint out;
  EXPECT_TRUE(KMat3RowMapping(m, 5, out));
  ExpectPoint(19, 2, out);
  const double persp[9] = {2, 3, 4, 0, 1, 0, 1, 0, 1};
  EXPECT_FALSE(KMat3RowMapping(persp, 5, out));
}

TEST(Bezier, SplitAtTheMidpoint) {
  const CKPoint cubic[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  CKPoint out[7];
  KSplitCubicBezier(out, cubic);
  ExpectPoint(0.5, 0.75, out[3]);
  ExpectPoint(0, 0.5, out[1]);
  ExpectPoint(1, 0, out[6]);
  const CKPoint quad[3] = {{0, 0}, {2, 4}, {4, 0}};
  CKPoint q[5];
  KSplitQuadBezier(q, quad);
  ExpectPoint(2, 2, q[2]);
  ExpectPoint(3, 2, q[3]);
}

TEST(Bezier, FlatnessComparesSquaredDistanceWithTolerance) {
  const CKPoint quad[3] = {{0, 0}, {5, 1}, {10, 0}};
  EXPECT_FALSE(KQuadBezierIsFlat(quad, 1.0));
  EXPECT_TRUE(KQuadBezierIsFlat(quad, 1.5));
  const double scale[9] = {0.5, 0, 0, 0, 0.5, 0, 0, 0, 1};
  EXPECT_TRUE(KQuadBezierIsFlatTransformed(quad, scale, 1.0));
  EXPECT_FALSE(KQuadBezierIsFlatTransformed(quad, nullptr, 1.0));

  const CKPoint closed[3] = {{0, 0}, {0.5, 0.5}, {0, 0}};
  EXPECT_TRUE(KQuadBezierIsFlat(closed, 0.6));
  EXPECT_FALSE(KQuadBezierIsFlat(closed, 0.5));

  const CKPoint cubic[4] = {{0, 0}, {3, 0.5}, {7, 2}, {10, 0}};
  EXPECT_TRUE(KCubicBezierIsFlat(cubic, 4.1));
  EXPECT_FALSE(KCubicBezierIsFlat(cubic, 4.0)) << "the second control point decides";
  EXPECT_TRUE(KCubicBezierIsFlatTransformed(cubic, scale, 1.1));
}
