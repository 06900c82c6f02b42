// Under an X server: the drawing window's tab strip takes real clicks (pointer moves and
// button presses through the X server). Source and back to Canvas switch the views; the shown
// view sits right under the strip.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/shell/CChildFrame.h"
#include "app/shell/CSorvaleApp.h"
#include "platform/ui/core/CMDIFrameWnd.h"
#include "platform/ui/core/CView.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/wx/CWxHost.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <wx/wx.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace TabsWindowTest_cpp {

namespace {

CChildFrame* Child(CWinApp& app) {
  auto* pMain = dynamic_cast<CMDIFrameWnd*>(app.m_pMainWnd);
  return pMain && !pMain->GetMDIChildren().empty() ? dynamic_cast<CChildFrame*>(pMain->GetMDIChildren()[0]) : nullptr;
}

// The input that moves the pointer over the tab and presses the left button there; empty when
// the strip or the tab is not on the screen.
std::vector<std::string> ClickOnTab(CWinApp& app, int nTab) {
  CChildFrame* pFrame = Child(app);
  Check(pFrame != nullptr, "the drawing has its window");
  if (!pFrame) return {};
  CTabCtrl& tabs = pFrame->GetTabBar().m_tabCtrl;
  wxWindow* pStrip = CWxHost::GetNativeWindow(&tabs);
  RECT rc;
  Check(pStrip && tabs.GetItemRect(nTab, &rc), "the tab strip is on the screen with its tabs");
  if (!pStrip || !tabs.GetItemRect(nTab, &rc)) return {};
  wxGetTopLevelParent(pStrip)->Raise();
  const wxPoint pt = pStrip->ClientToScreen(wxPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
  return {"move", std::to_string(pt.x), std::to_string(pt.y), "click", "1"};
}

// Whether the tab shows: its view shown right under the strip, the strip selecting it. With
// bReport, each part that does not hold is reported.
bool TabShown(CWinApp& app, int nTab, bool bReport) {
  CChildFrame* pFrame = Child(app);
  if (!pFrame) return false;
  const std::string strTab = std::to_string(nTab);
  CView* pView = pFrame->GetTabView(nTab);
  wxWindow* pWindow = pView ? CWxHost::GetNativeWindow(pView) : nullptr;
  wxWindow* pBar = CWxHost::GetNativeWindow(&pFrame->GetTabBar());
  const bool bCurrent = pFrame->GetCurrentTab() == nTab;
  const bool bSelected = pFrame->GetTabBar().m_tabCtrl.GetCurSel() == nTab;
  const bool bShows = pWindow && pWindow->IsShown();
  const bool bUnder = pWindow && pBar && pWindow->GetPosition().y == pBar->GetPosition().y + pBar->GetSize().GetHeight();
  if (bReport) {
    Check(bCurrent, "the click showed tab " + strTab + " (" + std::to_string(pFrame->GetCurrentTab()) + ")");
    Check(bSelected, "the strip selects tab " + strTab);
    Check(bShows, "tab " + strTab + "'s view shows");
    Check(bUnder, "tab " + strTab + "'s view starts right under the strip");
  }
  return bCurrent && bSelected && bShows && bUnder;
}

// A click on the tab, then a wait for it to show (each part checked), then next().
void SwitchTo(CWinApp& app, int nTab, std::function<void()> next) {
  const std::vector<std::string> input = ClickOnTab(app, nTab);
  if (input.empty()) return CloseMainWindowUnchanged(app);
  SendInput(input, [&app, nTab, next](bool bSent) {
    Check(bSent, "the click on tab " + std::to_string(nTab) + " was sent");
    if (!bSent) return CloseMainWindowUnchanged(app);
    WaitFor([&app, nTab] { return TabShown(app, nTab, false); }, [&app, nTab, next](bool) {
      TabShown(app, nTab, true);
      next();
    });
  });
}

}  // namespace

int TabsWindowTest(int argc, char** argv) {
  // Its own settings, with no splash or tip over the windows.
  const std::filesystem::path folder = MakeQuietTestFolder("tabs");
  if (folder.empty()) return 1;
  const std::string strSvg = (folder / "a.svg").string();
  std::ofstream(strSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"50\" height=\"40\"><rect width=\"9\" height=\"9\"/></svg>\n";
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  // Once the main window keeps its place: Source, then back to Canvas.
  bool bStarted = false;
  return RunWindowTest(app, argc, argv, [&](CWnd*) {
    if (bStarted || !app.m_pMainWnd) return;
    bStarted = true;
    WhenSettled(app.m_pMainWnd, [&app] {
      SwitchTo(app, 1, [&app] { SwitchTo(app, 0, [&app] { CloseMainWindowUnchanged(app); }); });
    });
  }, "tabs window test", folder);
}

}  // namespace TabsWindowTest_cpp
