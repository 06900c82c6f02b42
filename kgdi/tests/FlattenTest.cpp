#include <gtest/gtest.h>

#include <cmath>

#include "kgdi/CKFlattenIterator.h"
#include "kgdi/CKGdiPath.h"
#include "kgdi/KFlatten.h"
#include "kgdi/tests/PathTestUtil.h"

namespace {

std::vector<KPathSegment> Flatten(CKGdiPath* pPath, const double* pMatrix) {
  CKFlattenIterator* it = KNewFlattenIterator(KNewPathIterator(pPath), 0.25, pMatrix, true);
  std::vector<KPathSegment> s = CollectSegments(it);
  it->Release();
  return s;
}

TEST(Flatten, MovesAndLinesPassUnchanged) {
  CKGdiPath* pPath = KNewPath();
  pPath->MoveTo({1, 2}, nullptr);
  pPath->LineTo({3, 4}, nullptr);
  pPath->Close(nullptr);
  std::vector<KPathSegment> s = Flatten(pPath, nullptr);
  EXPECT_EQ((std::vector<int>{keSegmentMove, keSegmentLine, keSegmentLine, keSegmentClose}), KindsOf(s));
  EXPECT_DOUBLE_EQ(4, s[1].end.y);
  pPath->Release();
}

TEST(Flatten, StraightCubicGivesOneLine) {
  CKGdiPath* pPath = KNewPath();
  pPath->MoveTo({0, 0}, nullptr);
  pPath->CubicTo({3, 0}, {7, 0}, {10, 0}, nullptr);
  std::vector<KPathSegment> s = Flatten(pPath, nullptr);
  ASSERT_EQ(2u, s.size());
  EXPECT_EQ(keSegmentLine, s[1].kind);
  EXPECT_DOUBLE_EQ(10, s[1].end.x);
  pPath->Release();
}

TEST(Flatten, ClosedQuadIsFlatWithinHalfUnit) {
  struct { double cy; size_t lines; } cases[] = {{0.49, 1}, {0.51, 2}};
  for (const auto& c : cases) {
    CKGdiPath* pPath = KNewPath();
    pPath->MoveTo({0, 0}, nullptr);
    pPath->QuadTo({0, c.cy}, {0, 0}, nullptr);
    EXPECT_EQ(c.lines + 1, Flatten(pPath, nullptr).size()) << c.cy;
    pPath->Release();
  }
}

TEST(Flatten, FullCircleArcStaysBoundedAndZoomOnlyRefines) {
  CKGdiPath* pPath = KNewPath();
  pPath->MoveTo({0, 0}, nullptr);
  pPath->ArcTo({50, 50}, 0, 1, 1, {100, 0}, nullptr);
  pPath->ArcTo({50, 50}, 0, 1, 1, {0, 0}, nullptr);
  const double zoom[9] = {20, 0, 0, 0, 20, 0, 0, 0, 1};
  std::vector<KPathSegment> plain = Flatten(pPath, nullptr);
  std::vector<KPathSegment> zoomed = Flatten(pPath, zoom);
  EXPECT_LE(plain.size(), 1u + 2 * 1024);
  EXPECT_GT(zoomed.size(), plain.size());
  for (const KPathSegment& s : zoomed) {  // untransformed: every point on the radius-50 circle
    EXPECT_NEAR(50, std::hypot(s.end.x - 50, s.end.y), 1e-6);
  }
  pPath->Release();

  // One arc of a whole circle through a huge zoom still stops at the depth limit.
  CKGdiPath* pHalf = KNewPath();
  pHalf->MoveTo({0, 0}, nullptr);
  pHalf->ArcTo({1e6, 1e6}, 0, 0, 1, {2e6, 0}, nullptr);
  const double huge[9] = {1e6, 0, 0, 0, 1e6, 0, 0, 0, 1};
  EXPECT_EQ(1u + 1024, Flatten(pHalf, huge).size());
  pHalf->Release();
}

TEST(Flatten, ZeroRadiusArcIsOneLine) {
  CKGdiPath* pPath = KNewPath();
  pPath->MoveTo({0, 0}, nullptr);
  pPath->ArcTo({0, 10}, 0, 0, 1, {10, 10}, nullptr);
  std::vector<KPathSegment> s = Flatten(pPath, nullptr);
  ASSERT_EQ(2u, s.size());
  EXPECT_DOUBLE_EQ(10, s[1].end.y);
  pPath->Release();
}

TEST(Flatten, IteratorRestoresTheProcessTolerance) {
  const double before = KGetFlatness();
  CKGdiPath* pPath = KNewPath();
  pPath->MoveTo({0, 0}, nullptr);
  pPath->QuadTo({5, 10}, {10, 0}, nullptr);
  CKFlattenIterator* it = KNewFlattenIterator(KNewPathIterator(pPath), 0.01, nullptr, true);
  CollectSegments(it);
  EXPECT_DOUBLE_EQ(before, KGetFlatness());
  it->Release();
  pPath->Release();
}

}  // namespace
