// Under an X server: a 2000 x 1000 drawing with rulers, grid and guides on. A toolkit bar's
// line step scrolls the view a tenth of its width; the window read back from the server equals
// the view's bitmap; a guide dragged out of the top ruler with real input (XTEST, from the input
// helper's own process) lands where it was released. Our own cursors reach
// the toolkit as pictures.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/shell/CSorvaleApp.h"
#include "app/view/CKGuideWidget.h"
#include "app/view/CSorvaleView.h"
#include "platform/settings/CSettingsStore.h"
#include "platform/ui/core/CMDIFrameWnd.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/wx/CWxAppBridge.h"
#include "platform/ui/wx/CWxHost.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <wx/scrolbar.h>
#include <wx/wx.h>

#include <gdk/gdk.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include <unistd.h>

namespace CanvasWindowTest_cpp {

namespace {

class CCanvasCheck {
 public:
  explicit CCanvasCheck(CSorvaleApp& app) : m_app(app) {}

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || m_pView) return;
    m_pView = pView;
    WhenShown(m_pView, [this] { ScrollByTheBar(); });
  }

 private:
  void ScrollByTheBar() {
    wxWindow* pCanvas = CWxHost::GetNativeWindow(m_pView);
    wxScrollBar* pBar = nullptr;
    for (wxWindow* pChild : pCanvas->GetChildren())
      if (auto* p = dynamic_cast<wxScrollBar*>(pChild); p && !p->IsVertical() && p->IsShown()) pBar = p;
    Check(pBar != nullptr, "the view shows a horizontal bar");
    if (!pBar) return Finish();
    m_dLeft = m_pView->GetViewPort().world.left;
    m_dWidth = m_pView->GetViewPort().world.right - m_dLeft;
    wxScrollEvent event(wxEVT_SCROLL_LINEDOWN, pBar->GetId(), pBar->GetThumbPosition(), wxHORIZONTAL);
    event.SetEventObject(pBar);
    pBar->GetEventHandler()->ProcessEvent(event);
    WaitFor([this] { return m_pView->GetViewPort().world.left != m_dLeft; }, [this](bool) {
      const double dLeft = m_pView->GetViewPort().world.left;
      Check(std::fabs(dLeft - (m_dLeft + m_dWidth * 0.1)) < 1e-6,
            "a line step moves a tenth of the width (" + std::to_string(m_dLeft) + " to " + std::to_string(dLeft) + ")");
      WhenOnScreen(m_pView, "the screen equals the bitmap with rulers, grid and guides", [this] { DragAGuide(); });
    });
  }

  // Pressed in the top ruler and released 115 pixels down, through real input.
  void DragAGuide() {
    m_pGuides = dynamic_cast<CKGuideWidget*>(m_pView->GetWidgets().FindById(kWidgetGuides));
    m_nGuides = m_pGuides ? m_pGuides->GetGuides().size() : 0;
    std::vector<std::string> input{"drag"};
    for (const auto& words : {ScreenWords(m_pView, 300, 5), ScreenWords(m_pView, 300, 115)}) input.insert(input.end(), words.begin(), words.end());
    input.push_back("8");
    SendInput(input, [this](bool) {
      WaitFor([this] { return m_pGuides && m_pGuides->GetGuides().size() == m_nGuides + 1 && GetCapture() == nullptr; },
              [this](bool bMade) {
                Check(bMade, "the drag made a guide and released the capture");
                if (bMade) {
                  const double dExpected = m_pView->GetViewPort().world.top + (115 - m_pView->GetViewPort().client.top);
                  const double dGot = m_pGuides->GetGuides().back()->GetPosition();
                  Check(std::fabs(dGot - dExpected) < 1.0, "the guide lands where released (" + std::to_string(dGot) + ", not " +
                                                               std::to_string(dExpected) + ")");
                }
                CheckCursors();
                Finish();
              });
    });
  }

  // Our cursors reach the toolkit as pictures; the standard ones are the toolkit's own.
  void CheckCursors() {
    wxWindow* pCanvas = CWxHost::GetNativeWindow(m_pView);
    auto isPicture = [pCanvas] {
      GdkCursor* pCursor = pCanvas->GetCursor().GetCursor();
      return pCursor && gdk_cursor_get_cursor_type(pCursor) == GDK_CURSOR_IS_PIXMAP;
    };
    for (UINT nId : {3001u, 311u, 161u, 298u}) {
      ::SetCursor(LoadCursor(nId));
      Check(isPicture(), "cursor " + std::to_string(nId) + " is our picture");
    }
    ::SetCursor(LoadCursor(IDC_SIZENS));
    Check(!isPicture(), "a standard cursor is the toolkit's");
    ::SetCursor(LoadCursor(IDC_ARROW));
  }

  void Finish() {
    if (m_app.m_pMainWnd) ::PostMessage(m_app.m_pMainWnd, WM_CLOSE);
  }

  CSorvaleApp& m_app;
  CSorvaleView* m_pView = nullptr;
  CKGuideWidget* m_pGuides = nullptr;
  size_t m_nGuides = 0;
  double m_dLeft = 0, m_dWidth = 0;
};

}  // namespace

int CanvasWindowTest(int argc, char** argv) {
  // Its own settings, with no splash or tip over the windows.
  const std::filesystem::path folder = MakeQuietTestFolder("canvas");
  if (folder.empty()) return 1;
  const std::string strSvg = (folder / "big.svg").string();
  std::ofstream(strSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2000\" height=\"1000\">\n"
                           "<circle cx=\"300\" cy=\"200\" r=\"150\" fill=\"orange\" stroke=\"navy\" stroke-width=\"5\"/>\n</svg>\n";
  // Rulers, grid and guides on, as the program's stored settings.
  CSettingsStore settings;
  settings.Open(KDefaultSettingsPath());
  for (const char* pszSection : {"Rulers", "Grid", "Guides"})
    if (!settings.WriteProfileInt(pszSection, "View", 1)) {
      std::fprintf(stderr, "FAILED: cannot store the settings\n");
      return 1;
    }
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CCanvasCheck check(app);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "canvas window test", folder);
}

}  // namespace CanvasWindowTest_cpp
