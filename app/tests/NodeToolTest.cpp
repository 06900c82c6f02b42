// The node tool and the path, polygon and freehand tools driven by scripted input on a
// headless view: the shapes and nodes they make, the history steps, keys and the view left
// equal to a fresh render.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CanvasFixture.h"
#include "app/tools/CToolManager.h"
#include "app/tools/CToolNodeEdit.h"
#include "app/tools/CToolPtToPtShape.h"
#include "app/tools/ToolDialogs.h"
#include "app/palettes/CPaletteBars.h"
#include "app/palettes/CToolOptionsDlg.h"
#include "app/shell/CMainFrame.h"
#include "platform/KeyState.h"
#include "platform/ui/core/CInputScript.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/elements/VIVectorNodeEdit.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/values/CVectorDValue.h"
#include "svgdecode/values/CVectorPointsValue.h"

namespace NodeToolTest_cpp {

namespace {

using Anchor = std::pair<long, long>;

class NodeToolTest : public CanvasTest {
 protected:
  // A 200 x 100 drawing (two rectangles) in a 400 x 300 view with the tool of the id current.
  CSorvaleView* OpenWithTool(int nToolId) {
    CSorvaleView* pView = Open("width=\"200\" height=\"100\"", 400, 300);
    if (!pView) return nullptr;
    UseTool(nToolId);
    pView->SetFocus();
    return pView;
  }
  void UseTool(int nToolId) {
    MainFrame()->SendMessage(WM_COMMAND, static_cast<WPARAM>(nToolId));
    Drain();
  }
  static CSorvaleDoc* Doc(CSorvaleView* pView) { return pView->GetDocument(); }
  static int Steps(CSorvaleView* pView) { return Doc(pView)->GetHistory().GetCount(); }
  static std::string LastStepName(CSorvaleView* pView) {
    CHistory& history = Doc(pView)->GetHistory();
    CCommand* pCommand = history.GetCommand(history.GetCurrentIndex());
    return pCommand ? pCommand->GetName() : std::string();
  }
  // The drawn elements after the two rectangles of the fixture.
  static std::vector<TComPtr<VIVectorObject>> Drawn(CSorvaleView* pView) {
    std::vector<TComPtr<VIVectorObject>> out;
    VIVectorObject* pRoot = Doc(pView)->GetRoot();
    for (int i = 2; i < pRoot->GetChildCount(); ++i) {
      TComPtr<VIVectorObject> child;
      pRoot->GetChildAt(child, i);
      out.push_back(child);
    }
    return out;
  }
  static std::vector<Anchor> Anchors(VIVectorObject* pElement) {
    std::vector<Anchor> out;
    TComPtr<VIVectorDValue> d = KQueryPropertyValue<VIVectorDValue>(pElement->FindProperty(kAttrD, kPropertyKindAll).Get());
    if (!d || !d->GetNodes()) return out;
    for (int i = 0; i < d->GetNodes()->GetCount(); ++i)
      out.emplace_back(std::lround(d->GetNodes()->GetNode(i)->m_ptAnchor.x), std::lround(d->GetNodes()->GetNode(i)->m_ptAnchor.y));
    return out;
  }
  // A press and release at world points, with a drag through the given points between.
  void Gesture(CSorvaleView* pView, std::vector<POINT> points, UINT nKeys = 0) {
    CInputScript script(m_host);
    const POINT a = pView->WorldToClientPoint(points.front().x, points.front().y);
    script.LDown(pView, a.x, a.y, nKeys);
    POINT last = a;
    for (size_t i = 1; i < points.size(); ++i) {
      last = pView->WorldToClientPoint(points[i].x, points[i].y);
      script.Move(pView, last.x, last.y, nKeys | MK_LBUTTON);
    }
    script.LUp(pView, last.x, last.y, nKeys);
    script.Run();
    Drain();
  }
  void Click(CSorvaleView* pView, int x, int y, UINT nKeys = 0) { Gesture(pView, {POINT{x, y}}, nKeys); }
  void Key(CSorvaleView* pView, int nKey) {
    CInputScript script(m_host);
    script.Key(pView, nKey, true).Key(pView, nKey, false);
    script.Run();
    Drain();
  }
  static std::string Text(CSorvaleView* pView) {
    std::unique_ptr<VDocTransferData> data(Doc(pView)->CreateTransferData(0));
    auto* pText = dynamic_cast<CTextBufferTransferData*>(data.get());
    return pText ? std::string(pText->GetText().begin(), pText->GetText().end()) : std::string();
  }
  CToolNodeEdit* NodeTool() { return dynamic_cast<CToolNodeEdit*>(CToolManager::GetInstance().GetCurrentTool()); }
};

}  // namespace

TEST_F(NodeToolTest, PathPressesAddNodesAndEscEndsTheShape) {
  CSorvaleView* pView = OpenWithTool(ID_TOOL_PATH);
  ASSERT_TRUE(pView);
  ASSERT_EQ(Doc(pView)->GetSelectionCount(), 0);
  const int nSteps = Steps(pView);
  Click(pView, 150, 80);
  ASSERT_EQ(Drawn(pView).size(), 1u);
  EXPECT_EQ(Drawn(pView)[0]->GetTypeId(), kTypePath);
  EXPECT_EQ(Steps(pView), nSteps + 1);
  EXPECT_EQ(LastStepName(pView), "Path");
  EXPECT_EQ(Anchors(Drawn(pView)[0].Get()), (std::vector<Anchor>{{150, 80}}));
  // Undo takes the shape back with its first node.
  Doc(pView)->OnEditUndo();
  Drain();
  EXPECT_TRUE(Drawn(pView).empty());
  Doc(pView)->OnEditRedo();
  Drain();
  ASSERT_EQ(Drawn(pView).size(), 1u);
  EXPECT_EQ(Anchors(Drawn(pView)[0].Get()), (std::vector<Anchor>{{150, 80}}));

  Doc(pView)->OnEditUndo();
  Drain();
  UseTool(3002);
  UseTool(ID_TOOL_PATH);
  Click(pView, 10, 50);
  Click(pView, 60, 20);
  Click(pView, 110, 50);
  ASSERT_EQ(Drawn(pView).size(), 1u);
  EXPECT_EQ(Anchors(Drawn(pView)[0].Get()), (std::vector<Anchor>{{10, 50}, {60, 20}, {110, 50}}));
  Key(pView, VK_ESCAPE);
  EXPECT_EQ(Doc(pView)->GetSelectionCount(), 0);
  Click(pView, 30, 90);
  ASSERT_EQ(Drawn(pView).size(), 2u);
  EXPECT_EQ(Anchors(Drawn(pView)[1].Get()), (std::vector<Anchor>{{30, 90}}));
  EXPECT_EQ(StalePixels(pView), 0);
}

// The node tool's bar shows its segment controls while the one element selected takes drawing
// mode: chosen with nothing selected, then a click on a path, the bar shows them; with the
// selection emptied it hides them again.
TEST_F(NodeToolTest, TheNodeBarsSegmentControlsFollowTheSelection) {
  CSorvaleView* pView = OpenWithTool(ID_TOOL_PATH);
  ASSERT_TRUE(pView);
  for (const POINT pt : {POINT{10, 50}, POINT{60, 20}, POINT{110, 50}}) Click(pView, pt.x, pt.y);
  Key(pView, VK_ESCAPE);
  ASSERT_EQ(Doc(pView)->GetSelectionCount(), 0);
  UseTool(ID_TOOL_NODE_EDIT);
  pView->SetFocus();
  auto* pBar = dynamic_cast<CToolNodeEditDlg3*>(MainFrame()->GetToolOptionsBar()->GetToolOptionsDlg()->GetToolDialog());
  ASSERT_NE(pBar, nullptr);
  const auto Shown = [&] {
    std::string strShown;
    for (UINT nID : {IDC_SEGMENT_LINE, IDC_SEGMENT_CUBIC, IDC_SEGMENT_CLOSE, IDC_SEGMENT_NEWSUBPATH})
      strShown += pBar->GetDlgItem(nID)->IsWindowVisible() ? "1" : "0";
    return strShown;
  };
  EXPECT_EQ(Shown(), "0000");
  Click(pView, 35, 35);  // on the path's first segment
  ASSERT_EQ(Doc(pView)->GetSelectionCount(), 1);
  EXPECT_EQ(Shown(), "1111");
  Doc(pView)->GetSelection()->RemoveAllChildren();
  Doc(pView)->RefreshViews();
  Drain();
  EXPECT_EQ(Shown(), "0000");
}

TEST_F(NodeToolTest, EachFreehandStrokeIsAPathOfItsOwn) {
  CSorvaleView* pView = OpenWithTool(ID_TOOL_FREEHAND);
  ASSERT_TRUE(pView);
  std::vector<POINT> stroke;
  for (int i = 0; i <= 20; ++i) stroke.push_back(POINT{20 + i * 8, 50 + (i % 2 ? 20 : -20)});
  Gesture(pView, stroke);
  Gesture(pView, {POINT{30, 30}, POINT{60, 30}, POINT{90, 30}, POINT{120, 30}});
  Click(pView, 10, 90);
  const auto drawn = Drawn(pView);
  ASSERT_EQ(drawn.size(), 3u);
  const std::vector<Anchor> first = Anchors(drawn[0].Get());
  ASSERT_GE(first.size(), 2u);
  EXPECT_EQ(first.front(), (Anchor{20, 30}));
  EXPECT_EQ(first.back(), (Anchor{180, 30}));
  EXPECT_GE(Anchors(drawn[1].Get()).size(), 2u);
  EXPECT_TRUE(Anchors(drawn[2].Get()).empty()) << "a click without movement makes no node";
  EXPECT_EQ(Doc(pView)->GetSelectionCount(), 0);
  EXPECT_EQ(StalePixels(pView), 0);
}

TEST_F(NodeToolTest, NodeDragsKeysAndClicks) {
  CSorvaleView* pView = OpenWithTool(ID_TOOL_POLYGON);
  ASSERT_TRUE(pView);
  Click(pView, 20, 20);
  Click(pView, 100, 20);
  Click(pView, 100, 80);
  UseTool(ID_TOOL_NODE_EDIT);
  // The polygon stays selected after its tool; select it again if the switch dropped it.
  VIVectorObject* pSelection = Doc(pView)->GetSelection();
  if (pSelection->GetChildCount() == 0) pSelection->AppendChild(Drawn(pView)[0].Get());
  TComPtr<VIVectorObject> polygon = Drawn(pView)[0];
  auto points = [&] {
    std::vector<Anchor> out;
    TComPtr<VIVectorPointsValue> p =
        KQueryPropertyValue<VIVectorPointsValue>(polygon->FindProperty(kAttrPoints, kPropertyKindAll).Get());
    for (int i = 0; p && p->GetNodes() && i < p->GetNodes()->GetCount(); ++i)
      out.emplace_back(std::lround(p->GetNodes()->GetNode(i)->m_ptAnchor.x), std::lround(p->GetNodes()->GetNode(i)->m_ptAnchor.y));
    return out;
  };
  ASSERT_EQ(points(), (std::vector<Anchor>{{20, 20}, {100, 20}, {100, 80}})) << Text(pView);
  // A press on an unselected node selects it and drags it in the same gesture: two steps.
  int nSteps = Steps(pView);
  Gesture(pView, {POINT{100, 20}, POINT{110, 25}, POINT{120, 30}});
  EXPECT_EQ(points(), (std::vector<Anchor>{{20, 20}, {120, 30}, {100, 80}}));
  EXPECT_EQ(Steps(pView), nSteps + 2);
  Doc(pView)->OnEditUndo();
  Drain();
  EXPECT_EQ(points(), (std::vector<Anchor>{{20, 20}, {100, 20}, {100, 80}}));
  Doc(pView)->OnEditRedo();
  Drain();
  // Ctrl+Right moves the selected node by 10 units.
  nSteps = Steps(pView);
  KSetKeyState(VK_CONTROL, true);
  Key(pView, VK_RIGHT);
  KSetKeyState(VK_CONTROL, false);
  EXPECT_EQ(points(), (std::vector<Anchor>{{20, 20}, {130, 30}, {100, 80}}));
  EXPECT_EQ(Steps(pView), nSteps + 1);
  // A Shift-click on empty space that changes nothing adds no step.
  nSteps = Steps(pView);
  KSetKeyState(VK_SHIFT, true);
  Click(pView, 180, 95, MK_SHIFT);
  KSetKeyState(VK_SHIFT, false);
  EXPECT_EQ(Steps(pView), nSteps);
  EXPECT_EQ(StalePixels(pView), 0);
  // The menu over a polygon holds only "Convert To Path".
  const POINT off = pView->WorldToClientPoint(180, 95);
  m_host.ExpectPopupMenu(0);
  CInputScript(m_host).RDown(pView, off.x, off.y).RUp(pView, off.x, off.y).Run();
  Drain();
  ASSERT_TRUE(m_host.GetLastPopupMenu());
  ASSERT_EQ(m_host.GetLastPopupMenu()->GetMenuItemCount(), 1);
  EXPECT_EQ(m_host.GetLastPopupMenu()->GetMenuItemID(0), 32825u);
  // With two elements selected a press selects the element under the pointer, no node moves.
  TComPtr<VIVectorObject> rect;
  Doc(pView)->GetRoot()->GetChildAt(rect, 1);
  pSelection->AppendChild(rect.Get());
  Gesture(pView, {POINT{10, 10}, POINT{130, 30}});
  EXPECT_EQ(points(), (std::vector<Anchor>{{20, 20}, {130, 30}, {100, 80}}));
  ASSERT_EQ(pSelection->GetChildCount(), 1);
  TComPtr<VIVectorObject> selected, red;
  pSelection->GetChildAt(selected, 0);
  Doc(pView)->GetRoot()->GetChildAt(red, 0);
  EXPECT_EQ(selected.Get(), red.Get()) << "the small rectangle under the pointer";
}

// The nodes shown straight after Convert To Path are the new path's: a drag of one moves it
// and the arrows move it on, each one step.
TEST_F(NodeToolTest, NodesShownAfterConvertToPathMoveAtOnce) {
  CSorvaleView* pView = OpenWithTool(3006);
  ASSERT_TRUE(pView);
  Gesture(pView, {POINT{40, 20}, POINT{90, 50}, POINT{140, 80}});
  ASSERT_EQ(Drawn(pView).size(), 1u);
  MainFrame()->SendMessage(WM_COMMAND, 32825);
  Drain();
  TComPtr<VIVectorObject> path = Drawn(pView)[0];
  ASSERT_EQ(path->GetTypeId(), kTypePath);
  UseTool(ID_TOOL_NODE_EDIT);
  ASSERT_EQ(Doc(pView)->GetSelectionCount(), 1);
  EXPECT_EQ(KChildAt(Doc(pView)->GetSelection(), 0), path.Get());
  const int nSteps = Steps(pView);
  Gesture(pView, {POINT{140, 80}, POINT{150, 90}, POINT{160, 95}});
  std::vector<Anchor> anchors = Anchors(path.Get());
  EXPECT_NE(std::find(anchors.begin(), anchors.end(), Anchor{160, 95}), anchors.end()) << Text(pView);
  EXPECT_EQ(std::find(anchors.begin(), anchors.end(), Anchor{140, 80}), anchors.end()) << Text(pView);
  const int nAfterDrag = Steps(pView);
  EXPECT_GT(nAfterDrag, nSteps);
  for (int i = 0; i < 5; ++i) Key(pView, VK_RIGHT);
  anchors = Anchors(path.Get());
  EXPECT_NE(std::find(anchors.begin(), anchors.end(), Anchor{165, 95}), anchors.end()) << Text(pView);
  EXPECT_EQ(Steps(pView), nAfterDrag + 5);
  EXPECT_EQ(StalePixels(pView), 0);
}

// A node where two arcs meet (each arc stored as curves) dragged with the node tool moves that
// node only: the path keeps its number of nodes, every other node stays, the dragged one stands
// where it was let go and none is left where it was (the first arc of the last path ends a hair
// past a quarter of its circle).
TEST_F(NodeToolTest, ANodeBetweenTwoArcsMovesAlone) {
  for (const char* pszPath : {"M10 50 A20 20 0 0 1 50 50 A20 20 0 0 1 90 50", "M10 50 A20 20 0 0 0 50 50 A20 20 0 0 1 90 50",
                              "M20 60 A30 20 0 0 1 60 40 A25 25 0 0 0 100 70",
                              "M21.88 40.94 A69.37 69.37 0 0 0 10 80 a70 70 0 0 0 140 0"}) {
    SCOPED_TRACE(pszPath);
    CSorvaleView* pView = OpenText(std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
                                               "<path d=\"") + pszPath + "\" fill=\"none\" stroke=\"black\"/></svg>",
                                   400, 300);
    ASSERT_TRUE(pView);
    UseTool(ID_TOOL_NODE_EDIT);
    pView->SetFocus();
    VIVectorObject* pPath = KChildAt(Doc(pView)->GetRoot(), 0);
    Doc(pView)->GetSelection()->RemoveAllChildren();
    Doc(pView)->GetSelection()->AppendChild(pPath);
    Doc(pView)->RefreshViews();
    Drain();
    const std::vector<Anchor> before = Anchors(pPath);
    // The junction: the first arc's end, its sixth and seventh numbers.
    std::vector<double> numbers;
    const std::string strArc = std::string(pszPath).substr(std::string(pszPath).find('A') + 1);
    for (size_t nAt = 0; numbers.size() < 7;) {
      size_t nUsed = 0;
      numbers.push_back(std::stod(strArc.substr(nAt), &nUsed));
      nAt += nUsed;
    }
    const int jx = static_cast<int>(std::lround(numbers[5])), jy = static_cast<int>(std::lround(numbers[6]));
    const auto at = std::find(before.begin(), before.end(), Anchor{jx, jy});
    ASSERT_NE(at, before.end());
    // A press on the node not yet selected starts the drag.
    Gesture(pView, {POINT{jx, jy}, POINT{jx + 5, jy + 10}, POINT{jx + 10, jy + 20}});
    std::vector<Anchor> expected = before;
    expected[static_cast<size_t>(at - before.begin())] = Anchor{jx + 10, jy + 20};
    EXPECT_EQ(Anchors(pPath), expected) << Text(pView);
    TComPtr<VIVectorDValue> d = KQueryPropertyValue<VIVectorDValue>(pPath->FindProperty(kAttrD, kPropertyKindAll).Get());
    ASSERT_TRUE(d && d->GetNodes());
    for (int i = 0; i < d->GetNodes()->GetCount(); ++i) {
      const CKPoint& pt = d->GetNodes()->GetNode(i)->m_ptAnchor;
      EXPECT_GT(std::hypot(pt.x - jx, pt.y - jy), 1.0) << "node " << i << " stays where the dragged one was";
    }
    EXPECT_EQ(StalePixels(pView), 0);
    m_pApp->CloseAllDocuments(FALSE);
    Drain();
  }
}

// During a node drag the view shows the outline where the node is now, however the pointer got
// there: a drag through several points shows what a drag straight to the last one shows.
TEST_F(NodeToolTest, ANodeDragShowsOnlyTheOutlineWhereTheNodeIsNow) {
  CSorvaleView* pView = OpenWithTool(ID_TOOL_PATH);
  ASSERT_TRUE(pView);
  Click(pView, 20, 20);
  Click(pView, 100, 60);
  Click(pView, 180, 20);
  Key(pView, VK_ESCAPE);
  UseTool(ID_TOOL_NODE_EDIT);
  TComPtr<VIVectorObject> path = Drawn(pView)[0];
  Doc(pView)->GetSelection()->RemoveAllChildren();
  Doc(pView)->GetSelection()->AppendChild(path.Get());
  Click(pView, 100, 60);
  const POINT node = pView->WorldToClientPoint(100, 60), to = pView->WorldToClientPoint(130, 85);
  std::vector<DWORD> direct, via;
  // Straight there and back: no step, the same drawing and node selection as before.
  const int nSteps = Steps(pView);
  CInputScript(m_host).LDown(pView, node.x, node.y).Move(pView, to.x, to.y, MK_LBUTTON)
      .Check([&] { direct = Pixels(pView); }).Move(pView, node.x, node.y, MK_LBUTTON).LUp(pView, node.x, node.y).Run();
  Drain();
  EXPECT_EQ(Steps(pView), nSteps);
  CInputScript script(m_host);
  script.LDown(pView, node.x, node.y);
  for (int i = 1; i <= 6; ++i) script.Move(pView, node.x + (to.x - node.x) * i / 6, node.y + (to.y - node.y) * i / 7, MK_LBUTTON);
  script.Move(pView, to.x, to.y, MK_LBUTTON).Check([&] { via = Pixels(pView); }).LUp(pView, to.x, to.y).Run();
  Drain();
  ASSERT_EQ(direct.size(), via.size());
  int nDiffer = 0;
  for (size_t i = 0; i < direct.size(); ++i) nDiffer += direct[i] != via[i];
  EXPECT_EQ(nDiffer, 0) << "pixels left behind by the drag's earlier places";
  EXPECT_EQ(Anchors(path.Get()), (std::vector<Anchor>{{20, 20}, {130, 85}, {180, 20}}));
  EXPECT_EQ(StalePixels(pView), 0);
}

TEST_F(NodeToolTest, CursorsMenuAndDoubleClickOverASelectedPath) {
  CSorvaleView* pView = OpenWithTool(ID_TOOL_PATH);
  ASSERT_TRUE(pView);
  Click(pView, 20, 20);
  Click(pView, 100, 20);
  Click(pView, 100, 80);
  TComPtr<VIVectorObject> path = Drawn(pView)[0];
  UseTool(ID_TOOL_NODE_EDIT);
  VIVectorObject* pSelection = Doc(pView)->GetSelection();
  if (pSelection->GetChildCount() == 0) pSelection->AppendChild(path.Get());
  CToolNodeEdit* pTool = NodeTool();
  ASSERT_TRUE(pTool);
  auto cursorAt = [&](int x, int y, bool bCtrl) {
    const POINT c = pView->WorldToClientPoint(x, y);
    CInputScript(m_host).Move(pView, c.x, c.y).Run();
    KSetKeyState(VK_CONTROL, bCtrl);
    pTool->UpdateCursor();
    KSetKeyState(VK_CONTROL, false);
    return pTool->GetCursorId();
  };
  struct SCase {
    const char* pszWhere;
    int x, y;
    bool bCtrl;
    UINT nCursor;
  } cases[] = {
      {"the first anchor", 20, 20, false, IDC_NODE_FIRST},  {"the last anchor", 100, 80, false, IDC_NODE_LAST},
      {"the outline", 60, 20, false, IDC_NODE_OUTLINE},     {"the outline with Ctrl", 60, 20, true, IDC_NODE_INSERT},
      {"off the outline", 160, 90, false, IDC_NODE_OFF},
  };
  for (const SCase& c : cases) EXPECT_EQ(cursorAt(c.x, c.y, c.bCtrl), c.nCursor) << c.pszWhere;
  // The only selected node, with Ctrl: the merge cursor.
  Click(pView, 100, 80);
  EXPECT_EQ(cursorAt(100, 80, true), static_cast<UINT>(IDC_NODE_MERGE));
  pTool->SetDrawingMode(2);
  EXPECT_EQ(cursorAt(160, 90, false), static_cast<UINT>(IDC_NODE_DRAW)) << "off the outline in drawing mode";
  pTool->SetDrawingMode(1);

  // The menu over a path holds every node item but "&Launch tool...".
  const POINT off = pView->WorldToClientPoint(160, 90);
  m_host.ExpectPopupMenu(0);
  CInputScript(m_host).RDown(pView, off.x, off.y).RUp(pView, off.x, off.y).Run();
  Drain();
  const CMenu* pMenu = m_host.GetLastPopupMenu();
  ASSERT_TRUE(pMenu);
  ASSERT_EQ(pMenu->GetMenuItemCount(), 5) << "Convert To Path, a separator, Edit, Node Type, Drawing Mode";
  EXPECT_EQ(pMenu->GetMenuItemID(4), 11029u);
  EXPECT_EQ(pMenu->GetMenuString(11064, MF_BYCOMMAND), "");
  EXPECT_EQ(pMenu->GetMenuString(11039, MF_BYCOMMAND), "Convert To Line\tCtrl+L");

  // A double click on a node selects its subpath as one step.
  const int nSteps = Steps(pView);
  const POINT node = pView->WorldToClientPoint(20, 20);
  CInputScript(m_host).LDown(pView, node.x, node.y).LUp(pView, node.x, node.y).LDblClk(pView, node.x, node.y).LUp(pView, node.x, node.y).Run();
  Drain();
  std::vector<int> selected;
  TComPtr<VIVectorNodeEdit> edit;
  edit.QueryFrom(path.Get());
  edit->GetSelectedNodeCount(nullptr, &selected);
  EXPECT_EQ(selected, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Steps(pView), nSteps + 2) << "the click's node selection, then the double click's";
  EXPECT_FALSE(pTool->IsDoubleClickUnhandled());

  // Ctrl-click on the single selected node merges it away as one step.
  Click(pView, 160, 90);  // empty space: no node stays selected
  Click(pView, 100, 20);
  std::vector<int> single;
  edit->GetSelectedNodeCount(nullptr, &single);
  ASSERT_EQ(single, (std::vector<int>{1}));
  const int nBefore = Steps(pView);
  KSetKeyState(VK_CONTROL, true);
  Click(pView, 100, 20, MK_CONTROL);
  KSetKeyState(VK_CONTROL, false);
  EXPECT_EQ(Anchors(path.Get()), (std::vector<Anchor>{{20, 20}, {100, 80}}));
  EXPECT_EQ(Steps(pView), nBefore + 1);
}

}  // namespace NodeToolTest_cpp
