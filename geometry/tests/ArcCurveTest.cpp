/*
 * Checks the angle helpers, the conversion of SVG arcs to centre form, row mapping, and the
 * splitting and flatness of Bezier curves. Arc collects what KSvgArcToCenter returns, and PointAt
 * sends a unit circle point through the resulting matrix, so that start and sweep can be turned
 * back into end points and compared with the input. The geometric tests allow a tolerance, whereas
 * SetUpKeepsEveryBit compares the stored bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "geometry/ArcGeometry.h"
#include "geometry/BezierGeometry.h"
#include "geometry/KMat3.h"

namespace {

// These digits give 0x1.921fb54442d11p+1, slightly below the double nearest to pi. The exact
// comparisons of a half turn depend on this very value, which also appears as a sweep in the bit
// table, so adding digits would break them.
constexpr double kPi = 3.14159265358979;

struct SArcResult {
  bool bOk;
  double dStart;
  double dSweep;
  double m[9];
};

SArcResult Arc(CKPoint from, CKPoint to, SKSIZE radii, double rotation, bool largeArc, bool sweep) {
  // Zeroed first, so an output that the call leaves alone reads as 0 and not as garbage.
  SArcResult r{};
  r.bOk = KSvgArcToCenter(r.dStart, r.dSweep, r.m, from, to, radii, rotation, largeArc, sweep);
  return r;
}

CKPoint PointAt(const SArcResult& r, double t) {
  // t is the angle on the unit circle before the matrix stretches it, so with unequal radii it
  // differs from the angle seen from the ellipse's centre.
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
  // Exact on purpose: pi itself is kept and not turned into -pi.
  EXPECT_EQ(kPi, KNormalizeAngle(kPi));
  EXPECT_NEAR(0.5, KNormalizeAngle(0.5 + 4 * kPi), 1e-12);

  struct SCase { double dAngle; int nQuadrant; };
  // A boundary belongs to the quadrant it opens: pi / 2 gives 1 and -pi / 2 gives 3. The angle -2,
  // about -115 degrees, falls in quadrant 2.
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
  // Near a cosine of 1 an error of 1e-16 moves the angle by about 1.5e-8, hence a looser tolerance
  // than the 1e-12 above.
  EXPECT_NEAR(0, a, 1e-7);
  EXPECT_TRUE(KAngleBetweenVectors(a, CKPoint{0.1, 0.3}, CKPoint{-0.3, -0.9}));
  // Either sign describes the same half turn, so only the size is checked.
  EXPECT_NEAR(kPi, std::fabs(a), 1e-7);
  a = 42;
  // A vector this short has no usable direction; the 42 still in place shows that the output was
  // not written.
  EXPECT_FALSE(KAngleBetweenVectors(a, CKPoint{5e-7, 0}, CKPoint{1, 0}));
  EXPECT_EQ(42, a);
}

TEST(SvgArc, TooSmallRadiiScaleUpToAHalfEllipse) {
  for (bool sweep : {true, false}) {
    // A chord of 10 needs a radius of at least 5, so both radii grow from 1 to 5 and the centre
    // falls on the chord's middle, (5, 0).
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
  // With radius 10 and chord 10 the short arc spans 60 degrees and the long one 300.
  const SArcResult small = Arc({0, 0}, {10, 0}, {10, 10}, 0, false, false);
  const SArcResult large = Arc({0, 0}, {10, 0}, {10, 10}, 0, true, false);
  ASSERT_TRUE(small.bOk);
  ASSERT_TRUE(large.bOk);
  EXPECT_LT(std::fabs(small.dSweep), kPi);
  EXPECT_GT(std::fabs(large.dSweep), kPi);
  // m[5] is the centre's y. The chord lies on y = 0, so a negative product puts the centres on
  // either side of it.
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
  // The large-arc flag makes the sweep exceed pi and the sweep flag makes it positive.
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
  // The angle 1.0 is arbitrary and not the returned start: the matrix is expected to send it to
  // the starting point too.
  ExpectPoint(3, 4, PointAt(flat, 1.0));
}

// Every bit of the set-up is stored by the decoder and read by the flattener, so these outputs,
// signed zeros included, stand as they are: a quarter of a circle as the path builder makes it,
// centres on the unit circle's axes,
// rotations of 0, -0 and others, negative radii, a determinant whose inverse times itself is not
// 1, radii scaled up around the hypot threshold of 2, radii so small or so large that the matrix
// overflows or is singular (then m is left as it was), and coinciding ends.
TEST(SvgArc, SetUpKeepsEveryBit) {
  struct SCase {
    CKPoint from, to;
    SKSIZE radii;
    double dRotation;
    bool bLargeArc, bSweep;
    bool bOk;
    double dStart, dSweep, m[9];
  };
  // Each row holds the inputs, then the expected answer, start, sweep and matrix. Hexadecimal
  // literals name one double exactly. The first two matrix columns are the radii along the rotated
  // axes: radii 8 and 3 at 30 degrees give m[0] = 8 cos 30, about 6.93, and m[3] = 8 sin 30 = 4.
  const SCase cases[] = {
      {{127.777, 78.900000000000006}, {123.456, 83.221000000000004}, {4.3209999999999997, 4.3209999999999997}, 0, false, true,
       true, 0x1p-51, 0x1.921fb54442d14p+0, {0x1.148b439581062p+2, -0x0p+0, 0x1.edd2f1a9fbe76p+6, -0x0p+0, 0x1.148b439581062p+2, 0x1.3b9999999999bp+6, 0x0p+0, -0x0p+0, 0x1p+0}},
      {{0, 0}, {10, 5}, {8, 3}, 30, true, true,
       true, 0x1.19260113a9d44p+1, 0x1.2db8c64f46b2p+2, {0x1.bb67ae8584cacp+2, -0x1.7fffffffffff9p+0, 0x1.517e174356d8ap+2, 0x1.ffffffffffff7p+1, 0x1.4c8dc2e423981p+1, 0x1.e4b0ce279f12fp-3, -0x0p+0, -0x0p+0, 0x1p+0}},
      {{-0, -0}, {3, 4}, {5, 5}, -0, false, false,
       true, 0x1.82c6bf985e23ap+1, -0x1.0c152382d7366p+0, {0x1.4p+2, -0x0p+0, 0x1.3db3d742c2655p+2, -0x0p+0, 0x1.4p+2, -0x1.32370b908e5fbp-1, 0x0p+0, -0x0p+0, 0x1p+0}},
      {{0, 0}, {3, 4}, {5, 5}, 90, true, false,
       true, -0x1.5e73620f71b1ap+1, -0x1.4f1a6c638d038p+2, {0x1.2307d7dfecb98p-47, -0x1.4p+2, -0x1.f6cf5d0b09957p+0, 0x1.4p+2, 0x1.2307d7dfecb98p-47, 0x1.2646e17211ccp+2, -0x0p+0, -0x0p+0, 0x1p+0}},
      {{1, 2}, {4, -2}, {-3, 2}, -45, false, true,
       true, -0x1.649bb5865002bp+1, 0x1.010d7f55c4cc2p+1, {0x1.0f876ccdf6cdfp+1, 0x1.6a09e667f3bc8p+0, 0x1.bd9031856da63p+1, -0x1.0f876ccdf6cd7p+1, 0x1.6a09e667f3bd4p+0, 0x1.01e9e92dbea0bp-1, 0x0p+0, -0x0p+0, 0x1p+0}},
      {{0, 0}, {10, 0}, {1, 1}, 0, false, true,
       true, 0x1.921fb54442d18p+1, 0x1.921fb54442d11p+1, {0x1.4p+2, -0x0p+0, 0x1.4p+2, -0x0p+0, 0x1.4p+2, -0x0p+0, 0x0p+0, -0x0p+0, 0x1p+0}},
      {{0, 0}, {1.3, 0}, {1, 1}, 0, false, true,
       true, -0x1.23a1fb1993d6dp+1, 0x1.6a4881ddc9b84p+0, {0x1p+0, -0x0p+0, 0x1.4cccccccccccdp-1, -0x0p+0, 0x1p+0, 0x1.851618b22e93ep-1, 0x0p+0, -0x0p+0, 0x1p+0}},
      {{0, 0}, {2.0000000000000004, 0}, {1, 1}, 0, true, false,
       true, 0x1.921fb54442d18p+1, -0x1.921fb54442d11p+1, {0x1.0000000000001p+0, -0x0p+0, 0x1.0000000000001p+0, -0x0p+0, 0x1.0000000000001p+0, -0x0p+0, 0x0p+0, -0x0p+0, 0x1p+0}},
      {{0, 0}, {1, 1}, {1e-300, 1e-300}, 0, false, true,
       true, -0x1.2d97c7f3321d2p+1, 0x1.921fb54442d11p+1, {0x1.6a09e667f3bccp-1, -0x0p+0, 0x1p-1, -0x0p+0, 0x1.6a09e667f3bccp-1, 0x1p-1, 0x0p+0, -0x0p+0, 0x1p+0}},
      {{0, 0}, {1, 1}, {9.9999999999999997e+199, 9.9999999999999997e+199}, 0, false, true,
       false, 0x0p+0, 0x1.87e92154ef7acp-665, {0x1.5p+5, 0x1.5p+5, 0x1.5p+5, 0x1.5p+5, 0x1.5p+5, 0x1.5p+5, 0x1.5p+5, 0x1.5p+5, 0x1.5p+5}},
      {{1, 2}, {1, 2}, {3, 4}, 15, false, true,
       false, 0x0p+0, 0x0p+0, {0x1.72ea5f5768f52p+1, -0x1.0907dc193068dp+0, -0x1.e5d4beaed1ea3p+0, 0x1.8d8bca25c89d4p-1, 0x1.ee8dd4748bf17p+1, 0x1.393a1aed1bb18p+0, -0x0p+0, -0x0p+0, 0x1p+0}},
      {{0, 0}, {1.45, 1.45}, {1, 1}, 0, false, true,
       true, -0x1.2d97c7f3321d2p+1, 0x1.921fb54442d11p+1, {0x1.067a60a4f71c1p+0, -0x0p+0, 0x1.7333333333334p-1, -0x0p+0, 0x1.067a60a4f71c1p+0, 0x1.7333333333334p-1, 0x0p+0, -0x0p+0, 0x1p+0}},
      {{0, 100}, {3, 104}, {5, 5}, 0, false, true,
       true, -0x1.2ac70edaa0923p+0, 0x1.0c152382d7366p+0, {0x1.4p+2, -0x0p+0, -0x1.f6cf5d0b09954p+0, -0x0p+0, 0x1.4p+2, 0x1.a2646e17211cap+6, 0x0p+0, -0x0p+0, 0x1p+0}},
      {{-50, -100}, {-47, -96}, {2, 6}, -0, true, true,
       true, 0x1.79d20b28f7782p+1, 0x1.16e5e4b264595p+2, {0x1p+1, -0x0p+0, -0x1.80499c37b8e82p+5, -0x0p+0, 0x1.8p+2, -0x1.948790c3eff0ap+6, 0x0p+0, -0x0p+0, 0x1p+0}},
      {{52, -20}, {51, -26}, {-2, -1}, -0, true, true,
       true, 0x1.7cd6f69c59db4p+0, 0x1.921fb54442d11p+1, {0x1.8154be2773525p+2, -0x0p+0, 0x1.9bfffff4p+5, -0x0p+0, 0x1.8154be2773525p+1, -0x1.6fffffffp+4, 0x0p+0, -0x0p+0, 0x1.fffffffffffffp-1}},
      {{-48, -63}, {-48, -59}, {-2, -1}, 0, false, false,
       true, -0x1.921fb54442d18p+0, -0x1.921fb54442d11p+1, {0x1p+2, -0x0p+0, -0x1.8p+5, -0x0p+0, 0x1p+1, -0x1.e8p+5, 0x0p+0, -0x0p+0, 0x1p+0}},
      {{51, -43}, {51, -43}, {-8, 6}, 177, false, true,
       false, 0x0p+0, -0x0p+0, {-0x1.ff4c5ed12e61bp+2, -0x1.418d576b3d817p-2, 0x1.d7e98bda25cc3p+5, 0x1.acbc748efcac8p-2, -0x1.7f79471ce2c95p+2, -0x1.5b5978e91df96p+5, 0x0p+0, 0x0p+0, 0x1p+0}},
  };
  for (const SCase& c : cases) {
    double start = 7, sweep = 9, m[9];
    // The fill values reveal outputs that were not written. The row with radii near 1e200 expects
    // 0x1.5p+5, which is 42, in all nine elements, while its start and sweep do change.
    for (double& v : m) v = 42;
    const bool ok = KSvgArcToCenter(start, sweep, m, c.from, c.to, c.radii, c.dRotation, c.bLargeArc, c.bSweep);
    const std::string where = std::to_string(c.to.x) + "," + std::to_string(c.to.y) + " r " + std::to_string(c.radii.width);
    EXPECT_EQ(c.bOk, ok) << where;
    // Bytes are compared because == would take 0 and -0 for equal.
    EXPECT_EQ(0, std::memcmp(&c.dStart, &start, sizeof start)) << where << ": " << start;
    EXPECT_EQ(0, std::memcmp(&c.dSweep, &sweep, sizeof sweep)) << where << ": " << sweep;
    for (int k = 0; k < 9; ++k) EXPECT_EQ(0, std::memcmp(&c.m[k], &m[k], sizeof m[k])) << where << ": m[" << k << "] " << m[k];
  }
}

TEST(SvgArc, RowMapping) {
  const double m[9] = {2, 3, 4, 0, 1, 0, 0, 0, 1};
  CKPoint out;
  // At y = 5 the mapped x is 2x + 3 * 5 + 4, so out holds the offset 19 and the step 2 per unit of
  // x.
  EXPECT_TRUE(KMat3RowMapping(m, 5, out));
  ExpectPoint(19, 2, out);
  // With m20 = 1 the divisor changes along the row, so no constant step exists.
  const double persp[9] = {2, 3, 4, 0, 1, 0, 1, 0, 1};
  EXPECT_FALSE(KMat3RowMapping(persp, 5, out));
}

TEST(Bezier, SplitAtTheMidpoint) {
  const CKPoint cubic[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  CKPoint out[7];
  KSplitCubicBezier(out, cubic);
  // out[3] ends the first half and starts the second. Its y is (0 + 3 * 1 + 3 * 1 + 0) / 8 = 0.75.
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
  // The control point is 1 away from the chord and 1 squared is not below 1.0, so the limit itself
  // is not flat.
  EXPECT_FALSE(KQuadBezierIsFlat(quad, 1.0));
  EXPECT_TRUE(KQuadBezierIsFlat(quad, 1.5));
  const double scale[9] = {0.5, 0, 0, 0, 0.5, 0, 0, 0, 1};
  // Scaling by 0.5 halves the distance, and 0.25 is below 1.0; the null matrix on the next check
  // leaves it at 1.
  EXPECT_TRUE(KQuadBezierIsFlatTransformed(quad, scale, 1.0));
  EXPECT_FALSE(KQuadBezierIsFlatTransformed(quad, nullptr, 1.0));

  // With coinciding ends there is no chord line, so the distance to the end point counts: 0.25 +
  // 0.25 = 0.5.
  const CKPoint closed[3] = {{0, 0}, {0.5, 0.5}, {0, 0}};
  EXPECT_TRUE(KQuadBezierIsFlat(closed, 0.6));
  EXPECT_FALSE(KQuadBezierIsFlat(closed, 0.5));

  const CKPoint cubic[4] = {{0, 0}, {3, 0.5}, {7, 2}, {10, 0}};
  // The control points lie 0.5 and 2 from the chord, so the larger square, 4, is compared. Halved
  // by the matrix, the distance is 1, which passes at 1.1.
  EXPECT_TRUE(KCubicBezierIsFlat(cubic, 4.1));
  EXPECT_FALSE(KCubicBezierIsFlat(cubic, 4.0)) << "the second control point decides";
  EXPECT_TRUE(KCubicBezierIsFlatTransformed(cubic, scale, 1.1));
}
