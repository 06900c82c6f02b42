// Under an X server, views that follow what the user does, every step real input through XTEST
// from the input helper (a process of its own) and read back from the program's windows: two
// drawings open, the second (a red square animated from x 0 to x 100 over 2 s) active.
// - A click on the timeline's ruler at 1 s: the Overview's picture, read from the screen, shows
//   the square at x 50 as the canvas does.
// - The wheel zooms the canvas in; on the Source tab a letter typed and erased, and the Canvas
//   tab clicked: nothing is applied or recorded, the drawing is not modified. Then a line typed
//   there and the Canvas tab: the new tree shows at the zoom and place the view had.
// - The text tool, a click and "Hi" typed: the DOM palette and the timeline's tree name the text
//   "Hi" while it is typed.
// - The selection tool's marquee dragged from the canvas out over its top edge leaves its readout
//   in the status bar; a click on the other drawing's tab shows no readout of this one.
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/commands/CCmdVectorMixins.h"
#include "app/doc/CHistory.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/palettes/CDOMDlg.h"
#include "app/palettes/COverviewBar.h"
#include "app/palettes/CPaletteBars.h"
#include "app/shell/CChildFrame.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CSorvaleApp.h"
#include "app/timeline/CTimelineDlg2.h"
#include "app/tools/CToolText.h"
#include "app/view/CSorvaleView.h"
#include "platform/dc/CDib32.h"
#include "platform/ui/wx/CWxHost.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"
#include "TimelineSteps.h"

#include <wx/statusbr.h>
#include <wx/wx.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace FollowWindowTest_cpp {

namespace {

constexpr int kTextTool = 3011, kSelectTool = 3002;

CMainFrame* Main(CWinApp& app) { return dynamic_cast<CMainFrame*>(app.m_pMainWnd); }
CChildFrame* Active(CWinApp& app) {
  CMainFrame* pMain = Main(app);
  return pMain ? dynamic_cast<CChildFrame*>(pMain->MDIGetActive()) : nullptr;
}

// A left click at the middle of a rectangle of the window's client area.
std::vector<std::string> ClickAt(CWnd* pWnd, const RECT& rc) {
  return std::vector<std::string>{"move"} + ScreenWords(pWnd, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2) +
         std::vector<std::string>{"click", "1"};
}

bool IsRed(COLORREF cr) { return cr != CLR_INVALID && GetRValue(cr) > 200 && GetGValue(cr) < 60 && GetBValue(cr) < 60; }

// The status bar's fields as the toolkit shows them, joined.
std::string StatusText(CWinApp& app) {
  auto* pFrame = dynamic_cast<wxFrame*>(CWxHost::GetNativeWindow(app.m_pMainWnd));
  wxStatusBar* pBar = pFrame ? pFrame->GetStatusBar() : nullptr;
  std::string strAll;
  for (int n = 0; pBar && n < pBar->GetFieldsCount(); ++n) strAll += "[" + pBar->GetStatusText(n).ToStdString(wxConvUTF8) + "]";
  return strAll;
}

// The text the tree's item of the element shows; "?" when the element has no item.
std::string ItemText(CDOMTreeCtrl* pTree, VIVectorObject* pElement) {
  HTREEITEM hItem = pTree && pElement ? pTree->FindItem(pElement) : nullptr;
  return hItem ? pTree->GetItemText(hItem) : std::string("?");
}

class CFollowCheck {
 public:
  explicit CFollowCheck(CSorvaleApp& app) : m_app(app) {}

  void OnPresent(CWnd* /*pWnd*/) {
    if (m_bStarted) return;
    CChildFrame* pChild = Active(m_app);
    auto* pView = pChild ? dynamic_cast<CSorvaleView*>(pChild->GetTabView(0)) : nullptr;
    if (!pView || Main(m_app)->GetMDIChildren().size() != 2 || pView->GetDocument()->GetTitle() != "moving.svg") return;
    m_bStarted = true;
    m_pView = pView;
    m_pDoc = pView->GetDocument();
    WhenShown(m_pView, [this] { ShowTimeAndOverview(); });
  }

 private:
  void Then(const std::vector<std::string>& input, std::function<bool()> state, const std::string& strWhat,
            std::function<void()> next) {
    SendAndCheck(input, state, strWhat, next, [this] { Close(); });
  }

  CNavigatorWnd* Navigator() {
    CMainFrame* pMain = Main(m_app);
    return pMain && pMain->GetOverviewBar() ? &pMain->GetOverviewBar()->GetOverviewDlg().GetNavigator() : nullptr;
  }
  // The overview's pixel on the screen at a drawing point, once it has nothing left to render.
  COLORREF OverviewAt(double x, double y) {
    CNavigatorWnd* pNav = Navigator();
    if (!pNav || pNav->GetView() != m_pView || pNav->HasPendingArea() || pNav->GetUpdateRect(nullptr)) return CLR_INVALID;
    const std::vector<COLORREF> screen = ReadScreen(pNav);
    const POINT pt = pNav->GetMapping().WorldToScreen(x, y);
    CDib32* pDib = pNav->GetBackingDib();
    if (screen.empty() || !pDib || pt.x < 0 || pt.y < 0 || pt.x >= pDib->GetWidth() || pt.y >= pDib->GetHeight()) return CLR_INVALID;
    return screen[size_t(pt.y) * size_t(pDib->GetWidth()) + size_t(pt.x)];
  }
  // The square (20 x 20 at y 0) stands at x from the overview's picture.
  bool OverviewSquareAt(int x) { return IsRed(OverviewAt(x + 10, 10)) && !IsRed(OverviewAt(x == 0 ? 60 : 10, 10)); }

  // The docked timeline's ruler reaches 1 s, and the overview shows the square at x 0.
  void ShowTimeAndOverview() {
    WaitFor([this] {
      CTimelineDlg2* pDlg = GetTimelineDlg();
      RECT rc{};
      if (pDlg && NativeShown(&pDlg->GetRuler())) pDlg->GetRuler().GetClientRect(&rc);
      return rc.bottom >= 10 && pDlg->GetTrack().XOf(1.0) < rc.right - 10 && OverviewSquareAt(0);
    }, [this](bool bOk) {
      Check(bOk, "the timeline's ruler shows 1 s, and the overview shows the square at x 0");
      if (!bOk) return Close();
      WhenSettled(&GetTimelineDlg()->GetRuler(), [this] { ClickRuler(); });
    });
  }

  void ClickRuler() {
    Then(RulerClickAt(1.0),
         [this] { return std::abs(m_pDoc->GetPresentationTime() - 1.0) < 1e-9 && IsRed(CanvasOnScreen(m_pView, 60, 10)); },
         "a click on the ruler at 1 s shows the square at x 50 on the canvas", [this] {
           WaitFor([this] { return OverviewSquareAt(50); }, [this](bool bOk) {
             Check(bOk, "the overview shows the square at x 50, the timeline's time, as the canvas does");
             ZoomIn();
           });
         });
  }

  // One step of the wheel over the canvas zooms in.
  void ZoomIn() {
    RECT rc;
    m_pView->GetClientRect(&rc);
    Then(std::vector<std::string>{"move"} + ScreenWords(m_pView, rc.right / 2, rc.bottom / 2) + std::vector<std::string>{"click", "4"},
         [this] { return m_pView->GetZoom() > 1.01; }, "the wheel zooms the canvas in", [this] {
           m_dZoom = m_pView->GetZoom();
           m_world = m_pView->GetViewPort().world;
           m_pRootBefore = m_pDoc->GetRoot();
           m_nHistory = m_pDoc->GetHistory().GetCount();
           Check(!m_pDoc->IsModified(), "the drawing is not modified before the source is edited");
           ShowSource([this] { TypeAndErase(); });
         });
  }

  void ClickTab(int nTab, std::function<bool()> state, const std::string& strWhat, std::function<void()> next) {
    CTabCtrl& tabs = Active(m_app)->GetTabBar().m_tabCtrl;
    RECT rcTab{};
    tabs.GetItemRect(nTab, &rcTab);
    Then(ClickAt(&tabs, rcTab), [this, nTab, state] { return Active(m_app)->GetCurrentTab() == nTab && state(); }, strWhat, next);
  }
  void ShowSource(std::function<void()> next) {
    ClickTab(1, [this] { return NativeShown(Active(m_app)->GetTabView(1)); }, "a click on the Source tab shows the source", next);
  }

  // A letter typed at the end of the text and erased: the text is as it was.
  void TypeAndErase() {
    CView* pSource = Active(m_app)->GetTabView(1);
    RECT rc;
    pSource->GetClientRect(&rc);
    Then(ClickAt(pSource, rc) + std::vector<std::string>{"key", "ctrl+End", "key", "x", "key", "BackSpace", "wait", "200"},
         [this] { return !Active(m_app)->GetTabView(1)->GetDocument()->IsModified(); },
         "a letter typed and erased leaves the source unmodified", [this] {
           ClickTab(0, [] { return true; }, "a click on the Canvas tab shows the canvas", [this] {
             Check(m_pDoc->GetRoot() == m_pRootBefore, "the unchanged text replaced nothing");
             Check(m_pDoc->GetHistory().GetCount() == m_nHistory, "the unchanged text recorded nothing");
             Check(!m_pDoc->IsModified(), "the unchanged text left the drawing unmodified");
             ShowSource([this] { TypeLine(); });
           });
         });
  }

  // A line typed at the end: the text changes and the canvas takes it at the same zoom and place.
  void TypeLine() {
    CView* pSource = Active(m_app)->GetTabView(1);
    RECT rc;
    pSource->GetClientRect(&rc);
    Then(ClickAt(pSource, rc) + std::vector<std::string>{"key", "ctrl+End", "key", "Return"},
         [this] { return Active(m_app)->GetTabView(1)->GetDocument()->IsModified(); }, "a line typed in the source changes it", [this] {
           ClickTab(0, [this] { return m_pDoc->GetRoot() != m_pRootBefore; }, "the Canvas tab takes the edited source into the drawing",
                    [this] {
                      const CKRect& world = m_pView->GetViewPort().world;
                      Check(std::abs(m_pView->GetZoom() - m_dZoom) < 1e-9,
                            "the canvas keeps its zoom " + std::to_string(m_dZoom) + ", not " + std::to_string(m_pView->GetZoom()));
                      Check(std::abs(world.left - m_world.left) < 1e-6 && std::abs(world.top - m_world.top) < 1e-6,
                            "the canvas keeps its place (" + std::to_string(m_world.left) + ", " + std::to_string(m_world.top) +
                                "), not (" + std::to_string(world.left) + ", " + std::to_string(world.top) + ")");
                      Check(IsRed(CanvasOnScreen(m_pView, 60, 10)), "the canvas shows the new tree");
                      TypeText();
                    });
         });
  }

  // The text tool picked, a click on the canvas and "Hi"; the trees name the text by its letters.
  static CToolText* TextTool() { return dynamic_cast<CToolText*>(CTool2::GetCurrentTool()); }
  void TypeText() {
    Then(ToolButtonClick(m_app, kTextTool), [] { return TextTool() != nullptr; }, "a click on the palette picks the text tool", [this] {
      const POINT pt = m_pView->WorldToClientPoint(150, 70);
      Then(std::vector<std::string>{"move"} + ScreenWords(m_pView, pt.x, pt.y) + std::vector<std::string>{"click", "1"},
           [] { return TextTool() && TextTool()->GetEditor().IsEditing(); }, "a click on the canvas starts a text",
           [this] { Then(TypingOf("Hi"), [this] { return TypedText() != nullptr; }, "the text tool types \"Hi\"", [this] { TextNamed(); }); });
    });
  }
  void TextNamed() {
    CMainFrame* pMain = Main(m_app);
    CDOMTreeCtrl* pDom = pMain->GetDOMBar() ? pMain->GetDOMBar()->GetDOMDlg().GetTreeOf(m_pDoc) : nullptr;
    CDOMTreeCtrl* pTimeline = GetTimelineDlg() ? GetTimelineDlg()->GetTreeOf(m_pDoc) : nullptr;
    WaitFor([this, pDom, pTimeline] {
      VIVectorObject* pText = TypedText();
      return ItemText(pDom, pText) == "Hi" && ItemText(pTimeline, pText) == "Hi";
    }, [this, pDom, pTimeline](bool bOk) {
      Check(bOk, "the DOM palette and the timeline's tree name the typed text \"Hi\", not \"" + ItemText(pDom, TypedText()) +
                     "\" and \"" + ItemText(pTimeline, TypedText()) + "\"");
      Marquee();
    });
  }
  // The character data of the text element typed, when it holds "Hi".
  VIVectorObject* TypedText() {
    VIVectorObject* pRoot = m_pDoc->GetRoot();
    for (int i = 0; pRoot && i < pRoot->GetChildCount(); ++i)
      if (VIVectorObject* pChild = KChildAt(pRoot, i); pChild && pChild->GetTypeId() == kTypeText)
        if (VIVectorObject* pData = pChild->FindChildByType(kTypeSourceText)) {
          CString strName;
          pData->GetDisplayName(strName);
          if (std::string(strName.c_str()) == "Hi") return pData;
        }
    return nullptr;
  }

  // Escape ends the text; the selection tool's marquee from an empty part of the canvas out over
  // its top edge (the pointer leaves while the drag holds it) shows its readout.
  void Marquee() {
    Then(std::vector<std::string>{"key", "Escape", "wait", "200"} + ToolButtonClick(m_app, kSelectTool),
         [] { return CTool2::GetCurrentTool() && !TextTool() && CTool2::GetCurrentTool()->GetToolId() == kSelectTool; },
         "Escape ends the text and a click on the palette picks the selection tool", [this] { DragMarquee(); });
  }
  void DragMarquee() {
    const POINT a = m_pView->WorldToClientPoint(200, 40), b = m_pView->WorldToClientPoint(260, 80);
    Then(std::vector<std::string>{"drag"} + ScreenWords(m_pView, a.x, a.y) + ScreenWords(m_pView, b.x, -12) +
             std::vector<std::string>{"8"},
         [this] { return GetCapture() == nullptr && StatusText(m_app).find(" -> ") != std::string::npos; },
         "the marquee shows its readout in the status bar", [this] {
           Then(ClickDrawingTab(m_app, 0),
                [this] { return Active(m_app) && Active(m_app)->GetTabView(0) != m_pView && StatusText(m_app).find("other.svg") != std::string::npos; },
                "a click on the other drawing's tab shows it", [this] {
                  Check(StatusText(m_app).find(" -> ") == std::string::npos,
                        "the status bar shows no readout of the drawing shown before: " + StatusText(m_app));
                  Close();
                });
         });
  }

  void Close() { CloseMainWindowUnchanged(m_app); }

  CSorvaleApp& m_app;
  bool m_bStarted = false;
  CSorvaleView* m_pView = nullptr;
  CSorvaleDoc* m_pDoc = nullptr;
  VIVectorObject* m_pRootBefore = nullptr;
  int m_nHistory = 0;
  double m_dZoom = 0;
  CKRect m_world;
};

}  // namespace

int FollowWindowTest(int argc, char** argv) {
  const std::filesystem::path folder = MakeQuietTestFolder("follow");
  if (folder.empty()) return 1;
  const std::string strOther = (folder / "other.svg").string();
  std::ofstream(strOther) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"50\" height=\"40\">"
                             "<rect width=\"50\" height=\"40\" fill=\"#0000ff\"/></svg>\n";
  const std::string strMoving = WriteMovingSquare(folder);
  CSorvaleApp app;
  const char* args[] = {strOther.c_str(), strMoving.c_str()};
  app.SetCommandLine(2, args);
  CFollowCheck check(app);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "follow window test", folder);
}

}  // namespace FollowWindowTest_cpp
