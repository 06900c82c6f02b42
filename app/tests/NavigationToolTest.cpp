// The hand and zoom tools driven by scripted input: zoom steps about a click or the centre,
// zoom rectangles, panning, and a view left without feedback pixels.

#include "CanvasFixture.h"
#include "platform/KeyState.h"
#include "platform/ui/core/CInputScript.h"

namespace NavigationToolTest_cpp {

namespace {

class NavigationToolTest : public CanvasTest {
 protected:
  CSorvaleView* OpenWithTool(int nToolId) {
    CSorvaleView* pView = Open("width=\"2000\" height=\"1000\"", 400, 300);
    if (!pView) return nullptr;
    MainFrame()->SendMessage(WM_COMMAND, static_cast<WPARAM>(nToolId));
    Drain();
    for (int nKey = 0; nKey < 256; ++nKey) KSetKeyState(nKey, false);
    return pView;
  }
  static CKPoint World(CSorvaleView* pView, int x, int y) {
    double w[2];
    pView->ScreenToWorld(w, x, y);
    return CKPoint{w[0], w[1]};
  }
};

}  // namespace

TEST_F(NavigationToolTest, ClicksStepTheZoomAboutThePointOrTheCentre) {
  CSorvaleView* pView = OpenWithTool(3001);
  ASSERT_TRUE(pView);
  const RECT client = pView->GetViewPort().client;
  const POINT centre{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
  struct SCase {
    const char* pszName;
    UINT nKeys;
    int nMove;       // pixels the pointer moves before the release
    bool bCentred;   // the clicked point ends at the centre, else it stays under the pointer
  } cases[] = {
      {"a click", 0, 0, false},
      {"a 3-pixel drag is a click", 0, 3, false},
      {"Shift+Ctrl centres the point", MK_SHIFT | MK_CONTROL, 0, true},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.pszName);
    const double dZoom = pView->GetZoom();
    const CKPoint at = World(pView, 120, 90);
    CInputScript(m_host)
        .LDown(pView, 120, 90, c.nKeys)
        .Move(pView, 120 + c.nMove, 90, c.nKeys | MK_LBUTTON)
        .LUp(pView, 120 + c.nMove, 90, c.nKeys)
        .Run();
    Drain();
    EXPECT_GT(pView->GetZoom(), dZoom);
    const POINT seen = c.bCentred ? centre : POINT{120, 90};
    const CKPoint now = World(pView, seen.x, seen.y);
    const double dPixel = 1 / pView->GetZoom();
    EXPECT_NEAR(now.x, at.x, dPixel);
    EXPECT_NEAR(now.y, at.y, dPixel);
    // One preset step: one step back restores the zoom.
    pView->StepZoomAt(centre.x, centre.y, -1, false);
    EXPECT_DOUBLE_EQ(pView->GetZoom(), dZoom);
    pView->SetZoom(dZoom);
    Drain();
  }
}

TEST_F(NavigationToolTest, ARightDoubleClickZoomsOutThreeSteps) {
  CSorvaleView* pView = OpenWithTool(3001);
  ASSERT_TRUE(pView);
  for (int i = 0; i < 5; ++i) pView->StepZoomAt(100, 100, 1, false);
  Drain();
  const double dStart = pView->GetZoom();
  CInputScript(m_host).RDown(pView, 100, 100).RUp(pView, 100, 100).Mouse(pView, WM_RBUTTONDBLCLK, 100, 100, MK_RBUTTON).RUp(pView, 100, 100).Run();
  Drain();
  const double dOut = pView->GetZoom();
  EXPECT_LT(dOut, dStart);
  // Three preset steps: two back fall short, the third reaches the start.
  for (int i = 0; i < 2; ++i) pView->StepZoomAt(100, 100, 1, false);
  EXPECT_LT(pView->GetZoom(), dStart);
  pView->StepZoomAt(100, 100, 1, false);
  EXPECT_DOUBLE_EQ(pView->GetZoom(), dStart);
}

TEST_F(NavigationToolTest, DragsZoomToARectangleOrPan) {
  CSorvaleView* pView = OpenWithTool(3001);
  ASSERT_TRUE(pView);
  const std::vector<DWORD> before = Pixels(pView);
  const double dZoom = pView->GetZoom();
  // A flat drag takes the client size (less its last pixel): the zoom stays.
  CInputScript(m_host).LDown(pView, 50, 100).Move(pView, 150, 100, MK_LBUTTON).LUp(pView, 150, 100).Run();
  Drain();
  EXPECT_NEAR(pView->GetZoom() / dZoom, 1.0, 0.01);
  EXPECT_TRUE(before == Pixels(pView) || pView->GetZoom() != dZoom);
  // A quarter of the view's width: the zoom grows about four times.
  CInputScript(m_host).LDown(pView, 50, 50).Move(pView, 150, 200, MK_LBUTTON).LUp(pView, 150, 200).Run();
  Drain();
  EXPECT_NEAR(pView->GetZoom() / dZoom, 4.0, 0.2);
  pView->SetZoom(dZoom);
  Drain();

  // Shift at the press pans: the drawing follows the pointer, the zoom stays.
  const CKPoint at = World(pView, 200, 150);
  CInputScript(m_host).LDown(pView, 200, 150, MK_SHIFT).Move(pView, 150, 130, MK_SHIFT | MK_LBUTTON).LUp(pView, 150, 130, MK_SHIFT).Run();
  Drain();
  EXPECT_DOUBLE_EQ(pView->GetZoom(), dZoom);
  const CKPoint moved = World(pView, 150, 130);
  EXPECT_NEAR(moved.x, at.x, 1 / dZoom);
  EXPECT_NEAR(moved.y, at.y, 1 / dZoom);
}

TEST_F(NavigationToolTest, TheHandDragsTheDrawingAlong) {
  CSorvaleView* pView = OpenWithTool(3000);
  ASSERT_TRUE(pView);
  const CKPoint at = World(pView, 200, 150);
  CInputScript(m_host).LDown(pView, 200, 150).Move(pView, 170, 110, MK_LBUTTON).Move(pView, 120, 100, MK_LBUTTON).LUp(pView, 120, 100).Run();
  Drain();
  const CKPoint moved = World(pView, 120, 100);
  EXPECT_NEAR(moved.x, at.x, 1 / pView->GetZoom());
  EXPECT_NEAR(moved.y, at.y, 1 / pView->GetZoom());
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace NavigationToolTest_cpp
