// Under an X server, with real input through XTEST from the input helper's own process, with
// two drawings open (a: a teal rectangle, b: a red circle over most of its page): a's Source tab
// shown with Ctrl+8, a click on b's tab, then on a's again. With a's source showing, the DOM
// palette and the timeline list a's elements (greyed), and the Overview, read back from the
// server, shows no picture: none of b's red.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/doc/CSorvaleDoc.h"
#include "app/palettes/CDOMDlg.h"
#include "app/palettes/CPaletteBars.h"
#include "app/shell/CChildFrame.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CSorvaleApp.h"
#include "app/timeline/CTimelineDlg2.h"
#include "app/view/CSorvaleView.h"
#include "OverviewCheck.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"
#include "Steps.h"

#include <wx/wx.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace TabSwitchWindowTest_cpp {

namespace {

CMainFrame* Main(CWinApp& app) { return dynamic_cast<CMainFrame*>(app.m_pMainWnd); }
CChildFrame* Active(CWinApp& app) {
  CMainFrame* pMain = Main(app);
  return pMain ? dynamic_cast<CChildFrame*>(pMain->MDIGetActive()) : nullptr;
}
CSorvaleDoc* ActiveDrawing(CWinApp& app) { return Active(app) ? Active(app)->GetDrawingDocument() : nullptr; }
bool TitledAs(CSorvaleDoc* pDoc, const char* pszName) { return pDoc && pDoc->GetTitle() == pszName; }

// The active drawing is the named one, on the tab (0 canvas, 1 source), and its canvas, when
// shown, has nothing left to render or paint.
bool Shows(CWinApp& app, const char* pszName, int nTab) {
  CChildFrame* pChild = Active(app);
  if (!pChild || !TitledAs(pChild->GetDrawingDocument(), pszName) || pChild->GetCurrentTab() != nTab) return false;
  auto* pCanvas = dynamic_cast<CSorvaleView*>(pChild->GetTabView(0));
  return nTab != 0 || (pCanvas && ViewSettled(pCanvas));
}

// How many of the navigator's pixels on the screen are pure red.
int RedOnScreen(CNavigatorWnd* pNav) {
  const std::vector<COLORREF> screen = ReadScreen(pNav);
  return static_cast<int>(std::count(screen.begin(), screen.end(), RGB(255, 0, 0)));
}

void AddChecked(CSteps& steps, std::vector<std::string> input, std::function<bool()> state, const std::string& strWhat) {
  steps.AddInput(std::move(input));
  steps.AddWhen(std::move(state), [strWhat](bool bHolds) { Check(bHolds, strWhat); }, 15000);
}

}  // namespace

int TabSwitchWindowTest(int argc, char** argv) {
  const std::filesystem::path folder = MakeQuietTestFolder("tab-switch");
  if (folder.empty()) return 1;
  const std::string strA = (folder / "a.svg").string(), strB = (folder / "b.svg").string();
  std::ofstream(strA) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">"
                         "<rect id=\"ra\" x=\"40\" y=\"40\" width=\"100\" height=\"60\" fill=\"teal\"/></svg>\n";
  std::ofstream(strB) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">"
                         "<circle id=\"cb\" cx=\"200\" cy=\"150\" r=\"140\" fill=\"red\"/></svg>\n";
  const char* args[] = {strA.c_str(), strB.c_str()};
  CSorvaleApp app;
  app.SetCommandLine(2, args);
  CSteps steps;
  CSorvaleDoc* pA = nullptr;

  steps.AddWhen([&] { return Main(app) && Main(app)->GetMDIChildren().size() == 2 && Shows(app, "b.svg", 0); },
                [](bool bHolds) { Check(bHolds, "both drawings open, b's canvas shown"); });
  steps.AddThen([&](std::function<void()> next) {
    auto* pCanvas = Active(app) ? dynamic_cast<CSorvaleView*>(Active(app)->GetTabView(0)) : nullptr;
    if (pCanvas) WhenShown(pCanvas, next);
    else next();
  });
  steps.AddThen([&](std::function<void()> next) { SendInput(ClickDrawingTab(app, 0), [next](bool) { next(); }); });
  steps.AddWhen([&] { return Shows(app, "a.svg", 0); }, [&](bool bHolds) {
    Check(bHolds, "a click on a's tab shows a's canvas");
    pA = ActiveDrawing(app);
  }, 15000);
  AddChecked(steps, {"wait", "300", "key", "ctrl+8"}, [&] { return Shows(app, "a.svg", 1); }, "Ctrl+8 shows a's source");
  steps.AddThen([&](std::function<void()> next) { SendInput(ClickDrawingTab(app, 1), [next](bool) { next(); }); });
  steps.AddWhen([&] { return Shows(app, "b.svg", 0) && OverviewNavigator(app) && RedOnScreen(OverviewNavigator(app)) > 100; },
                [](bool bHolds) { Check(bHolds, "a click on b's tab shows b, its circle in the overview"); }, 15000);
  steps.AddThen([&](std::function<void()> next) { SendInput(ClickDrawingTab(app, 0), [next](bool) { next(); }); });
  steps.AddWhen(
      [&] {
        CDOMDlg* pDom = Main(app) && Main(app)->GetDOMBar() ? &Main(app)->GetDOMBar()->GetDOMDlg() : nullptr;
        return Shows(app, "a.svg", 1) && pDom && pDom->GetShownDocument() == pA;
      },
      [](bool bHolds) { Check(bHolds, "a click on a's tab shows a's source again, and the DOM palette shows a"); }, 15000);
  steps.AddWhen(
      [&] { return pA && GetTimelineDlg() && GetTimelineDlg()->GetCurrentTree() && GetTimelineDlg()->GetCurrentTree() == GetTimelineDlg()->GetTreeOf(pA); },
      [](bool bHolds) { Check(bHolds, "the timeline lists a's elements"); });
  steps.AddWhen(
      [&] {
        CNavigatorWnd* pNav = OverviewNavigator(app);
        return pNav && !pNav->GetView() && !pNav->GetUpdateRect(nullptr) && RedOnScreen(pNav) == 0;
      },
      [&](bool bHolds) {
        CNavigatorWnd* pNav = OverviewNavigator(app);
        Check(bHolds, "the overview shows no picture of b (" + std::to_string(pNav ? RedOnScreen(pNav) : -1) + " red pixels, " +
                          (pNav && pNav->GetView() ? "a view shown" : "no view shown") + ")");
      });
  steps.Add([&] { CloseMainWindowUnchanged(app); });

  const int nExit = KRunAppWithSteps(app, argc, argv, steps);
  Check(nExit == 0, "the program ends with 0");
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  if (CheckFailures() == 0) std::printf("tab switch window test passed\n");
  return CheckFailures() == 0 ? 0 : 1;
}

}  // namespace TabSwitchWindowTest_cpp
