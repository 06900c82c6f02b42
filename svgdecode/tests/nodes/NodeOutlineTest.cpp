// Hit tests on the outline and node insertion where a click hits it: lines exactly, curves by
// sampling, arcs by quarters, closing segments, and the gaps between subpaths.

#include <cmath>

#include "svgdecode/nodes/CVectorNodePathReceiver.h"
#include "svgdecode/tests/NodeTestSupport.h"

namespace NodeOutlineTest_cpp {

namespace {

using namespace node_test;

// Evaluates the Bernstein form from the start, the two control points and the end, without using
// the list's own curve code. For the curve of the split test at t = 0.3, x = 0.189 * 60 + 0.027 *
// 60 = 12.96 and y = 0.441 * 60 + 0.189 * 60 = 37.8.
CKPoint Cubic(const CKPoint p[4], double t) {
  const double u = 1 - t;
  return {u * u * u * p[0].x + 3 * u * u * t * p[1].x + 3 * u * t * t * p[2].x + t * t * t * p[3].x,
          u * u * u * p[0].y + 3 * u * u * t * p[1].y + 3 * u * t * t * p[2].y + t * t * t * p[3].y};
}

// Takes the nearest of 100001 samples, so the result is never too small. The split test's curve
// moves at most 3 * 60 = 180 units per unit of t, so its samples lie at most 0.0018 apart and a
// point on it measures 0.0009 or less. Far fewer samples would break the 1e-3 limit used there.
double DistanceToCubic(const CKPoint p[4], const CKPoint& q) {
  double d = 1e300;
  for (int i = 0; i <= 100000; ++i) {
    const CKPoint c = Cubic(p, i / 100000.0);
    d = std::min(d, std::hypot(c.x - q.x, c.y - q.y));
  }
  return d;
}

TEST(NodeOutline, AClickOnALineInsertsAtTheFootOfThePerpendicular) {
  // The third click projects to x = 51.5, past the end of the first line, so the foot is held at
  // the end point (50, 10), 1.8 away. The vertical line is nearer, at 1.5, but the new node is
  // still expected on the first line within the tolerance of 3.
  struct SCase {
    CKPoint click;
    CKPoint expected;
  } cases[] = {{{30, 12}, {30, 10}}, {{12.5, 7.5}, {12.5, 10}}, {{51.5, 11}, {50, 10}}};
  for (const SCase& c : cases) {
    CVectorNodeCollection list;
    AddSubpath(list, {{10, 10}, {50, 10}, {50, 40}});
    // An old selection is set up so that the count of one below proves the insertion replaced it.
    SelectOnly(list, list.GetNode(2));
    list.InsertNodeAtPoint(nullptr, c.click, 3);
    ASSERT_EQ(4, list.GetCount()) << c.click.x;
    const CDPolylineNode* m = list.GetNode(1);
    ExpectPoint(m->m_ptAnchor, c.expected.x, c.expected.y);
    ExpectPoint(m->m_ptIncoming, c.expected.x, c.expected.y);
    EXPECT_EQ(kNodeTypeCurve, m->m_nType);
    EXPECT_EQ(1, list.GetSelectedNodes(nullptr));
    EXPECT_TRUE(m->m_nFlags & kNodeSelected);
  }
}

TEST(NodeOutline, AClickOnACubicSplitsItAndTheNewNodeIsSymmetric) {
  const CKPoint curve[4] = {{0, 0}, {0, 60}, {60, 60}, {60, 0}};
  CVectorNodeCollection list;
  AddSubpath(list, {curve[0], curve[3]});
  CDPolylineNode* p = list.GetNode(0);
  CDPolylineNode* g = list.GetNode(1);
  p->m_ptOutgoing = curve[1];
  g->m_ptIncoming = curve[2];
  // Both ends start out symmetric so that the checks at the end can see the split clear the flag
  // on each of them.
  p->m_nFlags |= kNodeSymmetric;
  g->m_nFlags |= kNodeSymmetric;
  const CKPoint onCurve = Cubic(curve, 0.3);
  list.InsertNodeAtPoint(nullptr, {onCurve.x + 1, onCurve.y}, 2);
  ASSERT_EQ(3, list.GetCount());
  const CDPolylineNode* m = list.GetNode(1);
  EXPECT_LT(DistanceToCubic(curve, m->m_ptAnchor), 1e-3);
  EXPECT_EQ(kNodeSmooth | kNodeSymmetric | kNodeSelected, m->m_nFlags & (kNodeSmooth | kNodeSymmetric | kNodeSelected));
  const double dIn = std::hypot(m->m_ptIncoming.x - m->m_ptAnchor.x, m->m_ptIncoming.y - m->m_ptAnchor.y);
  const double dOut = std::hypot(m->m_ptOutgoing.x - m->m_ptAnchor.x, m->m_ptOutgoing.y - m->m_ptAnchor.y);
  EXPECT_NEAR(dIn, dOut, 1e-9);
  // Two handles collapsed onto the anchor would pass both the equal-length check and the cross
  // product check, so their length is tested too.
  EXPECT_GT(dIn, 1);
  EXPECT_NEAR(0, (m->m_ptIncoming.x - m->m_ptAnchor.x) * (m->m_ptOutgoing.y - m->m_ptAnchor.y) -
                     (m->m_ptIncoming.y - m->m_ptAnchor.y) * (m->m_ptOutgoing.x - m->m_ptAnchor.x),
              1e-6);
  EXPECT_FALSE(p->m_nFlags & kNodeSymmetric);
  EXPECT_FALSE(g->m_nFlags & kNodeSymmetric);
  EXPECT_EQ(1, list.GetSelectedNodes(nullptr));
}

TEST(NodeOutline, AClickOnAClosingSegmentMakesTheNewNodeTheClosingNode) {
  CVectorNodeCollection list;
  AddSubpath(list, {{10, 10}, {50, 10}, {30, 50}}, true);
  // The closing segment runs from (30, 50) to (10, 10) and passes through (20, 30). The foot of
  // this click is (20.4, 30.8), which is why the anchor is compared with a tolerance of 1.
  list.InsertNodeAtPoint(nullptr, {20, 31}, 3);
  ASSERT_EQ(4, list.GetCount());
  const CDPolylineNode* m = list.GetNode(3);
  EXPECT_NEAR(20, m->m_ptAnchor.x, 1);
  EXPECT_NEAR(30, m->m_ptAnchor.y, 1);
  // The closing segment starts at the subpath's last node, so the flag has to move from node 2 to
  // the inserted node.
  EXPECT_TRUE(m->m_nFlags & kNodeClosesSubpath);
  EXPECT_FALSE(list.GetNode(2)->m_nFlags & kNodeClosesSubpath);
  EXPECT_TRUE(m->m_nFlags & kNodeSelected);
}

TEST(NodeOutline, MissesAndGapsInsertNothing) {
  CVectorNodeCollection list;
  AddSubpath(list, {{10, 10}, {50, 10}});
  AddSubpath(list, {{50, 40}, {10, 40}});
  // With a node selected beforehand, the zero count below shows that a click that misses still
  // clears the selection.
  SelectOnly(list, list.GetNode(1));
  // Far from the outline, and on the undrawn gap between the two subpaths.
  for (CKPoint click : {CKPoint{30, 25}, CKPoint{50, 25}}) {
    list.InsertNodeAtPoint(nullptr, click, 3);
    EXPECT_EQ(4, list.GetCount());
    EXPECT_EQ(0, list.GetSelectedNodes(nullptr));
    EXPECT_FALSE(list.IsPointOnPath(click, 3, nullptr, nullptr));
  }
}

TEST(NodeOutline, ArcClicksInsertArcNodes) {
  CVectorNodeCollection list;
  CVectorNodePathReceiver rx(&list);
  rx.MoveTo({0, 0}, nullptr);
  // The chord of 40 is exactly twice the radius, so the centre is (20, 0) whichever way the arc
  // sweeps.
  rx.ArcTo({20, 20}, 0, 0, 1, {40, 0}, nullptr);  // the upper or lower half circle about (20, 0)
  // Set by hand so that the check at the end can see the insertion reset it.
  list.m_bCircularArcs = 1;
  CDPolylineNode* e = list.GetNode(1);
  e->ComputeArc(*list.GetNode(0), true, false, false, false);
  const CKPoint centre = e->GetArcCenter();
  ExpectPoint(centre, 20, 0, 1e-9);
  // The arc's middle point is 20 from the centre, straight up or down.
  CKPoint middle{20, 20};
  // The test does not assume a sweep direction: if the point below the x axis is not on the path,
  // the opposite one must be.
  if (!list.IsPointOnPath(middle, 1.5, nullptr, nullptr)) middle = {20, -20};
  ASSERT_TRUE(list.IsPointOnPath(middle, 1.5, nullptr, nullptr));
  list.InsertNodeAtPoint(nullptr, middle, 1.5);
  ASSERT_EQ(3, list.GetCount());
  const CDPolylineNode* m = list.GetNode(1);
  EXPECT_EQ(kNodeTypeArc, m->m_nType);
  EXPECT_NEAR(20, std::hypot(m->m_ptAnchor.x - 20, m->m_ptAnchor.y), 0.5);
  EXPECT_EQ(0, list.m_bCircularArcs);
  EXPECT_FALSE(m->m_nFlags & kNodeClosesSubpath);
}

TEST(NodeOutline, PointOnPathTestsTheRangeAndTheClosingSegment) {
  CVectorNodeCollection list;
  AddSubpath(list, {{10, 10}, {50, 10}, {50, 50}}, true);
  AddSubpath(list, {{0, 60}, {60, 60}});
  // Nodes 0 to 2 are the closed triangle and nodes 3 and 4 the separate line. A null pointer
  // leaves that end of the range open, so stopping at node 2 hides the line at y = 60, and
  // starting at node 3 hides the triangle.
  const int nFirst = 3, nLast = 4, nTwo = 2;
  struct SCase {
    CKPoint pt;
    const int* pFirst;
    const int* pLast;
    bool bHit;
  } cases[] = {{{30, 11}, nullptr, nullptr, true},   {{30, 14}, nullptr, nullptr, false},
               {{30, 29}, nullptr, nullptr, true},   // the closing segment (50,50) -> (10,10)
               {{30, 60}, nullptr, nullptr, true},   {{30, 60}, nullptr, &nTwo, false},
               {{30, 11}, &nFirst, &nLast, false},  {{30, 61}, &nFirst, &nLast, true},
               {{5, 35}, nullptr, nullptr, false}};  // the gap from (50, 50) to (0, 60) is not drawn
  for (const SCase& c : cases) EXPECT_EQ(c.bHit, list.IsPointOnPath(c.pt, 2, c.pFirst, c.pLast)) << c.pt.x << "," << c.pt.y;
}

TEST(NodeOutline, CurveSamplesCloserThanAUnitFormNoChord) {
  // A cubic shorter than a unit is tested only at its end point.
  const CDPolylineNode a({0, 0}, {0, 0}, {0.2, 0.5});
  const CDPolylineNode b({0.8, 0}, {0.6, 0.5}, {0.8, 0});
  CKPoint hit;
  // The point is only 0.1 from the curve's start but 0.7 from its end, so it misses.
  EXPECT_FALSE(CVectorNodeCollection::CubicSegmentHit(a, b, {0.1, 0}, 0.3, hit));
  ASSERT_TRUE(CVectorNodeCollection::CubicSegmentHit(a, b, {0.85, 0}, 0.3, hit));
  ExpectPoint(hit, 0.8, 0);
  // This curve is long enough to form chords: near x = 5 it passes at a height of about 0.19, well
  // within the tolerance of 1.
  const CDPolylineNode c({10, 0}, {10, 0}, {10, 0});
  ASSERT_TRUE(CVectorNodeCollection::CubicSegmentHit(a, c, {5, 0.5}, 1, hit));
  EXPECT_LT(std::hypot(hit.x - 5, hit.y - 0.5), 1);
}

}  // namespace

}  // namespace NodeOutlineTest_cpp
