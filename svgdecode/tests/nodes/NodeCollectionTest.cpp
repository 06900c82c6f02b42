/*
 * Builds small paths node by node and checks how the node collection finds subpaths, hit-tests,
 * inserts, classifies handles, transforms and selects. Subpaths are not objects of their own: a
 * node of the start type opens one, and a flag on its last node closes it. Selection and marks are
 * flags on the nodes as well, so the tests set them directly and then call the list. Indexes count
 * through the whole list, across subpaths. Node pointers stay usable after insertion, while
 * indexes may shift.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/KeyState.h"
#include "geometry/CKMatrix3x3.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"

namespace NodeCollectionTest_cpp {

namespace {

// The points are the anchor, the incoming handle and the outgoing handle. All three are equal
// here, so both handles are retracted until a test moves one. The caller gets a raw pointer,
// passes it to InsertNode and may go on using it.
CDPolylineNode* Node(double x, double y, int nType = kNodeTypeCurve) {
  auto* p = new CDPolylineNode({x, y}, {x, y}, {x, y});
  p->m_nType = nType;
  return p;
}

// Subpaths given as point lists; a closed one gets the closes flag on its last node.
void Build(CVectorNodeCollection& list, const std::vector<std::vector<CKPoint>>& subpaths,
           const std::vector<bool>& closed) {
  for (size_t s = 0; s < subpaths.size(); ++s) {
    for (size_t i = 0; i < subpaths[s].size(); ++i) {
      CDPolylineNode* p = Node(subpaths[s][i].x, subpaths[s][i].y, i == 0 ? kNodeTypeStart : kNodeTypeCurve);
      // In a subpath of a single node, that node is both the start and the closing one.
      if (closed[s] && i + 1 == subpaths[s].size()) p->m_nFlags |= kNodeClosesSubpath;
      // With true as the second argument the node goes to the end of the list whatever is
      // selected, and it keeps the type set above.
      list.InsertNode(p, true, false);
    }
  }
}

// Leaves exactly one node selected. The index must be valid, because GetNode returns null past the
// end and the result is used unchecked.
void SelectOnly(CVectorNodeCollection& list, int nIndex) {
  list.DeselectAll();
  list.GetNode(nIndex)->m_nFlags |= kNodeSelected;
}

// Open subpath 0..2, closed subpath 3..5.
class NodeListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Build(list, {{{0, 0}, {100, 0}, {200, 0}}, {{0, 100}, {100, 100}, {100, 200}}}, {false, true});
  }
  CVectorNodeCollection list;
};

TEST_F(NodeListTest, SubpathQueries) {
  // The end is found from any node of the subpath, so index 0 and index 1 both give 2.
  EXPECT_EQ(2, list.FindSubpathEnd(0));
  EXPECT_EQ(2, list.FindSubpathEnd(1));
  EXPECT_EQ(5, list.FindSubpathEnd(3));
  EXPECT_EQ(3, list.FindSubpathStart(5));
  EXPECT_EQ(3, list.SubpathStartBefore(5));
  // The first node has nothing before it and answers with its own index.
  EXPECT_EQ(0, list.SubpathStartBefore(0));
  EXPECT_FALSE(list.IsSubpathClosed(1));
  EXPECT_TRUE(list.IsSubpathClosed(3));
  // Closedness belongs to the whole subpath: nodes 3 and 4 answer true although the flag is on
  // node 5.
  EXPECT_TRUE(list.IsSubpathClosed(4));
  EXPECT_TRUE(list.IsSubpathClosed(5));
  // An index outside the list answers false.
  EXPECT_FALSE(list.IsSubpathClosed(-1));
  EXPECT_TRUE(list.AreSubpathEnds(list.GetNode(0), list.GetNode(2)));
  EXPECT_FALSE(list.AreSubpathEnds(list.GetNode(0), list.GetNode(1)));
  EXPECT_FALSE(list.IsIsolatedNode(list.GetNode(0)));
  EXPECT_EQ(list.GetNode(4), list.NodeBefore(5));
  EXPECT_EQ(nullptr, list.NodeBefore(0));
  EXPECT_EQ(nullptr, list.GetNode(6));
}

TEST(NodeSubpaths, AOneNodeClosedSubpathClosesOnlyItself) {
  CVectorNodeCollection list;
  Build(list, {{{0, 0}, {10, 0}}, {{5, 5}}}, {false, true});
  // The search for a closing flag has to stop where the next subpath starts; otherwise the flag on
  // node 2 would make the first subpath look closed.
  EXPECT_FALSE(list.IsSubpathClosed(0));
  EXPECT_FALSE(list.IsSubpathClosed(1));
  EXPECT_EQ(1, list.FindSubpathEnd(0));
  EXPECT_TRUE(list.IsSubpathClosed(2));
  EXPECT_EQ(2, list.FindSubpathEnd(2));
}

TEST_F(NodeListTest, RolesAndHitTestCodes) {
  EXPECT_EQ(kNodeRoleStart, list.NodeKind(list.GetNode(0)));
  EXPECT_EQ(kNodeRoleInterior, list.NodeKind(list.GetNode(1)));
  EXPECT_EQ(kNodeRoleOpenEnd, list.NodeKind(list.GetNode(2)));
  EXPECT_EQ(kNodeRoleClosing, list.NodeKind(list.GetNode(5)));

  // The points fall near the open start (8), the closing node (16), the open end (32) and an
  // interior node (0); the last one hits nothing (64).
  struct { CKPoint pt; int nCode; } cases[] = {
      {{1, 1}, 8}, {{100, 202}, 16}, {{199, 0}, 32}, {{100, 1}, 0}, {{50, 50}, 64}};
  for (const auto& c : cases) EXPECT_EQ(c.nCode, list.HitTestCode(c.pt)) << c.pt.x << "," << c.pt.y;

  // With one node selected its handles count too.
  CDPolylineNode* n = list.GetNode(1);
  n->m_ptIncoming = {80, 0};
  n->m_ptOutgoing = {120, 0};
  SelectOnly(list, 1);
  // The incoming handle answers 1 and the outgoing one 2, each tested one unit beside its
  // position.
  EXPECT_EQ(1, list.HitTestCode({81, 0}));
  EXPECT_EQ(2, list.HitTestCode({121, 0}));
  n->m_nType = kNodeTypeArc;
  // Once the node is an arc, a hit on its handle answers 128 instead of the handle's own code.
  EXPECT_EQ(128, list.HitTestCode({81, 0}));

  // A node marked not hit-testable answers nothing, selected or not; its handles neither.
  for (int nNode : {0, 1}) {
    SelectOnly(list, nNode);
    for (int nMarked : {0, 1}) {
      list.GetNode(nMarked)->m_nFlags |= kNodeNotHitTestable;
      EXPECT_EQ(64, list.HitTestCode(nMarked == 0 ? CKPoint{1, 1} : CKPoint{100, 1})) << nNode << "," << nMarked;
      if (nMarked == 1 && nNode == 1) {
        // Node 1 is selected in this pass, so its handle would answer if the mark covered the
        // anchor alone.
        EXPECT_EQ(64, list.HitTestCode({81, 0}));
      }
      // The mark is taken off again so that each pass has just one marked node.
      list.GetNode(nMarked)->m_nFlags &= ~kNodeNotHitTestable;
    }
  }
}

TEST_F(NodeListTest, HitTestsAreStrictAndHandlesNeedASingleSelection) {
  // Starts with a value that no call returns, so the 0 checked below must have been written by the
  // hit test.
  int nPart = -5;
  // The reach is 4 units and the limit itself is outside: from the anchor at 100, a point at 104
  // misses and one at 103.999 hits.
  CKPoint pt{104.0, 0};
  EXPECT_FALSE(list.HitTestNode(pt, *list.GetNode(1), nPart));
  pt = {103.999, 0};
  EXPECT_TRUE(list.HitTestNode(pt, *list.GetNode(1), nPart));
  EXPECT_EQ(0, nPart);
  EXPECT_DOUBLE_EQ(100, pt.x);  // snapped to the anchor

  CDPolylineNode* n = list.GetNode(1);
  n->m_ptOutgoing = {130, 0};
  pt = {131, 0};
  EXPECT_FALSE(list.HitTestNode(pt, *n, nPart));  // not selected
  SelectOnly(list, 1);
  EXPECT_TRUE(list.HitTestNode(pt, *n, nPart));
  EXPECT_EQ(2, nPart);
  list.GetNode(0)->m_nFlags |= kNodeSelected;
  // The point is set again before further calls because a hit moves it onto the part that was hit.
  pt = {131, 0};
  EXPECT_FALSE(list.HitTestNode(pt, *n, nPart));  // two selected: anchors only

  n->m_nFlags |= kNodeNotHitTestable;
  pt = {100, 0};
  EXPECT_FALSE(list.HitTestNode(pt, *n, nPart));

  // HitTestNodes tries selected nodes first and can test through a matrix.
  list.DeselectAll();
  n->m_nFlags &= ~kNodeNotHitTestable;
  CKMatrix3x3 shift;
  // The shift puts node 2, which lies at (200, 0), under the tested point (200, 50).
  shift.Translate(0, 50);
  int nIndex = -5;
  pt = {200, 50};
  EXPECT_EQ(list.GetNode(2), list.HitTestNodes(pt, nPart, nIndex, &shift));
  EXPECT_EQ(2, nIndex);
  EXPECT_DOUBLE_EQ(0, list.GetNode(2)->m_ptAnchor.y);  // the list itself is unchanged
  pt = {500, 500};
  EXPECT_EQ(nullptr, list.HitTestNodes(pt, nPart, nIndex, nullptr));
  // A miss resets both outputs to -1, so no result of an earlier hit is left in them.
  EXPECT_EQ(-1, nPart);
  EXPECT_EQ(-1, nIndex);
}

TEST(NodeInsert, EmptyListAndAppend) {
  CVectorNodeCollection list;
  CDPolylineNode* a = Node(1, 1, kNodeTypeCurve);
  EXPECT_EQ(2, list.InsertNode(a, false, false));
  // A subpath has to open with a start node, so the first node becomes one although it came in as
  // a curve.
  EXPECT_EQ(kNodeTypeStart, a->m_nType);
  EXPECT_EQ(kNodeSmooth | kNodeSymmetric | kNodeSelected | kNodeHandlesDrawn, a->m_nFlags);
  CDPolylineNode* b = Node(2, 2);
  // Cleared so that the check below shows that appending sets no flags, unlike the insertion of
  // the first node.
  b->m_nFlags = 0;
  EXPECT_EQ(-1, list.InsertNode(b, true, false));
  EXPECT_EQ(0u, b->m_nFlags);
  EXPECT_EQ(2, list.GetCount());
}

// One row for each kind of selected node. The position asked for beforehand and the result of the
// insertion agree except for the closed start, where the position is 2 and the result is 1.
struct SInsertCase {
  const char* pszName;
  int nSelected;  // index into the fixture list (open 0..2, closed 3..5)
  int nPosition;  // GetInsertPosition beforehand
  int nResult;
  int nNewIndex;
  int nNewType;
  int nOldType;  // type of the selected node afterwards
};

class NodeInsertCases : public ::testing::TestWithParam<SInsertCase> {};

TEST_P(NodeInsertCases, PlacesTheNewNode) {
  const SInsertCase& c = GetParam();
  CVectorNodeCollection list;
  Build(list, {{{0, 0}, {100, 0}, {200, 0}}, {{0, 100}, {100, 100}, {100, 200}}}, {false, true});
  // The pointer is fetched before the insertion, because a node put in front of it changes its
  // index.
  CDPolylineNode* s = list.GetNode(c.nSelected);
  SelectOnly(list, c.nSelected);
  EXPECT_EQ(c.nPosition, list.GetInsertPosition());
  // Quadratic is used nowhere else in the list, so the checks can tell whether this type stayed on
  // the new node, gave way to start, or passed to the old start.
  CDPolylineNode* n = Node(7, 7, kNodeTypeQuadratic);
  EXPECT_EQ(c.nResult, list.InsertNode(n, false, true));
  EXPECT_EQ(c.nNewIndex, list.IndexOf(n));
  EXPECT_EQ(c.nNewType, n->m_nType);
  EXPECT_EQ(c.nOldType, s->m_nType);
  // The selection moves to the new node, and the one selected before loses it.
  EXPECT_EQ(1, list.GetSelectedNodes(nullptr));
  EXPECT_TRUE(n->m_nFlags & kNodeSelected);
}

// The last argument names each case after its pszName. GoogleTest needs these names to be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, NodeInsertCases,
                         ::testing::Values(
                             // open end: continues the subpath, keeps the caller's type
                             SInsertCase{"OpenEnd", 2, 2, 2, 3, kNodeTypeQuadratic, kNodeTypeCurve},
                             // closing node at the end of the list: a new subpath
                             SInsertCase{"ClosedLast", 5, 2, 2, 6, kNodeTypeStart, kNodeTypeCurve},
                             // interior node: a new subpath at the end
                             SInsertCase{"Interior", 1, 2, 2, 6, kNodeTypeStart, kNodeTypeCurve},
                             // open start: in front of it, the old start continues (quadratic)
                             SInsertCase{"OpenStart", 0, 1, 1, 0, kNodeTypeStart, kNodeTypeQuadratic},
                             // closed start: a new subpath at the end
                             SInsertCase{"ClosedStart", 3, 2, 1, 6, kNodeTypeStart, kNodeTypeStart}),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(NodeInsert, BeforeANextSubpath) {
  CVectorNodeCollection list;
  Build(list, {{{0, 0}, {10, 0}}, {{0, 10}, {10, 10}}}, {false, false});
  // Node 1 is the open end of the first subpath, with the second subpath directly behind it.
  SelectOnly(list, 1);
  CDPolylineNode* n = Node(20, 0, kNodeTypeCurve);
  // This 2 is the result code, while the 2 on the next line is the new node's index, between the
  // two subpaths.
  EXPECT_EQ(2, list.InsertNode(n, false, false));
  EXPECT_EQ(2, list.IndexOf(n));
  EXPECT_EQ(kNodeTypeCurve, n->m_nType);
}

TEST(NodeClassify, SmoothAndSymmetricFromHandleGeometry) {
  // Handles at -2 and 2 are opposite and equally long, so the node is smooth and symmetric. With 3
  // in place of 2 they are still opposite but unequal, so only smooth is left.
  struct { CKPoint in, out; bool bSmooth, bSymmetric; } cases[] = {
      {{-2, 0}, {2, 0}, true, true},
      {{-2, 0}, {3, 0}, true, false},
      {{-1, 0.1}, {-1, -0.1}, false, true},  // same side: smooth cleared, symmetric untouched
  };
  for (const auto& c : cases) {
    CDPolylineNode n({0, 0}, c.in, c.out);
    // Each case starts with symmetric set and smooth clear, so the rows show one flag being set
    // and the other being cleared.
    n.m_nFlags = kNodeSymmetric;
    CVectorNodeCollection::ClassifyNodeHandles(n);
    EXPECT_EQ(c.bSmooth, (n.m_nFlags & kNodeSmooth) != 0);
    EXPECT_EQ(c.bSymmetric, (n.m_nFlags & kNodeSymmetric) != 0);
  }
  CDPolylineNode flat({0, 0}, {0, 0}, {0, 0});
  flat.m_nFlags = kNodeSmooth;
  CVectorNodeCollection::ClassifyNodeHandles(flat);
  // Handles that both lie on the anchor have no direction, so the node can't count as smooth.
  EXPECT_EQ(0u, flat.m_nFlags & kNodeSmooth);
}

TEST(NodeTransform, RetractedHandlesStayOnTheirAnchors) {
  CVectorNodeCollection list;
  CDPolylineNode* a = Node(10, 0, kNodeTypeStart);
  // Just the outgoing handle is pulled out; the incoming one stays on the anchor.
  a->m_ptOutgoing = {10, 5};
  list.InsertNode(a, true, false);
  CKMatrix3x3 m;
  m.RotateDegrees(33);
  ASSERT_EQ(0, list.Transform(m));
  // Compared without a tolerance, because a handle that started on its anchor has to end on it,
  // not merely close to it.
  EXPECT_EQ(a->m_ptIncoming.x, a->m_ptAnchor.x);  // exactly
  EXPECT_EQ(a->m_ptIncoming.y, a->m_ptAnchor.y);
  CKPoint out{10, 5};
  m.TransformPoint(out);
  EXPECT_NEAR(out.x, a->m_ptOutgoing.x, 1e-9);
  EXPECT_NEAR(out.y, a->m_ptOutgoing.y, 1e-9);
}

TEST(NodeTransform, ScaleSelectedAboutTheCentroid) {
  CVectorNodeCollection list;
  CDPolylineNode* a = new CDPolylineNode({10, 10}, {6, 10}, {14, 10});
  list.InsertNode(a, true, false);
  list.InsertNode(Node(50, 50), true, false);
  a->m_nFlags |= kNodeSelected;
  list.ScaleSelected(1.5);
  EXPECT_DOUBLE_EQ(10, a->m_ptAnchor.x);
  // With one node selected, the centre is its anchor at 10. The incoming handle is 4 away, so
  // scaling by 1.5 puts it at 10 - 6 = 4, and the outgoing one at 10 + 6 = 16.
  EXPECT_DOUBLE_EQ(4, a->m_ptIncoming.x);
  EXPECT_DOUBLE_EQ(16, a->m_ptOutgoing.x);
  // The node that isn't selected stays where it was.
  EXPECT_DOUBLE_EQ(50, list.GetNode(1)->m_ptAnchor.x);
}

TEST_F(NodeListTest, SelectNextAndPreviousWrapAround) {
  SelectOnly(list, 5);
  // Stepping runs through the whole list and not just the subpath, so the node after 5 is 0.
  EXPECT_EQ(list.GetNode(0), list.SelectNext(nullptr));
  EXPECT_EQ(list.GetNode(5), list.SelectPrevious(nullptr));
  EXPECT_EQ(list.GetNode(4), list.SelectPrevious(nullptr));
  EXPECT_EQ(1, list.GetSelectedNodes(nullptr));
  list.GetNode(0)->m_nFlags |= kNodeSelected;
  // With several nodes selected there is no single node to step from, and the call returns null.
  EXPECT_EQ(nullptr, list.SelectNext(nullptr));  // several selected
}

TEST_F(NodeListTest, RectangleSelectionIsStrict) {
  list.m_dSelLeft = 200;  // given the wrong way round: normalised first
  list.m_dSelRight = -1;
  list.m_dSelTop = -1;
  list.m_dSelBottom = 100;
  list.SelectInRect(CKMatrix3x3());
  std::vector<int> selected;
  // After normalising, the rectangle runs from -1 to 200 across and from -1 to 100 down, so only
  // (0, 0) and (100, 0) lie strictly inside.
  EXPECT_EQ(2, list.GetSelectedNodes(&selected));  // (200, 0) and (0, 100) lie on the edges
  EXPECT_EQ((std::vector<int>{0, 1}), selected);
  list.m_dSelLeft = 50;
  list.DeselectInRect(CKMatrix3x3());
  // The changed rectangle holds just one of the two selected nodes, so the other keeps its
  // selection.
  EXPECT_EQ(1, list.GetSelectedNodes(nullptr));
}

TEST(NodeMarks, SpreadToSmoothNeighboursWithRetractedHandles) {
  CVectorNodeCollection list;
  CDPolylineNode* a = Node(0, 0, kNodeTypeStart);
  CDPolylineNode* b = Node(10, 0);
  CDPolylineNode* c = Node(20, 0);
  CDPolylineNode* d = Node(30, 0);
  for (CDPolylineNode* p : {a, b, c, d}) list.InsertNode(p, true, false);
  // The incoming handle is pulled out, so the marking that reaches this node from the right does
  // not go on to the first one.
  b->m_ptIncoming = {5, 0};  // b's outgoing handle lies on its anchor: it follows c
  b->m_nFlags |= kNodeSmooth;
  d->m_ptOutgoing = {35, 0};  // d's incoming handle lies on its anchor: it follows c
  d->m_nFlags |= kNodeSmooth;
  c->m_nFlags |= kNodeSelected;
  // Only the third node is selected; the call returns it and also marks the neighbours whose
  // retracted handles depend on it.
  EXPECT_EQ(c, list.MarkSelectedHandles());
  EXPECT_TRUE(b->m_nFlags & kNodeHandlesMarked);
  EXPECT_TRUE(c->m_nFlags & kNodeHandlesMarked);
  EXPECT_TRUE(d->m_nFlags & kNodeHandlesMarked);
  EXPECT_FALSE(a->m_nFlags & kNodeHandlesMarked);
  // The visiting flag serves only while the marks spread, and no node may keep it afterwards.
  for (CDPolylineNode* p : {a, b, c, d}) EXPECT_FALSE(p->m_nFlags & kNodeVisiting);
}

TEST(NodeSelect, WholeSubpath) {
  CVectorNodeCollection list;
  Build(list, {{{0, 0}, {10, 0}}, {{0, 10}, {10, 10}, {20, 10}}}, {false, false});
  // Node 4 can't be hit, yet it has to be selected with the rest of its subpath.
  list.GetNode(4)->m_nFlags |= kNodeNotHitTestable;
  list.GetNode(0)->m_nFlags |= kNodeSelected;
  // Any node of the subpath will do as the argument. Without Shift the old selection is dropped,
  // so node 0 is missing below.
  list.SelectSubpath(nullptr, list.GetNode(3));
  std::vector<int> selected;
  list.GetSelectedNodes(&selected);
  EXPECT_EQ((std::vector<int>{2, 3, 4}), selected);
  // With Shift down the subpath is added to the selection.
  list.GetNode(0)->m_nFlags |= kNodeSelected;
  KSetKeyState(VK_SHIFT, true);
  list.SelectSubpath(nullptr, list.GetNode(2));
  // The key state is set outside the list and would outlast this test, so it is released right
  // after the call.
  KSetKeyState(VK_SHIFT, false);
  selected.clear();
  list.GetSelectedNodes(&selected);
  EXPECT_EQ((std::vector<int>{0, 2, 3, 4}), selected);
  // Selecting the subpath has also made node 4 hit-testable again.
  EXPECT_FALSE(list.GetNode(4)->m_nFlags & kNodeNotHitTestable);
  EXPECT_TRUE(list.IsWholeSubpathSelected(list.GetNode(2)));
  // Node 0 is selected but node 1 isn't, so the first subpath doesn't count as wholly selected.
  EXPECT_FALSE(list.IsWholeSubpathSelected(list.GetNode(0)));
}

}  // namespace

}  // namespace NodeCollectionTest_cpp
