// Under an X server, with and without a window manager, with real input through XTEST from the
// input helper's own process, on a drawing with a drop-shadowed star and a blurred rectangle over
// a gradient: after each of a drag of the star, arrow-key nudges, Ctrl+Z, Ctrl+Alt+Z, Ctrl+C and
// Ctrl+V (the pasted star over the first), Ctrl+Z of the paste, its Ctrl+Alt+Z and a drag of the
// blurred rectangle, the canvas read back from the server equals a fresh render of the whole
// view: no streak or ghost of a shadow or a blur left where a shape was, no pasted star cut short
// of its shadow.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/doc/CSorvaleDoc.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "geometry/CKRect.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/UiQueue.h"
#include "svgdecode/core/VIVectorRender.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <wx/wx.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace FilterRepaintWindowTest_cpp {

namespace {

class CFilterRepaintCheck {
 public:
  explicit CFilterRepaintCheck(CSorvaleApp& app) : m_app(app) {}

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || m_pView) return;
    m_pView = pView;
    WhenShown(m_pView, [this] { SelectStar(); });
  }

 private:
  std::vector<std::string> At(int x, int y) {
    const POINT pt = m_pView->WorldToClientPoint(x, y);
    return ScreenWords(m_pView, pt.x, pt.y);
  }
  CSorvaleDoc* Doc() { return m_pView->GetDocument(); }

  // The selection's top-left corner (geometry alone) is at (x, y), within half a unit.
  bool CornerIs(double x, double y) {
    TComPtr<VIVectorRender> render;
    render.QueryFrom(Doc()->GetSelection());
    CKRect bounds;
    return render && render->GetBounds(bounds, nullptr, 2, 0) && std::fabs(bounds.left - x) < 0.5 &&
           std::fabs(bounds.top - y) < 0.5;
  }
  // The drawing reached the state and the screen shows the view's bitmap, nothing left to paint.
  bool Shown(const std::function<bool()>& state) {
    return state() && GetCapture() == nullptr && ViewSettled(m_pView) && CountScreenDifferences(m_pView) == 0;
  }

  // The input, a wait for the state shown, then the canvas compared with a fresh render of it.
  void Step(const std::vector<std::string>& input, std::function<bool()> state, const std::string& strWhat,
            std::function<void()> next) {
    SendAndCheck(input, [this, state] { return Shown(state); }, strWhat,
                 [this, strWhat, next] { CompareWithFreshRender(m_pView, "after " + strWhat + " the canvas shows a fresh render", next); },
                 [this] { Close(); });
  }

  void SelectStar() {
    SendAndCheck(std::vector<std::string>{"move"} + At(80, 95) + std::vector<std::string>{"click", "1"},
                 [this] { return Doc()->GetSelectionCount() == 1 && CornerIs(24, 40); }, "a click selected the star",
                 [this] { DragStar(); }, [this] { Close(); });
  }

  void DragStar() {
    // Not from the point clicked: that would be a double click.
    Step(std::vector<std::string>{"drag"} + At(80, 110) + At(140, 125) + std::vector<std::string>{"8"},
         [this] { return CornerIs(84, 55); }, "a drag of the shadowed star by (60, 15)", [this] { Nudge(); });
  }

  void Nudge() {
    Step({"key", "Left", "key", "Left", "key", "Up", "key", "Up"}, [this] { return CornerIs(82, 53); },
         "four arrow-key nudges of the star", [this] { Undo(); });
  }

  void Undo() {
    Step({"key", "ctrl+z"}, [this] { return CornerIs(82, 54); }, "Ctrl+Z of the last nudge",
         [this] { Redo(); });
  }

  void Redo() {
    Step({"key", "ctrl+alt+z"}, [this] { return CornerIs(82, 53); }, "Ctrl+Alt+Z of the nudge", [this] { Paste(); });
  }

  // The copy is pasted centred on the visible area, over or beside the first star.
  void Paste() {
    m_nChildren = Doc()->GetRoot()->GetChildCount();
    Step({"key", "ctrl+c", "wait", "100", "key", "ctrl+v"}, [this] { return Doc()->GetRoot()->GetChildCount() == m_nChildren + 1; },
         "Ctrl+C and Ctrl+V of the star", [this] { UndoPaste(); });
  }

  void UndoPaste() {
    Step({"key", "ctrl+z"}, [this] { return Doc()->GetRoot()->GetChildCount() == m_nChildren; }, "Ctrl+Z of the paste",
         [this] {
           Step({"key", "ctrl+alt+z"}, [this] { return Doc()->GetRoot()->GetChildCount() == m_nChildren + 1; },
                "Ctrl+Alt+Z of the paste", [this] { SelectBlur(); });
         });
  }

  void SelectBlur() {
    SendAndCheck(std::vector<std::string>{"move"} + At(335, 130) + std::vector<std::string>{"click", "1"},
                 [this] { return Doc()->GetSelectionCount() == 1 && CornerIs(300, 120); }, "a click selected the blurred rectangle",
                 [this] {
                   Step(std::vector<std::string>{"drag"} + At(345, 145) + At(305, 165) + std::vector<std::string>{"8"},
                        [this] { return CornerIs(260, 140); }, "a drag of the blurred rectangle by (-40, 20)", [this] { Close(); });
                 },
                 [this] { Close(); });
  }

  void Close() { CloseMainWindowUnchanged(m_app); }

  CSorvaleApp& m_app;
  CSorvaleView* m_pView = nullptr;
  int m_nChildren = 0;
};

}  // namespace

int FilterRepaintWindowTest(int argc, char** argv) {
  const std::filesystem::path folder = MakeQuietTestFolder("filter-repaint");
  if (folder.empty()) return 1;
  const std::string strSvg = (folder / "filtered.svg").string();
  std::ofstream(strSvg)
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"440\" height=\"210\"><defs>\n"
         "<linearGradient id=\"bg\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"#80c0ff\"/>"
         "<stop offset=\"1\" stop-color=\"#ffe080\"/></linearGradient>\n"
         "<filter id=\"shadow\" x=\"-20%\" y=\"-20%\" width=\"150%\" height=\"150%\">"
         "<feGaussianBlur in=\"SourceAlpha\" stdDeviation=\"3\" result=\"blur\"/>"
         "<feOffset in=\"blur\" dx=\"4\" dy=\"4\" result=\"moved\"/>"
         "<feFlood flood-color=\"#000\" flood-opacity=\"0.6\" result=\"tint\"/>"
         "<feComposite in=\"tint\" in2=\"moved\" operator=\"in\" result=\"shadow\"/>"
         "<feMerge><feMergeNode in=\"shadow\"/><feMergeNode in=\"SourceGraphic\"/></feMerge></filter>\n"
         "<filter id=\"blur\" x=\"-50%\" y=\"-50%\" width=\"200%\" height=\"200%\"><feGaussianBlur stdDeviation=\"6\"/></filter>"
         "</defs>\n"
         "<rect width=\"440\" height=\"210\" fill=\"url(#bg)\"/>\n"
         "<polygon points=\"80,40 91,85 136,89 99,111 114,156 80,130 46,156 61,111 24,89 69,85\" fill=\"#e03030\" "
         "filter=\"url(#shadow)\"/>\n"
         "<rect x=\"300\" y=\"120\" width=\"70\" height=\"40\" fill=\"#3050d0\" filter=\"url(#blur)\"/>\n</svg>\n";
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CFilterRepaintCheck check(app);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "filter repaint window test",
                       folder);
}

}  // namespace FilterRepaintWindowTest_cpp
