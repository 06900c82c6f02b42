// The selection tool and its transform handles driven by scripted input on a headless tab:
// clicks, marquees and drags with Shift and Ctrl, the handle modes, the selection menu, and
// the arrow keys. After a gesture the view's pixels equal a fresh paint.

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>

#include "CanvasFixture.h"
#include "app/doc/CCoordinatedDocument.h"
#include "app/tools/CToolManager.h"
#include "app/tools/CVectorDeformControlSorvale.h"
#include "app/view/SelectionCommands.h"
#include "platform/KeyState.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "platform/ui/core/CInputScript.h"
#include "platform/ui/core/CMenu.h"
#include "svgdecode/elements/VIVectorShapeSelect.h"

namespace SelectToolTest_cpp {

namespace {

// The drawing as saved: the transform of the rect at x, or "".
std::string TransformOf(CSorvaleDoc* pDoc, const std::string& strX) {
  std::unique_ptr<VDocTransferData> data(pDoc->CreateTransferData(0));
  auto* pText = dynamic_cast<CTextBufferTransferData*>(data.get());
  if (!pText) return "?";
  const std::string strText(pText->GetText().begin(), pText->GetText().end());
  std::smatch match;
  const std::regex tag("<rect x=\"" + strX + "\"[^>]*>");
  if (!std::regex_search(strText, match, tag)) return "?";
  const std::string strTag = match.str();
  const std::regex transform("transform=\"([^\"]*)\"");
  return std::regex_search(strTag, match, transform) ? match[1].str() : "";
}

CVectorDeformControlSorvale* ControlOf(CSorvaleDoc* pDoc) {
  TComPtr<VIVectorShapeSelect> select;
  select.QueryFrom(pDoc->GetSelection());
  return select ? dynamic_cast<CVectorDeformControlSorvale*>(select->GetDeformControl()) : nullptr;
}

}  // namespace

class SelectToolTest : public CanvasTest {
 protected:
  // The drawing of the fixture (a red square at 5..15, a blue bar at 20..170 x 30..70) at the
  // zoom, with the selection tool current.
  CSorvaleView* OpenAt(double dZoom) {
    CSorvaleView* pView = Open("width=\"200\" height=\"100\"", 600, 400);
    if (!pView) return nullptr;
    pView->SetZoom(dZoom);
    Drain();
    m_pDoc = pView->GetDocument();
    return pView;
  }
  POINT Client(CSorvaleView* pView, int x, int y) { return pView->WorldToClientPoint(x, y); }
  // A plain click at p; the handles of the selection it leaves.
  CVectorDeformControlSorvale* Click(CSorvaleView* pView, POINT p) {
    CInputScript(m_host).LDown(pView, p.x, p.y).LUp(pView, p.x, p.y).Run();
    return ControlOf(m_pDoc);
  }
  // The view's pixels now, and after the whole canvas was rendered and painted again.
  void ExpectCleanPixels(CSorvaleView* pView) { EXPECT_EQ(StalePixels(pView), 0); }
  std::string PositionPane() {
    CPaneStatusBar& bar = MainFrame()->GetStatusBar();
    return bar.GetPaneText(bar.CommandToIndex(kPanePosition));
  }

  CSorvaleDoc* m_pDoc = nullptr;
};

TEST_F(SelectToolTest, APressOnAnUnselectedElementSelectsItAndTheSameDragMovesIt) {
  CSorvaleView* pView = OpenAt(2);
  ASSERT_TRUE(pView);
  const POINT p = Client(pView, 100, 50);
  CInputScript(m_host).LDown(pView, p.x, p.y).Move(pView, p.x + 10, p.y, MK_LBUTTON).Move(pView, p.x + 20, p.y, MK_LBUTTON)
      .LUp(pView, p.x + 20, p.y).Run();
  EXPECT_EQ(m_pDoc->GetSelectionCount(), 1);
  ASSERT_EQ(m_pDoc->GetHistory().GetCount(), 1);
  EXPECT_EQ(m_pDoc->GetHistory().GetCommand(0)->GetName(), "Deform");
  EXPECT_EQ(TransformOf(m_pDoc, "20"), "translate(10 0)");
  ExpectCleanPixels(pView);

  // A press on the selection released within 2 pixels runs nothing and paints nothing.
  const int nRenders = pView->GetRenderCount();
  CInputScript(m_host).LDown(pView, p.x + 20, p.y).Move(pView, p.x + 22, p.y + 2, MK_LBUTTON).LUp(pView, p.x + 22, p.y + 2).Run();
  EXPECT_EQ(m_pDoc->GetHistory().GetCount(), 1);
  EXPECT_EQ(pView->GetRenderCount(), nRenders);
}

// The handles of a new selection are on the screen while the button is still down, painted
// only where the old and the new overlay lie; the release that follows without a move paints
// nothing more.
TEST_F(SelectToolTest, APressShowsTheNewSelectionBeforeTheRelease) {
  CSorvaleView* pView = OpenAt(1);
  ASSERT_TRUE(pView);
  const POINT red = Client(pView, 10, 10), blue = Client(pView, 100, 50);
  auto presents = [&] {
    return std::count_if(m_host.GetPresents().begin(), m_host.GetPresents().end(), [&](const auto& p) { return p.pWnd == pView; });
  };
  for (const POINT& p : {red, blue}) {
    const long nBefore = presents();
    long nPressed = -1;
    CInputScript(m_host).LDown(pView, p.x, p.y)
        .Check([&] {
          EXPECT_EQ(m_pDoc->GetSelectionCount(), 1);
          nPressed = presents();
          RECT painted{0, 0, 0, 0};
          long n = 0;
          for (const auto& present : m_host.GetPresents())
            if (present.pWnd == pView && n++ >= nBefore) UnionRect(&painted, &painted, &present.rc);
          const RECT& client = pView->GetViewPort().client;
          EXPECT_LT((painted.right - painted.left) * (painted.bottom - painted.top),
                    (client.right - client.left) * (client.bottom - client.top) / 2)
              << p.x;
        })
        .LUp(pView, p.x, p.y).Run();
    EXPECT_GT(nPressed, nBefore) << p.x;
    EXPECT_EQ(presents(), nPressed) << p.x;
    ExpectCleanPixels(pView);
  }
  EXPECT_EQ(m_pDoc->GetHistory().GetCount(), 0);
}

TEST_F(SelectToolTest, CtrlPressOnASelectedElementDropsItAndDragsTheRest) {
  CSorvaleView* pView = OpenAt(2);
  ASSERT_TRUE(pView);
  const POINT red = Client(pView, 10, 10), blue = Client(pView, 100, 50);
  CInputScript(m_host).LDown(pView, red.x, red.y).LUp(pView, red.x, red.y).LDown(pView, blue.x, blue.y, MK_SHIFT)
      .LUp(pView, blue.x, blue.y, MK_SHIFT).Run();
  ASSERT_EQ(m_pDoc->GetSelectionCount(), 2);
  CInputScript(m_host).LDown(pView, blue.x, blue.y, MK_CONTROL).Move(pView, blue.x + 20, blue.y, MK_LBUTTON | MK_CONTROL)
      .LUp(pView, blue.x + 20, blue.y, MK_CONTROL).Run();
  EXPECT_EQ(m_pDoc->GetSelectionCount(), 1);
  EXPECT_EQ(TransformOf(m_pDoc, "5"), "translate(10 0)");
  EXPECT_EQ(TransformOf(m_pDoc, "20"), "");
  EXPECT_EQ(m_pDoc->GetHistory().GetCount(), 1);
}

TEST_F(SelectToolTest, AMarqueeShowsItsWorldRectangleAndSelectsWhatItHolds) {
  CSorvaleView* pView = OpenAt(1);
  ASSERT_TRUE(pView);
  const POINT a = Client(pView, 0, 0), b = Client(pView, 18, 20);
  CInputScript(m_host).LDown(pView, a.x, a.y).Move(pView, a.x + 5, a.y + 5, MK_LBUTTON).Move(pView, b.x, b.y, MK_LBUTTON)
      .Check([&] { EXPECT_NE(PositionPane().find("(0, 0) -> (18, 20) = (18 x 20)"), std::string::npos) << PositionPane(); })
      .LUp(pView, b.x, b.y).Run();
  EXPECT_EQ(m_pDoc->GetSelectionCount(), 1);
  EXPECT_EQ(m_pDoc->GetHistory().GetCount(), 0);
  ExpectCleanPixels(pView);
}

TEST_F(SelectToolTest, HandlesAreFoundAroundTheBoxInClientPixels) {
  CSorvaleView* pView = OpenAt(1);
  ASSERT_TRUE(pView);
  const POINT blue = Client(pView, 100, 50);
  CInputScript(m_host).LDown(pView, blue.x, blue.y).LUp(pView, blue.x, blue.y).Run();
  CVectorDeformControlSorvale* pControl = ControlOf(m_pDoc);
  ASSERT_TRUE(pControl);
  // The box at client (100, 100) - (200, 150).
  double tl[2], br[2];
  pView->ScreenToWorld(tl, 100, 100);
  pView->ScreenToWorld(br, 200, 150);
  pControl->SetBounds(CKPoint{tl[0], tl[1]}, CKPoint{br[0], br[1]});
  pControl->SetMode(1);
  const struct {
    int x, y, nMode, nCode;
  } cases[] = {
      {95, 95, 1, 1},   {102, 125, 1, 20}, {130, 101, 1, 21}, {201, 151, 1, 3}, {203, 125, 1, 6}, {150, 125, 1, 8},
      {93, 93, 2, 9},   {90, 123, 2, 4},   {150, 125, 2, 22}, {130, 150, 1, 21}, {150, 153, 1, 7}, {300, 300, 1, -1},
  };
  for (const auto& c : cases) {
    pControl->SetMode(c.nMode);
    EXPECT_EQ(pControl->HitTest(pView, POINT{c.x, c.y}), c.nCode) << c.x << "," << c.y << " mode " << c.nMode;
  }
  pControl->SetMode(1);
  EXPECT_EQ(pControl->CursorFor(4), 141u);
  EXPECT_EQ(pControl->CursorFor(6), 141u);
  EXPECT_EQ(pControl->CursorFor(5), 161u);
  EXPECT_EQ(pControl->CursorFor(7), 161u);
  EXPECT_EQ(pControl->CursorFor(1), 140u);
  EXPECT_EQ(pControl->CursorFor(3), 140u);
  EXPECT_EQ(pControl->CursorFor(0), 142u);
  // A zero-size selection sets no cursor off the elements, only the move cursor on one.
  pControl->SetBounds(CKPoint{0, 0}, CKPoint{0, 0});
  EXPECT_FALSE(pControl->SetHandleCursor(pView, POINT{300, 300}, true));
  EXPECT_TRUE(pControl->SetHandleCursor(pView, blue, true));
  EXPECT_EQ(m_host.GetCursorShown(), 164u);
}

// The cursor's hit test on a move serves the press at that point; it must never outlive a
// change of the drawing, even one that brings the history back to the same step.
TEST_F(SelectToolTest, AnElementHitIsFoundAfreshOnceTheDrawingChanged) {
  CSorvaleView* pView = OpenAt(1);
  ASSERT_TRUE(pView);
  const POINT p = Client(pView, 100, 50);
  CVectorDeformControlSorvale* pControl = Click(pView, Client(pView, 150, 50));
  ASSERT_TRUE(pControl);
  TComPtr<VIVectorObject> bar;
  m_pDoc->GetSelection()->GetChildAt(bar, 0);
  ASSERT_TRUE(bar);
  const CKPoint at{100, 50};
  // What a press at p takes from the hit test of the move before it.
  auto hitAtP = [&] {
    TComPtr<VIVectorObject> hit;
    pControl->HitTest(pView, p);
    return pControl->TakeElementHit(at, hit) ? hit.Get() : reinterpret_cast<VIVectorObject*>(-1);
  };
  EXPECT_EQ(hitAtP(), bar.Get());
  EXPECT_EQ(hitAtP(), bar.Get());
  ASSERT_TRUE(KRunSelectionCommand(*m_pDoc, 57632));
  EXPECT_EQ(hitAtP(), nullptr);
  // Undone, then a nudge in its place: the history is at the step it was at after the Delete.
  m_pDoc->OnEditUndo();
  ASSERT_EQ(m_pDoc->GetSelectionCount(), 1);
  CInputScript(m_host).Key(pView, VK_LEFT).Key(pView, VK_LEFT, false).Run();
  ASSERT_EQ(m_pDoc->GetHistory().GetCurrentIndex(), 0);
  ASSERT_EQ(TransformOf(m_pDoc, "20"), "translate(-1 0)");
  EXPECT_EQ(hitAtP(), bar.Get());
}

TEST_F(SelectToolTest, CornerDragsScaleAboutTheOppositeCorner) {
  const struct {
    UINT nFlags;
    int dx, dy;
    double ax, ay, sx, sy;
  } cases[] = {
      // Shift and Ctrl: the same corner about the rotation centre.
      {MK_SHIFT | MK_CONTROL, 30, 10, 95, 50, 1.4, 1.4},
      // Shift keeps the aspect: the corner moves in whole units along the diagonal.
      {MK_SHIFT, 30, 10, 20, 30, 1.2, 1.2},
      // Onto the anchor's column: the factor would be 0 and becomes 0.001.
      {0, -150, 0, 20, 30, 0.001, 1},
      {0, 30, 20, 20, 30, 1.2, 1.5},
  };
  for (const auto& c : cases) {
    CSorvaleView* pView = OpenAt(1);
    ASSERT_TRUE(pView);
    const POINT blue = Client(pView, 100, 50), corner = Client(pView, 170, 70);
    const POINT p{corner.x + 3, corner.y + 3};
    CInputScript(m_host).LDown(pView, blue.x, blue.y).LUp(pView, blue.x, blue.y).Run();
    CInputScript(m_host).LDown(pView, p.x, p.y, c.nFlags).Move(pView, p.x + c.dx, p.y + c.dy, MK_LBUTTON | c.nFlags)
        .LUp(pView, p.x + c.dx, p.y + c.dy, c.nFlags).Run();
    CKDeformOp op;
    ControlOf(m_pDoc)->GetDeformOp(op);
    CKPoint anchor, factors;
    op.GetScale(anchor, factors);
    EXPECT_EQ(op.GetKind(), CKDeformOp::kKindScale) << c.dx;
    EXPECT_DOUBLE_EQ(anchor.x, c.ax);
    EXPECT_DOUBLE_EQ(anchor.y, c.ay);
    EXPECT_NEAR(factors.x, c.sx, 1e-9) << c.dx;
    EXPECT_NEAR(factors.y, c.sy, 1e-9) << c.dx;
    EXPECT_EQ(m_pDoc->GetHistory().GetCount(), 1);
    ExpectCleanPixels(pView);
    m_pApp->CloseAllDocuments(FALSE);
    Drain();
  }
}

TEST_F(SelectToolTest, RotateHandlesTurnInStepsSkewAboutTheOppositeMiddleAndPlaceTheCentre) {
  constexpr double kPi = 3.14159265358979323846;
  const CKPoint centre{95, 50};
  // The top-right corner (170, 30) turned about the centre by an angle, as a world point.
  auto turned = [&](double degrees) {
    const CKPoint s{173, 27};
    const double a = degrees * kPi / 180, dx = s.x - centre.x, dy = s.y - centre.y;
    return POINT{static_cast<LONG>(std::lround(centre.x + dx * std::cos(a) - dy * std::sin(a))),
                 static_cast<LONG>(std::lround(centre.y + dx * std::sin(a) + dy * std::cos(a)))};
  };
  const struct {
    POINT from, to;
    UINT nFlags;
    int nKind;
    double cx, cy, degrees, tolerance;
  } cases[] = {
      {{173, 27}, turned(38), MK_SHIFT, CKDeformOp::kKindRotate, 95, 50, 45, 1e-9},
      {{173, 27}, turned(-20), 0, CKDeformOp::kKindRotate, 95, 50, 340, 1},
      {{173, 27}, turned(-20), MK_SHIFT, CKDeformOp::kKindRotate, 95, 50, 345, 1e-9},
      // The top middle skews along x about the bottom middle.
      {{95, 20}, {105, 20}, 0, CKDeformOp::kKindSkewX, 95, 70, 180 - std::atan2(10.0, 50.0) * 180 / kPi, 1e-6},
      // The left middle skews along y about the right middle.
      {{12, 50}, {12, 60}, 0, CKDeformOp::kKindSkewY, 170, 50, std::atan2(10.0, -158.0) * 180 / kPi, 1e-6},
  };
  for (const auto& c : cases) {
    CSorvaleView* pView = OpenAt(1);
    ASSERT_TRUE(pView);
    const POINT blue = Client(pView, 100, 60), from = Client(pView, c.from.x, c.from.y), to = Client(pView, c.to.x, c.to.y);
    CInputScript(m_host).LDown(pView, blue.x, blue.y).LUp(pView, blue.x, blue.y).Run();
    ControlOf(m_pDoc)->SetMode(2);
    CInputScript(m_host).LDown(pView, from.x, from.y, c.nFlags).Move(pView, to.x, to.y, MK_LBUTTON | c.nFlags)
        .LUp(pView, to.x, to.y, c.nFlags).Run();
    CKDeformOp op;
    ControlOf(m_pDoc)->GetDeformOp(op);
    CKPoint at;
    double degrees = 0;
    op.GetCenterAndAngle(at, degrees);
    EXPECT_EQ(op.GetKind(), c.nKind) << c.to.x << "," << c.to.y;
    EXPECT_DOUBLE_EQ(at.x, c.cx);
    EXPECT_DOUBLE_EQ(at.y, c.cy);
    EXPECT_NEAR(degrees, c.degrees, c.tolerance) << c.to.x << "," << c.to.y;
    EXPECT_EQ(m_pDoc->GetHistory().GetCount(), 1);
    m_pApp->CloseAllDocuments(FALSE);
    Drain();
  }

  // The centre mark: Ctrl keeps it inside the box and snaps it to the box centre within 3
  // units; no deformation, no step.
  CSorvaleView* pView = OpenAt(1);
  ASSERT_TRUE(pView);
  const POINT blue = Client(pView, 100, 60), mark = Client(pView, 95, 50), out = Client(pView, 150, 90),
              near = Client(pView, 97, 60);
  CInputScript(m_host).LDown(pView, blue.x, blue.y).LUp(pView, blue.x, blue.y).Run();
  CVectorDeformControlSorvale* pControl = ControlOf(m_pDoc);
  pControl->SetMode(2);
  CKPoint placed;
  CInputScript(m_host).LDown(pView, mark.x, mark.y, MK_CONTROL).Move(pView, out.x, out.y, MK_LBUTTON | MK_CONTROL)
      .Check([&] { pControl->GetCentre(placed); })
      .Move(pView, near.x, near.y, MK_LBUTTON | MK_CONTROL).LUp(pView, near.x, near.y, MK_CONTROL).Run();
  EXPECT_DOUBLE_EQ(placed.x, 150);
  EXPECT_DOUBLE_EQ(placed.y, 70);
  pControl->GetCentre(placed);
  EXPECT_DOUBLE_EQ(placed.x, 95);
  EXPECT_DOUBLE_EQ(placed.y, 60);
  EXPECT_EQ(m_pDoc->GetHistory().GetCount(), 0);
}

TEST_F(SelectToolTest, ShiftAndCtrlSelectInsideAGroup) {
  ASSERT_TRUE(OpenAt(1));
  const std::string strPath = WriteFile("group.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
                                                     "<g><rect x=\"20\" y=\"20\" width=\"50\" height=\"50\"/>"
                                                     "<rect x=\"100\" y=\"20\" width=\"50\" height=\"50\"/></g></svg>");
  ASSERT_TRUE(m_pApp->OpenDocumentFile(strPath.c_str()));
  Drain();
  CSorvaleView* pView = ViewOf(Tabs().back());
  CSorvaleDoc* pDoc = pView->GetDocument();
  const POINT p = pView->WorldToClientPoint(40, 40);
  const struct {
    UINT nFlags;
    EVObjectType nType;
  } cases[] = {{0, kTypeG}, {MK_SHIFT | MK_CONTROL, kTypeRect}};
  for (const auto& c : cases) {
    pDoc->GetSelection()->RemoveAllChildren();
    CInputScript(m_host).LDown(pView, p.x, p.y, c.nFlags).LUp(pView, p.x, p.y, c.nFlags).Run();
    ASSERT_EQ(pDoc->GetSelectionCount(), 1) << c.nFlags;
    TComPtr<VIVectorObject> selected;
    pDoc->GetSelection()->GetChildAt(selected, 0);
    EXPECT_EQ(selected->GetTypeId(), c.nType) << c.nFlags;
  }
}

TEST_F(SelectToolTest, AnEdgeClickOrADoubleClickSwitchesTheHandlesAndTheRightButtonOpensTheMenu) {
  CSorvaleView* pView = OpenAt(1);
  ASSERT_TRUE(pView);
  const POINT blue = Client(pView, 100, 50), left = Client(pView, 20, 40);
  CVectorDeformControlSorvale* pControl = Click(pView, blue);
  ASSERT_TRUE(pControl);
  EXPECT_EQ(pControl->GetMode(), 1);
  CInputScript(m_host).LDown(pView, left.x, left.y).LUp(pView, left.x, left.y).Run();
  EXPECT_EQ(pControl->GetMode(), 2);
  ExpectCleanPixels(pView);
  // Off the rotation centre, on the selected bar.
  const POINT inside = Client(pView, 60, 50);
  CInputScript(m_host).LDown(pView, inside.x, inside.y).LUp(pView, inside.x, inside.y).LDblClk(pView, inside.x, inside.y)
      .LUp(pView, inside.x, inside.y).Run();
  EXPECT_EQ(pControl->GetMode(), 1);
  EXPECT_EQ(m_pDoc->GetHistory().GetCount(), 0);

  // The right button inside a handle drag opens nothing; the drag goes on to its step.
  const POINT centre = Client(pView, 95, 50);
  CInputScript(m_host).LDown(pView, centre.x, centre.y).Move(pView, centre.x + 10, centre.y, MK_LBUTTON)
      .RDown(pView, centre.x + 10, centre.y, MK_LBUTTON).RUp(pView, centre.x + 10, centre.y, MK_LBUTTON)
      .Move(pView, centre.x + 20, centre.y, MK_LBUTTON).LUp(pView, centre.x + 20, centre.y).Run();
  EXPECT_EQ(m_host.GetLastPopupMenu(), nullptr);
  EXPECT_EQ(m_pDoc->GetHistory().GetCount(), 1);

  m_host.ExpectPopupMenu(0);
  CInputScript(m_host).RDown(pView, blue.x, blue.y).RUp(pView, blue.x, blue.y).Run();
  const CMenu* pMenu = m_host.GetLastPopupMenu();
  ASSERT_TRUE(pMenu);
  EXPECT_EQ(pMenu->GetMenuString(57635, 0), "Cu&t\tCtrl+X");
  EXPECT_EQ(pMenu->GetMenuString(32825, 0), "Convert To Path");
}

TEST_F(SelectToolTest, ArrowKeysNudgeAndTurnTheSelectionUnderTheSelectionTool) {
  CSorvaleView* pView = OpenAt(1);
  ASSERT_TRUE(pView);
  const POINT blue = Client(pView, 100, 50);
  // Nothing selected: nothing happens.
  CInputScript(m_host).Move(pView, blue.x, blue.y).Key(pView, VK_LEFT).Run();
  EXPECT_EQ(m_pDoc->GetHistory().GetCount(), 0);
  CInputScript(m_host).LDown(pView, blue.x, blue.y).LUp(pView, blue.x, blue.y).Run();
  CInputScript(m_host).Key(pView, VK_SHIFT).Key(pView, VK_LEFT).Key(pView, VK_LEFT, false).Key(pView, VK_SHIFT, false).Run();
  EXPECT_EQ(TransformOf(m_pDoc, "20"), "translate(-10 0)");
  CInputScript(m_host).Key(pView, VK_CONTROL).Key(pView, VK_SHIFT).Key(pView, VK_RIGHT).Run();
  EXPECT_EQ(m_pDoc->GetHistory().GetCount(), 2);
  EXPECT_EQ(TransformOf(m_pDoc, "20"), "translate(-10 0) rotate(10 95 50)");
}

// Arrow moves in a row add up in one translate, one undo step a press, each undone exactly; a
// turn between them, or another selection, starts a new item.
TEST_F(SelectToolTest, NudgesInARowAddUpInOneTranslate) {
  CSorvaleView* pView = OpenAt(1);
  ASSERT_TRUE(pView);
  const POINT blue = Client(pView, 100, 50), red = Client(pView, 10, 10);
  CInputScript(m_host).LDown(pView, blue.x, blue.y).LUp(pView, blue.x, blue.y).Run();
  CInputScript keys(m_host);
  for (int i = 0; i < 5; ++i) keys.Key(pView, VK_RIGHT).Key(pView, VK_RIGHT, false);
  for (int i = 0; i < 3; ++i) keys.Key(pView, VK_DOWN).Key(pView, VK_DOWN, false);
  keys.Run();
  EXPECT_EQ(TransformOf(m_pDoc, "20"), "translate(5 3)");
  EXPECT_EQ(m_pDoc->GetHistory().GetCount(), 8);
  m_pDoc->OnEditUndo();
  EXPECT_EQ(TransformOf(m_pDoc, "20"), "translate(5 2)");
  for (int i = 0; i < 6; ++i) m_pDoc->OnEditUndo();
  EXPECT_EQ(TransformOf(m_pDoc, "20"), "translate(1 0)");
  m_pDoc->OnEditUndo();
  EXPECT_EQ(TransformOf(m_pDoc, "20"), "");
  for (int i = 0; i < 8; ++i) m_pDoc->OnEditRedo();
  EXPECT_EQ(TransformOf(m_pDoc, "20"), "translate(5 3)");
  CInputScript(m_host).Key(pView, VK_CONTROL).Key(pView, VK_RIGHT).Key(pView, VK_RIGHT, false).Key(pView, VK_CONTROL, false)
      .Key(pView, VK_LEFT).Key(pView, VK_LEFT, false).Key(pView, VK_LEFT).Key(pView, VK_LEFT, false).Run();
  // The two Lefts after the turn: one translate after it (in the turned coordinates).
  const std::regex afterTurn(R"(translate\(5 3\) rotate\(1 95 50\) translate\([-0-9.e]+ [-0-9.e]+\))");
  EXPECT_TRUE(std::regex_match(TransformOf(m_pDoc, "20"), afterTurn)) << TransformOf(m_pDoc, "20");
  // The red square nudged after the blue bar starts its own translate, and so does the bar
  // selected and nudged again after it.
  CInputScript(m_host).LDown(pView, red.x, red.y).LUp(pView, red.x, red.y).Key(pView, VK_UP).Key(pView, VK_UP, false).Run();
  EXPECT_EQ(TransformOf(m_pDoc, "5"), "translate(0 -1)");
  CInputScript(m_host).LDown(pView, blue.x, blue.y).LUp(pView, blue.x, blue.y).Key(pView, VK_UP).Key(pView, VK_UP, false).Run();
  const std::string strBar = TransformOf(m_pDoc, "20");
  const size_t nLast = strBar.rfind(" translate(");
  ASSERT_NE(nLast, std::string::npos);
  EXPECT_TRUE(std::regex_match(strBar.substr(0, nLast), afterTurn)) << strBar;
  EXPECT_TRUE(std::regex_match(strBar.substr(nLast + 1), std::regex(R"(translate\([-0-9.e]+ [-0-9.e]+\))"))) << strBar;
}

// Each entry of the selection menu, chosen with the right button over the selection: what it
// does to the drawing as saved, in one undo step that puts the text back; entries whose rule
// does not hold for the selection run nothing.
TEST_F(SelectToolTest, TheSelectionMenuRunsEachEntryAsOneUndoStep) {
  CSorvaleView* pView = OpenAt(1);
  ASSERT_TRUE(pView);
  auto text = [this] {
    std::unique_ptr<VDocTransferData> data(m_pDoc->CreateTransferData(0));
    auto* pText = dynamic_cast<CTextBufferTransferData*>(data.get());
    return pText ? std::string(pText->GetText().begin(), pText->GetText().end()) : std::string("?");
  };
  const POINT red = Client(pView, 10, 10), blue = Client(pView, 100, 50), empty = Client(pView, 190, 90);
  const struct {
    UINT nCommand;
    bool bBoth;              // both rectangles selected, else the red one
    const char* pszPattern;  // the saved text matches it afterwards; null: no step runs
  } kCases[] = {
      {57632, true, "^(?![\\s\\S]*<rect)"},                                  // Delete
      {32782, true, "<g>\\s*<rect x=\"5\"[\\s\\S]*<rect x=\"20\"[\\s\\S]*</g>"},  // Group
      {32790, false, "<rect x=\"20\"[\\s\\S]*<rect x=\"5\""},                 // To Top
      {32793, false, "<rect x=\"5\"[\\s\\S]*<rect x=\"20\""},                 // To Bottom: already there
      {33920, true, "<rect x=\"5\" y=\"30\""},                               // Align Left on the first
      {33921, true, "<rect x=\"-135\" y=\"30\""},                            // Align Right on the first
      {32874, false, "<rect x=\"5\" y=\"45\""},                              // Centre Vertical on the canvas
      {32876, true, "<rect x=\"160\" y=\"5\""},                              // Mirror about both
      {33930, true, "<rect x=\"20\" y=\"30\" width=\"10\" height=\"40\""},       // Same width as the first
      {32825, false, "<path[^>]*d=\""},                                     // Convert To Path
      {33924, true, nullptr},                                                // Distribute needs three
      {32858, true, nullptr},                                                // Apply Transform: none to apply
      {32783, true, nullptr},                                                // Ungroup: no group
      {33920, false, nullptr},                                               // Align needs two
  };
  for (const auto& c : kCases) {
    CInputScript(m_host).LDown(pView, empty.x, empty.y).LUp(pView, empty.x, empty.y).LDown(pView, red.x, red.y)
        .LUp(pView, red.x, red.y).Run();
    if (c.bBoth) CInputScript(m_host).LDown(pView, blue.x, blue.y, MK_SHIFT).LUp(pView, blue.x, blue.y, MK_SHIFT).Run();
    ASSERT_EQ(m_pDoc->GetSelectionCount(), c.bBoth ? 2 : 1) << c.nCommand;
    const std::string strBefore = text();
    const int nStep = m_pDoc->GetHistory().GetCurrentIndex();
    m_host.ExpectPopupMenu(c.nCommand);
    CInputScript(m_host).RDown(pView, red.x, red.y).RUp(pView, red.x, red.y).Run();
    Drain();
    EXPECT_EQ(m_pDoc->GetHistory().GetCurrentIndex(), nStep + (c.pszPattern ? 1 : 0)) << c.nCommand;
    if (!c.pszPattern) {
      EXPECT_EQ(text(), strBefore) << c.nCommand;
      continue;
    }
    EXPECT_TRUE(std::regex_search(text(), std::regex(c.pszPattern))) << c.nCommand << "\n" << text();
    m_pDoc->OnEditUndo();
    Drain();
    EXPECT_EQ(text(), strBefore) << c.nCommand;
  }
}

}  // namespace SelectToolTest_cpp
