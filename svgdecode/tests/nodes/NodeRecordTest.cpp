#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/KResult.h"
#include "geometry/CKMatrix3x3.h"
#include "svgdecode/nodes/CDPolylineNode.h"
#include "svgdecode/nodes/CDPolylineNodeArray.h"

namespace NodeRecordTest_cpp {

namespace {

CDPolylineNode* NewNode(double x, double y) { return new CDPolylineNode({x, y}, {x, y}, {x, y}); }

TEST(NodeRecord, ConstructorsResetAndCopies) {
  CDPolylineNode n({1, 2}, {3, 4}, {5, 6});
  EXPECT_EQ(0x100u, n.m_nFlags);
  EXPECT_EQ(kNodeTypeCurve, n.m_nType);
  EXPECT_DOUBLE_EQ(3, n.m_ptIncoming.x);
  n.SetArcValid(1);
  n.SetArc(4, 5, 30, true, true);
  n.m_nFlags = 0x23;
  CDPolylineNode copy(n);
  EXPECT_EQ(0, copy.ArcValid());  // the copy constructor marks the arc cache stale
  // ... but keeps the arc parameters.
  EXPECT_EQ(4, copy.RadiusX());
  EXPECT_EQ(5, copy.RadiusY());
  EXPECT_EQ(30, copy.Rotation());
  EXPECT_EQ(1, copy.LargeArc());
  EXPECT_EQ(1, copy.Sweep());
  EXPECT_EQ(0x23u, copy.m_nFlags);
  CDPolylineNode assigned({0, 0}, {0, 0}, {0, 0});
  assigned = n;
  EXPECT_EQ(1, assigned.ArcValid());  // assignment keeps it
  // The centre form is the assigned node's own: changing it leaves the source alone.
  n.ArcForm().dSweepAngle = 2;
  assigned = n;
  assigned.ArcForm().dSweepAngle = 3;
  EXPECT_EQ(2, n.GetArcForm().dSweepAngle);
  EXPECT_EQ(3, assigned.GetArcForm().dSweepAngle);
  EXPECT_EQ(0, copy.GetArcForm().dSweepAngle);
  // Paths hold millions of nodes: a curve node carries no room for an arc's parameters or
  // centre form.
  static_assert(sizeof(CDPolylineNode) <= 64);
  CDPolylineNode moved(n, {10, -1});
  EXPECT_DOUBLE_EQ(11, moved.m_ptAnchor.x);
  EXPECT_DOUBLE_EQ(5, moved.m_ptOutgoing.y);
  n.SetRadiusX(7);
  n.Reset();
  EXPECT_EQ(0x100u, n.m_nFlags);
  EXPECT_EQ(0.0, n.RadiusX());
  EXPECT_EQ(0.0, n.m_ptOutgoing.x);
}

TEST(NodeRecord, ScaleDividesForNegativeFactorsAndIgnoresZero) {
  CDPolylineNode n({8, 3}, {4, 1}, {-8, 0});
  n.Scale({-4, 2});
  EXPECT_DOUBLE_EQ(2, n.m_ptAnchor.x);
  EXPECT_DOUBLE_EQ(6, n.m_ptAnchor.y);
  EXPECT_DOUBLE_EQ(-2, n.m_ptOutgoing.x);
  n.Scale({0, 0});
  EXPECT_DOUBLE_EQ(2, n.m_ptAnchor.x);
  EXPECT_DOUBLE_EQ(6, n.m_ptAnchor.y);
}

TEST(NodeRecord, PartCoordinates) {
  CDPolylineNode n({1, 2}, {3, 4}, {5, 6});
  EXPECT_DOUBLE_EQ(3, n.GetPartX(1));
  EXPECT_DOUBLE_EQ(4, n.GetPartY(128));
  EXPECT_DOUBLE_EQ(5, n.GetPartX(129));
  EXPECT_DOUBLE_EQ(1, n.GetPartX(0));
  EXPECT_DOUBLE_EQ(2, n.GetPartY(-1));
}

TEST(NodeRecord, CompareOrder) {
  CDPolylineNode a({1, 1}, {1, 1}, {1, 1});
  CDPolylineNode b({1 + 1e-7, 1}, {1, 1}, {1, 1});
  EXPECT_EQ(0, a.Compare(b));
  b.m_nFlags |= kNodeSelected;  // anchors equal within 1e-6: the flags decide
  EXPECT_EQ(-1, a.Compare(b));
  EXPECT_EQ(1, b.Compare(a));
  CDPolylineNode c({0, 5}, {0, 0}, {0, 0});
  EXPECT_EQ(1, a.Compare(c));  // x before y

  CDPolylineNode lineA = a, lineB = a;
  lineB.SetRadiusX(30);  // radii only count for arcs
  EXPECT_EQ(0, lineA.Compare(lineB));
  CDPolylineNode arcA = a, arcB = a;
  arcA.m_nType = arcB.m_nType = kNodeTypeArc;
  arcB.SetSweep(1);
  EXPECT_EQ(-1, arcA.Compare(arcB));
}

TEST(NodeRecord, IncomingStraight) {
  CDPolylineNode n({1, 1}, {1, 1 + 1e-7}, {9, 9});
  EXPECT_TRUE(n.IsIncomingStraight());
  n.SetRotation(1);
  EXPECT_FALSE(n.IsIncomingStraight());
  n.SetRotation(0);
  n.m_ptIncoming = {2, 1};
  EXPECT_FALSE(n.IsIncomingStraight());
}

TEST(NodeRecord, CircularArcGrowsRadiiAndPlacesHandles) {
  CDPolylineNode prev({0, 0}, {0, 0}, {0, 0});
  CDPolylineNode arc({10, 0}, {10, 0}, {10, 0});
  arc.m_nType = kNodeTypeArc;
  arc.SetRadiusX(1);
  arc.SetRadiusY(1);
  arc.SetSweep(1);
  arc.ComputeArc(prev, false, true, false, true);
  EXPECT_EQ(1, arc.ArcValid());
  EXPECT_NEAR(5, arc.RadiusX(), 1e-9);
  const CKPoint c = arc.GetArcCenter();
  EXPECT_NEAR(5, c.x, 1e-9);
  EXPECT_NEAR(0, c.y, 1e-9);
  EXPECT_NEAR(15, arc.m_ptIncoming.x, 1e-9);  // anchor + rx (cos 0, sin 0)
  EXPECT_NEAR(5, arc.m_ptOutgoing.y, 1e-9);   // anchor + ry (-sin 0, cos 0)

  // Radii too small for the chord: the circular fit enlarges them and says so.
  arc.SetRadiusX(1);
  arc.SetRadiusY(1);
  CDPolylineNode small({0, 0}, {0, 0}, {0, 0});
  CDPolylineNode far({30, 40}, {30, 40}, {30, 40});
  far.m_nType = kNodeTypeArc;
  far.SetRadiusX(2);
  far.SetRadiusY(2);
  EXPECT_FALSE(far.ComputeArc(small, true, false, false, true));
  EXPECT_NEAR(2, far.RadiusX(), 1e-9);  // an elliptical arc keeps positive radii
}

TEST(NodeRecord, ArcHandlesFollowATransform) {
  CDPolylineNode arc({0, 0}, {10, 0}, {0, 5});
  arc.m_nType = kNodeTypeArc;
  arc.SetSweep(1);
  CKMatrix3x3 mirror;
  mirror.Scale(-1, 1);
  CDPolylineNode mapped = arc;
  mirror.TransformPoint(mapped.m_ptIncoming);
  mirror.TransformPoint(mapped.m_ptOutgoing);
  mapped.UpdateArcFromHandles(mirror);
  EXPECT_NEAR(10, mapped.RadiusX(), 1e-9);
  EXPECT_NEAR(5, mapped.RadiusY(), 1e-9);
  EXPECT_EQ(0, mapped.Sweep());
  EXPECT_NEAR(180, mapped.Rotation(), 1e-9);

  CKMatrix3x3 rotate;
  rotate.RotateDegrees(90);
  CDPolylineNode turned = arc;
  rotate.TransformPoint(turned.m_ptIncoming);
  rotate.TransformPoint(turned.m_ptOutgoing);
  turned.UpdateArcFromHandles(rotate);
  EXPECT_EQ(1, turned.Sweep());
  EXPECT_NEAR(90, turned.Rotation(), 1e-9);

  CDPolylineNode flat({0, 0}, {0, 0}, {0, 0});
  flat.SetRotation(33);
  flat.UpdateArcFromHandles(CKMatrix3x3());
  EXPECT_DOUBLE_EQ(33, flat.Rotation());  // no direction: the rotation stays
}

TEST(NodeArray, InsertMoveAndCompact) {
  CDPolylineNodeArray a(2, 100, 2);
  CDPolylineNode* n0 = NewNode(0, 0);
  CDPolylineNode* n1 = NewNode(1, 0);
  CDPolylineNode* n2 = NewNode(2, 0);
  ASSERT_EQ(0, a.Add(n0));
  ASSERT_EQ(0, a.Add(n2));
  a.SetCurrent(1);
  ASSERT_EQ(0, a.InsertAt(1, n1));
  EXPECT_EQ(2, a.GetCurrent());  // follows n2
  CDPolylineNode* bad = NewNode(9, 9);
  EXPECT_EQ(kResultBadArgument, a.InsertAt(4, bad));
  delete bad;
  EXPECT_EQ(1, a.IndexOf(n1));
  EXPECT_EQ(-1, a.IndexOf(nullptr));
  EXPECT_EQ(nullptr, a.GetAt(3));

  EXPECT_EQ(n1, a.DetachAt(1));
  delete n1;
  EXPECT_EQ(2, a.GetCount());
  EXPECT_EQ(1, a.GetCurrent());
  EXPECT_EQ(nullptr, a.GetAt(2));

  CDPolylineNodeArray b(1, 100, 1);
  b.Add(NewNode(5, 5));
  b.Add(NewNode(6, 6));
  a.SetCurrent(0);
  ASSERT_EQ(0, a.InsertAll(0, b));
  EXPECT_EQ(0, b.GetCount());
  EXPECT_EQ(-1, b.GetCurrent());
  EXPECT_EQ(4, a.GetCount());
  EXPECT_EQ(2, a.GetCurrent());
  EXPECT_DOUBLE_EQ(5, a.GetAt(0)->m_ptAnchor.x);

  a.SetCurrent(3);
  EXPECT_EQ(kResultBadArgument, a.RemoveRange(2, 5));  // deletes 2 and 3, then stops
  EXPECT_EQ(2, a.GetCount());
  EXPECT_EQ(1, a.GetCurrent());  // clamped into the list
}

TEST(NodeArray, RefusesBeyondItsMaximum) {
  CDPolylineNodeArray a(1, 2, 1);
  ASSERT_EQ(0, a.Add(NewNode(0, 0)));
  ASSERT_EQ(0, a.Add(NewNode(1, 0)));
  CDPolylineNode* extra = NewNode(2, 0);
  EXPECT_EQ(kResultOutOfMemory, a.Add(extra));
  delete extra;  // refused: still the caller's
  CDPolylineNodeArray b(1, 10, 1);
  b.Add(NewNode(3, 3));
  EXPECT_EQ(kResultOutOfMemory, a.AppendAll(b));
  EXPECT_EQ(1, b.GetCount());  // nothing moved
  a.RemoveAll();
  EXPECT_EQ(0, a.GetCount());
  EXPECT_EQ(-1, a.GetCurrent());
}

}  // namespace

// Nodes made and deleted in any order keep their own fields: a slot handed out again never
// overlaps a node that still exists, across several storage blocks (and, for the larger
// count, past the blocks from the heap into the large regions); when the last node goes, none
// is counted any more, and nodes made afterwards work as before.
TEST(NodeRecord, NodesMadeAndDeletedInAnyOrderKeepTheirFields) {
  const std::size_t nBefore = CDPolylineNode::GetLiveCount();
  for (const int nNodes : {5000, 60000}) {
    SCOPED_TRACE(nNodes);
    {
      CDPolylineNodeArray array(1, 100000, 64);
      for (int i = 0; i < nNodes; ++i) ASSERT_EQ(0, array.Add(NewNode(i, -i)));
      EXPECT_EQ(nBefore + nNodes, CDPolylineNode::GetLiveCount());
      // Every third node goes, then as many new ones come.
      for (int i = array.GetCount() - 1; i >= 0; i -= 3) array.DeleteRange(i, 1);
      array.Compact();
      const int nKept = array.GetCount();
      for (int i = 0; i < nNodes - nKept; ++i) ASSERT_EQ(0, array.Add(NewNode(100000 + i, 7)));
      for (int i = 0; i < nKept; ++i) {
        const CDPolylineNode* p = array.GetAt(i);
        ASSERT_EQ(-p->m_ptAnchor.x, p->m_ptAnchor.y) << i;
        ASSERT_EQ(p->m_ptAnchor.x, p->m_ptOutgoing.x) << i;
        ASSERT_EQ(0x100u, p->m_nFlags) << i;
      }
      for (int i = nKept; i < array.GetCount(); ++i) ASSERT_EQ(100000 + i - nKept, array.GetAt(i)->m_ptIncoming.x) << i;
      CDPolylineNode* pDetached = array.DetachAt(0);
      delete pDetached;
    }
    EXPECT_EQ(nBefore, CDPolylineNode::GetLiveCount());
  }
  std::unique_ptr<CDPolylineNode> p(NewNode(3, 4));
  EXPECT_EQ(nBefore + 1, CDPolylineNode::GetLiveCount());
  EXPECT_DOUBLE_EQ(4, p->m_ptIncoming.y);
}

}  // namespace NodeRecordTest_cpp
