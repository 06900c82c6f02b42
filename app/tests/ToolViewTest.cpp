// Mouse, keys, cursors and paints reaching the current tool through the drawing view; the
// shared view pointers; the overlays' slots; a tool's own capture loop.

#include <string>

#include "CanvasFixture.h"
#include "app/view/CKGuideWidget.h"
#include "app/view/CTool2.h"
#include "app/view/CToolView2.h"
#include "app/view/DisplayAnnotations.h"
#include "app/view/ViewSettings.h"
#include "platform/KeyState.h"
#include "platform/dc/CDC.h"
#include "platform/ui/core/CClientDC.h"
#include "platform/ui/core/CInputScript.h"

namespace ToolViewTest_cpp {

namespace {

// Records what reaches it; a press on the canvas runs a capture loop of its own, as drawing
// tools do: moves draw an exclusive-or line, Escape or the release end it and erase the line.
class CTestTool : public CTool2 {
 public:
  // The base class receives the precise flag unchanged. Cursor 3006 is the tool's own cursor,
  // which the cursor test expects whenever the cross hair is not shown.
  explicit CTestTool(int nPrecise = 0, bool bLoop = false) : CTool2(nPrecise), m_bLoop(bLoop) { m_hCursor = LoadCursor(3006); }
  void OnLButtonDown(UINT, int x, int y) override {
    m_log += "down;";
    // The loop runs inside this handler, so the handler returns only once the drag has ended. The
    // loop takes the release itself, so a looping tool logs no "up;" for it.
    if (m_bLoop) RunLoop(x, y);
  }
  void OnLButtonUp(UINT, int, int) override { m_log += "up;"; }
  void OnKeyDown(UINT nChar, UINT, UINT) override {
    m_log += "key" + std::to_string(nChar) + ";";
    // The hover view is read while the key is being handled, because a later mouse position could
    // give another answer.
    m_pHoverAtKey = GetHoverView();
  }
  void OnBeforePaint(CToolViewHandle* p) override {
    m_log += "before;";
    m_nRendersBefore = static_cast<CSorvaleView*>(p->GetView())->GetRenderCount();
  }
  void OnAfterPaint(CToolViewHandle* p) override {
    m_log += "after;";
    m_nRendersAfter = static_cast<CSorvaleView*>(p->GetView())->GetRenderCount();
  }

  // Pulls messages itself until Escape, the release or a failed GetMessage. The three exits meet
  // after the loop, where the last line is erased and the capture given back.
  void RunLoop(int x0, int y0) {
    CToolView2* pView = GetActiveView();
    pView->SetCapture();
    CClientDC dc(pView);
    // R2_NOT inverts the pixels under the pen, so drawing the same line a second time restores
    // them. Erasing therefore needs exactly the end points used for drawing.
    dc.SetROP2(R2_NOT);
    // -1 means that no line has been drawn yet, so there is nothing to erase.
    int nLastX = -1;
    for (;;) {
      MSG msg;
      if (!GetMessage(&msg)) break;
      // Escape and the release are tested before dispatching, so neither reaches OnKeyDown or
      // OnLButtonUp.
      if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) break;
      if (msg.message == WM_LBUTTONUP) break;
      if (msg.message == WM_MOUSEMOVE) {
        // GetKeyState returns a negative value while the key is held down.
        if (GetKeyState(VK_SHIFT) < 0) ++m_nShiftMoves;
        // Erases the previous line before nLastX is overwritten, since its old value is needed to
        // retrace that line.
        if (nLastX >= 0) dc.MoveTo(x0, y0), dc.LineTo(nLastX, y0 + 20);
        nLastX = GET_X_LPARAM(msg.lParam);
        dc.MoveTo(x0, y0);
        dc.LineTo(nLastX, y0 + 20);
        continue;
      }
      // Messages other than moves and the two ending ones still go to their windows during the
      // drag, including a WM_CLOSE posted to the tab.
      DispatchMessage(&msg);
    }
    if (nLastX >= 0) dc.MoveTo(x0, y0), dc.LineTo(nLastX, y0 + 20);
    ReleaseCapture();
  }

  std::string m_log;
  // The value 1 is neither null nor a real view, so a test expecting nullptr passes only if
  // OnKeyDown has stored it. It must not be dereferenced.
  CToolView2* m_pHoverAtKey = reinterpret_cast<CToolView2*>(1);
  int m_nShiftMoves = 0;
  int m_nRendersBefore = -1, m_nRendersAfter = -1;
  bool m_bLoop;
};

// Counts its live instances in an int owned by the test, which must outlive every instance. This
// makes deletion by the slots observable.
class CCountedSelection : public VSelectedShapeAnnotation {
 public:
  explicit CCountedSelection(int* pLive) : m_pLive(pLive) { ++*m_pLive; }
  ~CCountedSelection() override { --*m_pLive; }
  void Draw(VViewPort*, CVectorKGDIRenderEngine*, CDC*, VIVectorObject*) override { ++m_nDraws; }
  int* m_pLive;
  int m_nDraws = 0;
};

class CNodeOverlay : public VNodeEditAnnotation {
 public:
  void Draw(CVectorKGDIRenderEngine*, CDC*, VIVectorObject*) override {}
};

}  // namespace

TEST_F(CanvasTest, APressOnARulerMissesTheToolButItsReleaseReachesIt) {
  KViewSettings().bRulers = true;
  CSorvaleView* pView = Open("width=\"2000\" height=\"1000\"", 600, 400);
  CTestTool tool;
  CTool2::SetCurrentTool(&tool);
  // With the guides widget hidden, a press on the ruler cannot start a guide drag that would take
  // the release.
  pView->GetWidgets().FindById(kWidgetGuides)->SetVisible(false);
  CInputScript(m_host).LDown(pView, 5, 100).LUp(pView, 5, 100).LDown(pView, 100, 100).LUp(pView, 100, 100).Run();
  // The leading "up;" comes from the click at x = 5 on the ruler, whose press was not passed on.
  // The click at 100, 100 adds "down;up;".
  EXPECT_EQ(tool.m_log, "up;down;up;");

  // During a guide drag the release belongs to the drag.
  pView->GetWidgets().FindById(kWidgetGuides)->SetVisible(true);
  tool.m_log.clear();
  CInputScript(m_host).LDown(pView, 100, 5).Move(pView, 100, 50, MK_LBUTTON).LUp(pView, 100, 50).Run();
  EXPECT_EQ(tool.m_log.find("up;"), std::string::npos);
  EXPECT_EQ(tool.m_log.find("down;"), std::string::npos);
}

TEST_F(CanvasTest, KeysCarryTheHoverViewUnderTheMouseOrNone) {
  CSorvaleView* pView = Open("width=\"2000\" height=\"1000\"", 600, 400);
  CTestTool tool;
  CTool2::SetCurrentTool(&tool);
  CInputScript(m_host).Move(pView, 100, 100).Key(pView, 'A').Run();
  EXPECT_EQ(tool.m_pHoverAtKey, pView);
  // This point lies far outside the 600 by 400 view, and no move is scripted before the next key.
  m_host.SetCursorPoint(POINT{5000, 5000});
  CInputScript(m_host).Key(pView, 'B').Run();
  EXPECT_EQ(tool.m_pHoverAtKey, nullptr);
  EXPECT_EQ(CTool2::GetHoverView(), nullptr);
  EXPECT_NE(tool.m_log.find("key66;"), std::string::npos);
}

TEST_F(CanvasTest, PreciseCursorsShowTheCrossHairForAPreciseTool) {
  CSorvaleView* pView = Open("width=\"2000\" height=\"1000\"", 600, 400);
  struct SCase {
    int nSetting, nFlag;
    UINT nCursor;
  };
  // Only the setting and the tool's flag together give cursor 298; either one alone leaves the
  // tool's 3006.
  for (const SCase& c : {SCase{1, 1, 298}, SCase{1, 0, 3006}, SCase{0, 1, 3006}}) {
    // The setting has to be written before ReloadSettings is called on the new tool.
    m_pApp->WriteProfileInt("General", "PreciseCursors", c.nSetting);
    CTestTool tool(c.nFlag);
    tool.ReloadSettings();
    CTool2::SetCurrentTool(&tool);
    // The cases move to 101,101, then 101,100, then 100,101, so each one changes the mouse
    // position.
    CInputScript(m_host).Move(pView, 100 + c.nSetting, 100 + c.nFlag).Run();
    EXPECT_EQ(m_host.GetCursorShown(), c.nCursor) << c.nSetting << c.nFlag;
    // The tool dies at the end of each pass, so it must stop being the current tool first.
    CTool2::SetCurrentTool(nullptr);
  }
}

TEST_F(CanvasTest, PaintHooksBracketEachPaint) {
  CSorvaleView* pView = Open("width=\"2000\" height=\"1000\"", 600, 400);
  CTestTool tool;
  CTool2::SetCurrentTool(&tool);
  const int nRenders = pView->GetRenderCount();
  pView->InvalidateViewRect(RECT{0, 0, 50, 50});
  // Both invalidations are pending before Drain runs, so they merge into one paint and each hook
  // is logged once.
  pView->Invalidate();
  Drain();
  EXPECT_EQ(tool.m_log, "before;after;");
  EXPECT_EQ(tool.m_nRendersBefore, nRenders);
  EXPECT_EQ(tool.m_nRendersAfter, nRenders + 1);
}

TEST_F(CanvasTest, AClosedTabLeavesNoSharedPointerToItsView) {
  CSorvaleView* pView = Open("width=\"2000\" height=\"1000\"", 600, 400);
  CInputScript(m_host).Move(pView, 100, 100).Run();
  EXPECT_EQ(CTool2::GetActiveView(), pView);
  EXPECT_EQ(CTool2::GetHoverView(), pView);
  EXPECT_TRUE(CTool2::IsDrawingViewActive());
  Tabs()[0]->SendMessage(WM_CLOSE);
  Drain();
  EXPECT_TRUE(Tabs().empty());
  EXPECT_EQ(CTool2::GetActiveViewHandle(), nullptr);
  EXPECT_EQ(CTool2::GetHoverViewHandle(), nullptr);
}

TEST_F(CanvasTest, AToolsCaptureLoopTakesShiftMovesEndsOnEscapeAndLeavesThePixels) {
  CSorvaleView* pView = Open("width=\"2000\" height=\"1000\"", 600, 400);
  CTestTool tool(0, true);
  CTool2::SetCurrentTool(&tool);
  const std::vector<DWORD> before = Pixels(pView);
  bool bCapturedInside = false;
  CInputScript script(m_host);
  script.LDown(pView, 100, 100).Move(pView, 150, 120, MK_LBUTTON | MK_SHIFT).Move(pView, 200, 130, MK_LBUTTON);
  // The check runs between two moves, while RunLoop is still on the stack, so it sees the capture
  // the tool has set.
  script.Check([&] { bCapturedInside = GetCapture() == pView; });
  script.Move(pView, 250, 140, MK_LBUTTON | MK_SHIFT).Key(pView, VK_ESCAPE).Run();
  EXPECT_TRUE(bCapturedInside);
  // The moves to 150 and 250 carry MK_SHIFT, the one to 200 does not.
  EXPECT_EQ(tool.m_nShiftMoves, 2);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Pixels(pView), before);
}

TEST_F(CanvasTest, ClosingTheTabMidDragClosesItAfterTheRelease) {
  CSorvaleView* pView = Open("width=\"2000\" height=\"1000\"", 600, 400);
  CTestTool tool(0, true);
  CTool2::SetCurrentTool(&tool);
  CMDIChildWnd* pTab = Tabs()[0];
  size_t nTabsInside = 0;
  CInputScript script(m_host);
  // The close is posted in mid-drag, so RunLoop dispatches it while still using its view and
  // device context. The tab has to survive until the loop returns.
  script.LDown(pView, 100, 100).Move(pView, 150, 120, MK_LBUTTON).Post(pTab, WM_CLOSE).Move(pView, 160, 120, MK_LBUTTON);
  script.Check([&] { nTabsInside = Tabs().size(); });
  script.LUp(pView, 160, 120).Run();
  EXPECT_EQ(nTabsInside, 1u);
  EXPECT_TRUE(Tabs().empty());
  EXPECT_EQ(CTool2::GetActiveViewHandle(), nullptr);
}

TEST_F(CanvasTest, OverlaySlotsReplaceAndCountTheirInstallations) {
  int nLive = 0;
  // The frame's selection tool installs its own overlay first.
  CSorvaleView* pView = Open("width=\"200\" height=\"100\"", 600, 400);
  CAnnotationSlots::SetSelectionAnnotation(new CCountedSelection(&nLive));
  CAnnotationSlots::SetSelectionAnnotation(new CCountedSelection(&nLive));
  // The count goes from 1 to 2 when the second overlay is constructed, then back to 1 as the slot
  // deletes the first.
  EXPECT_EQ(nLive, 1);
  pView->Invalidate(FALSE);
  Drain();
  EXPECT_GE(static_cast<CCountedSelection*>(CAnnotationSlots::GetSelectionAnnotation())->m_nDraws, 1);
  (void)pView;
  // Taking the overlay empties the slot and passes ownership to the caller, who deletes it.
  delete CAnnotationSlots::TakeSelectionAnnotation();
  EXPECT_EQ(nLive, 0);
  EXPECT_EQ(CAnnotationSlots::GetSelectionAnnotation(), nullptr);

  auto* pNode = new CNodeOverlay;
  CAnnotationSlots::PushNodeEditAnnotation(pNode);
  CAnnotationSlots::PushNodeEditAnnotation(new CNodeOverlay);  // replaces (deletes) the first
  // Two pushes need two pops: the first returns null and leaves the overlay installed, the second
  // hands it over for the caller to delete.
  EXPECT_EQ(CAnnotationSlots::PopNodeEditAnnotation(), nullptr);
  EXPECT_NE(CAnnotationSlots::GetNodeEditAnnotation(), nullptr);
  VNodeEditAnnotation* pLast = CAnnotationSlots::PopNodeEditAnnotation();
  ASSERT_NE(pLast, nullptr);
  delete pLast;
  EXPECT_EQ(CAnnotationSlots::GetNodeEditAnnotation(), nullptr);
}

TEST_F(CanvasTest, TheTextOverlayIsExclusiveOrAndAnEmptyTextRectangleHidesTheCaret) {
  CDib32 dib;
  ASSERT_EQ(dib.Create(40, 40), 0);
  dib.Fill(RGB(10, 200, 30));
  CDC dc(&dib);
  CTextEditAnnotation text;
  // Left and right are both 5, so after drawing the caret position reads -1, -1.
  text.SetTextRect(KMakeRect(5, 5, 5, 20));  // no width
  text.SetCaret(10, 20);
  text.Draw(nullptr, nullptr, &dc);
  EXPECT_EQ(text.GetCaretX(), -1);
  EXPECT_EQ(text.GetCaretY(), -1);

  text.SetTextRect(KMakeRect(5, 5, 25.2, 20));
  text.SetCaret(10, 20);
  text.m_bHasSelection = true;
  text.m_selectionRect = RECT{12, 6, 20, 18};
  text.Draw(nullptr, nullptr, &dc);
  // Pixel 10,10 lies on the caret at x = 10, and 15,10 lies inside the selection, which spans x 12
  // to 20 and y 6 to 18.
  EXPECT_NE(dib.GetPixel(10, 10), RGB(10, 200, 30));
  EXPECT_NE(dib.GetPixel(15, 10), RGB(10, 200, 30));
  // A second identical draw must cancel the first, so all 1600 pixels return to the fill colour.
  text.Draw(nullptr, nullptr, &dc);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(dib.GetPixel(x, y), RGB(10, 200, 30)) << x << "," << y;
}

}  // namespace ToolViewTest_cpp
