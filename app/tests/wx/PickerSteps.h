#pragma once
// What the gradient page's window tests share: the page run as its style runs it, kept where
// the checks can reach it, started from the framework's own timer once the drawing's view shows,
// so that the page's modal loop runs from the program's queue as it does when the user opens it.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/paint/PickerPages.h"
#include "app/view/CSorvaleView.h"
#include "platform/ui/core/CWinApp.h"

#include <functional>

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
