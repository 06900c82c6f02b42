/*
 * Checks both directions between path commands and a node list: the receiver turns move, line,
 * curve, arc and close calls into nodes, and the iterator turns the nodes back into segment
 * records. The two share nothing but the list, so most tests fill it through a receiver and then
 * inspect either the nodes or the drained records. Begin empties the list, so it has to come
 * before the first command. A drained iterator needs Rewind before it yields records again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/nodes/CVectorNodePathIterator.h"
#include "svgdecode/nodes/CVectorNodePathReceiver.h"
#include "svgdecode/tests/NodeTestSupport.h"

namespace NodePathTest_cpp {

namespace {

using node_test::Drain;

TEST(NodePathIterator, EmptyListYieldsNothing) {
  CVectorNodeCollection list;
  CVectorNodePathIterator it(&list);
  // Both outputs start with junk values, so the checks prove that a failing Next clears them.
  const KPathSegment* p = reinterpret_cast<const KPathSegment*>(&list);
  int n = 5;
  EXPECT_FALSE(it.Next(&p, &n));
  EXPECT_EQ(nullptr, p);
  EXPECT_EQ(0, n);
  EXPECT_FALSE(it.IsFlat());
  EXPECT_EQ(nullptr, it.GetRefCounter());
}

TEST(NodePathIterator, ClosedSubpathEndsWithOneCloseRecord) {
  CVectorNodeCollection list;
  CVectorNodePathReceiver rx(&list);
  rx.MoveTo({0, 0}, nullptr);
  rx.LineTo({10, 0}, nullptr);
  rx.CubicTo({12, 2}, {12, 8}, {10, 10}, nullptr);
  rx.Close(nullptr);
  CVectorNodePathIterator it(&list);
  auto segs = Drain(it);
  ASSERT_EQ(4u, segs.size());
  EXPECT_EQ(keSegmentMove, segs[0].kind);
  EXPECT_EQ(keSegmentLine, segs[1].kind);
  EXPECT_EQ(keSegmentCubic, segs[2].kind);
  EXPECT_DOUBLE_EQ(12, segs[2].a.x);
  EXPECT_DOUBLE_EQ(8, segs[2].b.y);
  EXPECT_DOUBLE_EQ(10, segs[2].end.y);
  EXPECT_EQ(keSegmentClose, segs[3].kind);
  // The close record does not repeat the last point, (10, 10); its coordinates read as zero.
  EXPECT_EQ(0.0, segs[3].end.x);
  EXPECT_EQ(0.0, segs[3].a.x);
  // Rewind starts again.
  ASSERT_TRUE(it.Rewind());
  EXPECT_EQ(4u, Drain(it).size());
}

TEST(NodePathReceiver, ARepeatedStartPointIsFolded) {
  // With the repeat, the last line returns to the start point and would leave a fourth node,
  // making the closing segment zero length. After Close both variants must have the same three
  // nodes, with the closing flag on (10, 10).
  for (bool bRepeat : {true, false}) {
    CVectorNodeCollection list;
    CVectorNodePathReceiver rx(&list);
    ASSERT_TRUE(rx.MoveTo({0, 0}, nullptr));
    rx.LineTo({10, 0}, nullptr);
    rx.LineTo({10, 10}, nullptr);
    if (bRepeat) rx.LineTo({0, 0}, nullptr);
    ASSERT_TRUE(rx.Close(nullptr));
    ASSERT_EQ(3, list.GetCount()) << bRepeat;
    EXPECT_EQ(kNodeTypeStart, list.GetNode(0)->m_nType);
    EXPECT_EQ(kNodeTypeCurve, list.GetNode(1)->m_nType);
    EXPECT_EQ(0u, list.GetNode(1)->m_nFlags & kNodeClosesSubpath);
    EXPECT_EQ(kNodeClosesSubpath, list.GetNode(2)->m_nFlags & kNodeClosesSubpath);
  }
}

// The second move lands on the first subpath's start point, so this Close sees a subpath of one
// node whose position matches an earlier start. It must neither fold that node away nor flag node
// 1, which belongs to the subpath before it.
TEST(NodePathReceiver, ACloseAfterAMoveClosesNothingEarlier) {
  CVectorNodeCollection list;
  CVectorNodePathReceiver rx(&list);
  rx.MoveTo({0, 0}, nullptr);
  rx.LineTo({5, 5}, nullptr);
  rx.MoveTo({0, 0}, nullptr);
  rx.Close(nullptr);
  ASSERT_EQ(3, list.GetCount());
  EXPECT_EQ(0u, list.GetNode(1)->m_nFlags & kNodeClosesSubpath);
}

TEST(NodePathReceiver, CurvesRoundTripThroughTheIterator) {
  CVectorNodeCollection list;
  CVectorNodePathReceiver rx(&list);
  // Leaves a node behind so that the empty list after Begin means something.
  rx.MoveTo({9, 9}, nullptr);
  ASSERT_TRUE(rx.Begin());  // empties the list
  EXPECT_EQ(0, list.GetCount());
  rx.MoveTo({0, 0}, nullptr);
  rx.CubicTo({1, 5}, {4, 5}, {5, 0}, nullptr);
  rx.QuadTo({7, 4}, {9, 0}, nullptr);
  rx.ArcTo({3, 2}, 30, 1, 0, {15, 0}, nullptr);
  ASSERT_TRUE(rx.End());
  EXPECT_EQ(kNodeTypeQuadratic, list.GetNode(2)->m_nType);
  EXPECT_EQ(kNodeTypeArc, list.GetNode(3)->m_nType);

  CVectorNodePathIterator it(&list);
  auto segs = Drain(it);
  ASSERT_EQ(4u, segs.size());
  EXPECT_EQ(keSegmentMove, segs[0].kind);
  EXPECT_EQ(keSegmentCubic, segs[1].kind);
  EXPECT_DOUBLE_EQ(1, segs[1].a.x);
  EXPECT_DOUBLE_EQ(5, segs[1].a.y);
  EXPECT_DOUBLE_EQ(4, segs[1].b.x);
  EXPECT_DOUBLE_EQ(5, segs[1].end.x);
  // Quadratics and arcs keep their own node types here, so they come back as their own segment
  // kinds and not as cubics.
  EXPECT_EQ(keSegmentQuad, segs[2].kind);
  EXPECT_DOUBLE_EQ(7, segs[2].a.x);
  EXPECT_DOUBLE_EQ(4, segs[2].a.y);
  EXPECT_EQ(keSegmentArc, segs[3].kind);
  // An arc record carries its radii in the field that holds the first control point of a curve.
  EXPECT_DOUBLE_EQ(3, segs[3].a.x);
  EXPECT_DOUBLE_EQ(2, segs[3].a.y);
  EXPECT_DOUBLE_EQ(30, segs[3].ArcRotation());
  EXPECT_EQ(1, segs[3].ArcLargeArc());
  EXPECT_EQ(0, segs[3].ArcSweep());
}

}  // namespace

}  // namespace NodePathTest_cpp
