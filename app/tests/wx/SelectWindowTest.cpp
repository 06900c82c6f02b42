// Under an X server: a rectangle clicked with simulated input is selected, then dragged by its
// centre handle 40 pixels right and 20 down (the moves and the release fire from a timer inside
// the drag's loop). The drawing holds one deform step that moved the rectangle by (40, 20), and
// the window read back from the server equals the view's bitmap.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/doc/CSorvaleDoc.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "geometry/CKRect.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/wx/CWxHost.h"
#include "svgdecode/core/VIVectorRender.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

class CSelectCheck {
 public:
  explicit CSelectCheck(CSorvaleApp& app) : m_app(app) {}

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || m_pView) return;
    m_pView = pView;
    After(300, [this] { Select(); });
  }

 private:
  void After(int nMs, std::function<void()> fn) {
    m_pTimer = std::make_unique<wxTimer>();
    m_pTimer->Bind(wxEVT_TIMER, [fn](wxTimerEvent&) { fn(); });
    m_pTimer->StartOnce(nMs);
  }

  wxPoint Screen(int x, int y) {
    const POINT pt = m_pView->WorldToClientPoint(x, y);
    return CWxHost::GetNativeWindow(m_pView)->ClientToScreen(wxPoint(pt.x, pt.y));
  }

  bool SelectionBounds(CKRect& bounds) {
    CSorvaleDoc* pDoc = m_pView->GetDocument();
    TComPtr<VIVectorRender> render;
    if (pDoc) render.QueryFrom(pDoc->GetSelection());
    return render && render->GetBounds(bounds, nullptr, 2, 0);
  }

  // A click on the rectangle away from its centre; the same press would drag it.
  void Select() {
    m_sim = std::make_unique<wxUIActionSimulator>();
    m_sim->MouseMove(Screen(110, 110));
    m_sim->MouseClick();
    After(500, [this] {
      Check(m_pView->GetDocument()->GetSelectionCount() == 1, "the click selected the rectangle");
      DragTheCentre();
    });
  }

  void DragTheCentre() {
    m_sim->MouseMove(Screen(150, 130));
    m_sim->MouseDown();
    // Fires inside the handle drag's loop.
    After(300, [this] {
      m_sim->MouseMove(Screen(170, 140));
      m_sim->MouseMove(Screen(190, 150));
      m_sim->MouseUp();
      After(500, [this] {
        CKRect bounds;
        Check(SelectionBounds(bounds) && std::fabs(bounds.left - 140) < 0.5 && std::fabs(bounds.top - 120) < 0.5,
              "the rectangle moved by (40, 20) (left " + std::to_string(bounds.left) + ", top " + std::to_string(bounds.top) + ")");
        Check(m_pView->GetDocument()->GetHistory().GetCount() == 1, "the drag is one undo step");
        Check(GetCapture() == nullptr, "the drag released the capture");
        ReadBack();
      });
    });
  }

  // The window on the server equals the bitmap; a loaded machine gets up to 10 s.
  void ReadBack() {
    const int nDiffer = CountScreenDifferences(m_pView, m_nReads == 39 ? 3 : 0);
    if (nDiffer != 0 && ++m_nReads < 40) return After(250, [this] { ReadBack(); });
    Check(nDiffer == 0, "the screen equals the bitmap after the drag (" + std::to_string(nDiffer) + " differ)");
    // Closing asks nothing about the moved rectangle.
    m_pView->GetDocument()->SetModifiedFlag(FALSE);
    if (m_app.m_pMainWnd) ::PostMessage(m_app.m_pMainWnd, WM_CLOSE);
  }

  CSorvaleApp& m_app;
  CSorvaleView* m_pView = nullptr;
  int m_nReads = 0;
  std::unique_ptr<wxTimer> m_pTimer;
  std::unique_ptr<wxUIActionSimulator> m_sim;
};

}  // namespace

int main(int argc, char** argv) {
  // Its own settings, with no splash or tip over the windows.
  const std::filesystem::path folder = MakeQuietTestFolder("select");
  if (folder.empty()) return 1;
  const std::string strSvg = (folder / "rect.svg").string();
  std::ofstream(strSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"200\">\n"
                           "<rect x=\"100\" y=\"100\" width=\"100\" height=\"60\" fill=\"teal\"/>\n</svg>\n";
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CSelectCheck check(app);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "select window test", folder);
}
