// Curve fitting: freehand strokes become smooth cubic nodes (straight where the stroke is), of
// any length; two cubics that halve one cubic merge back into it when their middle node goes,
// however many samples that takes.

#include <cmath>
#include <vector>

#include "svgdecode/nodes/CNodeCurveFitter.h"
#include "svgdecode/nodes/CNodeMergeFitter.h"
#include "svgdecode/tests/NodeTestSupport.h"

namespace NodeFitTest_cpp {

namespace {

using namespace node_test;

constexpr double kPi = 3.14159265358979;

bool IsStraight(const CDPolylineNode& n) {
  return KNodePointsEqual(n.m_ptIncoming, n.m_ptAnchor) && KNodePointsEqual(n.m_ptOutgoing, n.m_ptAnchor);
}

CKPoint Cubic(const CKPoint& p0, const CKPoint& p1, const CKPoint& p2, const CKPoint& p3, double t) {
  const double u = 1 - t;
  return {u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
          u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y};
}

// The largest distance from a stroke point to the fitted outline, sampled finely.
double FitDeviation(const CVectorNodeCollection& list, const std::vector<CKPoint>& stroke) {
  std::vector<CKPoint> curve;
  for (int i = 1; i < list.GetCount(); ++i) {
    const CDPolylineNode& p = *list.GetNode(i - 1);
    const CDPolylineNode& n = *list.GetNode(i);
    for (int k = 0; k <= 200; ++k) curve.push_back(Cubic(p.m_ptAnchor, p.m_ptOutgoing, n.m_ptIncoming, n.m_ptAnchor, k / 200.0));
  }
  double dWorst = 0;
  for (const CKPoint& s : stroke) {
    double d = 1e300;
    for (const CKPoint& c : curve) d = std::min(d, std::hypot(c.x - s.x, c.y - s.y));
    dWorst = std::max(dWorst, d);
  }
  return dWorst;
}

TEST(NodeFit, ShortAndStraightStrokesGiveStraightNodes) {
  struct SCase {
    const char* pszName;
    std::vector<CKPoint> stroke;
    std::vector<CKPoint> anchors;
  } cases[] = {
      {"two distinct points", {{3, 4}, {20, 9}}, {{3, 4}, {20, 9}}},
      {"two coincident points", {{3, 4}, {3, 4}}, {{3, 4}, {4, 5}}},
      {"one point many times", {{3, 4}, {3, 4}, {3, 4}}, {{3, 4}, {4, 5}}},
      {"a straight line", {{0, 0}, {10, 5}, {20, 10}, {20, 10}, {30, 15}, {40, 20}}, {{0, 0}, {40, 20}}},
  };
  for (SCase& c : cases) {
    CVectorNodeCollection list;
    CNodeCurveFitter fitter(c.stroke, &list, 4.0, false);
    EXPECT_TRUE(c.stroke.empty()) << c.pszName;
    ASSERT_EQ(static_cast<int>(c.anchors.size()), list.GetCount()) << c.pszName;
    EXPECT_EQ(list.GetCount(), fitter.GetNodeCount());
    for (int i = 0; i < list.GetCount(); ++i) {
      const CDPolylineNode& n = *list.GetNode(i);
      ExpectPoint(n.m_ptAnchor, c.anchors[i].x, c.anchors[i].y);
      EXPECT_TRUE(IsStraight(n)) << c.pszName << " node " << i;
      EXPECT_EQ(i == 0 ? kNodeTypeStart : kNodeTypeCurve, n.m_nType) << c.pszName;
      EXPECT_FALSE(n.m_nFlags & kNodeSmooth) << c.pszName;
    }
  }
}

TEST(NodeFit, CurvedStrokesGiveSmoothCubicsWithinTheError) {
  std::vector<CKPoint> stroke;
  for (int i = 0; i <= 120; ++i) stroke.push_back({100 * std::cos(i * kPi / 120), 100 * std::sin(i * kPi / 120)});
  const std::vector<CKPoint> original = stroke;
  CVectorNodeCollection list;
  CNodeCurveFitter fitter(stroke, &list, 4.0, false);  // within 2 units
  ASSERT_GE(list.GetCount(), 2);
  EXPECT_LT(FitDeviation(list, original), 2.0);
  ExpectPoint(list.GetNode(0)->m_ptAnchor, 100, 0);
  ExpectPoint(list.GetLastNode()->m_ptAnchor, original.back().x, original.back().y);
  for (int i = 1; i + 1 < list.GetCount(); ++i) EXPECT_TRUE(list.GetNode(i)->m_nFlags & kNodeSmooth) << i;
  // The open end is symmetric.
  const CDPolylineNode& last = *list.GetLastNode();
  EXPECT_TRUE(last.m_nFlags & kNodeSymmetric);
  EXPECT_FALSE(IsStraight(last));

  // Closed: the last node closes the subpath and is not smooth.
  std::vector<CKPoint> again = original;
  CVectorNodeCollection closed;
  CNodeCurveFitter closedFitter(again, &closed, 4.0, true);
  EXPECT_TRUE(closed.GetLastNode()->m_nFlags & kNodeClosesSubpath);
  EXPECT_FALSE(closed.GetLastNode()->m_nFlags & kNodeSmooth);
  // ... unless it is a single straight segment.
  std::vector<CKPoint> two = {{0, 0}, {9, 9}};
  CVectorNodeCollection line;
  CNodeCurveFitter lineFitter(two, &line, 4.0, true);
  EXPECT_FALSE(line.GetLastNode()->m_nFlags & kNodeClosesSubpath);
}

TEST(NodeFit, StrokesLongerThanAnyFixedArrayAreFittedWhole) {
  // A wavy spiral of 3000 distinct points.
  std::vector<CKPoint> stroke;
  for (int i = 0; i < 3000; ++i) {
    const double a = i * 0.01;
    stroke.push_back({(50 + i * 0.1) * std::cos(a) + 3 * std::sin(i * 0.3), (50 + i * 0.1) * std::sin(a)});
  }
  const std::vector<CKPoint> original = stroke;
  CVectorNodeCollection list;
  CNodeCurveFitter fitter(stroke, &list, 9.0, false);
  ASSERT_GT(list.GetCount(), 10);
  ExpectPoint(list.GetLastNode()->m_ptAnchor, original.back().x, original.back().y);
  for (int i = 0; i < list.GetCount(); ++i) {
    const CDPolylineNode& n = *list.GetNode(i);
    EXPECT_TRUE(std::isfinite(n.m_ptIncoming.x) && std::isfinite(n.m_ptOutgoing.y)) << i;
  }
  EXPECT_LT(FitDeviation(list, std::vector<CKPoint>(original.begin(), original.begin() + 400)), 3.0);
}

// The two halves of one cubic, split at t = 0.5, as P -> N -> X.
struct SHalves {
  CDPolylineNode p{{0, 0}, {0, 0}, {0, 0}};
  CDPolylineNode n{{0, 0}, {0, 0}, {0, 0}};
  CDPolylineNode x{{0, 0}, {0, 0}, {0, 0}};
};

// The largest distance between the cubic c and the cubic from a's anchor to b's anchor.
double CurveDistance(const CKPoint c[4], const CDPolylineNode& a, const CDPolylineNode& b) {
  double dWorst = 0;
  for (int k = 0; k <= 100; ++k) {
    const CKPoint p = Cubic(c[0], c[1], c[2], c[3], k / 100.0);
    const CKPoint q = Cubic(a.m_ptAnchor, a.m_ptOutgoing, b.m_ptIncoming, b.m_ptAnchor, k / 100.0);
    dWorst = std::max(dWorst, std::hypot(p.x - q.x, p.y - q.y));
  }
  return dWorst;
}

SHalves Halve(const CKPoint c[4]) {
  SHalves h;
  h.p.SetPoints(c[0], c[0], c[1]);
  h.x.SetPoints(c[3], c[2], c[3]);
  CVectorNodeCollection::SplitCubic(h.p, h.x, h.n, 0.5);
  return h;
}

TEST(NodeFit, MergingTheHalvesOfACubicGivesItBack) {
  const CKPoint small[4] = {{0, 0}, {0, 60}, {60, 60}, {60, 0}};
  // Halves long enough to need over a thousand samples each.
  const CKPoint large[4] = {{0, 0}, {0, 6000}, {6000, 6000}, {6000, 0}};
  for (const CKPoint* c : {small, large}) {
    SHalves h = Halve(c);
    CNodeMergeFitter fitter;
    ASSERT_TRUE(fitter.FitMergedSegments(h.p, h.n, h.x)) << c[3].x;
    EXPECT_LT(CurveDistance(c, h.p, h.x), 3.0) << c[3].x;
  }

  // Deleting the middle node of a path does the same.
  CVectorNodeCollection list;
  AddSubpath(list, {small[0], {0, 0}, small[3]});
  SHalves h = Halve(small);
  list.GetNode(0)->SetPoints(h.p.m_ptAnchor, h.p.m_ptIncoming, h.p.m_ptOutgoing);
  list.GetNode(1)->SetPoints(h.n.m_ptAnchor, h.n.m_ptIncoming, h.n.m_ptOutgoing);
  list.GetNode(2)->SetPoints(h.x.m_ptAnchor, h.x.m_ptIncoming, h.x.m_ptOutgoing);
  list.DeleteNode(list.GetNode(1));
  ASSERT_EQ(2, list.GetCount());
  EXPECT_LT(CurveDistance(small, *list.GetNode(0), *list.GetNode(1)), 3.0);
}

}  // namespace

}  // namespace NodeFitTest_cpp
