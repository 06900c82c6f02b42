// Under an X server, the animation timeline of a drawing with two animations, each check read
// back from the screen: as the drawing opens, the docked timeline shows the first animation's
// bar on its row, untouched; floated, both bars stand on their animations' rows and no other
// row holds one. A circle between them clicked in the DOM palette and deleted with the Delete
// key (real input through XTEST from the input helper, a process of its own): the bars follow
// their rows up. A real click on the ruler at 1 s shows the animated rect at x 50; a line typed
// into the Source tab and a real click back on the Canvas tab replace the drawing's tree, and
// the canvas still shows the rect at x 50, the time of the timeline's cursor, with the bars on
// the new tree's rows.
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/commands/CCmdVectorMixins.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/palettes/CDOMDlg.h"
#include "app/palettes/CPaletteBars.h"
#include "app/shell/CChildFrame.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CSorvaleApp.h"
#include "app/timeline/CTimelineDlg2.h"
#include "app/view/CSorvaleView.h"
#include "app/view/ViewSettings.h"
#include "platform/SysColors.h"
#include "platform/ui/wx/CWxHost.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"
#include "TimelineSteps.h"

#include <wx/wx.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace TimelineRowsWindowTest_cpp {

namespace {

// Rows: the document, svg, animate (of a, 0 s to 2 s), circle c, rect a, rect b, its animate
// (0.5 s to 1.5 s). Both rects move from x 0 to x 100.
std::string WriteDrawing(const std::filesystem::path& folder) {
  const std::string strSvg = (folder / "rows.svg").string();
  std::ofstream(strSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                           "width=\"300\" height=\"100\">\n"
                           "<animate xlink:href=\"#a\" attributeName=\"x\" from=\"0\" to=\"100\" begin=\"0s\" dur=\"2s\" fill=\"freeze\"/>\n"
                           "<circle id=\"c\" cx=\"250\" cy=\"80\" r=\"10\" fill=\"#00ff00\"/>\n"
                           "<rect id=\"a\" x=\"0\" y=\"0\" width=\"20\" height=\"20\" fill=\"#ff0000\"/>\n"
                           "<rect id=\"b\" x=\"0\" y=\"40\" width=\"20\" height=\"20\" fill=\"#0000ff\">"
                           "<animate attributeName=\"x\" from=\"0\" to=\"100\" begin=\"0.5s\" dur=\"1s\" fill=\"freeze\"/></rect>\n"
                           "</svg>\n";
  return strSvg;
}

CChildFrame* Child(CWinApp& app) {
  auto* pMain = dynamic_cast<CMDIFrameWnd*>(app.m_pMainWnd);
  return pMain ? dynamic_cast<CChildFrame*>(pMain->MDIGetActive()) : nullptr;
}

// A left click at the middle of a rectangle of the window's client area.
std::vector<std::string> ClickAt(CWnd* pWnd, const RECT& rc) {
  return std::vector<std::string>{"move"} + ScreenWords(pWnd, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2) +
         std::vector<std::string>{"click", "1"};
}

class CTimelineRowsCheck {
 public:
  explicit CTimelineRowsCheck(CSorvaleApp& app) : m_app(app) {}

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || m_pView) return;
    m_pView = pView;
    m_pDoc = pView->GetDocument();
    // Nothing touches the timeline before this check: the bars must come with the drawing.
    WaitFor([this] { return BarsOnRows(1, nullptr); }, [this](bool bPainted) {
      std::string strWhy;
      BarsOnRows(1, &strWhy);
      Check(bPainted, "the docked timeline shows the opened drawing's bars on their rows at once" + strWhy);
      FloatTimeline();
    });
  }

 private:
  // Whether the canvas on the screen shows the rect of the colour at the drawing point.
  bool ColourAt(int x, int y, bool bRed) {
    const COLORREF cr = CanvasOnScreen(m_pView, x, y);
    if (cr == CLR_INVALID || GetGValue(cr) > 60) return false;
    return bRed ? GetRValue(cr) > 200 && GetBValue(cr) < 60 : GetBValue(cr) > 200 && GetRValue(cr) < 60;
  }
  // Rect b (20 wide, at y 40) stands at x 50.
  bool BlueAtFifty() { return ColourAt(60, 50, false) && !ColourAt(10, 50, false); }

  // Whether the track window on the screen shows, on the row of every visible tree item, a bar
  // exactly where the item's animation is active, at times that fall on no grid or time line;
  // and at least nAnimations animation rows. pstrWhy gets the first row that is wrong.
  bool BarsOnRows(int nAnimations, std::string* pstrWhy) {
    CTimelineDlg2* pDlg = GetTimelineDlg();
    CDOMTreeCtrl* pTree = pDlg ? pDlg->GetCurrentTree() : nullptr;
    if (!pTree || !pTree->m_hWnd || !NativeShown(&pDlg->GetTrack())) return false;
    // The rows are the drawing's own elements, not those of a tree it replaced.
    if (!pTree->FindItem(m_pDoc->GetRoot())) {
      if (pstrWhy) *pstrWhy = " (the timeline's tree shows elements the drawing no longer has)";
      return false;
    }
    CTimelineWnd2& track = pDlg->GetTrack();
    const std::vector<COLORREF> screen = ReadScreen(&track);
    CDib32* pDib = track.GetBackingDib();
    if (screen.empty() || !pDib) return false;
    const int w = pDib->GetWidth(), h = pDib->GetHeight();
    const COLORREF crWindow = KSysColor(COLOR_WINDOW);
    int nFound = 0;
    for (HTREEITEM hItem = pTree->GetFirstVisibleItem(); hItem; hItem = pTree->GetNextVisibleItem(hItem)) {
      RECT rc{};
      if (!pTree->GetItemRect(hItem, &rc, FALSE)) continue;
      POINT mid{0, (rc.top + rc.bottom) / 2};
      pTree->ClientToScreen(&mid);
      track.ScreenToClient(&mid);
      if (mid.y < 0 || mid.y >= h) continue;
      TComPtr<VIVectorAnimation> animation;
      animation.QueryFrom(pTree->GetItemElement(hItem));
      const STimelineTiming timing = KReadTimelineTiming(animation.Get());
      if (animation) ++nFound;
      for (const double t : {0.25, 1.25, 1.75}) {
        bool bActive = false;
        for (const double b : timing.begins) bActive = bActive || (b < t && t < b + timing.dDur);
        const int x = track.XOf(t);
        if (x < 0 || x >= w) continue;
        const bool bBar = screen[static_cast<size_t>(mid.y) * static_cast<size_t>(w) + static_cast<size_t>(x)] != crWindow;
        if (bBar == bActive) continue;
        if (pstrWhy)
          *pstrWhy = " (row \"" + pTree->GetItemText(hItem) + "\" at y " + std::to_string(mid.y) + (bActive ? " shows no bar" : " shows a bar") +
                     " at " + std::to_string(t) + " s)";
        return false;
      }
    }
    if (pstrWhy && nFound < nAnimations) *pstrWhy = " (" + std::to_string(nFound) + " animation rows shown)";
    return nFound >= nAnimations;
  }

  void FloatTimeline() {
    // Below the main window, which a click in it raises over what it covers.
    const wxRect rcMain = CWxHost::GetNativeWindow(m_app.m_pMainWnd)->GetScreenRect();
    const int nTop = std::min(rcMain.GetBottom() + 8, wxGetDisplaySize().GetHeight() - 270);
    const bool bFloated = FloatTimelineBar(m_app.m_pMainWnd, POINT{40, nTop});
    Check(bFloated, "the main window has the timeline bar");
    if (!bFloated) return Close();
    WaitFor([this] { return TimelineHasRoom() && BarsOnRows(2, nullptr); }, [this](bool bOk) {
      std::string strWhy;
      BarsOnRows(2, &strWhy);
      Check(bOk, "the floated timeline shows both bars on their rows" + strWhy);
      if (!bOk) return Close();
      DeleteCircle();
    });
  }

  // The circle clicked in the DOM palette, then the Delete key; the palette is read once the main
  // window, laid out again without the timeline bar, has put it in its place.
  void DeleteCircle() {
    auto* pMain = dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
    CDOMTreeCtrl* pDom = pMain && pMain->GetDOMBar() ? pMain->GetDOMBar()->GetDOMDlg().GetTreeOf(m_pDoc) : nullptr;
    Check(pDom != nullptr, "the DOM palette shows the drawing's tree");
    if (!pDom) return Close();
    WhenSettled(pDom, [this, pDom] { ClickCircle(pDom); });
  }

  void ClickCircle(CDOMTreeCtrl* pDom) {
    m_pCircle = KChildAt(m_pDoc->GetRoot(), 1);
    HTREEITEM hCircle = m_pCircle ? pDom->FindItem(m_pCircle) : nullptr;
    Check(hCircle != nullptr, "the DOM palette lists the circle");
    if (!hCircle) return Close();
    pDom->EnsureVisible(hCircle);
    RECT rc{};
    pDom->GetItemRect(hCircle, &rc, TRUE);
    SendAndCheck(ClickAt(pDom, rc),
                 [this] { return m_pDoc->GetSelectionCount() == 1 && KChildAt(m_pDoc->GetSelection(), 0) == m_pCircle; },
                 "a click on the circle's item in the DOM palette selects it", [this] {
                   // Then the pointer rests on the canvas, where no tip of the tree's items covers the tracks.
                   RECT rcView;
                   m_pView->GetClientRect(&rcView);
                   SendAndCheck(std::vector<std::string>{"key", "Delete", "move"} + ScreenWords(m_pView, rcView.right / 2, rcView.bottom - 5),
                                [this] { return m_pDoc->GetRoot()->GetChildCount() == 3; },
                                "the Delete key deletes the circle", [this] { BarsFollow(); }, [this] { Close(); });
                 },
                 [this] { Close(); });
  }

  void BarsFollow() {
    WaitFor([this] {
      CDOMTreeCtrl* pTree = GetTimelineDlg()->GetCurrentTree();
      return pTree && !pTree->FindItem(m_pCircle) && BarsOnRows(2, nullptr);
    }, [this](bool bOk) {
      std::string strWhy;
      BarsOnRows(2, &strWhy);
      Check(bOk, "after the Delete the bars stand on their animations' rows" + strWhy);
      ClickRulerAtOneSecond();
    });
  }

  void ClickRulerAtOneSecond() {
    SendAndCheck(RulerClickAt(1.0),
                 [this] { return std::abs(m_pDoc->GetPresentationTime() - 1.0) < 1e-9 && BlueAtFifty(); },
                 "a click on the ruler at 1 s shows the rect at x 50", [this] { EditSource(); }, [this] { Close(); });
  }

  // A click on the Source tab, a click into its text, Ctrl+End and Return: the text changes.
  void EditSource() {
    CChildFrame* pFrame = Child(m_app);
    CTabCtrl* pTabs = pFrame ? &pFrame->GetTabBar().m_tabCtrl : nullptr;
    RECT rcTab{};
    Check(pTabs && pTabs->GetItemRect(1, &rcTab), "the drawing's window shows its tabs");
    if (!pTabs) return Close();
    m_pRootBefore = m_pDoc->GetRoot();
    SendAndCheck(ClickAt(pTabs, rcTab), [this] { return Child(m_app)->GetCurrentTab() == 1 && NativeShown(Child(m_app)->GetTabView(1)); },
                 "a click on the Source tab shows the source", [this] {
                   CView* pSource = Child(m_app)->GetTabView(1);
                   RECT rc;
                   pSource->GetClientRect(&rc);
                   SendAndCheck(ClickAt(pSource, rc) + std::vector<std::string>{"key", "ctrl+End", "key", "Return"},
                                [this] { return Child(m_app)->GetTabView(1)->GetDocument()->IsModified(); },
                                "a line typed at the end of the source changes it", [this] { BackToCanvas(); }, [this] { Close(); });
                 },
                 [this] { Close(); });
  }

  void BackToCanvas() {
    CChildFrame* pFrame = Child(m_app);
    CTabCtrl& tabs = pFrame->GetTabBar().m_tabCtrl;
    RECT rcTab{};
    tabs.GetItemRect(0, &rcTab);
    SendAndCheck(ClickAt(&tabs, rcTab), [this] { return Child(m_app)->GetCurrentTab() == 0 && m_pDoc->GetRoot() != m_pRootBefore; },
                 "a click on the Canvas tab takes the edited source into the drawing", [this] {
                   Check(std::abs(GetActiveDocumentTime() - 1.0) < 1e-9, "the timeline's cursor stays at 1 s");
                   WaitFor([this] { return BlueAtFifty(); }, [this](bool bAt) {
                     Check(bAt, "the canvas shows the rect at x 50, the cursor's time");
                     WaitFor([this] { return BarsOnRows(2, nullptr); }, [this](bool bOk) {
                       std::string strWhy;
                       BarsOnRows(2, &strWhy);
                       Check(bOk, "the bars stand on the new tree's rows" + strWhy);
                       Close();
                     });
                   });
                 },
                 [this] { Close(); });
  }

  void Close() { CloseMainWindowUnchanged(m_app); }

  CSorvaleApp& m_app;
  CSorvaleView* m_pView = nullptr;
  CSorvaleDoc* m_pDoc = nullptr;
  VIVectorObject* m_pCircle = nullptr;
  VIVectorObject* m_pRootBefore = nullptr;
};

}  // namespace

int TimelineRowsWindowTest(int argc, char** argv) {
  const std::filesystem::path folder = MakeQuietTestFolder("timelinerows");
  if (folder.empty()) return 1;
  const std::string strSvg = WriteDrawing(folder);
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CTimelineRowsCheck check(app);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "timeline rows window test", folder);
}

}  // namespace TimelineRowsWindowTest_cpp
