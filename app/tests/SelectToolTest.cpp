// The selection tool and its transform handles driven by scripted input on a headless tab:
// clicks, marquees and drags with Shift and Ctrl, the handle modes, the selection menu, and
// the arrow keys. After a gesture the view's pixels equal a fresh paint.

#include <regex>
#include <string>

#include "CanvasFixture.h"
#include "app/doc/CCoordinatedDocument.h"
#include "app/tools/CToolManager.h"
#include "app/tools/CVectorDeformControlSorvale.h"
#include "platform/KeyState.h"
#include "platform/ui/core/CInputScript.h"
#include "platform/ui/core/CMenu.h"
#include "svgdecode/elements/VIVectorShapeSelect.h"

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
  // The view's pixels now, and after the whole canvas was rendered and painted again.
  void ExpectCleanPixels(CSorvaleView* pView) {
    Drain();
    const std::vector<DWORD> now = Pixels(pView);
    pView->InvalidateViewRect(pView->GetViewPort().client);
    pView->Invalidate(FALSE);
    Drain();
    const std::vector<DWORD> fresh = Pixels(pView);
    int nDiff = 0;
    for (size_t i = 0; i < now.size() && i < fresh.size(); ++i) nDiff += now[i] != fresh[i] ? 1 : 0;
    EXPECT_EQ(now.size(), fresh.size());
    EXPECT_EQ(nDiff, 0);
  }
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

TEST_F(SelectToolTest, CornerDragsScaleAboutTheOppositeCorner) {
  const struct {
    UINT nFlags;
    int dx, dy;
    double ax, ay, sx, sy;
  } cases[] = {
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

TEST_F(SelectToolTest, AnEdgeClickOrADoubleClickSwitchesTheHandlesAndTheRightButtonOpensTheMenu) {
  CSorvaleView* pView = OpenAt(1);
  ASSERT_TRUE(pView);
  const POINT blue = Client(pView, 100, 50), left = Client(pView, 20, 40);
  CInputScript(m_host).LDown(pView, blue.x, blue.y).LUp(pView, blue.x, blue.y).Run();
  CVectorDeformControlSorvale* pControl = ControlOf(m_pDoc);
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
