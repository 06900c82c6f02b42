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
#include "ScreenCheck.h"
#include "StartUpQuiet.h"
#include "Steps.h"

#include <wx/wx.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

CChildFrame* Child(CWinApp& app) {
  auto* pMain = dynamic_cast<CMDIFrameWnd*>(app.m_pMainWnd);
  return pMain && !pMain->GetMDIChildren().empty() ? dynamic_cast<CChildFrame*>(pMain->GetMDIChildren()[0]) : nullptr;
}

// Moves the pointer over the tab and presses the left button there.
void ClickTab(CWinApp& app, int nTab) {
  CChildFrame* pFrame = Child(app);
  Check(pFrame != nullptr, "the drawing has its window");
  if (!pFrame) return;
  CTabCtrl& tabs = pFrame->GetTabBar().m_tabCtrl;
  wxWindow* pStrip = CWxHost::GetNativeWindow(&tabs);
  RECT rc;
  Check(pStrip && tabs.GetItemRect(nTab, &rc), "the tab strip is on the screen with its tabs");
  if (!pStrip || !tabs.GetItemRect(nTab, &rc)) return;
  wxGetTopLevelParent(pStrip)->Raise();
  const wxPoint pt = pStrip->ClientToScreen(wxPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
  SendInput({"move", std::to_string(pt.x), std::to_string(pt.y), "click", "1"});
}

void CheckShown(CWinApp& app, int nTab) {
  CChildFrame* pFrame = Child(app);
  if (!pFrame) return;
  const std::string strTab = std::to_string(nTab);
  Check(pFrame->GetCurrentTab() == nTab, "the click showed tab " + strTab + " (" + std::to_string(pFrame->GetCurrentTab()) + ")");
  Check(pFrame->GetTabBar().m_tabCtrl.GetCurSel() == nTab, "the strip selects tab " + strTab);
  CView* pView = pFrame->GetTabView(nTab);
  wxWindow* pWindow = pView ? CWxHost::GetNativeWindow(pView) : nullptr;
  wxWindow* pBar = CWxHost::GetNativeWindow(&pFrame->GetTabBar());
  Check(pWindow && pWindow->IsShown(), "tab " + strTab + "'s view shows");
  if (pWindow && pBar)
    Check(pWindow->GetPosition().y == pBar->GetPosition().y + pBar->GetSize().GetHeight(),
          "tab " + strTab + "'s view starts right under the strip");
}

}  // namespace

int main(int argc, char** argv) {
  // Its own settings, with no splash or tip over the windows.
  const std::filesystem::path folder = MakeQuietTestFolder("tabs");
  if (folder.empty()) return 1;
  const std::string strSvg = (folder / "a.svg").string();
  std::ofstream(strSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"50\" height=\"40\"><rect width=\"9\" height=\"9\"/></svg>\n";
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CSteps steps;
  steps.Add(600, [&] { ClickTab(app, 1); });
  steps.Add(1200, [&] { CheckShown(app, 1); });
  steps.Add(100, [&] { ClickTab(app, 0); });
  steps.Add(1200, [&] { CheckShown(app, 0); });
  steps.Add(10, [&] { ::PostMessage(app.m_pMainWnd, WM_CLOSE); });
  const int nExit = KRunAppWithSteps(app, argc, argv, steps);
  Check(nExit == 0, "the program ends with 0");
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  if (CheckFailures() == 0) std::printf("tabs window test passed\n");
  return CheckFailures() == 0 ? 0 : 1;
}
