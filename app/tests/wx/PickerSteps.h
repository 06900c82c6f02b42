#pragma once
// What the gradient page's window tests share: the page run as its style runs it, kept where
// the checks can reach it, started from the framework's own timer once the drawing's view shows,
// so that the page's modal loop runs from the program's queue as it does when the user opens it;
// the program run on an empty drawing for them.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/paint/PickerPages.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "platform/ui/core/CWinApp.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

// The page shown, or null.
inline CFCStyleGradientSelect*& WatchedGradientPage() {
  static CFCStyleGradientSelect* s_pPage = nullptr;
  return s_pPage;
}

// The style's runner of its page (SetGradientPickerRunner): the record comes back after OK.
inline int RunWatchedGradientPage(SGradientPickerData& data) {
  CFCStyleGradientSelect page(data, AfxGetApp()->m_pMainWnd);
  WatchedGradientPage() = &page;
  const int nResult = static_cast<int>(page.DoModal());
  WatchedGradientPage() = nullptr;
  if (nResult == IDOK) data = page.Data();
  return nResult;
}

// Runs fn from the framework's timer once, at the first present of a drawing's view.
class CPageStarter : public CWnd {
 public:
  explicit CPageStarter(std::function<void()> fn) : m_fn(std::move(fn)) {}
  void OnPresent(CWnd* pWnd) {
    if (m_bStarted || !dynamic_cast<CSorvaleView*>(pWnd)) return;
    m_bStarted = true;
    if (Create(AfxGetApp()->m_pMainWnd, RECT{0, 0, 1, 1}, 9402, "", EPeerKind::kSelfPainted)) SetTimer(1, 10);
  }

 protected:
  void OnTimer(UINT_PTR nID) override {
    KillTimer(nID);
    m_fn();
  }

 private:
  std::function<void()> m_fn;
  bool m_bStarted = false;
};

// Runs the program on an empty drawing (or the one given) with the checks of a TCheck (whose
// OnPresent sees every present); prints "strName window test passed" when none failed, and
// answers the exit status.
template <class TCheck>
int KRunPageTest(int argc, char** argv, const std::string& strName, const char* pszSvg = nullptr) {
  std::string strFolder = strName;
  std::erase(strFolder, ' ');
  const std::filesystem::path folder = MakeQuietTestFolder(strFolder);
  if (folder.empty()) return 1;
  // The file chooser keeps its own settings in memory: no settings daemon here.
  setenv("GSETTINGS_BACKEND", "memory", 1);
  const std::string strSvg = (folder / "page.svg").string();
  std::ofstream(strSvg) << (pszSvg ? pszSvg : "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\"/>\n");
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  TCheck check;
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, strName + " window test", folder);
}
