// Under an X server, with real input through XTEST from the input helper's own process, on a
// drawing whose root has viewBox="0 0 200 200" and no size (2.5 pixels a user unit at 100 %):
// a drag of the selected rectangle by (+50, +25) pixels moves it under the pointer on screen and
// Ctrl+S saves translate(20 10); then the rectangle tool, picked on the tool palette, dragged
// over 50 x 25 pixels draws its rectangle under the pointer and Ctrl+S saves it as x="40"
// y="80" width="20" height="10". Each step reads the screen and the saved file back.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/doc/CSorvaleDoc.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "app/view/CTool2.h"
#include "geometry/CKRect.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/wx/CWxHost.h"
#include "svgdecode/core/VIVectorRender.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <wx/aui/auibar.h>
#include <wx/wx.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace ViewBoxWindowTest_cpp {

namespace {

constexpr double kPixelsPerUnit = 2.5;

class CViewBoxCheck {
 public:
  CViewBoxCheck(CSorvaleApp& app, std::string strPath) : m_app(app), m_strPath(std::move(strPath)) {}

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || m_pView) return;
    m_pView = pView;
    HideTimelineBar();
    WhenShown(m_pView, [this] { Select(); });
  }

 private:
  // The screen point, as helper words, of a point in the drawing's user units.
  std::vector<std::string> At(double ux, double uy) {
    const POINT pt = Client(ux, uy);
    return ScreenWords(m_pView, pt.x, pt.y);
  }
  POINT Client(double ux, double uy) {
    return m_pView->WorldToClientPoint(static_cast<int>(ux * kPixelsPerUnit), static_cast<int>(uy * kPixelsPerUnit));
  }
  // The colour the screen shows at a point in user units.
  COLORREF ScreenAt(const std::vector<COLORREF>& screen, double ux, double uy) {
    CDib32* pDib = m_pView->GetBackingDib();
    const POINT pt = Client(ux, uy);
    if (!pDib || screen.empty() || pt.x < 0 || pt.y < 0 || pt.x >= pDib->GetWidth() || pt.y >= pDib->GetHeight()) return CLR_INVALID;
    return screen[size_t(pt.y) * size_t(pDib->GetWidth()) + size_t(pt.x)];
  }
  // The screen shows a rectangle of the colour over the user rectangle (three pixels inside near
  // two corners, past a default stroke) and white six pixels outside it (a quarter along each
  // side, away from the selection's handles), and equals the view's bitmap.
  bool ScreenShows(COLORREF cr, double left, double top, double right, double bottom) {
    const std::vector<COLORREF> screen = ReadScreen(m_pView);
    const COLORREF white = RGB(255, 255, 255);
    const double in = 3 / kPixelsPerUnit, out = 6 / kPixelsPerUnit;
    const double qx = left + (right - left) / 4, qy = top + (bottom - top) / 4;
    return ScreenAt(screen, left + in, top + in) == cr && ScreenAt(screen, right - in, bottom - in) == cr &&
           ScreenAt(screen, left - out, qy) == white && ScreenAt(screen, right + out, qy) == white &&
           ScreenAt(screen, qx, top - out) == white && ScreenAt(screen, qx, bottom + out) == white &&
           CountScreenDifferences(m_pView) == 0;
  }
  std::string Saved() {
    std::ifstream file(m_strPath);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  void Then(const std::vector<std::string>& input, std::function<bool()> state, const std::string& strWhat,
            std::function<void()> next) {
    SendAndCheck(input, state, strWhat, next, [this] { Close(); });
  }

  void Select() {
    // Away from where the drag starts: a press there soon after would be a double click.
    Then(std::vector<std::string>{"move"} + At(48, 44) + std::vector<std::string>{"down", "1", "up", "1"},
         [this] { return m_pView->GetDocument()->GetSelectionCount() == 1; }, "the click selected the rectangle",
         [this] { Drag(); });
  }

  // From the rectangle's middle by (+50, +25) pixels: (20, 10) user units.
  void Drag() {
    const POINT from = Client(60, 52);
    Then(std::vector<std::string>{"drag"} + ScreenWords(m_pView, from.x, from.y) +
             ScreenWords(m_pView, from.x + 50, from.y + 25) + std::vector<std::string>{"8"},
         [this] {
           return m_pView->GetDocument()->GetHistory().GetCount() == 1 && GetCapture() == nullptr &&
                  ScreenShows(RGB(0, 128, 128), 60, 50, 100, 74);
         },
         "the drag by (+50, +25) pixels moved the rectangle under the pointer, on screen", [this] {
           Then({"key", "ctrl+s"}, [this] { return Saved().find("translate(20 10)") != std::string::npos; },
                "Ctrl+S saved the move as translate(20 10)", [this] { PickTheRectangleTool(); });
         });
  }

  void PickTheRectangleTool() {
    auto* pFrame = dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
    auto* pBar = pFrame ? dynamic_cast<wxAuiToolBar*>(CWxHost::GetNativeWindow(&pFrame->GetToolPalette())) : nullptr;
    Check(pBar != nullptr, "the tool palette is a toolkit bar");
    if (!pBar) return Close();
    const wxRect button = pBar->GetToolRect(pFrame->GetToolPalette().CommandToIndex(3006) + 1);
    const wxPoint centre = pBar->ClientToScreen(button.GetPosition() + wxPoint(button.width / 2, button.height / 2));
    Then({"move", std::to_string(centre.x), std::to_string(centre.y), "click", "1"},
         [] { return CTool2::GetCurrentTool() && CTool2::GetCurrentTool()->GetToolId() == 3006; },
         "a click on its button picked the rectangle tool", [this] { DrawARectangle(); });
  }

  // Over 50 x 25 pixels of empty canvas from user (40, 80): 20 x 10 user units.
  void DrawARectangle() {
    const POINT from = Client(40, 80);
    m_nChildren = m_pView->GetDocument()->GetRoot()->GetChildCount();
    Then(std::vector<std::string>{"drag"} + ScreenWords(m_pView, from.x, from.y) +
             ScreenWords(m_pView, from.x + 50, from.y + 25) + std::vector<std::string>{"8"},
         [this] {
           return m_pView->GetDocument()->GetRoot()->GetChildCount() == m_nChildren + 1 && GetCapture() == nullptr &&
                  ScreenShows(RGB(0, 0, 255), 40, 80, 60, 90);
         },
         "the rectangle tool drew its rectangle under the dragged pixels", [this] {
           Then({"key", "ctrl+s"},
                [this] { return Saved().find("<rect x=\"40\" y=\"80\" width=\"20\" height=\"10\"") != std::string::npos; },
                "Ctrl+S saved the new rectangle in user units", [this] {
                  Check(Saved().find("transform=\"matrix") == std::string::npos, "no scale was saved as a transform");
                  Close();
                });
         });
  }

  void Close() { CloseMainWindowUnchanged(m_app); }

  CSorvaleApp& m_app;
  std::string m_strPath;
  CSorvaleView* m_pView = nullptr;
  int m_nChildren = 0;
};

}  // namespace

int ViewBoxWindowTest(int argc, char** argv) {
  // Its own settings, with no splash or tip over the windows.
  const std::filesystem::path folder = MakeQuietTestFolder("viewbox");
  if (folder.empty()) return 1;
  const std::string strSvg = (folder / "viewbox.svg").string();
  std::ofstream(strSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 200 200\">\n"
                           "<rect x=\"40\" y=\"40\" width=\"40\" height=\"24\" fill=\"teal\"/>\n</svg>\n";
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CViewBoxCheck check(app, strSvg);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "viewbox window test", folder);
}

}  // namespace ViewBoxWindowTest_cpp
