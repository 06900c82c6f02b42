// Dragging nodes: anchors carry their handles, several selected nodes move together, handle
// drags keep smooth nodes smooth and smooth neighbours follow, arc ends slide along their
// ellipse with Tab held, radius handles resize and turn the arc, and the screen follows.

#include <cmath>

#include "platform/KeyState.h"
#include "svgdecode/tests/NodeTestSupport.h"

namespace NodeDragTest_cpp {

namespace {

using namespace node_test;

class NodeDrag : public NodeCanvas {
 protected:
  // A(10, 10) -> B(30, 10) -> C(50, 30), B with handles, B selected.
  void SetUp() override {
    NodeCanvas::SetUp();
    AddSubpath(list, {{10, 10}, {30, 10}, {50, 30}});
    a = list.GetNode(0);
    b = list.GetNode(1);
    c = list.GetNode(2);
    b->m_ptIncoming = {25, 10};
    b->m_ptOutgoing = {35, 10};
    SelectOnly(list, b);
  }
  CVectorNodeCollection list;
  CDPolylineNode *a, *b, *c;
};

TEST_F(NodeDrag, AnAnchorCarriesItsControlPoints) {
  list.MoveSelected(nullptr, {35, 7}, kNodePartAnchor, nullptr, false, false, 0);
  ExpectPoint(b->m_ptAnchor, 35, 7);
  ExpectPoint(b->m_ptIncoming, 30, 7);
  ExpectPoint(b->m_ptOutgoing, 40, 7);
  ExpectPoint(a->m_ptAnchor, 10, 10);
  // The erase-and-move variant moves the same way.
  list.MoveSelected(nullptr, {30, 10}, kNodePartAnchorFilled, nullptr, true, false, 0);
  ExpectPoint(b->m_ptIncoming, 25, 10);
}

TEST_F(NodeDrag, SeveralSelectedNodesMoveByTheDisplacement) {
  c->m_nFlags |= kNodeSelected;
  list.MoveSelected(nullptr, {10, 0}, kNodePartAnchor, nullptr, false, false, 0);
  ExpectPoint(b->m_ptAnchor, 40, 10);
  ExpectPoint(c->m_ptAnchor, 60, 30);
  ExpectPoint(a->m_ptAnchor, 10, 10);
}

TEST_F(NodeDrag, OtherPartsMoveNothing) {
  for (int nPart : {16, 32}) {
    list.MoveSelected(nullptr, {0, 0}, nPart, nullptr, false, false, 0);
    ExpectPoint(b->m_ptAnchor, 30, 10);
    ExpectPoint(b->m_ptIncoming, 25, 10);
    ExpectPoint(b->m_ptOutgoing, 35, 10);
  }
}

TEST_F(NodeDrag, HandleDragsKeepASmoothNodeSmoothAndNeighboursFollow) {
  b->m_nFlags |= kNodeSmooth;
  list.MoveSelected(nullptr, {30, 5}, kNodePartIncoming, nullptr, false, false, 0);
  ExpectPoint(b->m_ptIncoming, 30, 5);
  ExpectPoint(b->m_ptOutgoing, 30, 15);  // opposite, keeping its length 5
  // C is smooth with its incoming side retracted: it takes its tangent from B.
  c->m_ptOutgoing = {55, 30};
  c->m_nFlags |= kNodeSmooth;
  list.MoveSelected(nullptr, {34, 13}, kNodePartOutgoing, nullptr, false, false, 0);
  ExpectPoint(b->m_ptOutgoing, 34, 13);
  const double g = 5 / std::hypot(16, 17);
  ExpectPoint(c->m_ptOutgoing, 50 + 16 * g, 30 + 17 * g);
  ExpectPoint(c->m_ptIncoming, 50, 30);
}

TEST_F(NodeDrag, TheScreenFollowsTheDrag) {
  list.m_bShowNodes = 1;
  b->m_nFlags |= kNodeSmooth;
  c->m_ptOutgoing = {55, 30};
  c->m_nFlags |= kNodeSmooth;
  struct SStep {
    CKPoint pt;
    int nPart;
  } steps[] = {{{34, 13}, kNodePartOutgoing}, {{28, 16}, kNodePartAnchorFilled}, {{22, 8}, kNodePartIncoming}};
  list.Draw(&dc, true, nullptr);
  for (const SStep& s : steps) {
    list.MoveSelected(&dc, s.pt, s.nPart, nullptr, false, false, 0);
    EXPECT_EQ(Fresh(list), Snapshot()) << s.nPart;
  }
}

class NodeArcDrag : public ::testing::Test {
 protected:
  // An arc from S(0, 0) to E(40, 0) on the ellipse with radii 20 and 10 about (20, 0).
  void SetUp() override {
    AddSubpath(list, {{0, 0}, {40, 0}});
    s = list.GetNode(0);
    e = list.GetNode(1);
    e->m_nType = kNodeTypeArc;
    e->SetRadiusX(20);
    e->SetRadiusY(10);
    e->SetSweep(1);
    e->ComputeArc(*s, true, false, false, true);
    SelectOnly(list, e);
  }
  void TearDown() override { KSetKeyState(VK_TAB, false); }
  CVectorNodeCollection list;
  CDPolylineNode *s, *e;
};

TEST_F(NodeArcDrag, WithTabHeldTheEndStaysOnTheEllipse) {
  double dA, dB;
  CKPoint centre;
  CVectorNodeCollection::MeasureEllipse(*e, dA, dB, centre);
  ExpectPoint(centre, 20, 0, 1e-9);
  KSetKeyState(VK_TAB, true);
  const CKPoint to{30, -20};
  list.MoveSelected(nullptr, to, kNodePartAnchor, nullptr, false, true, 0);
  const CKPoint p = e->m_ptAnchor;
  EXPECT_NEAR(1, std::pow((p.x - 20) / 20, 2) + std::pow(p.y / 10, 2), 1e-9) << p.x << "," << p.y;
  // In the direction of the pointer from the centre.
  EXPECT_NEAR(std::atan2(to.y, to.x - 20), std::atan2(p.y, p.x - 20), 1e-5);
  EXPECT_EQ(kNodeTypeArc, e->m_nType);

  // Without Tab the end goes where it is dragged.
  KSetKeyState(VK_TAB, false);
  list.MoveSelected(nullptr, {45, 5}, kNodePartAnchor, nullptr, false, true, 0);
  ExpectPoint(e->m_ptAnchor, 45, 5);
}

TEST_F(NodeArcDrag, ARadiusHandleTurnsAndResizesTheArc) {
  ExpectPoint(e->m_ptIncoming, 60, 0, 1e-9);  // radius x along the arc's x axis
  list.MoveSelected(nullptr, {40, 25}, kNodePartArcIncoming, nullptr, false, true, 0);
  EXPECT_NEAR(90, e->Rotation(), 1e-9);
  EXPECT_NEAR(25, e->RadiusX(), 1e-9);
  EXPECT_NEAR(10, e->RadiusY(), 1e-9);
  ExpectPoint(e->m_ptIncoming, 40, 25, 1e-9);
  ExpectPoint(e->m_ptAnchor, 40, 0);
}

TEST(NodeArcDragAlone, AnArcWithoutNeighboursStays) {
  CVectorNodeCollection list;
  CDPolylineNode* n = MakeNode(5, 5, kNodeTypeArc);
  n->SetRadiusX(3);
  n->SetRadiusY(3);
  list.InsertNode(n, true, false);
  SelectOnly(list, n);
  list.MoveSelected(nullptr, {9, 9}, kNodePartAnchor, nullptr, false, false, 0);
  ExpectPoint(n->m_ptAnchor, 5, 5);
}

}  // namespace

}  // namespace NodeDragTest_cpp
