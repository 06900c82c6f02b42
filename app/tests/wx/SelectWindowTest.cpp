// Under an X server, with real input through XTEST from the input helper's own process: a click
// selects a rectangle; a drag by (+60, +40) moves it by (60, 40) as one deform step, on screen
// too; Ctrl+Z puts it back and Ctrl+Alt+Z moves it again; a marquee over empty canvas selects
// the rectangle it encloses and not the circle outside; a click on the last pixel the screen
// shows of a sharp miter join's thin spike selects its line, a click past the spike's tip
// selects nothing. Each step reads the screen back.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/doc/CSorvaleDoc.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "geometry/CKRect.h"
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

namespace SelectWindowTest_cpp {

namespace {

class CSelectCheck {
 public:
  explicit CSelectCheck(CSorvaleApp& app) : m_app(app) {}

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || m_pView) return;
    m_pView = pView;
    HideTimelineBar();
    WhenShown(m_pView, [this] { Select(); });
  }

 private:
  // The view's client point of a drawing point, as helper words for its screen point.
  std::vector<std::string> At(int x, int y) {
    const POINT pt = m_pView->WorldToClientPoint(x, y);
    return ScreenWords(m_pView, pt.x, pt.y);
  }

  // The selection's left and top; NAN without a selection.
  CKPoint SelectionCorner() {
    CSorvaleDoc* pDoc = m_pView->GetDocument();
    TComPtr<VIVectorRender> render;
    if (pDoc) render.QueryFrom(pDoc->GetSelection());
    CKRect bounds;
    if (!render || !render->GetBounds(bounds, nullptr, 2, 0)) return CKPoint{NAN, NAN};
    return CKPoint{bounds.left, bounds.top};
  }
  bool CornerIs(double x, double y) {
    const CKPoint c = SelectionCorner();
    return std::fabs(c.x - x) < 0.5 && std::fabs(c.y - y) < 0.5;
  }
  std::string Corner() {
    const CKPoint c = SelectionCorner();
    return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
  }

  // The screen shows the teal rectangle whose top-left is (x, y) in the drawing: teal inside near
  // two corners, white just outside two edges (away from the selection's handles).
  bool ScreenShowsRectAt(int x, int y) {
    const std::vector<COLORREF> screen = ReadScreen(m_pView);
    CDib32* pDib = m_pView->GetBackingDib();
    if (screen.empty() || !pDib) return false;
    auto at = [&](int wx, int wy) {
      const POINT pt = m_pView->WorldToClientPoint(wx, wy);
      if (pt.x < 0 || pt.y < 0 || pt.x >= pDib->GetWidth() || pt.y >= pDib->GetHeight()) return COLORREF(0xFFFFFFFF);
      return screen[size_t(pt.y) * size_t(pDib->GetWidth()) + size_t(pt.x)];
    };
    const COLORREF teal = RGB(0, 128, 128), white = RGB(255, 255, 255);
    return at(x + 2, y + 2) == teal && at(x + 97, y + 57) == teal && at(x + 25, y - 5) == white && at(x + 75, y + 65) == white &&
           CountScreenDifferences(m_pView) == 0;
  }

  // Input, then a wait for the drawing to reach the state and the screen to show it.
  void Then(const std::vector<std::string>& input, std::function<bool()> state, const std::string& strWhat,
            std::function<void()> next) {
    SendAndCheck(input, state, strWhat, next, [this] { Close(); });
  }

  void Select() {
    Then(std::vector<std::string>{"move"} + At(110, 110) + std::vector<std::string>{"down", "1", "up", "1"},
         [this] { return m_pView->GetDocument()->GetSelectionCount() == 1; }, "the click selected the rectangle",
         [this] { Drag(); });
  }

  void Drag() {
    const std::vector<std::string> from = At(150, 130), to = At(210, 170);
    Then(std::vector<std::string>{"drag"} + from + to + std::vector<std::string>{"8"},
         [this] { return CornerIs(160, 140) && ScreenShowsRectAt(160, 140); },
         "the drag by (60, 40) moved the rectangle there, on screen too", [this] {
           Check(CornerIs(160, 140), "the rectangle's corner is at (160, 140), not " + Corner());
           Check(m_pView->GetDocument()->GetHistory().GetCount() == 1, "the drag is one undo step");
           Check(GetCapture() == nullptr, "the drag released the capture");
           Undo();
         });
  }

  void Undo() {
    Then({"key", "ctrl+z"}, [this] { return CornerIs(100, 100) && ScreenShowsRectAt(100, 100); },
         "Ctrl+Z put the rectangle back", [this] {
           Then({"key", "ctrl+alt+z"}, [this] { return CornerIs(160, 140) && ScreenShowsRectAt(160, 140); },
                "Ctrl+Alt+Z moved the rectangle again", [this] { Marquee(); });
         });
  }

  // From empty canvas around the moved rectangle (160, 140 - 260, 200), not the circle.
  void Marquee() {
    CSorvaleDoc* pDoc = m_pView->GetDocument();
    Then(std::vector<std::string>{"drag"} + At(140, 120) + At(290, 230) + std::vector<std::string>{"8"},
         [this, pDoc] {
           return pDoc->GetSelectionCount() == 1 && GetCapture() == nullptr && CountScreenDifferences(m_pView) == 0;
         },
         "the marquee selected the enclosed rectangle alone", [this, pDoc] {
           Check(pDoc->GetSelectionCount() == 1 && CornerIs(160, 140),
                 "the selection is the rectangle (" + std::to_string(pDoc->GetSelectionCount()) + " selected, corner " + Corner() + ")");
           Check(pDoc->GetHistory().GetCount() == 1, "the marquee moved nothing");
           Spike();
         });
  }

  // The rightmost drawing x in [x0, x1) whose pixel on the screen is not white in the row of
  // drawing y; -1 when there is none.
  int LastInkedX(const std::vector<COLORREF>& screen, int x0, int x1, int y) {
    CDib32* pDib = m_pView->GetBackingDib();
    if (screen.empty() || !pDib) return -1;
    for (int x = x1 - 1; x >= x0; --x) {
      const POINT pt = m_pView->WorldToClientPoint(x, y);
      if (pt.x < 0 || pt.y < 0 || pt.x >= pDib->GetWidth() || pt.y >= pDib->GetHeight()) continue;
      if (screen[size_t(pt.y) * size_t(pDib->GetWidth()) + size_t(pt.x)] != RGB(255, 255, 255)) return x;
    }
    return -1;
  }

  // The miter join at (160, 255) reaches to x 210 and thins to nothing there: the screen shows
  // its upper half in the row of y 254 to about x 205, its middle in the row of y 255 to 210.
  void Spike() {
    const std::vector<COLORREF> screen = ReadScreen(m_pView);
    const int xThin = LastInkedX(screen, 160, 240, 254), xTip = LastInkedX(screen, 160, 240, 255);
    Check(xThin > 190 && xTip >= xThin,
          "the screen shows the spike (its rows end at " + std::to_string(xThin) + " and " + std::to_string(xTip) + ")");
    if (xThin < 0 || xTip < 0) return Close();
    CSorvaleDoc* pDoc = m_pView->GetDocument();
    Then(std::vector<std::string>{"move"} + At(xThin, 254) + std::vector<std::string>{"down", "1", "up", "1"},
         [this, pDoc] {
           TComPtr<VIVectorRender> render;
           render.QueryFrom(pDoc->GetSelection());
           CKRect bounds;
           return pDoc->GetSelectionCount() == 1 && render && render->GetBounds(bounds, nullptr, 2, 0) &&
                  bounds.bottom > 255;
         },
         "a click on the spike's last pixel in the row of y 254 selected its line", [this, pDoc, xTip] {
           Then(std::vector<std::string>{"move"} + At(xTip + 6, 255) + std::vector<std::string>{"down", "1", "up", "1"},
                [pDoc] { return pDoc->GetSelectionCount() == 0; }, "a click past the spike's tip selected nothing",
                [this] { Close(); });
         });
  }

  void Close() {
    // Closing asks nothing about the moved rectangle.
    m_pView->GetDocument()->SetModifiedFlag(FALSE);
    if (m_app.m_pMainWnd) ::PostMessage(m_app.m_pMainWnd, WM_CLOSE);
  }

  CSorvaleApp& m_app;
  CSorvaleView* m_pView = nullptr;
};

}  // namespace

int SelectWindowTest(int argc, char** argv) {
  // Its own settings, with no splash or tip over the windows.
  const std::filesystem::path folder = MakeQuietTestFolder("select");
  if (folder.empty()) return 1;
  const std::string strSvg = (folder / "rect.svg").string();
  std::ofstream(strSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">\n"
                           "<rect x=\"100\" y=\"100\" width=\"100\" height=\"60\" fill=\"teal\"/>\n"
                           "<circle cx=\"350\" cy=\"50\" r=\"20\" fill=\"orange\"/>\n"
                           "<polyline points=\"110,251 160,255 110,259\" fill=\"none\" stroke=\"black\" "
                           "stroke-width=\"8\" stroke-miterlimit=\"30\"/>\n</svg>\n";
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CSelectCheck check(app);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "select window test", folder);
}

}  // namespace SelectWindowTest_cpp
