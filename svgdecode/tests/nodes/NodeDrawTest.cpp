// Node list drawing on the software device context, checked on pixels: markers, handles and
// arrows, outline segments, the cases that draw nothing, and that every drawing is erased by
// drawing it again, including the redraws around selection and editing operations.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "geometry/CKMatrix3x3.h"
#include "svgdecode/nodes/CVectorNodePathReceiver.h"
#include "svgdecode/tests/NodeTestSupport.h"

namespace NodeDrawTest_cpp {

namespace {

using namespace node_test;

// The outline of the square marker around (x, y): Rectangle(x - 4, y - 4, x + 4, y + 4).
std::set<std::pair<int, int>> SquareRing(int x, int y) {
  // The right and bottom edges are exclusive, so the marker covers x - 4 to x + 3 and y - 4 to y +
  // 3, an 8 by 8 block. The set merges the four corners that two sides share, leaving 4 * 8 - 4 =
  // 28 pixels.
  std::set<std::pair<int, int>> out;
  for (int i = -4; i < 4; ++i) {
    out.insert({x + i, y - 4});
    out.insert({x + i, y + 3});
    out.insert({x - 4, y + i});
    out.insert({x + 3, y + i});
  }
  return out;
}

// Starts each test with an empty list that draws its node markers. Tests about the outline alone
// set m_bShowNodes back to 0.
class NodeDraw : public NodeCanvas {
 protected:
  void SetUp() override {
    NodeCanvas::SetUp();
    list.m_bShowNodes = 1;
  }
  CVectorNodeCollection list;
};

TEST_F(NodeDraw, ASingleNodeDrawsOnlyItsMarker) {
  CDPolylineNode* n = AddSubpath(list, {{20, 20}});
  // 28 is the ring of the 8 by 8 marker and 64 the whole block, so the pixel count alone tells an
  // outline from a filled square.
  struct SCase {
    const char* pszName;
    std::uint32_t nFlags;
    size_t nPixels;
  } cases[] = {{"unselected: an outline square", kNodeHandlesDrawn, 28},
               {"selected: a filled square", kNodeHandlesDrawn | kNodeSelected, 64},
               {"not hit-testable: no marker", kNodeHandlesDrawn | kNodeNotHitTestable, 0}};
  const std::vector<DWORD> blank = Snapshot();
  for (const SCase& c : cases) {
    n->m_nFlags = c.nFlags;
    ASSERT_EQ(0, list.Draw(&dc, true, nullptr));
    EXPECT_EQ(c.nPixels, Painted().size()) << c.pszName;
    if (c.nPixels == 28) {
      EXPECT_EQ(SquareRing(20, 20), Painted());
    }
    EXPECT_EQ(IsPainted(20, 20), c.nPixels == 64) << c.pszName;
    // Drawing again in the same state erases the marker, so the next case starts on a blank canvas
    // and its pixel count covers that case only.
    ASSERT_EQ(0, list.Draw(&dc, true, nullptr));
    EXPECT_EQ(blank, Snapshot()) << c.pszName;
  }
  // The device origin is taken off the marker's device position.
  n->m_nFlags = kNodeHandlesDrawn;
  // The expected centre is 20 - 4 = 16 across and 20 - (-2) = 22 down: a negative origin shifts
  // the marker the other way.
  list.m_nDeviceOriginX = 4;
  list.m_nDeviceOriginY = -2;
  list.Draw(&dc, true, nullptr);
  EXPECT_EQ(SquareRing(16, 22), Painted());
}

TEST_F(NodeDraw, TheSelectedNodeShowsItsHandleCircleAndArrow) {
  CDPolylineNode* n = AddSubpath(list, {{32, 32}});
  n->m_ptIncoming = {20, 32};
  n->m_ptOutgoing = {44, 32};
  SelectOnly(list, n);
  const std::vector<DWORD> blank = Snapshot();
  list.Draw(&dc, true, nullptr);
  EXPECT_TRUE(IsPainted(25, 32)) << "incoming handle line";
  // The circle reaches 4 pixels left of and above the control point (20, 32), but only 3 below it,
  // because its bottom edge is exclusive like the marker's.
  EXPECT_TRUE(IsPainted(16, 32) && IsPainted(19, 28) && IsPainted(20, 35)) << "circle around the control point";
  EXPECT_FALSE(IsPainted(20, 32)) << "the circle is hollow";
  EXPECT_TRUE(IsPainted(38, 32)) << "arrow shaft";
  // The head spans x = 40 to 48, which is 4 on either side of the control point at x = 44.
  EXPECT_TRUE(IsPainted(40, 30) && IsPainted(40, 35)) << "arrow base";
  EXPECT_TRUE(IsPainted(48, 32)) << "arrow tip, a handle size beyond the control point";
  EXPECT_FALSE(IsPainted(50, 32));
  list.Draw(&dc, true, nullptr);
  EXPECT_EQ(blank, Snapshot());

  // A handle lying on its anchor is not drawn, and the show-handles flag hides them all.
  n->m_ptOutgoing = n->m_ptAnchor;
  list.Draw(&dc, true, nullptr);
  EXPECT_TRUE(IsPainted(16, 32));
  EXPECT_FALSE(IsPainted(38, 32) || IsPainted(40, 30) || IsPainted(48, 32));
  // The erasing call must come before the handle moves. It only cancels pixels when it repeats the
  // same geometry, and leftovers would spoil the count of 64 below.
  list.Draw(&dc, true, nullptr);
  n->m_ptOutgoing = {44, 32};
  list.m_bShowHandles = 0;
  list.Draw(&dc, true, nullptr);
  EXPECT_EQ(64u, Painted().size()) << "only the filled marker";
}

TEST_F(NodeDraw, TwoSelectedNodesShowNoHandles) {
  CDPolylineNode* a = AddSubpath(list, {{10, 10}, {50, 50}});
  CDPolylineNode* b = list.GetNode(1);
  // Both nodes get a handle that lies off its anchor, so a missing handle later can only come from
  // the selection count and not from a retracted control point.
  a->m_ptOutgoing = {25, 10};
  b->m_ptIncoming = {50, 35};
  // Draws the list with handles allowed or suppressed. Equal pictures mean that handles contribute
  // no pixels in the current selection.
  auto drawn = [&](bool bShowHandles) { return Fresh(list, nullptr, bShowHandles); };
  SelectOnly(list, a);
  EXPECT_NE(drawn(true), drawn(false)) << "one selected node shows its handles";
  b->m_nFlags |= kNodeSelected;
  EXPECT_EQ(drawn(true), drawn(false));
}

TEST_F(NodeDraw, WithoutShowNodesOnlyTheOutlineIsDrawn) {
  AddSubpath(list, {{10, 10}, {50, 10}});
  SelectOnly(list, list.GetNode(1));
  list.m_bShowNodes = 0;
  list.Draw(&dc, true, nullptr);
  std::set<std::pair<int, int>> expected;
  // A line leaves out its end pixel, so x runs from 10 to 49. The selected node at (50, 10) must
  // add nothing.
  for (int x = 10; x < 50; ++x) expected.insert({x, 10});
  EXPECT_EQ(expected, Painted());
}

TEST_F(NodeDraw, StraightAndNearlyStraightSegmentsAreOneLine) {
  list.m_bShowNodes = 0;
  CDib32 line;
  ASSERT_EQ(0, line.Create(64, 64));
  line.Fill(kWhite);
  {
    // The reference is one plain line in the list's own outline colour and drawing mode, so a
    // straight segment has to match it pixel for pixel.
    CDC dcLine(&line);
    CPen pen;
    ASSERT_TRUE(pen.CreatePen(PS_SOLID, 0, list.m_crOutline));
    dcLine.SelectObject(&pen);
    dcLine.SetROP2(R2_NOTXORPEN);
    dcLine.MoveTo(5, 5);
    dcLine.LineTo(40, 25);
    // Takes the pen out of the context before the block ends, since the pen is destroyed first and
    // a GDI object should not be deleted while selected.
    dcLine.SelectStockObject(BLACK_PEN);
  }
  const std::vector<DWORD> expected(line.GetBits(), line.GetBits() + 64 * 64);
  struct SCase {
    const char* pszName;
    CKPoint out, in;  // the first node's outgoing and the second's incoming control point
    bool bLine;
  } cases[] = {{"handles on their anchors", {5, 5}, {40, 25}, true},
               {"controls that round onto the ends", {5.3, 5.2}, {39.8, 25.4}, true},
               {"a real curve", {5, 30}, {40, 0}, false}};
  // In the second case (5.3, 5.2) rounds to (5, 5) and (39.8, 25.4) to (40, 25), the two anchors.
  // The third case must differ from the line, which shows that the comparison can fail.
  for (const SCase& c : cases) {
    CVectorNodeCollection segment;
    AddSubpath(segment, {{5, 5}, {40, 25}});
    segment.GetNode(0)->m_ptOutgoing = c.out;
    segment.GetNode(1)->m_ptIncoming = c.in;
    // These drawings are not erased, so the canvas is cleared for each case; otherwise a repeated
    // line would cancel the previous one.
    dib.Fill(kWhite);
    segment.Draw(&dc, true, nullptr);
    EXPECT_EQ(c.bLine, expected == Snapshot()) << c.pszName;
  }
}

TEST_F(NodeDraw, AOneNodeSubpathClosingOnACurveDrawsThatCurve) {
  CVectorNodePathReceiver rx(&list);
  rx.MoveTo({10, 40}, nullptr);
  // The curve ends where it starts, so closing leaves one node whose segment runs back to itself.
  // At t = 0.5, x is (10 + 3 * 30 + 3 * 50 + 10) / 8 = 32.5 and y is (40 + 3 * 10 + 3 * 10 + 40) /
  // 8 = 17.5.
  rx.CubicTo({30, 10}, {50, 10}, {10, 40}, nullptr);
  rx.Close(nullptr);
  ASSERT_EQ(1, list.GetCount());
  list.m_bShowNodes = 0;
  const std::vector<DWORD> blank = Snapshot();
  list.Draw(&dc, true, nullptr);
  // The curve's middle is at (32.5, 17.5).
  EXPECT_TRUE(IsPainted(32, 17) || IsPainted(33, 17) || IsPainted(32, 18) || IsPainted(33, 18));
  EXPECT_GT(Painted().size(), 40u);
  list.Draw(&dc, true, nullptr);
  EXPECT_EQ(blank, Snapshot());
}

TEST_F(NodeDraw, EveryDrawingTwiceLeavesTheCanvasAsItWas) {
  // Cubic, quadratic, arc and a curved closing segment, then a second, straight subpath.
  CVectorNodePathReceiver rx(&list);
  rx.MoveTo({8, 8}, nullptr);
  rx.CubicTo({20, 0}, {30, 20}, {40, 10}, nullptr);
  rx.QuadTo({55, 20}, {50, 35}, nullptr);
  rx.ArcTo({12, 8}, 20, 0, 1, {25, 45}, nullptr);
  // Pulls the last node's outgoing control point off its anchor before the close, which bends the
  // closing segment.
  list.GetLastNode()->m_ptOutgoing = {15, 50};
  rx.Close(nullptr);
  rx.MoveTo({5, 55}, nullptr);
  rx.LineTo({60, 58}, nullptr);
  for (int i = 0; i < list.GetCount(); ++i) list.GetNode(i)->m_nFlags |= kNodeSmooth;
  CKMatrix3x3 m;
  m.Scale(0.9, 1.05);
  m.Translate(2, -1);
  const std::vector<DWORD> blank = Snapshot();
  struct SCase {
    const char* pszName;
    std::vector<int> selected;
    const CKMatrix3x3* pMatrix;
  } cases[] = {{"nothing selected", {}, nullptr},
               {"a cubic node", {1}, nullptr},
               {"the quadratic node, mapped", {2}, &m},
               {"the arc node with its ellipse", {3}, nullptr},
               {"two nodes", {0, 4}, &m}};
  for (const SCase& c : cases) {
    // Selection flags persist in the nodes, so without this each case would also carry the
    // selections of the earlier ones.
    list.DeselectAll();
    for (int i : c.selected) list.GetNode(i)->m_nFlags |= kNodeSelected;
    ASSERT_EQ(0, list.Draw(&dc, true, c.pMatrix));
    // Without this check a Draw that painted nothing would pass the erase test below.
    EXPECT_NE(blank, Snapshot()) << c.pszName;
    ASSERT_EQ(0, list.Draw(&dc, true, c.pMatrix));
    EXPECT_EQ(blank, Snapshot()) << c.pszName;
  }
  // The single pieces too.
  for (int k = 0; k < 5; ++k) list.DrawMarker(&dc, {30, 30}, k, &m);
  EXPECT_EQ(R2_COPYPEN, list.DrawSegment(&dc, *list.GetNode(0), *list.GetNode(1), nullptr));
  list.DrawSegment(&dc, *list.GetNode(2), *list.GetNode(3), &m);
  dc.SetROP2(R2_NOTXORPEN);  // an arrow draws in the context's own mode
  list.DrawArrow(&dc, {10, 50}, {30, 40}, 1);
  EXPECT_NE(blank, Snapshot());
  // Repeats each call with the same arguments. Every pixel is then inverted an even number of
  // times, so places where the pieces overlap are restored too.
  for (int k = 0; k < 5; ++k) list.DrawMarker(&dc, {30, 30}, k, &m);
  list.DrawSegment(&dc, *list.GetNode(0), *list.GetNode(1), nullptr);
  list.DrawSegment(&dc, *list.GetNode(2), *list.GetNode(3), &m);
  list.DrawArrow(&dc, {10, 50}, {30, 40}, 1);
  EXPECT_EQ(blank, Snapshot());
}

TEST_F(NodeDraw, AnOutlinePenThatCannotBeCreatedIsReported) {
  AddSubpath(list, {{10, 10}, {50, 10}});
  const int nQuota = KGetGdiObjectQuota();
  // Lowering the quota to the number of objects already in use makes the next pen creation fail.
  KSetGdiObjectQuota(KGetGdiObjectCount());
  const std::vector<DWORD> blank = Snapshot();
  // This check does not end the test on failure, so the quota is restored below even if another
  // code comes back.
  EXPECT_EQ(102, list.Draw(&dc, true, nullptr));
  KSetGdiObjectQuota(nQuota);
  EXPECT_EQ(blank, Snapshot());
  EXPECT_EQ(R2_COPYPEN, dc.GetROP2());
  EXPECT_EQ(0, list.Draw(nullptr, true, nullptr));
}

// After an operation that redraws, the canvas shows the new state exactly as a fresh drawing.
TEST_F(NodeDraw, OperationsEraseTheOldStateAndDrawTheNew) {
  CKMatrix3x3 m;
  m.Translate(3, 4);
  struct SCase {
    const char* pszName;
    std::function<void(CVectorNodeCollection&, CDC*)> operation;
    // Used for the first drawing and for the reference. It must be the mapping that the operation
    // redraws with, or the old picture would not be erased.
    const CKMatrix3x3* pMatrix;
  } cases[] = {
      {"SelectNext", [](CVectorNodeCollection& l, CDC* p) { l.SelectNext(p); }, nullptr},
      {"SelectPrevious", [](CVectorNodeCollection& l, CDC* p) { l.SelectPrevious(p); }, nullptr},
      {"SelectSubpath", [](CVectorNodeCollection& l, CDC* p) { l.SelectSubpath(p, l.GetNode(4)); }, nullptr},
      {"OffsetAll", [&m](CVectorNodeCollection& l, CDC* p) { l.OffsetAll(p, {2, 3}, &m); }, &m},
      {"InsertNodeAtPoint", [](CVectorNodeCollection& l, CDC* p) { l.InsertNodeAtPoint(p, {30, 11}, 3); }, nullptr},
      {"BreakAtSelected", [](CVectorNodeCollection& l, CDC* p) { l.BreakAtSelected(p); }, nullptr},
      {"DeleteSelectedOpening", [](CVectorNodeCollection& l, CDC* p) { l.DeleteSelectedOpening(p); }, nullptr},
      {"DeleteSelectedNodes", [](CVectorNodeCollection& l, CDC* p) { l.DeleteSelectedNodes(p); }, nullptr},
      {"MoveNodePart", [](CVectorNodeCollection& l, CDC* p) { l.MoveNodePart(p, l.GetNode(1), {25, 20}, 4, nullptr, false, 0); },
       nullptr},
  };
  for (const SCase& c : cases) {
    // The operations change the list, so each case builds its own: nodes 0 to 2 form the first
    // subpath and 3 to 5 the second, with node 1 selected.
    CVectorNodeCollection l;
    l.m_bShowNodes = 1;
    AddSubpath(l, {{10, 10}, {40, 12}, {50, 30}});
    AddSubpath(l, {{10, 40}, {30, 55}, {55, 50}}, true);
    l.GetNode(1)->m_ptOutgoing = {45, 14};
    SelectOnly(l, l.GetNode(1));
    dib.Fill(kWhite);
    l.Draw(&dc, true, c.pMatrix);
    const std::vector<DWORD> before = Snapshot();
    c.operation(l, &dc);
    // Two checks work together: the picture must change, and it must equal a fresh drawing of the
    // new state. Pixels left from the old state or missing from the new one fail the second.
    EXPECT_NE(before, Snapshot()) << c.pszName << " changed nothing";
    EXPECT_EQ(Fresh(l, c.pMatrix), Snapshot()) << c.pszName;
  }
}

}  // namespace

}  // namespace NodeDrawTest_cpp
