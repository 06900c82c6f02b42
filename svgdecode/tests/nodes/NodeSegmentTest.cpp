/*
 * Checks how a node list becomes drawable segments, and how arcs, quadratics and quarter ellipses
 * become cubics, together with splitting, nearest-parameter search, line intersection and copying.
 * The list tests insert nodes one by one and read them back through a cursor: BeginSegments must
 * succeed first, then NextSegment fills one segment per call and tells whether more follow. The
 * arc tests convert one arc node behind a start node and measure the appended nodes against the
 * true circle or ellipse. Much of the other geometry runs through static functions on nodes that
 * live on the stack.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "svgdecode/nodes/CVectorNodeCollection.h"

namespace NodeSegmentTest_cpp {

namespace {

constexpr double kPi = 3.14159265358979;

// Both handles lie on the anchor, so the node is straight on both sides until a test moves one.
// The tests pass the pointer to InsertNode and never delete it themselves.
CDPolylineNode* Node(double x, double y, int nType = kNodeTypeCurve) {
  auto* p = new CDPolylineNode({x, y}, {x, y}, {x, y});
  p->m_nType = nType;
  return p;
}

std::vector<SNodeSegment> Segments(const CVectorNodeCollection& list) {
  std::vector<SNodeSegment> out;
  SNodeSegmentCursor cursor;
  if (!list.BeginSegments(cursor)) return out;
  bool bMore = true;
  while (bMore) {
    SNodeSegment seg;
    // The last segment arrives with the call that returns false, so it is stored before the flag
    // is looked at. Testing first would lose it, and a one-node list would yield nothing.
    bMore = list.NextSegment(cursor, seg);
    out.push_back(seg);
    if (out.size() > 100) break;
  }
  return out;
}

TEST(NodeSegments, EmptyAndSingleNode) {
  CVectorNodeCollection list;
  SNodeSegmentCursor cursor;
  EXPECT_FALSE(list.BeginSegments(cursor));
  SNodeSegment seg;
  EXPECT_FALSE(list.NextSegment(cursor, seg));
  list.InsertNode(Node(3, 4, kNodeTypeStart), true, false);
  const auto segs = Segments(list);
  ASSERT_EQ(1u, segs.size());
  EXPECT_EQ(kNodeSegmentMove, segs[0].nKind);
  EXPECT_DOUBLE_EQ(3, segs[0].ptEnd.x);
}

// The straight way back from (10, 10) to (0, 0) gets no segment of its own: three nodes give a
// move and two lines, and the last line carries bClosing.
TEST(NodeSegments, StraightClosingRidesOnTheLastSegment) {
  CVectorNodeCollection list;
  list.InsertNode(Node(0, 0, kNodeTypeStart), true, false);
  list.InsertNode(Node(10, 0), true, false);
  CDPolylineNode* last = Node(10, 10);
  last->m_nFlags |= kNodeClosesSubpath;
  list.InsertNode(last, true, false);
  const auto segs = Segments(list);
  ASSERT_EQ(3u, segs.size());
  EXPECT_EQ(kNodeSegmentMove, segs[0].nKind);
  EXPECT_EQ(kNodeSegmentLine, segs[1].nKind);
  EXPECT_EQ(0, segs[1].bClosing);
  EXPECT_EQ(kNodeSegmentLine, segs[2].nKind);
  EXPECT_EQ(1, segs[2].bClosing);
}

// Five nodes give six segments here: move, line, line, closing cubic, move, line. The curved way
// back needs control points, so bClosing sits on the extra cubic and not on the line before it.
TEST(NodeSegments, CurvedClosingAddsASegmentAndTypeZeroStartsASubpath) {
  CVectorNodeCollection list;
  list.InsertNode(Node(0, 0, kNodeTypeStart), true, false);
  list.InsertNode(Node(10, 0), true, false);
  CDPolylineNode* last = Node(10, 10);
  last->m_ptOutgoing = {5, 15};  // the way back is a curve
  last->m_nFlags |= kNodeClosesSubpath;
  list.InsertNode(last, true, false);
  CDPolylineNode* next = Node(50, 50, kNodeTypeStart);
  next->m_ptIncoming = {40, 40};  // control points do not matter for a start
  list.InsertNode(next, true, false);
  list.InsertNode(Node(60, 50), true, false);

  const auto segs = Segments(list);
  ASSERT_EQ(6u, segs.size());
  EXPECT_EQ(kNodeSegmentLine, segs[2].nKind);
  EXPECT_EQ(0, segs[2].bClosing);
  EXPECT_EQ(kNodeSegmentCubic, segs[3].nKind);
  EXPECT_EQ(1, segs[3].bClosing);
  EXPECT_DOUBLE_EQ(5, segs[3].ptControl1.x);
  EXPECT_DOUBLE_EQ(15, segs[3].ptControl1.y);
  EXPECT_DOUBLE_EQ(0, segs[3].ptEnd.x);
  EXPECT_EQ(kNodeSegmentMove, segs[4].nKind);
  EXPECT_DOUBLE_EQ(50, segs[4].ptEnd.x);
  EXPECT_EQ(kNodeSegmentLine, segs[5].nKind);
}

TEST(NodeSegments, KindsFromControlPointsAndTypes) {
  CDPolylineNode prev({0, 0}, {0, 0}, {3, 3});
  CDPolylineNode node({10, 0}, {7, 3}, {10, 0});
  SNodeSegment seg;
  CVectorNodeCollection::BuildSegment(seg, &prev, node);
  EXPECT_EQ(kNodeSegmentCubic, seg.nKind);
  EXPECT_DOUBLE_EQ(3, seg.ptControl1.x);
  EXPECT_DOUBLE_EQ(7, seg.ptControl2.x);

  node.m_nType = kNodeTypeQuadratic;
  CVectorNodeCollection::BuildSegment(seg, &prev, node);
  EXPECT_EQ(kNodeSegmentQuadratic, seg.nKind);
  EXPECT_DOUBLE_EQ(7, seg.ptControl1.x);
  // seg is reused and held 7 here after the cubic, so the 0 shows that a quadratic clears the
  // second control. Its one control comes from the node's incoming handle; the previous node's (3,
  // 3) plays no part.
  EXPECT_DOUBLE_EQ(0, seg.ptControl2.x);

  // A quadratic node with its control on the anchor after a straight node is a line.
  CDPolylineNode straightPrev({0, 0}, {0, 0}, {0, 0});
  CDPolylineNode quad({10, 0}, {10, 0}, {10, 0});
  quad.m_nType = kNodeTypeQuadratic;
  CVectorNodeCollection::BuildSegment(seg, &straightPrev, quad);
  EXPECT_EQ(kNodeSegmentLine, seg.nKind);

  CDPolylineNode arc({10, 0}, {15, 0}, {10, 5});
  arc.m_nType = kNodeTypeArc;
  arc.SetRadiusX(5);
  arc.SetRadiusY(5);
  arc.SetSweep(1);
  CVectorNodeCollection::BuildSegment(seg, &prev, arc);
  EXPECT_EQ(kNodeSegmentArc, seg.nKind);
  EXPECT_DOUBLE_EQ(5, seg.dRadiusY);
  EXPECT_EQ(1, seg.bSweep);
  // After an arc node the cubic starts at the arc's anchor, not at its radius handle.
  CDPolylineNode after({20, 0}, {18, 2}, {20, 0});
  CVectorNodeCollection::BuildSegment(seg, &arc, after);
  EXPECT_EQ(kNodeSegmentCubic, seg.nKind);
  EXPECT_DOUBLE_EQ(10, seg.ptControl1.x);
  EXPECT_DOUBLE_EQ(0, seg.ptControl1.y);
}

TEST(NodeSegments, QuadraticBecomesCubic) {
  CVectorNodeCollection list;
  CDPolylineNode prev({0, 0}, {0, 0}, {0, 0});
  CDPolylineNode node({60, 0}, {30, 30}, {60, 0});
  node.m_nType = kNodeTypeQuadratic;
  // Each cubic control lies two thirds of the way from its anchor to the quadratic control (30,
  // 30): (0, 0) gives (20, 20) and (60, 0) gives (40, 20). Both nodes change in place, so the
  // previous node's outgoing handle is overwritten as well.
  list.QuadraticToCubic(prev, node);
  EXPECT_NEAR(20, prev.m_ptOutgoing.x, 1e-9);
  EXPECT_NEAR(20, prev.m_ptOutgoing.y, 1e-9);
  EXPECT_NEAR(40, node.m_ptIncoming.x, 1e-9);
  EXPECT_NEAR(20, node.m_ptIncoming.y, 1e-9);
  EXPECT_EQ(kNodeTypeCurve, node.m_nType);
}

// An arc on a circle around the origin. bSweep 1 runs towards growing angles, and bLargeArc is 1
// where the arc spans more than 180 degrees: 10 to 200 spans 190, while 10 to 180.2 spans 170.2.
struct SArcCase {
  double dStartDegrees;
  double dEndDegrees;
  int bLargeArc;
  int bSweep;
  std::vector<double> anglesDegrees;  // of the appended anchors
};

// Googletest accepts only letters, digits and underscores in a case name, hence Minus for the
// sign. Fractions are cut, so 180.2 reads 180, and two cases whose angles agree in whole degrees
// would collide on one name.
std::string ArcCaseName(const ::testing::TestParamInfo<SArcCase>& info) {
  auto degrees = [](double d) { return (d < 0 ? "Minus" : "") + std::to_string(static_cast<int>(std::fabs(d))); };
  return "From" + degrees(info.param.dStartDegrees) + "To" + degrees(info.param.dEndDegrees);
}

class NodeArcToCubics : public ::testing::TestWithParam<SArcCase> {};

TEST_P(NodeArcToCubics, AppendsOneNodePerQuarterCrossed) {
  const SArcCase& c = GetParam();
  const double r = 100;
  auto at = [r](double deg) { return CKPoint{r * std::cos(deg * kPi / 180), r * std::sin(deg * kPi / 180)}; };
  CVectorNodeCollection list;
  const CKPoint s = at(c.dStartDegrees);
  list.InsertNode(new CDPolylineNode(s, s, s), true, false);
  const CKPoint e = at(c.dEndDegrees);
  CDPolylineNode arc(e, e, e);
  arc.m_nType = kNodeTypeArc;
  arc.SetRadiusX(r);
  arc.SetRadiusY(r);
  arc.SetLargeArc(static_cast<std::uint8_t>(c.bLargeArc));
  arc.SetSweep(static_cast<std::uint8_t>(c.bSweep));
  ASSERT_TRUE(list.ArcToCubics(*list.GetNode(0), arc));
  ASSERT_EQ(static_cast<int>(c.anglesDegrees.size()) + 1, list.GetCount());
  for (size_t i = 0; i < c.anglesDegrees.size(); ++i) {
    const CDPolylineNode* n = list.GetNode(static_cast<int>(i) + 1);
    EXPECT_EQ(kNodeTypeCurve, n->m_nType);
    const CKPoint want = at(c.anglesDegrees[i]);
    EXPECT_NEAR(want.x, n->m_ptAnchor.x, 1e-6) << i;
    EXPECT_NEAR(want.y, n->m_ptAnchor.y, 1e-6) << i;
  }
  // The pieces stay close to the circle: the middle of every cubic lies near radius r.
  SNodeSegmentCursor cursor;
  list.BeginSegments(cursor);
  SNodeSegment seg;
  CKPoint from = s;
  for (bool more = true; more;) {
    more = list.NextSegment(cursor, seg);
    if (seg.nKind != kNodeSegmentCubic) continue;
    // At t = 1/2 the four cubic weights are 1, 3, 3 and 1 over 8. The limit of 1.5 on a radius of
    // 100 is coarse; EveryPieceLiesOnTheEllipse holds the pieces much closer.
    const double mx = (from.x + 3 * seg.ptControl1.x + 3 * seg.ptControl2.x + seg.ptEnd.x) / 8;
    const double my = (from.y + 3 * seg.ptControl1.y + 3 * seg.ptControl2.y + seg.ptEnd.y) / 8;
    EXPECT_NEAR(r, std::hypot(mx, my), 1.5);
    from = seg.ptEnd;
  }
}

// Pieces are cut at multiples of 90 degrees. From 10 to 200 the cuts fall at 90 and 180, so three
// anchors follow the start. From 10 to 180.2 the cut at 180 would lie 0.2 before the end and gets
// no node: the last piece runs from 90 to 180.2.
INSTANTIATE_TEST_SUITE_P(Arcs, NodeArcToCubics,
                         ::testing::Values(SArcCase{10, 200, 1, 1, {90, 180, 200}},
                                           SArcCase{10, 60, 0, 1, {60}},
                                           SArcCase{200, 10, 1, 0, {180, 90, 10}},
                                           SArcCase{45, -45, 0, 0, {0, -45}},
                                           // A piece a hair long at either end joins its neighbour.
                                           SArcCase{10, 180.2, 0, 1, {90, 180.2}},
                                           SArcCase{89.8, 200, 0, 1, {180, 200}},
                                           SArcCase{0.2, -180.2, 1, 0, {-90, -180.2}}),
                         ArcCaseName);

// An arc given in centre form (in degrees) and written as SVG writes it, from its start to its
// end with the two flags: the cubics it becomes must run on the ellipse itself, from start to
// end, turning the way and as far as the sweep says.
struct SEllipseArc {
  double cx, cy, rx, ry, dRotation, dStart, dSweep;
};

TEST(NodeArcToCubics, EveryPieceLiesOnTheEllipse) {
  std::vector<SEllipseArc> cases = {
      // The quarters of a circle of radius 2.5 around (5, 5), as a path writes it in four arcs.
      {5, 5, 2.5, 2.5, 0, 0, 90}, {5, 5, 2.5, 2.5, 0, 90, 90},
      {5, 5, 2.5, 2.5, 0, 180, 90}, {5, 5, 2.5, 2.5, 0, 270, 90},
      {5, 5, 2.5, 2.5, 0, 180, -90}, {5, 5, 2.5, 2.5, 0, -180, 90},
      {0, 0, 100, 40, 0, 180, 180}, {0, 0, 100, 40, 0, 180, -180}, {0, 0, 100, 40, 0, -90, -270},
      {-30, 12, 7, 19, 90, 180, 45}, {-30, 12, 7, 19, -90, 180, -45}, {300, -200, 0.5, 0.25, 180, 179.9, 0.2},
  };
  // Start angles on and between the quarter boundaries, sweeps of every size both ways, under
  // several rotations and radii.
  const double starts[] = {-180, -135, -90, -30, 0, 1e-7, 45, 89.9999999, 90, 135, 180};
  // The sizes stop at 359 because a full turn would end on its own start, and two equal end points
  // cannot describe it.
  const double sweeps[] = {-359, -270, -180.5, -179.5, -90, -10, 10, 90, 179.5, 180.5, 270, 359};
  const double rotations[] = {0, 30, 90, -135, 180};
  // This adds 11 x 12 x 5 = 660 arcs. At rotation 30 the radii are 30 and 12; the other rotations
  // turn a circle of radius 30.
  for (double a : starts)
    for (double s : sweeps)
      for (double r : rotations) cases.push_back({10, -20, 30, r == 30 ? 12.0 : 30.0, r, a, s});

  const double rad = kPi / 180;
  for (const SEllipseArc& c : cases) {
    const double cr = std::cos(c.dRotation * rad), sr = std::sin(c.dRotation * rad);
    auto onEllipse = [&](double deg) {
      const double x = c.rx * std::cos(deg * rad), y = c.ry * std::sin(deg * rad);
      return CKPoint{c.cx + x * cr - y * sr, c.cy + x * sr + y * cr};
    };
    // A point back in the ellipse's own frame, scaled to the unit circle.
    auto toUnit = [&](const CKPoint& p) {
      // Undoes onEllipse in reverse order: centre off, rotation back, then each axis divided by
      // its radius. A point on the ellipse comes out at distance 1 from the origin, whatever the
      // radii.
      const double x = p.x - c.cx, y = p.y - c.cy;
      return CKPoint{(x * cr + y * sr) / c.rx, (-x * sr + y * cr) / c.ry};
    };
    const std::string where = "centre " + std::to_string(c.cx) + "," + std::to_string(c.cy) + " radii " +
                              std::to_string(c.rx) + "," + std::to_string(c.ry) + " rotation " +
                              std::to_string(c.dRotation) + " from " + std::to_string(c.dStart) + " sweep " +
                              std::to_string(c.dSweep);
    const CKPoint s = onEllipse(c.dStart), e = onEllipse(c.dStart + c.dSweep);
    CVectorNodeCollection list;
    list.InsertNode(new CDPolylineNode(s, s, s), true, false);
    CDPolylineNode arc(e, e, e);
    arc.m_nType = kNodeTypeArc;
    arc.SetArc(c.rx, c.ry, c.dRotation, std::fabs(c.dSweep) > 180, c.dSweep > 0);
    ASSERT_TRUE(list.ArcToCubics(*list.GetNode(0), arc)) << where;
    ASSERT_GE(list.GetCount(), 2) << where;
    const CDPolylineNode& last = *list.GetNode(list.GetCount() - 1);
    EXPECT_NEAR(e.x, last.m_ptAnchor.x, 1e-9) << where;
    EXPECT_NEAR(e.y, last.m_ptAnchor.y, 1e-9) << where;

    double dTurned = 0;
    CKPoint previousUnit = toUnit(s);
    for (int i = 1; i < list.GetCount(); ++i) {
      const CDPolylineNode& from = *list.GetNode(i - 1);
      const CDPolylineNode& to = *list.GetNode(i);
      for (int k = 1; k <= 16; ++k) {
        const double t = k / 16.0, u = 1 - t;
        const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
        const CKPoint p{b0 * from.m_ptAnchor.x + b1 * from.m_ptOutgoing.x + b2 * to.m_ptIncoming.x + b3 * to.m_ptAnchor.x,
                        b0 * from.m_ptAnchor.y + b1 * from.m_ptOutgoing.y + b2 * to.m_ptIncoming.y + b3 * to.m_ptAnchor.y};
        const CKPoint q = toUnit(p);
        // A cubic per quarter keeps within 0.03 % of the radius.
        ASSERT_NEAR(1, std::hypot(q.x, q.y), 3e-4) << where << ": piece " << i << " at t " << t;
        // Cross and dot product give the signed angle between neighbouring samples. A quarter in
        // 16 steps turns about 5.6 degrees a step, far from the jump of atan2 at 180, so the steps
        // can be summed.
        const double dStep = std::atan2(previousUnit.x * q.y - previousUnit.y * q.x, previousUnit.x * q.x + previousUnit.y * q.y);
        ASSERT_GT(dStep * c.dSweep, -1e-12) << where << ": the arc turns back in piece " << i;
        dTurned += dStep;
        previousUnit = q;
      }
    }
    // The end points alone would not tell a sweep of -270 from one of 90; the summed turn does.
    EXPECT_NEAR(c.dSweep * rad, dTurned, 1e-6) << where;
  }
}

TEST(NodeSegments, LineIntersection) {
  CKPoint out{-1, -1};
  EXPECT_TRUE(CVectorNodeCollection::LineIntersection({0, 0}, {10, 0}, {5, -5}, {5, 5}, out));
  EXPECT_NEAR(5, out.x, 1e-9);
  EXPECT_NEAR(0, out.y, 1e-9);
  // The lines meet behind p1: only the piece from p1 towards p2 counts.
  out = {-1, -1};
  EXPECT_FALSE(CVectorNodeCollection::LineIntersection({0, 0}, {10, 0}, {-5, -5}, {-5, 5}, out));
  EXPECT_DOUBLE_EQ(-1, out.x);
  // Parallel lines, and in the next check a first piece of zero length, have no single crossing
  // and count as a miss.
  EXPECT_FALSE(CVectorNodeCollection::LineIntersection({0, 0}, {10, 0}, {0, 1}, {10, 1}, out));
  EXPECT_FALSE(CVectorNodeCollection::LineIntersection({0, 0}, {0, 0}, {0, 1}, {10, 1}, out));
}

TEST(NodeSegments, QuarterEllipsesJoinIntoAnOutline) {
  CVectorNodeCollection list;
  ASSERT_EQ(0, list.AppendQuarterEllipse({0, 0}, {10, 20}, 0, true));
  ASSERT_EQ(2, list.GetCount());
  // 0.55228 is the usual cubic factor for a quarter circle, 4/3 (sqrt 2 - 1), scaled by each
  // half-axis: 5.5228 along x, and 20 - 11.0456 = 8.9544 along y.
  EXPECT_NEAR(0.55228 * 10, list.GetNode(0)->m_ptOutgoing.x, 1e-9);
  EXPECT_NEAR(20 - 0.55228 * 20, list.GetNode(1)->m_ptIncoming.y, 1e-9);
  // The next quarter starts on the last node: it is merged, not repeated.
  ASSERT_EQ(0, list.AppendQuarterEllipse({20, 0}, {10, 20}, 2, true));
  ASSERT_EQ(3, list.GetCount());
  EXPECT_NEAR(10 - 0.55228 * -10, list.GetNode(1)->m_ptOutgoing.x, 1e-9);
  EXPECT_DOUBLE_EQ(20, list.GetNode(2)->m_ptAnchor.x);

  CVectorNodeCollection back;
  ASSERT_EQ(0, back.AppendQuarterEllipse({0, 0}, {10, 20}, 0, false));
  ASSERT_EQ(2, back.GetCount());
  EXPECT_DOUBLE_EQ(10, back.GetNode(0)->m_ptAnchor.x);  // travels from Q back to P
  EXPECT_NEAR(20 - 0.55228 * 20, back.GetNode(0)->m_ptOutgoing.y, 1e-9);
  EXPECT_NEAR(0.55228 * 10, back.GetNode(1)->m_ptIncoming.x, 1e-9);
}

TEST(NodeSegments, SplitCubicKeepsTheCurve) {
  CDPolylineNode a({0, 0}, {0, 0}, {0, 10});
  CDPolylineNode b({30, 0}, {30, 10}, {30, 0});
  CDPolylineNode m({0, 0}, {0, 0}, {0, 0});
  // Repeated halving gives the numbers below: (0, 5), (15, 10), (30, 5), then (7.5, 7.5), (22.5,
  // 7.5), then the middle (15, 7.5). The handles of a and b are shortened in place, so the
  // original curve now runs from a through m to b.
  CVectorNodeCollection::SplitCubic(a, b, m, 0.5);
  EXPECT_NEAR(15, m.m_ptAnchor.x, 1e-9);
  EXPECT_NEAR(7.5, m.m_ptAnchor.y, 1e-9);
  EXPECT_NEAR(0, a.m_ptOutgoing.x, 1e-9);
  EXPECT_NEAR(5, a.m_ptOutgoing.y, 1e-9);
  EXPECT_NEAR(7.5, m.m_ptIncoming.x, 1e-9);
  EXPECT_NEAR(22.5, m.m_ptOutgoing.x, 1e-9);
  EXPECT_NEAR(5, b.m_ptIncoming.y, 1e-9);
  // A point out of reach answers 0.5, so that result alone does not prove a hit near the middle.
  EXPECT_DOUBLE_EQ(0.5, CVectorNodeCollection::FindClosestParameter(a, b, {500, 500}, 1.0));
}

// A straight cubic from (0, 0) to (300, 0) with evenly spaced controls: its 101 samples lie
// 3 units apart, so it has 100 chords and the answer is the last hit chord over 101.
TEST(NodeSegments, FindClosestParameterTakesTheLastChordWithinTheTolerance) {
  const CDPolylineNode a({0, 0}, {0, 0}, {100, 0});
  const CDPolylineNode b({300, 0}, {200, 0}, {300, 0});
  struct SCase {
    CKPoint pt;
    double dTolerance;
    double dExpected;
  };
  // A hit on chord i answers i / 101, so a point beside the end gives 99 / 101 and not 1. For
  // (150, 40) within 60 the reach along the line is sqrt(3600 - 1600) = 44.7, up to x = 194.7:
  // chord 64 starts at 192 and still counts, chord 65 starts at 195 and does not.
  const SCase cases[] = {
      {{150, 0.5}, 1.0, 50.0 / 101},    // chords 49 and 50 both hit: the later one answers
      {{150, 0.99}, 1.0, 50.0 / 101},   // just inside the tolerance
      {{150, 1.01}, 1.0, 0.5},          // just outside: no hit
      {{150, 0.5}, -1.0, 50.0 / 101},   // the tolerance is squared: its sign does not matter
      {{-0.5, 0}, 1.0, 0.0},            // beside the start
      {{300.5, 0}, 1.0, 99.0 / 101},    // beside the end
      {{150, 40}, 60.0, 64.0 / 101},    // a wide reach: chord 64 (192 to 195) is the last within 60
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y << " within " << c.dTolerance);
    EXPECT_DOUBLE_EQ(c.dExpected, CVectorNodeCollection::FindClosestParameter(a, b, c.pt, c.dTolerance));
  }
}

TEST(NodeSegments, CopyNodesToReplacesTheTarget) {
  CVectorNodeCollection list;
  list.InsertNode(Node(0, 0, kNodeTypeStart), true, false);
  list.InsertNode(Node(5, 0), true, false);
  list.GetNode(1)->m_nFlags |= kNodeSelected;
  list.m_bDrawingMode = 1;
  CVectorNodeCollection target;
  target.InsertNode(Node(9, 9), true, false);
  // The node at (9, 9) is gone afterwards, or the count would be 3. The copies are separate nodes
  // that compare equal, and the list's drawing mode comes along.
  ASSERT_EQ(0, list.CopyNodesTo(target));
  ASSERT_EQ(2, target.GetCount());
  EXPECT_NE(list.GetNode(1), target.GetNode(1));
  EXPECT_EQ(0, list.GetNode(1)->Compare(*target.GetNode(1)));
  EXPECT_EQ(1, target.m_bDrawingMode);

  CVectorNodeCollection into;
  // The source now begins with a plain curve node; CopyNodesInto still makes the first copy a
  // start, so the target opens with a subpath.
  list.GetNode(0)->m_nType = kNodeTypeCurve;
  ASSERT_EQ(0, list.CopyNodesInto(into));
  EXPECT_EQ(kNodeTypeStart, into.GetNode(0)->m_nType);
}

}  // namespace

}  // namespace NodeSegmentTest_cpp
