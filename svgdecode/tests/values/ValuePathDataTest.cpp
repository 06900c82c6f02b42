/*
 * Drives the path commands of CVectorDValue and checks the node list they leave behind. MoveTo
 * stores a start node, and the line, curve and arc commands append nodes whose anchor becomes the
 * new current point. A cubic segment is spread over two nodes: its first control is the outgoing
 * point of the earlier node, its second control the incoming point of the later one. Commands
 * therefore depend on the nodes stored before them, and calls must come in drawing order. The
 * remaining tests read a list back through the path iterator, compare and copy values, and create
 * them by type number.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/KResult.h"
#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/base/TComPtr.h"
#include "geometry/CKMatrix3x3.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/nodes/CVectorNodePathIterator.h"
#include "svgdecode/values/CVectorDValue.h"
#include "svgdecode/values/CVectorPathValue.h"

namespace ValuePathDataTest_cpp {

namespace {

// Gives each test a fresh value with an empty node list. The list has to be set explicitly,
// because on a value without one the commands return 0 and store nothing.
class PathData : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pValue.Attach(new CVectorDValue);
    m_pValue->SetNodes(new CVectorNodeCollection);
  }
  CVectorNodeCollection& Nodes() { return *m_pValue->GetNodes(); }
  // There is no range or null check here, so the index must name an existing node. That is why
  // several tests assert the count first.
  const CDPolylineNode& At(int i) { return *Nodes().GetNode(i); }

  TComPtr<CVectorDValue> m_pValue;
};

TEST_F(PathData, RelativePointsStartAtTheCurrentPoint) {
  EXPECT_EQ(kResultBadArgument, m_pValue->MoveTo({5, 5}, true));  // nothing to be relative to
  // The call reports the error but still stores the point as if it were absolute, so the list must
  // be emptied before the next case.
  ASSERT_EQ(1, Nodes().GetCount());
  EXPECT_DOUBLE_EQ(5, At(0).m_ptAnchor.x);
  Nodes().RemoveAll();
  EXPECT_EQ(0, m_pValue->MoveTo({10, 10}, false));
  EXPECT_EQ(0, m_pValue->LineTo({5, 0}, true));
  ASSERT_EQ(2, Nodes().GetCount());
  EXPECT_EQ(kNodeTypeStart, At(0).m_nType);
  EXPECT_EQ(kNodeTypeCurve, At(1).m_nType);
  // The offset is added to the current point: 10 + 5 = 15, and y stays 10 + 0 = 10.
  EXPECT_DOUBLE_EQ(15, At(1).m_ptAnchor.x);
  EXPECT_DOUBLE_EQ(10, At(1).m_ptAnchor.y);
  // A line leaves the handle on its own anchor, which is what makes the segment straight.
  EXPECT_DOUBLE_EQ(15, At(1).m_ptOutgoing.x);
}

TEST_F(PathData, HorizontalLinesAfterAClosedSubpathStartFromItsStart) {
  for (bool bRelative : {false, true}) {
    Nodes().RemoveAll();
    m_pValue->MoveTo({10, 10}, false);
    m_pValue->LineTo({50, 10}, false);
    m_pValue->LineTo({50, 50}, false);
    m_pValue->ClosePath();
    // The last stored anchor is (50, 50), but closing moves the current point back to (10, 10).
    // Absolute 30 gives (30, 10), and relative -20 gives 10 - 20 = -10. Starting from the last
    // anchor instead would give y = 50.
    EXPECT_EQ(0, m_pValue->HorizontalLineTo(bRelative ? -20 : 30, bRelative));
    const CDPolylineNode* p = Nodes().GetLastNode();
    EXPECT_DOUBLE_EQ(bRelative ? -10 : 30, p->m_ptAnchor.x);
    EXPECT_DOUBLE_EQ(10, p->m_ptAnchor.y);
  }
  // Continues the list of the second, relative round, whose current point is (-10, 10). Only y is
  // replaced.
  EXPECT_EQ(0, m_pValue->VerticalLineTo(7, false));
  EXPECT_DOUBLE_EQ(-10, Nodes().GetLastNode()->m_ptAnchor.x);
  EXPECT_DOUBLE_EQ(7, Nodes().GetLastNode()->m_ptAnchor.y);
}

TEST_F(PathData, CubicCurves) {
  m_pValue->MoveTo({0, 0}, false);
  // The end point is passed first, then the two controls: (10, 10) goes to node 0 as outgoing,
  // (20, 10) to node 1 as incoming.
  EXPECT_EQ(0, m_pValue->CurveTo({30, 0}, {10, 10}, {20, 10}, false));
  EXPECT_DOUBLE_EQ(10, At(0).m_ptOutgoing.x);
  EXPECT_DOUBLE_EQ(10, At(0).m_ptOutgoing.y);
  EXPECT_DOUBLE_EQ(20, At(1).m_ptIncoming.x);
  EXPECT_DOUBLE_EQ(30, At(1).m_ptOutgoing.x);
  EXPECT_EQ(kNodeTypeCurve, At(1).m_nType);
  // Smooth: the first control mirrors (20, 10) through (30, 0).
  EXPECT_EQ(0, m_pValue->SmoothCurveTo({30, 0}, {50, 10}, true, true));
  // Mirroring is 2 * anchor - incoming: 2 * 30 - 20 = 40 and 2 * 0 - 10 = -10. The call thus
  // rewrites the outgoing handle of a node that was already stored.
  EXPECT_DOUBLE_EQ(40, At(1).m_ptOutgoing.x);
  EXPECT_DOUBLE_EQ(-10, At(1).m_ptOutgoing.y);
  EXPECT_EQ(kNodeSmooth | kNodeSymmetric, At(1).m_nFlags & (kNodeSmooth | kNodeSymmetric));
  // End point and control both count from the current point (30, 0): 30 + 30 = 60 and 30 + 50 =
  // 80.
  EXPECT_DOUBLE_EQ(60, At(2).m_ptAnchor.x);
  EXPECT_DOUBLE_EQ(80, At(2).m_ptIncoming.x);  // relative control
  EXPECT_EQ(0, m_pValue->SmoothCurveTo({90, 0}, {80, 5}, false, false));
  EXPECT_DOUBLE_EQ(60, At(2).m_ptOutgoing.x);  // no reflection: on the anchor
}

TEST_F(PathData, QuadraticCurvesBecomeCubics) {
  m_pValue->MoveTo({0, 0}, false);
  EXPECT_EQ(0, m_pValue->QuadraticCurveTo({60, 0}, {30, 30}, false));
  // Each cubic control lies two thirds of the way from an end point to the quadratic control (30,
  // 30): 2/3 * 30 = 20 from the start, 60 - 2/3 * 30 = 40 from the end, and y = 20 for both.
  EXPECT_NEAR(20, At(0).m_ptOutgoing.x, 1e-9);
  EXPECT_NEAR(20, At(0).m_ptOutgoing.y, 1e-9);
  EXPECT_NEAR(40, At(1).m_ptIncoming.x, 1e-9);
  EXPECT_NEAR(20, At(1).m_ptIncoming.y, 1e-9);
  EXPECT_EQ(kNodeTypeCurve, At(1).m_nType);

  // Reflected from the previous quadratic control point (30, 30): Q = (90, -30).
  EXPECT_EQ(0, m_pValue->SmoothQuadraticCurveTo({120, 0}, true, false, true));
  // The same two-thirds rule applied to Q: 60 + 2/3 * 30 = 80, 120 - 2/3 * 30 = 100 and y = 2/3 *
  // -30 = -20.
  EXPECT_NEAR(80, At(1).m_ptOutgoing.x, 1e-9);
  EXPECT_NEAR(-20, At(1).m_ptOutgoing.y, 1e-9);
  EXPECT_NEAR(100, At(2).m_ptIncoming.x, 1e-9);
  EXPECT_NEAR(-20, At(2).m_ptIncoming.y, 1e-9);

  // Without reflection the segment is straight.
  EXPECT_EQ(0, m_pValue->SmoothQuadraticCurveTo({180, 0}, false, false, true));
  EXPECT_NEAR(0, At(3).m_ptIncoming.y, 1e-9);
  // Only the range is fixed: with y = 0, a handle strictly between the anchors keeps the segment
  // straight.
  EXPECT_GT(At(3).m_ptIncoming.x, 120);
  EXPECT_LT(At(3).m_ptIncoming.x, 180);
  for (int i = 0; i < Nodes().GetCount(); ++i) EXPECT_NE(kNodeTypeQuadratic, At(i).m_nType);
}

TEST_F(PathData, ClosePathFoldsARepeatedStart) {
  for (bool bRepeat : {true, false}) {
    Nodes().RemoveAll();
    m_pValue->MoveTo({0, 0}, false);
    m_pValue->LineTo({10, 0}, false);
    m_pValue->LineTo({10, 10}, false);
    if (bRepeat) m_pValue->LineTo({0, 0}, false);
    EXPECT_EQ(0, m_pValue->ClosePath());
    // With the repeat the list holds four nodes before closing. The one that duplicates the start
    // is dropped, so both rounds end with three nodes and the closing flag on node 2.
    ASSERT_EQ(3, Nodes().GetCount());
    EXPECT_EQ(kNodeClosesSubpath, At(2).m_nFlags & kNodeClosesSubpath);
    EXPECT_EQ(0u, At(1).m_nFlags & kNodeClosesSubpath);
    EXPECT_DOUBLE_EQ(0, At(0).m_ptIncoming.x);
  }
  // The closed list iterates to its segments, one close record, then the end.
  std::unique_ptr<CVectorNodePathIterator> it(m_pValue->CreatePathIterator());
  ASSERT_TRUE(it);
  // Collection stops at 20 kinds, so an iterator that did not end would fail the comparison below
  // instead of looping on.
  std::vector<int> kinds;
  const KPathSegment* p = nullptr;
  int n = 0;
  while (it->Next(&p, &n) && kinds.size() < 20) kinds.push_back(p->kind);
  // The edge from (10, 10) back to (0, 0) gets no line record; the close record stands for it.
  EXPECT_EQ((std::vector<int>{keSegmentMove, keSegmentLine, keSegmentLine, keSegmentClose}), kinds);
}

TEST_F(PathData, ArcsAreStoredAsCubicNodes) {
  m_pValue->MoveTo({0, 0}, false);
  // With radius 50 and end points 100 apart the centre is (50, 0), which makes the arc exactly a
  // half circle, split at x = 50.
  EXPECT_EQ(0, m_pValue->ArcTo({100, 0}, CKSize(50, 50), 0, false, true, false));
  ASSERT_EQ(3, Nodes().GetCount());  // a half circle: two quarters
  for (int i = 1; i < 3; ++i) EXPECT_EQ(kNodeTypeCurve, At(i).m_nType);
  EXPECT_NEAR(50, At(1).m_ptAnchor.x, 1e-6);
  EXPECT_NEAR(50, std::abs(At(1).m_ptAnchor.y), 1e-6);
  EXPECT_NEAR(100, At(2).m_ptAnchor.x, 1e-9);
  // A zero radius draws a line, an arc back onto its start draws nothing.
  EXPECT_EQ(0, m_pValue->ArcTo({100, 50}, CKSize(0, 10), 0, false, true, false));
  ASSERT_EQ(4, Nodes().GetCount());
  EXPECT_TRUE(At(3).IsIncomingStraight());
  // The relative offset (0, 0) makes the end equal to the current point, so the count stays at 4
  // while the call still succeeds.
  EXPECT_EQ(0, m_pValue->ArcTo({0, 0}, CKSize(10, 10), 0, false, true, true));
  EXPECT_EQ(4, Nodes().GetCount());
}

TEST_F(PathData, CurvesNeedAStartAndAListDoesNothingWithoutIt) {
  EXPECT_EQ(kResultBadArgument, m_pValue->CurveTo({1, 1}, {0, 1}, {1, 0}, false));
  EXPECT_EQ(kResultBadArgument, m_pValue->QuadraticCurveTo({1, 1}, {0, 1}, false));
  EXPECT_EQ(kResultBadArgument, m_pValue->ArcTo({1, 1}, CKSize(1, 1), 0, false, false, false));
  // Closing an empty list is accepted, unlike the curve commands above, and adds no node.
  EXPECT_EQ(0, m_pValue->ClosePath());
  EXPECT_EQ(0, Nodes().GetCount());

  TComPtr<CVectorDValue> empty;
  empty.Attach(new CVectorDValue);
  // With no list even the relative MoveTo returns 0, whereas on an empty list it reports an error.
  // The result alone does not tell a caller that nothing was stored.
  EXPECT_EQ(0, empty->MoveTo({1, 1}, true));
  EXPECT_EQ(0, empty->CurveTo({1, 1}, {0, 1}, {1, 0}, false));
  SNodeSegmentCursor cursor;
  EXPECT_FALSE(empty->BeginSegments(cursor));
  EXPECT_EQ(0, empty->Transform(CKMatrix3x3()));
  EXPECT_EQ(nullptr, empty->GetNodes());
}

TEST_F(PathData, CompareAndCopy) {
  auto build = [](CVectorDValue& v, int nLines) {
    v.SetNodes(new CVectorNodeCollection);
    v.MoveTo({0, 0}, false);
    for (int i = 1; i <= nLines; ++i) v.LineTo({10.0 * i, 0}, false);
  };
  TComPtr<CVectorDValue> a, b, c, none;
  a.Attach(new CVectorDValue);
  b.Attach(new CVectorDValue);
  c.Attach(new CVectorDValue);
  none.Attach(new CVectorDValue);
  build(*a.Get(), 3);
  build(*b.Get(), 3);
  build(*c.Get(), 2);
  EXPECT_EQ(0, a->Compare(b.Get()));
  // The coordinates agree as far as the shorter list goes, so the list with fewer nodes sorts
  // first.
  EXPECT_EQ(-1, c->Compare(a.Get()));
  EXPECT_EQ(1, a->Compare(c.Get()));
  // A value without a list sorts after one that has a list, and the reverse call gives the
  // opposite sign.
  EXPECT_EQ(1, none->Compare(a.Get()));
  EXPECT_EQ(-1, a->Compare(none.Get()));
  TComPtr<CVectorDValue> none2;
  none2.Attach(new CVectorDValue);
  EXPECT_EQ(0, none->Compare(none2.Get()));

  TComPtr<VIVectorUnknown> clone;
  clone.Attach(a->Clone());
  auto* pCopy = dynamic_cast<CVectorDValue*>(clone.Get());
  ASSERT_NE(nullptr, pCopy);
  ASSERT_NE(nullptr, pCopy->GetNodes());
  EXPECT_NE(a->GetNodes(), pCopy->GetNodes());
  EXPECT_EQ(0, pCopy->Compare(a.Get()));
  // Changing a node of the clone must leave the source at 0, which holds only if the nodes
  // themselves were copied, not just the list.
  pCopy->GetNodes()->GetNode(1)->m_ptAnchor.y = 5;
  EXPECT_DOUBLE_EQ(0, a->GetNodes()->GetNode(1)->m_ptAnchor.y);

  // Assigning from a value without a list removes the target's list as well.
  a->Assign(none.Get());
  EXPECT_EQ(nullptr, a->GetNodes());

  // The path value carries its nodes the same way.
  TComPtr<CVectorPathValue> path, pathCopy;
  path.Attach(new CVectorPathValue);
  pathCopy.Attach(new CVectorPathValue);
  EXPECT_EQ(0, path->Compare(pathCopy.Get()));
  path->SetNodes(new CVectorNodeCollection);
  path->GetNodes()->InsertNode(new CDPolylineNode({1, 2}, {1, 2}, {1, 2}), true, false);
  EXPECT_EQ(-1, path->Compare(pathCopy.Get()));
  pathCopy->Assign(path.Get());
  EXPECT_EQ(0, path->Compare(pathCopy.Get()));
  EXPECT_EQ(-1, path->Compare(b.Get()));  // another kind
}

TEST(PathDataKind, CreatedByTheValueFactory) {
  ASSERT_EQ(0, CVectorValueFactory::Create());
  for (VectorValueType nType : {39, 79}) {
    TComPtr<VIVectorValue> value;
    CreateVectorValue(value, nType);
    ASSERT_TRUE(value) << nType;
    EXPECT_EQ(nType, value->GetValueType());
  }
  TComPtr<VIVectorValue> value;
  CreateVectorValue(value, 39);
  TComPtr<VIVectorDValue> d;
  d.QueryFrom(value.Get());
  EXPECT_TRUE(d);
  // The pointers value and d still hold their object here and let go of it at the end of the
  // scope, so a created value has to outlive the factory.
  CVectorValueFactory::Destroy();
}

}  // namespace

}  // namespace ValuePathDataTest_cpp
