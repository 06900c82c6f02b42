// Under an X server, with real input through XTEST from the input helper's own process: after
// arrow-key nudges of a selected rectangle the canvas on the screen equals a fresh render of
// it (no trace of the old handles), and after a drag of the rectangle the Overview shows it at
// its new place and no longer at the old, once its idle render has run (promptly: the render
// of a changed area asks for waiting input without the host's brief wait for it).
// With --use, on a drawing whose rectangle a use draws again further right and down: after Right
// pressed on the selected rectangle, a drag of it and Ctrl+Z of each, the canvas read back from
// the server equals a fresh render of the whole view (the use's copy moved with the rectangle
// each time, none left at its old place), and the Overview shows the copy back at its first
// place and none where the drag had put it.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/doc/CSorvaleDoc.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "geometry/CKRect.h"
#include "platform/ui/core/UiQueue.h"
#include "svgdecode/core/VIVectorRender.h"
#include "OverviewCheck.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <wx/wx.h>

#include <cstdlib>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace RepaintWindowTest_cpp {

namespace {

// The window has nothing left to render or paint: the canvas no pending area, the overview no
// pending change.
bool Settled(CWnd* pWnd) {
  if (auto* pView = dynamic_cast<CSorvaleView*>(pWnd)) return ViewSettled(pView);
  if (pWnd->GetUpdateRect(nullptr)) return false;
  if (auto* pNav = dynamic_cast<CNavigatorWnd*>(pWnd)) return !pNav->HasPendingArea();
  return true;
}

// What both cases share: the drawing's view as it first presents, points of the drawing on the
// screen, and a close that asks nothing.
class CRepaintSteps {
 public:
  explicit CRepaintSteps(CSorvaleApp& app) : m_app(app) {}
  virtual ~CRepaintSteps() = default;

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || m_pView) return;
    m_pView = pView;
    WhenShown(m_pView, [this] { Select(); });
  }

 protected:
  // The first step, once the view shows its picture.
  virtual void Select() = 0;

  std::vector<std::string> At(int x, int y) {
    const POINT pt = m_pView->WorldToClientPoint(x, y);
    return ScreenWords(m_pView, pt.x, pt.y);
  }

  // The selection's top-left corner (geometry alone) is at (x, y), within half a unit.
  bool CornerIs(double x, double y) {
    TComPtr<VIVectorRender> render;
    if (CSorvaleDoc* pDoc = m_pView->GetDocument()) render.QueryFrom(pDoc->GetSelection());
    CKRect bounds;
    return render && render->GetBounds(bounds, nullptr, 2, 0) && std::fabs(bounds.left - x) < 0.5 &&
           std::fabs(bounds.top - y) < 0.5;
  }

  void Close() {
    m_pView->GetDocument()->SetModifiedFlag(FALSE);
    if (m_app.m_pMainWnd) ::PostMessage(m_app.m_pMainWnd, WM_CLOSE);
  }

  CSorvaleApp& m_app;
  CSorvaleView* m_pView = nullptr;
};

class CRepaintCheck : public CRepaintSteps {
 public:
  using CRepaintSteps::CRepaintSteps;

 private:

  void Then(const std::vector<std::string>& input, std::function<bool()> state, const std::string& strWhat,
            std::function<void()> next) {
    SendAndCheck(input, state, strWhat, next, [this] { Close(); });
  }

  void Select() override {
    Then(std::vector<std::string>{"move"} + At(130, 120) + std::vector<std::string>{"down", "1", "up", "1"},
         [this] { return m_pView->GetDocument()->GetSelectionCount() == 1; }, "the click selected the rectangle",
         [this] { Nudge(); });
  }

  void Nudge() {
    Then({"key", "Right", "key", "Right", "key", "Right", "key", "Down", "key", "Down", "wait", "200"},
         [this] { return CornerIs(103, 102) && Settled(m_pView) && CountScreenDifferences(m_pView) == 0; },
         "five arrow keys moved the rectangle by (3, 2)", [this] {
           CompareWithFreshRender(m_pView, "after the nudges the canvas shows a fresh render", [this] { Drag(); });
         });
  }

  // A drag does not run a render of the overview while it lasts; the change shows there once
  // the idle render after it has run: the rectangle at its new place, gone from the old.
  void Drag() {
    CNavigatorWnd* pNav = OverviewNavigator(m_app);
    Check(pNav && pNav->GetView() == m_pView, "the overview shows the drawing");
    if (!pNav) return Close();
    const COLORREF teal = RGB(0, 128, 128);
    Check(OverviewOnScreen(pNav, 120, 115) == teal && OverviewOnScreen(pNav, 250, 195) != teal, "the overview shows the rectangle before the drag");
    Then(std::vector<std::string>{"drag"} + At(150, 130) + At(210, 170) + std::vector<std::string>{"8"},
         [this, pNav] { return CornerIs(163, 142) && GetCapture() == nullptr && Settled(pNav) && Settled(m_pView); },
         "the drag moved the rectangle and the overview rendered the change", [this, pNav, teal] {
           Check(CountScreenDifferences(pNav) == 0, "the overview on the screen equals its bitmap");
           Check(OverviewOnScreen(pNav, 250, 195) == teal, "the overview shows the rectangle at its new place");
           Check(OverviewOnScreen(pNav, 120, 115) != teal, "the overview no longer shows the rectangle at its old place");
           Close();
         });
  }
};

class CUseRepaintCheck : public CRepaintSteps {
 public:
  using CRepaintSteps::CRepaintSteps;

 private:
  // The rectangle's top-left corner is at (x, y) and the view has nothing left to render or paint.
  bool SettledAt(double x, double y) { return CornerIs(x, y) && ViewSettled(m_pView) && CountScreenDifferences(m_pView) == 0; }

  // Sends the input, waits for the rectangle at (x, y), then compares the canvas with a fresh
  // render under strWhat.
  void Step(const std::vector<std::string>& input, double x, double y, const std::string& strWhat, std::function<void()> next) {
    SendAndCheck(
        input, [this, x, y] { return SettledAt(x, y); }, strWhat,
        [this, strWhat, next] { CompareWithFreshRender(m_pView, "after " + strWhat + " the canvas shows a fresh render", next); },
        [this] { Close(); });
  }

  void Select() override {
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

};

}  // namespace

int RepaintWindowTest(int argc, char** argv) {
  const bool bUse = argc > 1 && std::string(argv[1]) == "--use";
  const std::filesystem::path folder = MakeQuietTestFolder(bUse ? "use-repaint" : "repaint");
  if (folder.empty()) return 1;
  const std::string strSvg = (folder / "drawing.svg").string();
  std::ofstream out(strSvg);
  if (bUse) {
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"400\" height=\"300\">\n"
           "<rect id=\"a\" x=\"40\" y=\"40\" width=\"60\" height=\"40\" fill=\"teal\"/>\n"
           "<use xlink:href=\"#a\" x=\"200\" y=\"150\"/>\n</svg>\n";
  } else {
    // Small dots on the right, away from the rectangle's moves, enough that a render of the
    // overview visits thousands of elements.
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">\n";
    for (int i = 0; i < 3000; ++i)
      out << "<circle cx=\"" << 300 + (i * 37) % 100 << "\" cy=\"" << (i * 53) % 300 << "\" r=\"3\" fill=\"#" << i % 9 << "0" << i % 7
          << "\"/>\n";
    out << "<rect x=\"100\" y=\"100\" width=\"100\" height=\"60\" fill=\"teal\"/>\n</svg>\n";
  }
  out.close();
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  std::unique_ptr<CRepaintSteps> pCheck;
  if (bUse) pCheck = std::make_unique<CUseRepaintCheck>(app);
  else pCheck = std::make_unique<CRepaintCheck>(app);
  return RunWindowTest(app, 1, argv, [&pCheck](CWnd* pWnd) { pCheck->OnPresent(pWnd); },
                       bUse ? "use repaint window test" : "repaint window test", folder);
}

}  // namespace RepaintWindowTest_cpp
