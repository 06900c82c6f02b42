// Node types and handle constraints: cusp, asymmetric, symmetric and smooth/tangent nodes,
// straight and curved sides, which commands apply, and smooth neighbours that follow.

#include <cmath>

#include "svgdecode/tests/NodeTestSupport.h"

namespace NodeTypesTest_cpp {

namespace {

using namespace node_test;

double Length(const CKPoint& a, const CKPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The two handles point in opposite directions from the anchor.
void ExpectCollinear(const CDPolylineNode& n) {
  const double ax = n.m_ptIncoming.x - n.m_ptAnchor.x, ay = n.m_ptIncoming.y - n.m_ptAnchor.y;
  const double bx = n.m_ptOutgoing.x - n.m_ptAnchor.x, by = n.m_ptOutgoing.y - n.m_ptAnchor.y;
  EXPECT_NEAR(0, ax * by - ay * bx, 1e-9);
  EXPECT_LT(ax * bx + ay * by, 0);
}

class NodeTypes : public ::testing::Test {
 protected:
  // An open path A(0, 0) -> B(10, 0) -> C(20, 10), all straight, with B selected.
  void SetUp() override {
    AddSubpath(list, {{0, 0}, {10, 0}, {20, 10}});
    a = list.GetNode(0);
    b = list.GetNode(1);
    c = list.GetNode(2);
    SelectOnly(list, b);
  }
  CVectorNodeCollection list;
  CDPolylineNode *a, *b, *c;
};

TEST_F(NodeTypes, CuspKeepsTheSymmetricBit) {
  b->m_ptIncoming = {8, 0};
  b->m_ptOutgoing = {12, 0};
  b->m_nFlags |= kNodeSmooth | kNodeSymmetric;
  EXPECT_FALSE(list.IsNodeTypeApplicable(kSetNodeSymmetric));
  list.SetNodeType(kSetNodeCusp);
  EXPECT_FALSE(b->m_nFlags & kNodeSmooth);
  EXPECT_TRUE(b->m_nFlags & kNodeSymmetric);
  EXPECT_FALSE(list.IsNodeTypeApplicable(kSetNodeSymmetric));
  EXPECT_TRUE(list.IsNodeTypeApplicable(kSetNodeSmoothTangent));
  EXPECT_FALSE(list.IsNodeTypeApplicable(kSetNodeCusp));
}

TEST_F(NodeTypes, SymmetricAveragesTheHandleLengths) {
  b->m_ptIncoming = {8, 0};   // length 2
  b->m_ptOutgoing = {16, 0};  // length 6
  list.SetNodeType(kSetNodeSymmetric);
  ExpectPoint(b->m_ptIncoming, 6, 0);
  ExpectPoint(b->m_ptOutgoing, 14, 0);
  EXPECT_EQ(kNodeSmooth | kNodeSymmetric, b->m_nFlags & (kNodeSmooth | kNodeSymmetric));
}

TEST_F(NodeTypes, AsymmetricPullsRetractedHandlesOutAndAlignsThem) {
  list.SetNodeType(kSetNodeAsymmetric);
  // A quarter of each neighbouring chord long, turned onto one line through the anchor.
  EXPECT_NEAR(2.5, Length(b->m_ptIncoming, b->m_ptAnchor), 1e-9);
  EXPECT_NEAR(0.25 * std::hypot(10, 10), Length(b->m_ptOutgoing, b->m_ptAnchor), 1e-9);
  ExpectCollinear(*b);
  EXPECT_EQ(kNodeSmooth, b->m_nFlags & (kNodeSmooth | kNodeSymmetric));
  EXPECT_EQ(0, list.m_bAdjusting);
}

TEST_F(NodeTypes, CurvedSidesAimAtTheNeighboursControlPoint) {
  // Line Before then Curve Before restores a handle a quarter of the incoming chord long.
  b->m_ptIncoming = {7, 3};
  list.SetNodeType(kSetNodeLineBefore);
  ExpectPoint(b->m_ptIncoming, 10, 0);
  EXPECT_TRUE(list.IsNodeTypeApplicable(kSetNodeCurveBefore));
  list.SetNodeType(kSetNodeCurveBefore);
  ExpectPoint(b->m_ptIncoming, 7.5, 0);

  // Curve Before on the start of an open subpath does nothing.
  SelectOnly(list, a);
  list.SetNodeType(kSetNodeCurveBefore);
  ExpectPoint(a->m_ptIncoming, 0, 0);
  // Curve After aims at the next node's incoming control point.
  b->m_ptIncoming = {4, 0};
  list.SetNodeType(kSetNodeCurveAfter);
  ExpectPoint(a->m_ptOutgoing, 2.5, 0);

  // On the start of a closed subpath it aims at the closing node's outgoing control point.
  CVectorNodeCollection closed;
  CDPolylineNode* s = AddSubpath(closed, {{0, 0}, {20, 0}, {10, 20}}, true);
  closed.GetNode(2)->m_ptOutgoing = {5, 18};
  SelectOnly(closed, s);
  closed.SetNodeType(kSetNodeCurveBefore);
  const double d = 0.25 * std::hypot(10, 20), len = std::hypot(5, 18);
  ExpectPoint(s->m_ptIncoming, 5 * d / len, 18 * d / len);
}

TEST_F(NodeTypes, SmoothTangentFollowsTheNeighbourOnItsRetractedSide) {
  b->m_ptIncoming = {7, 1};
  c->m_ptIncoming = {18, 4};
  list.SetNodeType(kSetNodeSmoothTangent);
  ExpectPoint(b->m_ptOutgoing, 10, 0);  // stays retracted
  const double g = std::hypot(3, 1) / std::hypot(8, 4);
  ExpectPoint(b->m_ptIncoming, 10 - 8 * g, 0 - 4 * g);
  EXPECT_TRUE(b->m_nFlags & kNodeSmooth);
}

TEST_F(NodeTypes, ConvertToLineRetractsBothSides) {
  b->m_ptIncoming = {7, 1};
  b->m_ptOutgoing = {13, -1};
  b->m_nFlags |= kNodeSmooth | kNodeSymmetric;
  EXPECT_TRUE(list.IsNodeTypeApplicable(kSetNodeConvertToLine));
  list.SetNodeType(kSetNodeConvertToLine);
  ExpectPoint(b->m_ptIncoming, 10, 0);
  ExpectPoint(b->m_ptOutgoing, 10, 0);
  EXPECT_FALSE(b->m_nFlags & kNodeSmooth);
  EXPECT_FALSE(list.IsNodeTypeApplicable(kSetNodeConvertToLine));
}

TEST_F(NodeTypes, ApplicabilityFollowsTheSelectedNodes) {
  struct SCase {
    int nKind;
    bool bStraightCusp;  // B straight, not smooth
    bool bCurvedSmooth;  // B with both handles, smooth and symmetric
  } cases[] = {
      {kSetNodeCusp, false, true},          {kSetNodeAsymmetric, true, true},
      {kSetNodeSymmetric, true, false},     {kSetNodeLineBefore, false, true},
      {kSetNodeLineAfter, false, true},     {kSetNodeConvertToLine, false, true},
      {kSetNodeCurveBefore, true, false},   {kSetNodeCurveAfter, true, false},
      {kSetNodeSmoothTangent, true, false}, {kSetNodeClosable, true, true},
      {42, false, false},
  };
  for (const SCase& c : cases) {
    b->m_ptIncoming = b->m_ptOutgoing = b->m_ptAnchor;
    b->m_nFlags &= ~(kNodeSmooth | kNodeSymmetric);
    EXPECT_EQ(c.bStraightCusp, list.IsNodeTypeApplicable(c.nKind)) << c.nKind;
    b->m_ptIncoming = {8, 0};
    b->m_ptOutgoing = {12, 0};
    b->m_nFlags |= kNodeSmooth | kNodeSymmetric;
    EXPECT_EQ(c.bCurvedSmooth, list.IsNodeTypeApplicable(c.nKind)) << c.nKind;
  }
  list.DeselectAll();
  EXPECT_FALSE(list.IsNodeTypeApplicable(kSetNodeClosable));
}

TEST_F(NodeTypes, SmoothNeighboursWithARetractedFacingHandleFollow) {
  // C is smooth with its incoming side retracted: it takes its tangent from B.
  c->m_ptOutgoing = {25, 10};
  c->m_nFlags |= kNodeSmooth;
  b->m_ptOutgoing = {15, 8};
  list.ReapplySmooth(b);
  // C's outgoing handle turns opposite B's outgoing control point, keeping its length 5.
  const double g = 5 / std::hypot(5, 2);
  ExpectPoint(c->m_ptOutgoing, 20 + 5 * g, 10 + 2 * g);
  ExpectPoint(c->m_ptIncoming, 20, 10);
  for (CDPolylineNode* p : {a, b, c}) EXPECT_FALSE(p->m_nFlags & kNodeVisiting);
}

}  // namespace

}  // namespace NodeTypesTest_cpp
