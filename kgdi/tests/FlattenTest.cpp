#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "kgdi/CKFlattenIterator.h"
#include "kgdi/CKGdiPath.h"
#include "kgdi/KFlatten.h"
#include "kgdi/tests/PathTestUtil.h"

namespace {

std::vector<KPathSegment> Flatten(CKGdiPath* pPath, const double* pMatrix) {
  TRefPtr<CKFlattenIterator> it = Adopt(KNewFlattenIterator(KNewPathIterator(pPath), 0.25, pMatrix, true));
  return CollectSegments(it.Get());
}

TEST(Flatten, MovesAndLinesPassUnchanged) {
  TRefPtr<CKGdiPath> pPath = Adopt(KNewPath());
  pPath->MoveTo({1, 2}, nullptr);
  pPath->LineTo({3, 4}, nullptr);
  pPath->Close(nullptr);
  std::vector<KPathSegment> s = Flatten(pPath.Get(), nullptr);
  EXPECT_EQ((std::vector<int>{keSegmentMove, keSegmentLine, keSegmentLine, keSegmentClose}), KindsOf(s));
  EXPECT_DOUBLE_EQ(4, s[1].end.y);
}

TEST(Flatten, StraightCubicGivesOneLine) {
  TRefPtr<CKGdiPath> pPath = Adopt(KNewPath());
  pPath->MoveTo({0, 0}, nullptr);
  pPath->CubicTo({3, 0}, {7, 0}, {10, 0}, nullptr);
  std::vector<KPathSegment> s = Flatten(pPath.Get(), nullptr);
  ASSERT_EQ(2u, s.size());
  EXPECT_EQ(keSegmentLine, s[1].kind);
  EXPECT_DOUBLE_EQ(10, s[1].end.x);
}

TEST(Flatten, ClosedQuadIsFlatWithinHalfUnit) {
  struct { double cy; size_t lines; } cases[] = {{0.49, 1}, {0.51, 2}};
  for (const auto& c : cases) {
    TRefPtr<CKGdiPath> pPath = Adopt(KNewPath());
    pPath->MoveTo({0, 0}, nullptr);
    pPath->QuadTo({0, c.cy}, {0, 0}, nullptr);
    EXPECT_EQ(c.lines + 1, Flatten(pPath.Get(), nullptr).size()) << c.cy;
  }
}

TEST(Flatten, FullCircleArcStaysBoundedAndZoomOnlyRefines) {
  TRefPtr<CKGdiPath> pPath = Adopt(KNewPath());
  pPath->MoveTo({0, 0}, nullptr);
  pPath->ArcTo({50, 50}, 0, 1, 1, {100, 0}, nullptr);
  pPath->ArcTo({50, 50}, 0, 1, 1, {0, 0}, nullptr);
  const double zoom[9] = {20, 0, 0, 0, 20, 0, 0, 0, 1};
  std::vector<KPathSegment> plain = Flatten(pPath.Get(), nullptr);
  std::vector<KPathSegment> zoomed = Flatten(pPath.Get(), zoom);
  EXPECT_LE(plain.size(), 1u + 2 * 1024);
  EXPECT_GT(zoomed.size(), plain.size());
  for (const KPathSegment& s : zoomed) {  // untransformed: every point on the radius-50 circle
    EXPECT_NEAR(50, std::hypot(s.end.x - 50, s.end.y), 1e-6);
  }

  // One arc of a whole circle through a huge zoom still stops at the depth limit.
  TRefPtr<CKGdiPath> pHalf = Adopt(KNewPath());
  pHalf->MoveTo({0, 0}, nullptr);
  pHalf->ArcTo({1e6, 1e6}, 0, 0, 1, {2e6, 0}, nullptr);
  const double huge[9] = {1e6, 0, 0, 0, 1e6, 0, 0, 0, 1};
  EXPECT_EQ(1u + 1024, Flatten(pHalf.Get(), huge).size());
}

TEST(Flatten, ZeroRadiusArcIsOneLine) {
  TRefPtr<CKGdiPath> pPath = Adopt(KNewPath());
  pPath->MoveTo({0, 0}, nullptr);
  pPath->ArcTo({0, 10}, 0, 0, 1, {10, 10}, nullptr);
  std::vector<KPathSegment> s = Flatten(pPath.Get(), nullptr);
  ASSERT_EQ(2u, s.size());
  EXPECT_DOUBLE_EQ(10, s[1].end.y);
}

TEST(Flatten, IteratorRestoresTheProcessTolerance) {
  const double before = KGetFlatness();
  TRefPtr<CKGdiPath> pPath = Adopt(KNewPath());
  pPath->MoveTo({0, 0}, nullptr);
  pPath->QuadTo({5, 10}, {10, 0}, nullptr);
  TRefPtr<CKFlattenIterator> it = Adopt(KNewFlattenIterator(KNewPathIterator(pPath.Get()), 0.01, nullptr, true));
  CollectSegments(it.Get());
  EXPECT_DOUBLE_EQ(before, KGetFlatness());
}

class CPointList : public VPathReceiver {
 public:
  explicit CPointList(size_t limit = ~size_t{0}) : m_limit(limit) {}
  bool LineTo(const CKPoint& p, const double*) override {
    if (points.size() >= m_limit) return false;
    points.push_back(p);
    return true;
  }
  std::vector<CKPoint> points;
  size_t m_limit;
};

// Arc flattening as it was when every piece took cos and sin of its three angles.
bool ReferenceArc(VPathReceiver* pReceiver, double a, double s, const double* pUnitToEllipse, const double* pMatrix,
                  double tolerance, int depth) {
  CKPoint p[3] = {{std::cos(a), std::sin(a)}, {std::cos(a + s / 2), std::sin(a + s / 2)},
                  {std::cos(a + s), std::sin(a + s)}};
  KMat3TransformPoints(pUnitToEllipse, p, 3);
  if (depth >= kFlattenMaxDepth || KQuadBezierIsFlatTransformed(p, pMatrix, tolerance))
    return pReceiver->LineTo(p[2], pMatrix);
  return ReferenceArc(pReceiver, a, s / 2, pUnitToEllipse, pMatrix, tolerance, depth + 1) &&
         ReferenceArc(pReceiver, a + s / 2, s / 2, pUnitToEllipse, pMatrix, tolerance, depth + 1);
}

TEST(Flatten, ArcPiecesShareTheirEndsAndGiveTheSamePointsAsBefore) {
  // The same arcs twice: the second time their angles have been met before (and some pushed
  // out by the others since), and the points must still be those of fresh cos and sin.
  std::mt19937 rng;
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 0; i < 1000; ++i) {
    if (i % 500 == 0) rng.seed(5);
    const double rx = 0.2 + 300 * unit(rng) * unit(rng), ry = rx * (0.3 + unit(rng));
    const double c = std::cos(unit(rng) * 6), sn = std::sin(unit(rng) * 6);
    const double ellipse[9] = {rx * c, -ry * sn, 100 * unit(rng), rx * sn, ry * c, 100 * unit(rng), 0, 0, 1};
    const double zoom[9] = {4, 0, 0, 0, 4, 0, 0, 0, 1};
    const double a = -7 + 14 * unit(rng), s = -7 + 14 * unit(rng);
    const double* pMatrix = i % 3 ? nullptr : zoom;
    CPointList expected, actual;
    ASSERT_TRUE(ReferenceArc(&expected, a, s, ellipse, pMatrix, 0.125, 0));
    ASSERT_TRUE(KFlattenArc(&actual, a, s, ellipse, pMatrix, 0.125));
    ASSERT_EQ(expected.points.size(), actual.points.size()) << i;
    EXPECT_EQ(0, std::memcmp(expected.points.data(), actual.points.data(), sizeof(CKPoint) * expected.points.size()))
        << i;
  }
}

TEST(Flatten, ArcsUnderEveryKindOfMatrixGiveTheSamePointsAsBefore) {
  // Device matrices of every kind, tolerances down to none (every piece split to the last
  // depth), sweeps too small for any test to be settled before it is made, pieces that start
  // deeper, and receivers that refuse a point part way.
  const double zoom[9] = {4, 0, 0, 0, 4, 0, 0, 0, 1};
  const double skew[9] = {0.3, 1.7, -40, -0.9, 0.2, 900, 0, 0, 1};
  const double perspective[9] = {1, 0.1, 5, 0, 1, 7, 0.002, 0.001, 1.5};
  const double* const matrices[4] = {nullptr, zoom, skew, perspective};
  const double tolerances[4] = {0.125, 0.01, 4, 0};
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 0; i < 2000; ++i) {
    const double rx = 0.2 + 300 * unit(rng) * unit(rng), ry = i % 4 ? rx * (0.3 + unit(rng)) : rx;
    const double c = std::cos(unit(rng) * 6), sn = std::sin(unit(rng) * 6);
    const double ellipse[9] = {rx * c, -ry * sn, 100 * unit(rng), rx * sn, ry * c, 100 * unit(rng), 0, 0, 1};
    const double a = -7 + 14 * unit(rng), s = i % 5 ? -7 + 14 * unit(rng) : (i % 2 ? 1e-12 : -3e-9) * unit(rng);
    const double* pMatrix = matrices[i % 4];
    const double tolerance = tolerances[i / 4 % 4];
    const size_t limit = i % 9 == 0 ? i % 5 : ~size_t{0};
    CPointList expected(limit), actual(limit);
    const bool bExpected = ReferenceArc(&expected, a, s, ellipse, pMatrix, tolerance, i % 7);
    EXPECT_EQ(bExpected, KFlattenArc(&actual, a, s, ellipse, pMatrix, tolerance, i % 7)) << i;
    ASSERT_EQ(expected.points.size(), actual.points.size()) << i;
    if (expected.points.empty()) continue;  // a receiver that refused the first point
    EXPECT_EQ(0, std::memcmp(expected.points.data(), actual.points.data(), sizeof(CKPoint) * expected.points.size()))
        << i;
  }
}

// Circles and ellipses whose pieces' middles lie right at the tolerance, a few ulps to either
// side, where no depth can be settled for the whole arc before its pieces are tested.
TEST(Flatten, ArcsAtTheToleranceGiveTheSamePointsAsBefore) {
  const double tolerance = 0.125, zoom[9] = {2, 0, 0, 0, 2, 0, 0, 0, 1};
  std::mt19937 rng(9);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int depth = 1; depth <= 3; ++depth) {
    const double h = M_PI / 4 / (1 << (depth - 1));  // half sweep of a quarter circle's pieces
    const double edge = std::sqrt(tolerance) / (1 - std::cos(h));
    for (int k = -40; k <= 40; ++k) {
      const double r = edge * (1 + k * 1e-15 * (k % 2 ? 1 : 1e6));
      const double* pMatrix = k % 3 ? nullptr : zoom;
      const double rr = pMatrix ? r / 2 : r, ry = k % 4 ? rr : rr * (1 + 1e-9);
      const double ellipse[9] = {rr, 0, 1000 * unit(rng), 0, ry, 1000 * unit(rng), 0, 0, 1};
      const double a = M_PI / 2 * (k & 3) + 1e-15 * unit(rng), s = M_PI / 2 * (1 + 1e-15 * unit(rng));
      CPointList expected, actual;
      ASSERT_TRUE(ReferenceArc(&expected, a, s, ellipse, pMatrix, tolerance, 0));
      ASSERT_TRUE(KFlattenArc(&actual, a, s, ellipse, pMatrix, tolerance));
      ASSERT_EQ(expected.points.size(), actual.points.size()) << depth << " " << k;
      EXPECT_EQ(0, std::memcmp(expected.points.data(), actual.points.data(), sizeof(CKPoint) * expected.points.size()))
          << depth << " " << k;
    }
  }
}

}  // namespace
