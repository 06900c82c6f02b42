/*
 * Exercises rectangle arithmetic in two families: integer RECT helpers, where the rounding of
 * halves matters, and SKRECT helpers on doubles, where tolerances and touching edges matter.
 * Inputs are built inline or through D, run through a helper and compared edge by edge. Several
 * outputs start with non-zero values, so a case can tell whether a helper cleared them, left them
 * alone or filled them in.
 */
#include <gtest/gtest.h>

#include <climits>

#include "geometry/CKRect.h"
#include "geometry/KDRect.h"
#include "geometry/KRect.h"

namespace {

// SKRECT lists its members as top, left, right, bottom, so brace initialisation in the usual order
// would swap the first two values; KDRectSet avoids that.
SKRECT D(double left, double top, double right, double bottom) {
  SKRECT r;
  KDRectSet(r, left, top, right, bottom);
  return r;
}

void ExpectDRect(const SKRECT& expected, const SKRECT& actual) {
  EXPECT_DOUBLE_EQ(expected.left, actual.left);
  EXPECT_DOUBLE_EQ(expected.top, actual.top);
  EXPECT_DOUBLE_EQ(expected.right, actual.right);
  EXPECT_DOUBLE_EQ(expected.bottom, actual.bottom);
}

void ExpectRect(const RECT& expected, const RECT& actual) {
  EXPECT_EQ(expected.left, actual.left);
  EXPECT_EQ(expected.top, actual.top);
  EXPECT_EQ(expected.right, actual.right);
  EXPECT_EQ(expected.bottom, actual.bottom);
}

}  // namespace

TEST(KRect, ScaleRoundsTiesToEven) {
  struct SCase { LONG nEdge; double dFactor; LONG nExpected; };
  // The products are 2.5, 7.5, -2.5, -7.5 and 1.5. Rounding halves away from zero would make the
  // first one 3 instead of 2.
  const SCase cases[] = {{1, 2.5, 2}, {3, 2.5, 8}, {-1, 2.5, -2}, {-3, 2.5, -8}, {5, 0.3, 2}};
  for (const SCase& c : cases) {
    RECT r{c.nEdge, c.nEdge, c.nEdge, c.nEdge};
    KRectScale(r, c.dFactor);
    EXPECT_EQ(c.nExpected, r.left) << c.nEdge << " x " << c.dFactor;
    EXPECT_EQ(c.nExpected, r.bottom);
  }
  RECT huge{0, 0, 2000000000, 10};
  KRectScale(huge, 4.0);
  EXPECT_EQ(INT_MAX, huge.right) << "out-of-range products saturate";
}

TEST(KRect, IntersectTreatsNullAsUnlimitedAndZeroesDisjoint) {
  const RECT a{0, 0, 10, 10}, b{5, 5, 20, 20}, far{30, 30, 40, 40};
  RECT out{1, 1, 1, 1};
  EXPECT_TRUE(KIntersectRects(&out, &a, &b));
  ExpectRect(RECT{5, 5, 10, 10}, out);
  EXPECT_TRUE(KIntersectRects(&out, nullptr, &far));
  ExpectRect(far, out);
  out = RECT{1, 2, 3, 4};
  // With both inputs null there is no limit to write, so the call succeeds and out keeps its old
  // edges.
  EXPECT_TRUE(KIntersectRects(&out, nullptr, nullptr));
  ExpectRect(RECT{1, 2, 3, 4}, out);
  EXPECT_FALSE(KIntersectRects(&out, &a, &far));
  ExpectRect(RECT{0, 0, 0, 0}, out);
  EXPECT_FALSE(KIntersectRects(nullptr, &a, &far));
}

TEST(KRect, SubtractGivesNonEmptyStripsInOrder) {
  const RECT outer{0, 0, 100, 100};
  // One slot per side is enough. The left and right strips take the full height and the top and
  // bottom strips fit between them, so they do not overlap; a side without area is skipped and
  // later strips move up.
  RECT strips[4];
  ASSERT_EQ(4, KRectSubtract(outer, RECT{10, 20, 60, 70}, strips));
  ExpectRect(RECT{0, 0, 10, 100}, strips[0]);
  ExpectRect(RECT{10, 0, 60, 20}, strips[1]);
  ExpectRect(RECT{60, 0, 100, 100}, strips[2]);
  ExpectRect(RECT{10, 70, 60, 100}, strips[3]);
  ASSERT_EQ(1, KRectSubtract(outer, RECT{0, 0, 100, 50}, strips));
  ExpectRect(RECT{0, 50, 100, 100}, strips[0]);
  EXPECT_EQ(0, KRectSubtract(outer, outer, strips));
}

TEST(KRect, FractionsMulDivAndSize) {
  RECT out;
  // The fractions apply to a width of 10 and a height of 20, measured from the left edge 10 and
  // the top edge 20.
  KRectFromFractions(out, RECT{10, 20, 20, 40}, D(0.25, 0.375, 0.75, 1.0));
  ExpectRect(RECT{12, 28, 18, 40}, out);  // 2.5 -> 2, 7.5 -> 8
  RECT r{3, -3, 10, 7};
  // 1.5 becomes 2, -1.5 becomes -2 and 3.5 becomes 4, where integer division would give 1, -1 and
  // 3.
  KRectMulDiv(r, 1, 2);
  ExpectRect(RECT{2, -2, 5, 4}, r);
  KRectMultiply(r, 3);
  ExpectRect(RECT{6, -6, 15, 12}, r);
  EXPECT_TRUE(KRectSameSize(RECT{0, 0, 5, 6}, RECT{10, 10, 15, 16}));
  EXPECT_FALSE(KRectSameSize(RECT{0, 0, 5, 6}, RECT{0, 0, 6, 5}));
}

TEST(KRect, FitSizeInBox) {
  POINT out{};
  // The smaller ratio, 50/200, decides and gives 50 by 25; the negative sign of the box width
  // carries over to x.
  EXPECT_TRUE(KFitSizeInBox(out, 200, 100, -50, 50));
  EXPECT_EQ(-50, out.x);
  EXPECT_EQ(25, out.y);
  // Nothing fits a box without width, so the call fails and reports the source size.
  EXPECT_FALSE(KFitSizeInBox(out, 200, 100, 0, 50));
  EXPECT_EQ(200, out.x);
  EXPECT_EQ(100, out.y);
}

TEST(KRect, QuadToEdges) {
  const POINT p[4] = {{0, 0}, {10, 0}, {0, 10}, {10, 10}};
  SKIntSegment e[4] = {};
  KQuadToEdges(e, 4, p);
  EXPECT_EQ(10, e[0].p0.x);
  EXPECT_EQ(0, e[0].p1.x);
  EXPECT_EQ(10, e[3].p1.y);
  SKIntSegment untouched[4] = {};
  // A count of 3 must write nothing: the first edge would have set p0.x to 10.
  KQuadToEdges(untouched, 3, p);
  EXPECT_EQ(0, untouched[0].p0.x);
}

TEST(KDRect, IntersectTouchingAndDisjoint) {
  const SKRECT a = D(0, 0, 10, 10);
  SKRECT out = D(9, 9, 9, 9);
  // Sharing the edge x = 10 counts as an intersection of zero width, while a gap of 0.000001 is
  // disjoint and clears the output.
  const SKRECT touching = D(10, 0, 20, 10);
  EXPECT_TRUE(KDRectIntersect(&out, &a, &touching));
  ExpectDRect(D(10, 0, 10, 10), out);
  const SKRECT apart = D(10.000001, 0, 20, 10);
  EXPECT_FALSE(KDRectIntersect(&out, &a, &apart));
  ExpectDRect(SKRECT{}, out);
  out = D(1, 2, 3, 4);
  EXPECT_TRUE(KDRectIntersect(&out, nullptr, nullptr));
  ExpectDRect(D(1, 2, 3, 4), out);
  const RECT ia{5, 5, 8, 8};
  EXPECT_TRUE(KDRectIntersectRect(&out, &ia, &a));
  ExpectDRect(D(5, 5, 8, 8), out);
  // The output is also an input here, so the result must not depend on edges already overwritten.
  SKRECT alias = a;
  const SKRECT b = D(2, 3, 20, 20);
  EXPECT_TRUE(KDRectIntersect(&alias, &alias, &b));
  ExpectDRect(D(2, 3, 10, 10), alias);
}

TEST(KDRect, ConversionUnionAndPoints) {
  RECT r;
  // Left and top round down, right and bottom round up, so the integer rectangle covers the double
  // one.
  KRectFromDRect(r, D(-0.5, 0.2, 1.2, 3.0));
  ExpectRect(RECT{-1, 0, 2, 3}, r);

  SKRECT u;
  // The first rectangle has its edges swapped and counts as 0 to 10 both ways.
  KDRectUnion(u, D(10, 10, 0, 0), D(5, -5, 20, 2));
  ExpectDRect(D(0, -5, 20, 10), u);

  SKRECT out = D(1, 1, 1, 1);
  EXPECT_FALSE(KDRectFromPoints(out, nullptr, 0));
  ExpectDRect(SKRECT{}, out);
  const CKPoint pts[] = {{3, 4}, {-1, 8}, {5, 2}};
  EXPECT_TRUE(KDRectFromPoints(out, pts, 1));
  ExpectDRect(D(3, 4, 3, 4), out);
  EXPECT_TRUE(KDRectFromPoints(out, pts, 3));
  ExpectDRect(D(-1, 2, 5, 8), out);

  // Equality tolerates a difference of 5e-7 but not 2e-6. Containment is exact: the right edge
  // still belongs to the rectangle, 1.0000001 does not.
  EXPECT_TRUE(KDRectEqual(D(0, 0, 1, 1), D(0.0000005, 0, 1, 1)));
  EXPECT_FALSE(KDRectEqual(D(0, 0, 1, 1), D(0.000002, 0, 1, 1)));
  EXPECT_TRUE(KDRectContainsPoint(D(0, 0, 1, 1), CKPoint{1, 0}));
  EXPECT_FALSE(KDRectContainsPoint(D(0, 0, 1, 1), CKPoint{1.0000001, 0}));

  CKRect n(D(5, 4, 1, 2));
  n.Normalize();
  ExpectDRect(D(1, 2, 5, 4), n);
}

TEST(KDRect, AspectOperations) {
  const SKRECT square = D(0, 0, 10, 10);
  SKRECT r = D(0, 0, 200, 100);
  // The returned size is what was cut off, 200 - 100 = 100 in width. Without centring, left and
  // top stay in place.
  SKSIZE d = KDRectShrinkToAspect(r, square, false);
  EXPECT_DOUBLE_EQ(100, d.width);
  EXPECT_DOUBLE_EQ(0, d.height);
  ExpectDRect(D(0, 0, 100, 100), r);

  r = D(0, 0, 200, 100);
  d = KDRectGrowToAspect(r, square, false);
  EXPECT_DOUBLE_EQ(0, d.width);
  EXPECT_DOUBLE_EQ(100, d.height);
  ExpectDRect(D(0, 0, 200, 200), r);

  r = D(0, 0, 200, 100);
  KDRectShrinkToAspect(r, square, true);
  ExpectDRect(D(50, 0, 150, 100), r);

  r = D(0, 0, 200, 100);
  // A scale of 0.5 gives 100 by 50, and the 50 spare units of height are split into 25 above and
  // 25 below.
  KDRectFitCentered(r, D(0, 0, 100, 100));
  ExpectDRect(D(0, 25, 100, 75), r);

  // A width of 5e-7 is too small to give an aspect ratio, so the three calls leave the rectangle
  // alone and the shrink reports no width removed.
  const SKRECT thin = D(0, 0, 5e-7, 10);
  const SKRECT before = D(0, 0, 200, 100);
  r = before;
  d = KDRectShrinkToAspect(r, thin, true);
  KDRectGrowToAspect(r, thin, true);
  KDRectFitCentered(r, thin);
  ExpectDRect(before, r);
  EXPECT_EQ(0, d.width);
}
