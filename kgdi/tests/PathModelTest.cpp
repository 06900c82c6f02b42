/*
 * Builds outlines through move, line, curve, arc and close calls, then reads them back as segments
 * and checks their kinds, order and coordinates. Segments come out of Next as a pointer and a
 * count, until it returns false. The fixture tests write into a path object and read it through a
 * separate iterator, while the segment buffer and the shape are both written and read on the same
 * object. In the shape test the path object is the yardstick: one builder function fills both, and
 * the two outputs must match.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "kgdi/CKGdiPath.h"
#include "kgdi/CKGdiPathRef.h"
#include "kgdi/CKSegmentBuffer.h"
#include "kgdi/tests/PathTestUtil.h"

namespace {

// Adopt takes over the reference from KNewPath, so the holder's destructor is the only release
// needed. Segments() makes a new iterator for each call and therefore reads the path as it stands
// then.
struct PathFixture : ::testing::Test {
  PathFixture() : pPath(Adopt(KNewPath())) {}
  std::vector<KPathSegment> Segments() {
    TRefPtr<CKGdiPathIterator> it = Adopt(KNewPathIterator(pPath.Get()));
    return CollectSegments(it.Get());
  }
  TRefPtr<CKGdiPath> pPath;
};

TEST_F(PathFixture, EmptyPathYieldsNothing) {
  TRefPtr<CKGdiPathIterator> it = Adopt(KNewPathIterator(pPath.Get()));
  // Both outputs start with values a failed Next must overwrite: n goes from -1 to 0, so a caller
  // that ignores the result still loops over nothing.
  const KPathSegment* p = nullptr;
  int n = -1;
  EXPECT_FALSE(it->Next(&p, &n));
  EXPECT_EQ(nullptr, p);
  EXPECT_EQ(0, n);
  EXPECT_TRUE(it->IsFlat());
}

TEST_F(PathFixture, DoubleMoveToLeavesOneSubpathAtSecondPoint) {
  pPath->MoveTo({1, 1}, nullptr);
  // With nothing drawn since the first move, the second one replaces it: (1, 1) is gone and the
  // subpath starts at (5, 6).
  pPath->MoveTo({5, 6}, nullptr);
  pPath->LineTo({7, 8}, nullptr);
  EXPECT_EQ(1, pPath->GetSubpathCount());
  std::vector<KPathSegment> s = Segments();
  ASSERT_EQ(2u, s.size());
  EXPECT_EQ(keSegmentMove, s[0].kind);
  EXPECT_DOUBLE_EQ(5, s[0].end.x);
  EXPECT_DOUBLE_EQ(6, s[0].end.y);
  EXPECT_EQ(keSegmentLine, s[1].kind);
}

TEST_F(PathFixture, ClosedSubpathYieldsMoveNodesOneClose) {
  pPath->MoveTo({0, 0}, nullptr);
  pPath->LineTo({10, 0}, nullptr);
  pPath->CubicTo({10, 5}, {5, 10}, {0, 10}, nullptr);
  pPath->Close(nullptr);
  pPath->MoveTo({20, 20}, nullptr);
  pPath->QuadTo({25, 20}, {25, 25}, nullptr);
  // The first subpath is closed at (0, 10), away from its start (0, 0), so the iterator puts a
  // line back to the start before the close. That makes index 3 the added line and index 6 the
  // quad of the second, open subpath, which gets neither a line nor a close.
  const std::vector<int> expected = {keSegmentMove, keSegmentLine, keSegmentCubic, keSegmentLine, keSegmentClose,
                                     keSegmentMove, keSegmentQuad};
  std::vector<KPathSegment> s = Segments();
  EXPECT_EQ(expected, KindsOf(s));
  EXPECT_DOUBLE_EQ(5, s[2].b.x);
  EXPECT_DOUBLE_EQ(0, s[3].end.x);  // the close line back to the start
  EXPECT_DOUBLE_EQ(25, s[6].a.x);
}

TEST_F(PathFixture, CloseAtStartAddsNoLineAndTrailingMoveEnds) {
  pPath->MoveTo({0, 0}, nullptr);
  pPath->LineTo({10, 0}, nullptr);
  // This end point misses the start by 1e-7, which counts as being there, so closing adds no third
  // line. The move after it has nothing drawn from it and yields no segment.
  pPath->LineTo({0, 0.0000001}, nullptr);
  pPath->Close(nullptr);
  pPath->MoveTo({50, 50}, nullptr);
  EXPECT_EQ((std::vector<int>{keSegmentMove, keSegmentLine, keSegmentLine, keSegmentClose}), KindsOf(Segments()));
}

TEST_F(PathFixture, ArcKeepsRadiiRotationAndFlags) {
  pPath->MoveTo({0, 0}, nullptr);
  pPath->ArcTo({5, 3}, 30, 1, 0, {10, 0}, nullptr);
  std::vector<KPathSegment> s = Segments();
  ASSERT_EQ(2u, s.size());
  EXPECT_EQ(keSegmentArc, s[1].kind);
  // An arc keeps its radii in a, here (5, 3), where curves keep a control point; rotation and
  // flags are read through accessors.
  EXPECT_DOUBLE_EQ(3, s[1].a.y);
  EXPECT_DOUBLE_EQ(30, s[1].ArcRotation());
  EXPECT_EQ(1, s[1].ArcLargeArc());
  EXPECT_EQ(0, s[1].ArcSweep());
}

TEST(SegmentBuffer, HandsOutOnceAndRefusesWhenFull) {
  CKSegmentBuffer buffer;
  ASSERT_TRUE(buffer.SetCapacity(2));
  EXPECT_TRUE(buffer.MoveTo({0, 0}, nullptr));
  EXPECT_TRUE(buffer.LineTo({1, 0}, nullptr));
  // Two segments fill the buffer and the third is refused. Next then hands out both at once, which
  // makes room again, so the later Close is accepted and comes out as the first segment of a new
  // run.
  EXPECT_FALSE(buffer.LineTo({2, 0}, nullptr));
  const KPathSegment* p = nullptr;
  int n = 0;
  ASSERT_TRUE(buffer.Next(&p, &n));
  EXPECT_EQ(2, n);
  EXPECT_FALSE(buffer.Next(&p, &n));
  EXPECT_TRUE(buffer.Close(nullptr));
  EXPECT_TRUE(buffer.Next(&p, &n));
  EXPECT_EQ(keSegmentClose, p[0].kind);
}

TEST(SegmentArrayReceiver, StopsTheProducerAtCapacity) {
  KPathSegment array[3];
  int count = 0;
  CKSegmentArrayReceiver receiver(array, &count, 3);
  TRefPtr<CKGdiPath> pPath = Adopt(KNewPath());
  pPath->MoveTo({0, 0}, nullptr);
  for (int i = 1; i <= 5; ++i) pPath->LineTo({double(i), 0}, nullptr);
  TRefPtr<CKGdiPathIterator> it = Adopt(KNewPathIterator(pPath.Get()));
  const KPathSegment* p = nullptr;
  int n = 0;
  // The path holds six segments, a move and five lines, but the receiver has room for three. Its
  // refusal ends the loop, and count is updated through the pointer given to the constructor. The
  // move's end point is sent on as a line too.
  int accepted = 0;
  while (it->Next(&p, &n) && receiver.LineTo(p[0].end, nullptr)) ++accepted;
  EXPECT_EQ(3, accepted);
  EXPECT_EQ(3, count);
}

}  // namespace

// A shape built in place gives, segment for segment and byte for byte, what the same shape
// gives as a path object, twice over (a stroke reads it again after the fill); one that does
// not fit says so.
TEST(ShapePathTest, GivesThePathObjectsSegments) {
  struct SCase {
    const char* pszName;
    // Takes the receiver interface, so the same calls can feed the shape and the path object.
    bool (*pfnBuild)(VPathReceiver&);
  };
  const SCase cases[] = {
      {"ellipse", [](VPathReceiver& r) { KAddEllipse(r, 10, 8, 2.5, 1); return true; }},
      {"rect", [](VPathReceiver& r) { KAddRect(r, 1, 2, 7.25, 9); return true; }},
      {"round rect", [](VPathReceiver& r) { return KAddRoundRect(r, 1, 2, 30, 12, 3, 2); }},
      {"round rect, radii past half", [](VPathReceiver& r) { return KAddRoundRect(r, 0, 0, 10, 4, 9, 9); }},
      {"round rect, one radius 0", [](VPathReceiver& r) { return KAddRoundRect(r, 0, 0, 10, 4, 0, 2); }},
      {"round rect, no width", [](VPathReceiver& r) { return KAddRoundRect(r, 3, 0, 3, 4, 1, 1); }},
      {"close away from the start", [](VPathReceiver& r) {
         r.MoveTo({0, 0}, nullptr);
         r.LineTo({5, 0}, nullptr);
         r.ArcTo({2, 3}, 30, 1, 0, {5, 5}, nullptr);
         r.Close(nullptr);
         return true;
       }},
      {"open", [](VPathReceiver& r) {
         r.MoveTo({1, 1}, nullptr);
         r.MoveTo({2, 2}, nullptr);
         r.LineTo({4, 1}, nullptr);
         return true;
       }},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.pszName);
    CKShapePath shape;
    ASSERT_TRUE(c.pfnBuild(shape));
    ASSERT_TRUE(shape.IsComplete());
    TRefPtr<CKGdiPath> pPath = Adopt(KNewPath());
    c.pfnBuild(*pPath.Get());
    TRefPtr<CKGdiPathIterator> it = Adopt(KNewPathIterator(pPath.Get()));
    const std::vector<KPathSegment> expected = CollectSegments(it.Get());
    // CollectSegments rewinds before it reads, which is what lets the second pass see the whole
    // shape again.
    for (int pass = 0; pass < 2; ++pass) {
      const std::vector<KPathSegment> got = CollectSegments(&shape);
      ASSERT_EQ(expected.size(), got.size());
      for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(expected[i].kind, got[i].kind) << "segment " << i;
        // Bytes, not values: the arc flags live in the bytes of b.
        for (const auto member : {&KPathSegment::a, &KPathSegment::b, &KPathSegment::end})
          EXPECT_EQ(0, std::memcmp(&(expected[i].*member), &(got[i].*member), sizeof(CKPoint))) << "segment " << i;
      }
    }
    EXPECT_EQ(it->IsFlat(), shape.IsFlat());
  }
  // Reversed corners draw nothing, as KNewRoundRectPath makes no path for them.
  CKShapePath reversed;
  EXPECT_FALSE(KAddRoundRect(reversed, 5, 0, 1, 4, 1, 1));
  EXPECT_EQ(nullptr, KNewRoundRectPath(5, 0, 1, 4, 1, 1));
  // A second subpath does not fit.
  CKShapePath two;
  two.MoveTo({0, 0}, nullptr);
  two.LineTo({1, 0}, nullptr);
  // A line has been drawn by now, so this move opens a second subpath; in the "open" case above,
  // the second move only replaces the first.
  two.MoveTo({5, 5}, nullptr);
  EXPECT_FALSE(two.IsComplete());
}
