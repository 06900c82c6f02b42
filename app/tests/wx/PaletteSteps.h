#pragma once
// What the palette window tests share: the drawing's view as it first presents, the properties
// palette, the canvas as the X server shows it, steps of real input that each wait for the
// state they should bring, and a close that asks nothing.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/doc/CSorvaleDoc.h"
#include "app/palettes/CPaletteBars.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "platform/ui/core/UiQueue.h"
#include "ScreenCheck.h"

#include <functional>
#include <string>
#include <vector>

class CPaletteSteps {
 public:
  explicit CPaletteSteps(CSorvaleApp& app) : m_app(app) {}
  virtual ~CPaletteSteps() = default;

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || m_pView) return;
    m_pView = pView;
    WhenShown(m_pView, [this] { Start(); });
  }

 protected:
  // The first step, once the drawing's view shows its picture on the screen.
  virtual void Start() = 0;

  CPropertiesDlg* Palette() {
    auto* pMain = dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
    return pMain && pMain->GetPropertiesBar() ? &pMain->GetPropertiesBar()->GetPropertiesDlg() : nullptr;
  }
  COLORREF CanvasAt(int x, int y) { return CanvasOnScreen(m_pView, x, y); }
  // Sends the input, then waits for state() and checks it under strWhat: next() when it holds,
  // else the run closes.
  void Then(const std::vector<std::string>& input, std::function<bool()> state, const std::string& strWhat,
            std::function<void()> next) {
    SendAndCheck(input, state, strWhat, next, [this] { Close(); });
  }
  // The drawing marked unchanged, then the main window closes without asking.
  void Close() {
    m_pView->GetDocument()->SetModifiedFlag(FALSE);
    if (m_app.m_pMainWnd) ::PostMessage(m_app.m_pMainWnd, WM_CLOSE);
  }

  CSorvaleApp& m_app;
  CSorvaleView* m_pView = nullptr;
};
