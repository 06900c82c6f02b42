// The filter diagram: node geometry, ports and link counting, hit tests, link drags, levels
// without cycles, and the automatic layout of filters built from real SVG text.

#include <gtest/gtest.h>

#include <memory>

#include "CommandTestSupport.h"
#include "app/filtereditor/CFeDiagram.h"
#include "app/filtereditor/FilterAccess.h"
#include "app/paint/CVectorPropertyUtility.h"
#include "platform/SysColors.h"
#include "platform/dc/CDC.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorObjectFactory.h"

namespace FilterDiagramTest_cpp {

namespace {

// A plain node with n input ports (or one open port for n < 0) and one output port.
std::unique_ptr<CDiagNode> MakeNode(int nInputs, bool bOutput = true) {
  // The 18 by 18 content gives a box of 28 by 28. Each port is handed the node's address, which
  // stays valid when the unique_ptr is returned because only the ownership moves.
  auto pNode = std::make_unique<CDiagNode>(18, 18);
  const int nPorts = nInputs < 0 ? 1 : nInputs;
  for (int i = 0; i < nPorts; ++i) pNode->AddPort(new CDiagConnectionPoint(pNode.get(), nInputs < 0 ? kPortOpenInput : kPortInput));
  if (bOutput) pNode->AddPort(new CDiagConnectionPoint(pNode.get(), kPortOutput));
  return pNode;
}

RECT R(int l, int t, int r, int b) { return RECT{l, t, r, b}; }
bool Eq(const RECT& a, const RECT& b) { return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom; }

// Ports sit in columns 10 pixels wide beside the body and take 15 pixels of height each. A column
// takes up room only when the node has ports on that side.
TEST(FilterDiagram, NodeGeometryFollowsItsPorts) {
  auto bare = MakeNode(0, false);
  EXPECT_TRUE(Eq(bare->m_rcOuter, R(0, 0, 28, 28)));
  EXPECT_TRUE(Eq(bare->m_rcBody, R(0, 0, 28, 28)));

  auto source = MakeNode(0);  // output only: the body stays flush left
  EXPECT_EQ(0, source->m_rcBody.left);
  EXPECT_EQ(38, source->m_rcOuter.right);

  auto one = MakeNode(1);
  EXPECT_TRUE(Eq(one->m_rcBody, R(10, 0, 38, 28)));
  // The width is 10 for the input column, 28 for the body and 10 for the output column, 48 in all.
  EXPECT_TRUE(Eq(one->m_rcOuter, R(0, 0, 48, 28)));
  EXPECT_TRUE(Eq(one->m_inputs[0]->m_rect, R(0, 0, 10, 15)));
  EXPECT_TRUE(Eq(one->m_outputs[0]->m_rect, R(38, 0, 48, 15)));

  auto two = MakeNode(2);
  // Two ports need 2 * 15 = 30 pixels, more than the 28 of the box, so the body grows with them.
  EXPECT_EQ(30, two->Height());
  EXPECT_EQ(30, two->m_rcBody.bottom - two->m_rcBody.top);
  EXPECT_TRUE(Eq(two->m_inputs[1]->m_rect, R(0, 15, 10, 30)));
  // Offset has to move the ports along with the body: the second port's top goes from 15 to 15 + 7
  // = 22.
  two->Offset(5, 7);
  EXPECT_TRUE(Eq(two->m_inputs[1]->m_rect, R(5, 22, 15, 37)));
  EXPECT_TRUE(Eq(two->m_rcBody, R(15, 7, 43, 37)));
}

TEST(FilterDiagram, FreeInputPortsAndTheOpenPort) {
  auto producer = MakeNode(0);
  auto consumer = MakeNode(2);
  consumer->AddPort(new CDiagConnectionPoint(consumer.get(), kPortInput));  // three inputs
  // The last argument counts ports from 1, so 2 means m_inputs[1]. With 0 the first free port is
  // taken.
  CDiagConnection link(producer.get(), consumer.get(), 2);
  ASSERT_EQ(consumer->m_inputs[1], link.m_pTarget);
  // A finished link counts 2 at each of its ends; a link drag counts 1.
  EXPECT_EQ(2, link.m_pTarget->m_nLinkCount);
  EXPECT_EQ(2, producer->m_outputs[0]->m_nLinkCount);
  // The search begins at the port asked for and goes on to later ones. Port 2 is taken, so it
  // yields the third; a number past the last port yields null.
  EXPECT_EQ(consumer->m_inputs[2], consumer->FindFreeInputPort(2));
  EXPECT_EQ(consumer->m_inputs[0], consumer->FindFreeInputPort(0));
  EXPECT_EQ(consumer->m_inputs[2], consumer->FindFreeInputPort(3));
  EXPECT_EQ(nullptr, consumer->FindFreeInputPort(4));
  EXPECT_EQ(1, consumer->m_nLevel);
  // A start value that is no port index, so a call that leaves it untouched fails the check below.
  // The index returned counts from 0.
  int nIndex = -5;
  link.GetTargetPrimitive(&nIndex);
  EXPECT_EQ(1, nIndex);

  auto merge = MakeNode(-1);
  {
    // Linking the open port uses it up, and the node adds another open port below, which raises
    // the height to 30.
    CDiagConnection toMerge(producer.get(), merge.get(), 0);
    ASSERT_EQ(2u, merge->m_inputs.size());
    EXPECT_EQ(kPortOpenInput, merge->m_inputs[1]->m_nPortKind);
    EXPECT_TRUE(Eq(merge->m_inputs[1]->m_rect, R(0, 15, 10, 30)));
    EXPECT_EQ(30, merge->Height());
  }
  EXPECT_EQ(2u, merge->m_inputs.size());  // unlinking keeps both ports
  // The link's destructor ran at the end of the block and took back its counts and the level it
  // had given the node.
  EXPECT_EQ(0, merge->m_inputs[0]->m_nLinkCount);
  EXPECT_EQ(0, merge->m_nLevel);
  EXPECT_EQ(2, producer->m_outputs[0]->m_nLinkCount);  // only the other link remains
}

TEST(FilterDiagram, HitTestsAndStraightLinks) {
  auto producer = MakeNode(0);
  auto consumer = MakeNode(1);
  consumer->Offset(100, 0);
  // Body first: its first 3 pixels beside the input port hit the node, not the port's band.
  EXPECT_EQ(consumer.get(), consumer->HitTest(POINT{110, 7}, POINT{0, 0}));
  EXPECT_EQ(consumer->m_inputs[0], consumer->HitTest(POINT{109, 7}, POINT{0, 0}));
  // The output port's band reaches 3 pixels outside the box, and 2 above and below.
  EXPECT_EQ(producer->m_outputs[0], producer->HitTest(POINT{40, 7}, POINT{0, 0}));
  // The second point is added to the first: (35, 10) and (5, 6) test (40, 16), which lies in the
  // output port's band.
  EXPECT_EQ(producer->m_outputs[0], producer->HitTest(POINT{35, 10}, POINT{5, 6}));
  // The box ends at x = 38, so the band covers 38 to 40 and 41 is outside.
  EXPECT_EQ(nullptr, producer->HitTest(POINT{41, 7}, POINT{0, 0}));
  EXPECT_EQ(producer->m_outputs[0], producer->HitTest(POINT{39, 16}, POINT{0, 0}));
  EXPECT_EQ(nullptr, producer->HitTest(POINT{39, 17}, POINT{0, 0}));

  CDiagConnection link(producer.get(), consumer.get(), 1);
  CDib32 dib;
  ASSERT_EQ(0, dib.Create(200, 40));
  CDC dc(&dib);
  dc.FillSolidRect(0, 0, 200, 40, RGB(255, 255, 255));
  link.Draw(&dc, POINT{0, 0});
  EXPECT_EQ(link.m_pts[0].y, link.m_pts[3].y);  // equal anchor heights: a straight link
  EXPECT_EQ(link.m_pts[1].y, link.m_pts[2].y);
  // These columns lie in the gap between the producer's right edge at 38 and the consumer's left
  // edge at 100. The link is three rows high there, with its middle at y = 7.
  for (int x = 40; x < 100; ++x) {
    EXPECT_EQ(GetSysColor(COLOR_3DLIGHT), dc.GetPixel(x, 7)) << x;
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), dc.GetPixel(x, 8)) << x;
    EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), dc.GetPixel(x, 6)) << x;
  }
  // A hit may be up to 2 pixels from the middle row: 9 is still on the link, 10 is not.
  EXPECT_EQ(&link, link.HitTest(POINT{70, 9}, POINT{0, 0}));
  EXPECT_EQ(nullptr, link.HitTest(POINT{70, 10}, POINT{0, 0}));
}

TEST(FilterDiagram, LinkDragsStartFromOutputsOrLinkedInputs) {
  auto producer = MakeNode(0);
  auto consumer = MakeNode(2);
  EXPECT_EQ(nullptr, CDiagConnectionPoint::BeginLinkDrag(consumer->m_inputs[0]));
  CDiagConnection link(producer.get(), consumer.get(), 1);
  {
    // Picking up a linked input gives a loose end that starts at the producer's output and is
    // still attached to the input. The caller owns it, and destroying it takes its counts back.
    std::unique_ptr<CDiagConnectionPoint> end(CDiagConnectionPoint::BeginLinkDrag(consumer->m_inputs[0]));
    ASSERT_TRUE(end);
    EXPECT_EQ(producer->m_outputs[0], end->m_pOrigin);
    EXPECT_EQ(consumer->m_inputs[0], end->m_pTarget);
    // The link counts 2 and the attached drag end 1.
    EXPECT_EQ(3, consumer->m_inputs[0]->m_nLinkCount);
    link.SetHidden(1);  // the port reads free while its link is dragged away
    EXPECT_EQ(1, consumer->m_inputs[0]->m_nLinkCount);
    // The drag end's single count moves with it from the first port to the second.
    end->SetDragTarget(consumer->m_inputs[1]);
    EXPECT_EQ(0, consumer->m_inputs[0]->m_nLinkCount);
    EXPECT_EQ(1, consumer->m_inputs[1]->m_nLinkCount);
    end->SetDragTarget(producer->m_outputs[0]);  // the origin is never a target
    EXPECT_EQ(consumer->m_inputs[1], end->m_pTarget);
    link.SetHidden(0);
  }
  // With the drag end gone and the link shown again, the counts are those of the link alone.
  EXPECT_EQ(2, consumer->m_inputs[0]->m_nLinkCount);
  EXPECT_EQ(0, consumer->m_inputs[1]->m_nLinkCount);
  EXPECT_EQ(2, producer->m_outputs[0]->m_nLinkCount);
}

// Diagrams built from filters decoded from text, with the six standard inputs.
class FilterLayoutTest : public CommandTest {
 protected:
  // Builds the diagram of the filter with id "f": the standard inputs, the primitives, links.
  void Build(const std::string& strFilterBody, RECT client = RECT{0, 0, 400, 300}) {
    Load(Svg("<defs><filter id=\"f\">" + strFilterBody + "</filter></defs><rect width=\"10\" height=\"10\" filter=\"url(#f)\"/>"));
    // The standard inputs are not part of the filter's text. Each is made as a primitive whose
    // result is the input's name, so that links find it by name like any other node.
    for (const char* pszName : {"SourceGraphic", "SourceAlpha", "BackgroundImage", "BackgroundAlpha", "FillPaint", "StrokePaint"}) {
      TComPtr<VIVectorObject> input;
      CreateVectorObject(input, kTypeFilterPrimitive);
      ASSERT_TRUE(input);
      input->AddProperty(CVectorPropertyUtility().MakeStringProperty(kAttrResult, pszName).Get(), kPropertyKindAttribute);
      m_inputs.push_back(input);
      m_diagram.AddNode(input.Get(), POINT{0, 0}, false);
    }
    // A failed assertion here only leaves Build, and the test that called it carries on.
    TComPtr<VIVectorObject> filter = ById("f");
    ASSERT_TRUE(filter);
    for (int i = 0; i < filter->GetChildCount(); ++i) {
      TComPtr<VIVectorObject> child;
      filter->GetChildAt(child, i);
      if (IsFilterPrimitive(child.Get())) m_diagram.AddNode(child.Get(), POINT{0, 0}, false);
    }
    // The order matters: links are found by name, so every node must be present first, and the
    // layout places nodes by the levels the links give them.
    m_diagram.LinkAll(nullptr);
    m_diagram.AutoLayout(client);
  }
  CDiagNodeWithPreview* Node(const char* pszName) { return m_diagram.FindNodeByName(pszName); }
  int Links() const {
    int n = 0;
    for (CDiagElement* p : m_diagram.Elements()) n += p->IsLink();
    return n;
  }

  // Holds a reference to each input made in Build. Declared before the diagram, so it is destroyed
  // after it.
  std::vector<TComPtr<VIVectorObject>> m_inputs;
  CFeDiagram m_diagram;
};

TEST_F(FilterLayoutTest, EmptyFilterStacksTheInputsInTheLooseColumn) {
  Build("");
  std::vector<CDiagNodeWithPreview*> nodes = m_diagram.Nodes();
  ASSERT_EQ(6u, nodes.size());
  // Sorts a copy by position, so the checks don't depend on the order in which the diagram keeps
  // its nodes.
  std::sort(nodes.begin(), nodes.end(), [](CDiagNode* a, CDiagNode* b) { return a->m_rcOuter.top < b->m_rcOuter.top; });
  for (size_t i = 1; i < nodes.size(); ++i) {
    EXPECT_EQ(nodes[i - 1]->m_rcOuter.bottom + 1, nodes[i]->m_rcOuter.top);
    EXPECT_EQ(nodes[0]->m_rcOuter.left, nodes[i]->m_rcOuter.left);
  }
  const int nHeight = nodes.back()->m_rcOuter.bottom - nodes.front()->m_rcOuter.top;
  EXPECT_EQ((300 - nHeight) / 2, nodes.front()->m_rcOuter.top);  // centred vertically
}

TEST_F(FilterLayoutTest, ChainMakesColumnsAlignedOnFirstPorts) {
  Build("<feGaussianBlur in=\"SourceGraphic\" stdDeviation=\"2\" result=\"blur\"/>"
        "<feOffset in=\"blur\" dx=\"3\" result=\"off\"/>");
  CDiagNode* src = Node("SourceGraphic");
  CDiagNode* blur = Node("blur");
  CDiagNode* off = Node("off");
  ASSERT_TRUE(src && blur && off);
  EXPECT_EQ(2, Links());
  // SourceGraphic is at level 0, the blur at 1 and the offset at 2, each level being a column
  // further right.
  EXPECT_EQ(2, off->m_nLevel);
  EXPECT_LT(src->m_rcOuter.right, blur->m_rcOuter.left);
  EXPECT_LT(blur->m_rcOuter.right, off->m_rcOuter.left);
  // A producer's bottom edge lines up with the bottom of the port it feeds, not with the bottom of
  // the consumer.
  EXPECT_EQ(off->m_inputs[0]->m_rect.bottom, blur->m_rcOuter.bottom);
  EXPECT_EQ(blur->m_inputs[0]->m_rect.bottom, src->m_rcOuter.bottom);
  EXPECT_EQ(blur->m_rcOuter.right + 10, off->m_rcOuter.left);
  EXPECT_LE(0, src->m_rcOuter.left);
}

TEST_F(FilterLayoutTest, SecondInputProducerAlignsWithThatPort) {
  // No node has the name "missing", so the first input stays unlinked and the flood feeds the
  // second port.
  Build("<feFlood result=\"fl\"/><feComposite in=\"missing\" in2=\"fl\" result=\"c\"/>");
  CDiagNode* c = Node("c");
  CDiagNode* fl = Node("fl");
  ASSERT_TRUE(c && fl);
  EXPECT_EQ(c->m_inputs[1]->m_rect.top, fl->m_rcOuter.top);
  EXPECT_EQ(1, Links());
}

TEST_F(FilterLayoutTest, LinkAcrossAMiddleColumnGoesBelowIt) {
  // SourceAlpha feeds the merge two levels up, past the offset "p" at the link's height.
  Build("<feGaussianBlur in=\"SourceGraphic\" result=\"b\"/>"
        "<feOffset in=\"b\" result=\"o\"/><feOffset in=\"b\" result=\"p\"/>"
        "<feMerge result=\"m\"><feMergeNode in=\"o\"/><feMergeNode in=\"p\"/><feMergeNode in=\"SourceAlpha\"/></feMerge>");
  CDiagNode* alpha = Node("SourceAlpha");
  CDiagNode* p = Node("p");
  ASSERT_TRUE(alpha && p && Node("m"));
  // The longest path decides the level: SourceGraphic 0, "b" 1, "o" and "p" 2, the merge 3. The
  // direct link from SourceAlpha does not lower it.
  EXPECT_EQ(3, Node("m")->m_nLevel);
  // Three linked ports and the open one for the next link.
  EXPECT_EQ(4u, Node("m")->m_inputs.size());
  const int v = Node("m")->m_inputs[2]->GetAnchor().y;
  int nLowest = 0;
  // Levels 1 and 2 are the columns the link from level 0 to level 3 has to pass.
  for (CDiagNode* n : m_diagram.Nodes())
    if (n->m_nLevel == 1 || n->m_nLevel == 2) nLowest = std::max(nLowest, static_cast<int>(n->m_rcOuter.bottom));
  EXPECT_LE(p->m_rcOuter.top, v);  // the link would cross p
  EXPECT_GE(p->m_rcOuter.bottom, v);
  EXPECT_EQ(nLowest + 1, alpha->m_rcOuter.top);
}

TEST_F(FilterLayoutTest, CyclesAreNeverLinked) {
  Build("<feOffset in=\"self\" result=\"self\"/>"
        "<feGaussianBlur in=\"b\" result=\"a\"/><feGaussianBlur in=\"a\" result=\"b\"/>"
        "<feOffset in=\"SourceGraphic\" result=\"ok\"/>");
  // A node that reads its own result gets no link and stays at level 0.
  EXPECT_EQ(0, Node("self")->m_nLevel);
  EXPECT_EQ(1, Node("ok")->m_nLevel);
  // One of the pair's links is made, the one that would close the cycle is not.
  EXPECT_EQ(2, Links());
  // Either of the two may be the one that is linked, so only the higher level is checked.
  EXPECT_EQ(1, std::max(Node("a")->m_nLevel, Node("b")->m_nLevel));
}

TEST_F(FilterLayoutTest, RemovingANodeDropsItsLinksAndLevels) {
  Build("<feGaussianBlur in=\"SourceGraphic\" result=\"b\"/><feOffset in=\"b\" result=\"o\"/>");
  CDiagNodeWithPreview* b = Node("b");
  // The node is selected first to show that removing it also clears the active element.
  m_diagram.SetSelection(b);
  m_diagram.RemoveElement(b);
  EXPECT_EQ(nullptr, m_diagram.GetActive());
  EXPECT_EQ(0, Links());
  // "o" was at level 2 and falls to 0, since nothing feeds it any more.
  EXPECT_EQ(0, Node("o")->m_nLevel);
  EXPECT_EQ(0, Node("SourceGraphic")->m_outputs[0]->m_nLinkCount);
}

}  // namespace

}  // namespace FilterDiagramTest_cpp
