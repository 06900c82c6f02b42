// Under an X server, with real input through XTEST from the input helper's own process, on a
// drawing whose rectangle a use draws again further right and down: after Right pressed on the
// selected rectangle, a drag of it and Ctrl+Z of each, the canvas read back from the server
// equals a fresh render of the whole view (the use's copy moved with the rectangle each time,
// none left at its old place), and the Overview shows the copy back at its first place and
// none where the drag had put it.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/doc/CSorvaleDoc.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "geometry/CKRect.h"
#include "svgdecode/core/VIVectorRender.h"
#include "OverviewCheck.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <wx/wx.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace UseRepaintWindowTest_cpp {

namespace {

class CUseRepaintCheck {
 public:
  explicit CUseRepaintCheck(CSorvaleApp& app) : m_app(app) {}

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || m_pView) return;
    m_pView = pView;
    WhenShown(m_pView, [this] { Select(); });
  }

 private:
  std::vector<std::string> At(int x, int y) {
    const POINT pt = m_pView->WorldToClientPoint(x, y);
    return ScreenWords(m_pView, pt.x, pt.y);
  }

  // The selection's top-left corner (geometry alone) is at (x, y), within half a unit, and the
  // view has nothing left to render or paint.
  bool SettledAt(double x, double y) {
    TComPtr<VIVectorRender> render;
    render.QueryFrom(m_pView->GetDocument()->GetSelection());
    CKRect bounds;
    return render && render->GetBounds(bounds, nullptr, 2, 0) && std::fabs(bounds.left - x) < 0.5 &&
           std::fabs(bounds.top - y) < 0.5 && ViewSettled(m_pView) && CountScreenDifferences(m_pView) == 0;
  }

  // Sends the input, waits for the rectangle at (x, y), then compares the canvas with a fresh
  // render under strWhat.
  void Step(const std::vector<std::string>& input, double x, double y, const std::string& strWhat, std::function<void()> next) {
    SendAndCheck(
        input, [this, x, y] { return SettledAt(x, y); }, strWhat,
        [this, strWhat, next] { CompareWithFreshRender(m_pView, "after " + strWhat + " the canvas shows a fresh render", next); },
        [this] { Close(); });
  }

  void Select() {
    SendAndCheck(std::vector<std::string>{"move"} + At(70, 60) + std::vector<std::string>{"click", "1"},
                 [this] { return m_pView->GetDocument()->GetSelectionCount() == 1; }, "the click selected the rectangle",
                 [this] { Steps(); }, [this] { Close(); });
  }

  void Steps() {
    Step({"key", "Right", "key", "Right", "key", "Right", "wait", "200"}, 43, 40, "three presses of Right", [this] {
      Step(std::vector<std::string>{"drag"} + At(73, 60) + At(113, 80) + std::vector<std::string>{"8"}, 83, 60, "a drag",
           [this] {
             Step({"key", "ctrl+z"}, 43, 40, "Ctrl+Z of the drag", [this] {
               Step({"key", "ctrl+z", "key", "ctrl+z", "key", "ctrl+z"}, 40, 40, "Ctrl+Z of each press", [this] { Overview(); });
             });
           });
    });
  }

  // The copy stands at 240..300 x 190..230 again; the drag had put it at 283..343 x 210..250.
  void Overview() {
    CNavigatorWnd* pNav = OverviewNavigator(m_app);
    Check(pNav && pNav->GetView() == m_pView, "the overview shows the drawing");
    if (!pNav) return Close();
    WaitFor([pNav] { return OverviewOnScreenSettled(pNav); },
            [this, pNav](bool bSettled) {
              Check(bSettled, "the overview rendered the changes and shows its bitmap");
              const COLORREF teal = RGB(0, 128, 128);
              Check(OverviewOnScreen(pNav, 250, 200) == teal, "the overview shows the copy at its place");
              Check(OverviewOnScreen(pNav, 330, 242) != teal, "the overview shows no copy where the drag had put it");
              Close();
            });
  }

  void Close() {
    m_pView->GetDocument()->SetModifiedFlag(FALSE);
    if (m_app.m_pMainWnd) ::PostMessage(m_app.m_pMainWnd, WM_CLOSE);
  }

  CSorvaleApp& m_app;
  CSorvaleView* m_pView = nullptr;
};

}  // namespace

int UseRepaintWindowTest(int argc, char** argv) {
  const std::filesystem::path folder = MakeQuietTestFolder("use-repaint");
  if (folder.empty()) return 1;
  const std::string strSvg = (folder / "use.svg").string();
  std::ofstream(strSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                           "width=\"400\" height=\"300\">\n"
                           "<rect id=\"a\" x=\"40\" y=\"40\" width=\"60\" height=\"40\" fill=\"teal\"/>\n"
                           "<use xlink:href=\"#a\" x=\"200\" y=\"150\"/>\n</svg>\n";
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CUseRepaintCheck check(app);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "use repaint window test", folder);
}

}  // namespace UseRepaintWindowTest_cpp
