/*
 * Covers segment clipping and classification, vector and number helpers, the CPU clock estimate
 * and the CKDeformOp record. Many helpers write through their arguments, so the checks look at the
 * return value and also at what those arguments hold after a refusal. Settling of the clock is
 * tested through a callback that supplies prepared rounds, which needs no real timing; a separate
 * test reads the real clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "geometry/CKDeformOp.h"
#include "geometry/CpuClock.h"
#include "geometry/CpuClock_p.h"
#include "geometry/NumericHelpers.h"
#include "geometry/Segments.h"
#include "geometry/VectorHelpers.h"

namespace {

const SKRECT kBox{0, 0, 10, 10};  // top, left, right, bottom

void ExpectPoint(double x, double y, const CKPoint& p) {
  EXPECT_NEAR(x, p.x, 1e-9);
  EXPECT_NEAR(y, p.y, 1e-9);
}

}  // namespace

TEST(Segments, Intersection) {
  CKPoint x{-1, -1};
  EXPECT_EQ(kSegmentsCross, KIntersectSegments({0, 0}, {10, 10}, {0, 10}, {10, 0}, &x));
  ExpectPoint(5, 5, x);
  EXPECT_EQ(kSegmentsCross, KIntersectSegments({0, 0}, {4, 0}, {4, 0}, {4, 7}, &x));
  ExpectPoint(4, 0, x);
  // Collinear segments that overlap have no single meeting point, so x must keep this reset value.
  x = CKPoint{-1, -1};
  EXPECT_EQ(kSegmentsParallel, KIntersectSegments({0, 0}, {4, 0}, {2, 0}, {6, 0}, &x));
  ExpectPoint(-1, -1, x);
  EXPECT_EQ(kSegmentsDisjoint, KIntersectSegments({0, 0}, {4, 0}, {0, 1}, {4, 1}, &x));
  // The lines meet at (1.5, 1.5), beyond the end of both segments. A null output is accepted.
  EXPECT_EQ(kSegmentsDisjoint, KIntersectSegments({0, 0}, {1, 1}, {3, 0}, {2, 1}, nullptr));
}

TEST(Segments, ClipToRectangleKeepsDirection) {
  struct SCase { CKPoint p0, p1; bool bOk; CKPoint q0, q1; };
  // q0 and q1 are the expected ends in the order of p0 and p1. Refused cases repeat the input,
  // because a failed clip must not move either end.
  const SCase cases[] = {
      {{5, 5}, {15, 5}, true, {5, 5}, {10, 5}},      // inside to beyond the right edge
      {{15, 5}, {5, 5}, true, {10, 5}, {5, 5}},      // from beyond the right edge inward
      {{15, 5}, {-5, 5}, true, {10, 5}, {0, 5}},     // through, right to left
      {{-5, 2}, {15, 2}, true, {0, 2}, {10, 2}},     // through, left to right
      {{5, -5}, {5, 15}, true, {5, 0}, {5, 10}},     // through, top to bottom
      {{2, 2}, {8, 8}, true, {2, 2}, {8, 8}},        // inside
      {{-5, -5}, {-1, 20}, false, {-5, -5}, {-1, 20}},  // beyond the left edge
      {{-2, 1}, {1, -2}, false, {-2, 1}, {1, -2}},   // passes by the corner
      // Both ends outside, but the tolerance finds a single crossing: no second end to keep.
      {{-5, 5}, {-5e-8, 5}, false, {-5, 5}, {-5e-8, 5}},
  };
  for (const SCase& c : cases) {
    CKPoint a = c.p0, b = c.p1;
    EXPECT_EQ(c.bOk, KClipSegmentToDRect(a, b, kBox)) << c.p0.x << "," << c.p0.y;
    ExpectPoint(c.q0.x, c.q0.y, a);
    ExpectPoint(c.q1.x, c.q1.y, b);
  }
}

TEST(Segments, ClassifyAgainstRectangle) {
  // 2 means both ends lie inside, 1 that part of the segment does, 0 that nothing does. The third
  // case gives 1 with both ends outside because its middle crosses the box.
  EXPECT_EQ(2, KClassifySegment({1, 1}, {9, 9}, kBox));
  EXPECT_EQ(1, KClassifySegment({1, 1}, {19, 9}, kBox));
  EXPECT_EQ(1, KClassifySegment({-5, 5}, {15, 5}, kBox));
  EXPECT_EQ(0, KClassifySegment({-5, 5}, {-1, 5}, kBox));
  // Adds 20 to x, so the ends land at 21 and 29, to the right of the box.
  const double shift[9] = {1, 0, 20, 0, 1, 0, 0, 0, 1};
  EXPECT_EQ(0, KClassifyTransformedSegment({1, 1}, {9, 9}, kBox, shift));
  EXPECT_EQ(2, KClassifyTransformedSegment({1, 1}, {9, 9}, kBox, nullptr));
}

TEST(Segments, ClipToYRange) {
  // The line is y = 2x - 10, so it meets y = 0 at x = 5 and y = 5 at x = 7.5.
  CKPoint a{0, -10}, b{10, 10};
  EXPECT_TRUE(KClipSegmentToYRange(a, b, 0, 5));
  ExpectPoint(5, 0, a);
  ExpectPoint(7.5, 5, b);
  a = CKPoint{0, -10};
  b = CKPoint{10, -2};
  EXPECT_FALSE(KClipSegmentToYRange(a, b, 0, 5));
  // The ends differ by 9e-7 in y, which counts as horizontal; the segment is accepted unclipped,
  // with b still slightly above 5.
  a = CKPoint{0, 4.9999995};
  b = CKPoint{10, 5.0000004};
  EXPECT_TRUE(KClipSegmentToYRange(a, b, 0, 5)) << "near-horizontal segments are kept";
  EXPECT_EQ(5.0000004, b.y);
}

TEST(Vectors, LengthsPerpendicularsAndAngles) {
  CKPoint out{9, 9};
  EXPECT_TRUE(KVectorWithLength(out, 10, CKPoint{3, 4}));
  ExpectPoint(6, 8, out);
  EXPECT_TRUE(KVectorWithLengthFromPoints(out, 5, CKPoint{1, 1}, CKPoint{1, 3}));
  ExpectPoint(0, 5, out);
  out = CKPoint{9, 9};
  // A length of 5e-7 counts as having no direction, so the call fails without writing out.
  EXPECT_FALSE(KVectorWithLength(out, 10, CKPoint{5e-7, 0}));
  ExpectPoint(9, 9, out);

  EXPECT_TRUE(KPerpendicularWithLength(out, 2, CKPoint{3, 0}));
  ExpectPoint(0, 2, out);
  // Unlike KVectorWithLength, this failure does write: out receives (0, 5e-7) turned by a quarter
  // but not scaled to length 2.
  EXPECT_FALSE(KPerpendicularWithLengthFromPoints(out, 2, CKPoint{1, 1}, CKPoint{1, 1.0000005}));
  ExpectPoint(-0.0000005, 0, out);

  double angle = 7;
  EXPECT_FALSE(KVectorAngle(angle, CKPoint{0, 5e-7}));
  EXPECT_EQ(7, angle);
  EXPECT_TRUE(KVectorAngle(angle, CKPoint{0, 1}));
  EXPECT_DOUBLE_EQ(M_PI / 2, angle);

  // Seen from the middle point, the outer two lie in opposite directions. In the second case the
  // cross product is -5*6 + 5*5 = -5, so they do not; in the third the first point coincides with
  // the middle, which counts as opposite.
  EXPECT_TRUE(KAreOppositeDirections({0, 0}, {5, 5}, {10, 10}));
  EXPECT_FALSE(KAreOppositeDirections({0, 0}, {5, 5}, {10, 11}));
  EXPECT_TRUE(KAreOppositeDirections({5, 5}, {5, 5}, {10, 11}));

  CKPoint pts[3] = {{1, 2}, {3, 4}, {5, 6}};
  // Source and destination overlap. A plain forward loop would copy (1, 2) into pts[1] and then on
  // into pts[2], where (3, 4) must arrive.
  KCopyPoints(pts + 1, pts, 2);
  ExpectPoint(3, 4, pts[2]);
  KScalePoints(pts, 3, 2);
  ExpectPoint(2, 4, pts[1]);
}

TEST(Numbers, SnapDoublesAndLog2) {
  // The value is within tolerance of a grid line, so it is returned as it is, neither set to 10
  // nor pushed up to 20.
  EXPECT_EQ(10.0000005, KSnapUpToGrid(10.0000005, 0, 10));
  EXPECT_DOUBLE_EQ(20, KSnapUpToGrid(11, 0, 10));
  EXPECT_DOUBLE_EQ(-10, KSnapUpToGrid(-13, 0, 10));
  // Grid lines start at 2 and lie 5 apart, so 6 moves up to 7.
  EXPECT_DOUBLE_EQ(7, KSnapUpToGrid(6, 2, 5));
  EXPECT_EQ(6, KSnapUpToGrid(6, 2, 0)) << "no grid without a step";

  const double a[] = {1, 2, 3}, b[] = {1, 2.0000005, 3}, c[] = {1, 2.00001, 3};
  EXPECT_TRUE(KDoublesEqual(a, b, 3));
  EXPECT_FALSE(KDoublesEqual(a, c, 3));
  EXPECT_FALSE(KDoublesEqual(a, nullptr, 3));

  struct SCase { unsigned v; int k; };
  // Zero and numbers with more than one bit set are not powers of two and give -1.
  const SCase cases[] = {{1, 0}, {2, 1}, {1024, 10}, {0x80000000u, 31}, {0, -1}, {12, -1}, {3, -1}};
  for (const SCase& s : cases) EXPECT_EQ(s.k, KLog2Exact(s.v)) << s.v;
}

TEST(CpuClock, SettlesOnThreeAgreeingRounds) {
  struct SCase { std::vector<geometry_p::SKClockRound> rounds; int nUsed; float fClock; };
  const SCase cases[] = {
      // 3000, 3000, 3001 agree: sum 9001 (9002 is not a multiple of 3).
      {{{3000000, 1000}, {3000000, 1000}, {3001000, 1000}}, 3, 3000.3334f},
      // 3000, 3001, 3001: sum 9002 becomes 9003.
      {{{3000000, 1000}, {3001000, 1000}, {3001000, 1000}}, 3, 3001.0f},
      // An outlier in the first round delays settling; rounding to nearest, at least 1 us.
      {{{900, 0}, {2000400, 1000}, {1999600, 1000}, {4000000, 2000}}, 4, 2000.0f},
  };
  // In the last case the zero time is raised to 1, so the first round reads 900. The other three
  // read 2000, which makes the fourth round the first to complete three in agreement.
  for (const SCase& c : cases) {
    size_t used = 0;
    const float clock = geometry_p::KSettleCpuClock([&] {
      // Calls past the end of the list repeat the last round, so reading too many shows up as a
      // wrong count and not as an access beyond the vector.
      const geometry_p::SKClockRound r = c.rounds[std::min(used, c.rounds.size() - 1)];
      ++used;
      return r;
    });
    EXPECT_EQ(static_cast<size_t>(c.nUsed), used);
    EXPECT_FLOAT_EQ(c.fClock, clock);
  }
  size_t used = 0;
  geometry_p::KSettleCpuClock([&] {
    ++used;
    // The readings are 100000, 200000, 300000 and so on, so no three agree.
    return geometry_p::SKClockRound{static_cast<std::uint32_t>(used * 100000), 1};
  });
  EXPECT_EQ(20u, used) << "a clock that never settles stops after 20 rounds";
}

TEST(CpuClock, MeasuresOnceAndCaches) {
  const float first = KGetCpuClock();
  // Two separate measurements would rarely match to the last bit, so exact equality points to a
  // stored value.
  EXPECT_EQ(first, KGetCpuClock());
#if defined(__x86_64__) || defined(__i386__)
  EXPECT_GT(first, 0.0f);
#endif
}

TEST(CKDeformOp, SettersAndGetters) {
  CKDeformOp op;
  EXPECT_EQ(CKDeformOp::kKindNone, op.GetKind());
  CKPoint a, b;
  op.GetScale(a, b);
  ExpectPoint(0, 0, a);
  ExpectPoint(0, 0, b);

  op.SetScale(CKPoint{1, 2}, CKPoint{3, 4});
  EXPECT_EQ(CKDeformOp::kKindScale, op.GetKind());
  op.GetScale(a, b);
  ExpectPoint(1, 2, a);
  ExpectPoint(3, 4, b);
  // Stores a centre and an angle but leaves the second scale point alone, which is read back
  // below.
  op.SetSkewY(CKPoint{5, 6}, 30);
  double deg = 0;
  op.GetCenterAndAngle(a, deg);
  EXPECT_EQ(CKDeformOp::kKindSkewY, op.GetKind());
  ExpectPoint(5, 6, a);
  EXPECT_EQ(30, deg);
  op.GetScale(a, b);  // getters read the fields whatever the kind
  ExpectPoint(3, 4, b);
  op.SetTranslate(-1, 7);
  op.GetTranslate(a);
  ExpectPoint(-1, 7, a);
  op.Reset();
  EXPECT_EQ(CKDeformOp::kKindNone, op.GetKind());
  op.GetCenterAndAngle(a, deg);
  EXPECT_EQ(0, deg);
}
