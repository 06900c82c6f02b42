// Restructuring node lists: break, join and merge of ends, close, reverse, deleting nodes with
// their segments or bridging the gap, and appending drawn pieces.

#include <string>
#include <vector>

#include "svgdecode/tests/NodeTestSupport.h"

namespace NodeRestructureTest_cpp {

namespace {

using namespace node_test;

// The list as text: "x,y" per node, a '*' before each start, a 'z' after each closing node.
std::string Shape(const CVectorNodeCollection& list) {
  // Only anchors, start marks and closing flags reach the text; handles and selection do not, so
  // they need checks of their own.
  std::string s;
  for (int i = 0; i < list.GetCount(); ++i) {
    const CDPolylineNode& n = *list.GetNode(i);
    if (!s.empty()) s += ' ';
    if (n.m_nType == kNodeTypeStart) s += '*';
    char sz[64];
    std::snprintf(sz, sizeof sz, "%g,%g", n.m_ptAnchor.x, n.m_ptAnchor.y);
    s += sz;
    if (n.m_nFlags & kNodeClosesSubpath) s += 'z';
  }
  return s;
}

class NodeRestructure : public ::testing::Test {
 protected:
  // The closed triangle A(0, 0) -> B(20, 0) -> C(10, 20).
  void Triangle() { AddSubpath(list, {{0, 0}, {20, 0}, {10, 20}}, true); }
  CVectorNodeCollection list;
};

// Breaking a closed path turns the selected node into two, one at the old anchor and one shifted
// by (2, 2), and rotates the order so that they become the two ends. At B(20, 0) the result starts
// at (22, 2), runs through C and A, and ends at (20, 0). The closing flag is gone, so no z
// appears. The half left selected is the shifted one for node 1 but the original for node 2.
TEST_F(NodeRestructure, BreakOpensThePathAtTheSelectedNode) {
  struct SCase {
    int nNode;
    const char* pszShape;
    const char* pszSelected;
  } cases[] = {{0, "*0,0 20,0 10,20 2,2", "0,0"},
               {1, "*22,2 10,20 0,0 20,0", "22,2"},
               {2, "*12,22 0,0 20,0 10,20", "10,20"}};
  for (const SCase& c : cases) {
    CVectorNodeCollection l;
    AddSubpath(l, {{0, 0}, {20, 0}, {10, 20}}, true);
    SelectOnly(l, l.GetNode(c.nNode));
    l.BreakAtSelected(nullptr);
    EXPECT_EQ(c.pszShape, Shape(l)) << c.nNode;
    std::vector<int> selected;
    ASSERT_EQ(1, l.GetSelectedNodes(&selected)) << c.nNode;
    char sz[32];
    std::snprintf(sz, sizeof sz, "%g,%g", l.GetNode(selected[0])->m_ptAnchor.x, l.GetNode(selected[0])->m_ptAnchor.y);
    EXPECT_STREQ(c.pszSelected, sz) << c.nNode;
  }
  // The ends of an open path do not break.
  AddSubpath(list, {{0, 0}, {20, 0}, {10, 20}});
  for (int i : {0, 2}) {
    SelectOnly(list, list.GetNode(i));
    list.BreakAtSelected(nullptr);
    EXPECT_EQ("*0,0 20,0 10,20", Shape(list));
  }
  // An inner node of an open path does break: node 1 stays as the end of the first part, and a
  // node at (22, 2) starts a second subpath in the same list.
  SelectOnly(list, list.GetNode(1));
  list.BreakAtSelected(nullptr);
  EXPECT_EQ("*0,0 20,0 *22,2 10,20", Shape(list));
}

TEST_F(NodeRestructure, DeleteTakesTheSegmentsAlong) {
  AddSubpath(list, {{0, 0}, {10, 0}, {20, 0}});
  SelectOnly(list, list.GetNode(1));
  list.DeleteSelectedOpening(nullptr);
  EXPECT_EQ("*0,0 *20,0", Shape(list));
}

TEST_F(NodeRestructure, MergeBridgesTheGap) {
  AddSubpath(list, {{0, 0}, {10, 0}, {20, 0}});
  SelectOnly(list, list.GetNode(1));
  list.DeleteSelectedNodes(nullptr);
  EXPECT_EQ("*0,0 20,0", Shape(list));
  // Shape cannot show handles, so the bridging segment is checked here: both handles that face the
  // gap lie on their anchors.
  EXPECT_TRUE(KNodePointsEqual(list.GetNode(0)->m_ptOutgoing, list.GetNode(0)->m_ptAnchor));
  EXPECT_TRUE(list.GetNode(1)->IsIncomingStraight());
  // A closed subpath of two nodes keeps them.
  CVectorNodeCollection pair;
  AddSubpath(pair, {{0, 0}, {10, 10}}, true);
  pair.GetNode(1)->m_ptOutgoing = {5, 15};
  pair.DeleteNode(pair.GetNode(1));
  EXPECT_EQ("*0,0 10,10z", Shape(pair));
}

// Joining the two ends of one open path has two outcomes. With a gap of 10 both nodes stay and the
// path closes between them; with a gap of 3 the last node disappears and the start stays at (0,
// 0), not at the midpoint (0, 1.5).
TEST_F(NodeRestructure, JoinClosesOrMergesByDistance) {
  struct SCase {
    double dGap;
    const char* pszShape;
  } cases[] = {{10, "*0,0 30,0 30,30 0,10z"}, {3, "*0,0 30,0 30,30z"}};
  for (const SCase& c : cases) {
    CVectorNodeCollection l;
    AddSubpath(l, {{0, 0}, {30, 0}, {30, 30}, {0, c.dGap}});
    l.GetNode(0)->m_nFlags |= kNodeSelected;
    l.GetNode(3)->m_nFlags |= kNodeSelected;
    ASSERT_TRUE(l.CanJoin());
    l.Join();
    EXPECT_EQ(c.pszShape, Shape(l)) << c.dGap;
  }
}

// Subpaths are reordered or reversed until the two selected ends are neighbours. For two starts,
// the path (0, 9), (-10, 9) is turned round and put in front of (20, 0), (30, 0). The selected
// nodes lie at least 20 apart in these cases, so both survive the join. The indices count through
// the whole list, across subpaths.
TEST_F(NodeRestructure, JoinConnectsSubpaths) {
  struct SCase {
    const char* pszName;
    std::vector<std::vector<CKPoint>> subpaths;
    int nFirst, nSecond;
    const char* pszShape;
  } cases[] = {
      {"two isolated nodes", {{{0, 0}}, {{50, 50}}}, 0, 1, "*0,0 50,50"},
      {"an isolated node onto an open end", {{{0, 0}}, {{20, 0}, {40, 0}}}, 0, 2, "*20,0 40,0 0,0"},
      {"an isolated node before a start", {{{0, 0}}, {{20, 0}, {40, 0}}}, 0, 1, "*0,0 20,0 40,0"},
      {"two open ends", {{{0, 0}, {10, 0}}, {{40, 0}, {30, 0}}}, 1, 3, "*0,0 10,0 30,0 40,0"},
      {"a start after an open end", {{{0, 0}, {10, 0}}, {{40, 0}, {50, 0}}}, 1, 2, "*0,0 10,0 40,0 50,0"},
      {"a start before an open end", {{{40, 0}, {50, 0}}, {{0, 0}, {10, 0}}}, 0, 3, "*0,0 10,0 40,0 50,0"},
      {"two starts", {{{20, 0}, {30, 0}}, {{0, 9}, {-10, 9}}}, 0, 2, "*-10,9 0,9 20,0 30,0"},
  };
  for (const SCase& c : cases) {
    CVectorNodeCollection l;
    for (const auto& s : c.subpaths) AddSubpath(l, s);
    l.GetNode(c.nFirst)->m_nFlags |= kNodeSelected;
    l.GetNode(c.nSecond)->m_nFlags |= kNodeSelected;
    l.Join();
    EXPECT_EQ(c.pszShape, Shape(l)) << c.pszName;
  }
}

TEST_F(NodeRestructure, CloseNeedsMoreThanOneStraightSegment) {
  AddSubpath(list, {{0, 0}, {20, 0}});
  SelectOnly(list, list.GetNode(1));
  EXPECT_TRUE(list.IsNodeTypeApplicable(kSetNodeClosable));
  // The command counts as applicable although it changes nothing yet: a straight way back over a
  // single straight segment would enclose no area.
  list.CloseSelectedSubpaths();
  EXPECT_EQ("*0,0 20,0", Shape(list));
  list.GetNode(1)->m_ptIncoming = {20, 10};
  list.CloseSelectedSubpaths();
  EXPECT_EQ("*0,0 20,0z", Shape(list));
  EXPECT_FALSE(list.IsNodeTypeApplicable(kSetNodeClosable));
}

TEST_F(NodeRestructure, ReversingPathsAndContours) {
  AddSubpath(list, {{0, 0}, {10, 0}});
  AddSubpath(list, {{20, 0}, {30, 0}});
  list.GetNode(0)->m_ptOutgoing = {5, 5};
  // The whole list is reversed, so the subpaths change places too: node 0 ends up at index 3,
  // where its outgoing handle (5, 5) has become the incoming one.
  list.ReversePath();
  EXPECT_EQ("*30,0 20,0 *10,0 0,0", Shape(list));
  ExpectPoint(list.GetNode(3)->m_ptIncoming, 5, 5);  // handles swap with the direction

  CVectorNodeCollection contours;
  Triangle();
  // Index 4 is the triangle's start, after the four nodes of the two open paths. Only its contour
  // turns round, and the closing flag moves to the new last node (0, 0).
  list.ReverseContour(list.GetNode(4));
  EXPECT_EQ("*30,0 20,0 *10,0 0,0 *10,20 20,0 0,0z", Shape(list));
  // A one-node subpath stays as it is.
  AddSubpath(contours, {{1, 1}});
  contours.GetNode(0)->m_ptOutgoing = {2, 2};
  contours.ReverseContour(contours.GetNode(0));
  EXPECT_EQ("*1,1", Shape(contours));
  ExpectPoint(contours.GetNode(0)->m_ptOutgoing, 2, 2);
}

TEST_F(NodeRestructure, AppendedPiecesContinueASelectedEnd) {
  CVectorNodeCollection piece;
  EXPECT_FALSE(list.AppendCollection(piece, nullptr));
  AddSubpath(piece, {{100, 0}, {100, 50}});
  // Into an empty list: the piece, its last node selected.
  ASSERT_TRUE(list.AppendCollection(piece, nullptr));
  EXPECT_EQ("*100,0 100,50", Shape(list));
  EXPECT_EQ(list.GetNode(1), list.MarkSelectedHandles());
  EXPECT_EQ(2, piece.GetCount()) << "the source is copied";

  struct SCase {
    const char* pszName;
    int nSelected;
    bool bClosed;
    const char* pszShape;
  } cases[] = {
      {"an open end joins", 1, false, "*0,0 10,0 100,0 100,50"},
      {"a start joins", 0, false, "*100,50 100,0 0,0 10,0"},
      {"a closed subpath does not", 1, true, "*0,0 10,0z *100,0 100,50"},
  };
  for (const SCase& c : cases) {
    CVectorNodeCollection l;
    AddSubpath(l, {{0, 0}, {10, 0}}, c.bClosed);
    // Appending at a selected start reverses the piece so that its first node meets the start of
    // the list, which makes (100, 50) the new first node.
    SelectOnly(l, l.GetNode(c.nSelected));
    ASSERT_TRUE(l.AppendCollection(piece, nullptr));
    EXPECT_EQ(c.pszShape, Shape(l)) << c.pszName;
    std::vector<int> selected;
    ASSERT_EQ(1, l.GetSelectedNodes(&selected)) << c.pszName;
    // The piece's last node is the selected one in all three cases, even where the reversal puts
    // it at index 0.
    ExpectPoint(l.GetNode(selected[0])->m_ptAnchor, 100, 50);
  }
}

}  // namespace

}  // namespace NodeRestructureTest_cpp
