// Under an X server: the stop bar in a modeless dialog beside the program's window. A marker is
// dragged by a drag that the input helper sends through the X server from a process of its own
// (XTEST); the stop then sits where the pointer let go, the gradient was rewritten once, and the
// bar read back from the server equals its bitmap.
// Exit status 0 on success, 1 on a failure (each printed), 77 without XTEST.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/paint/CGradientSlider.h"
#include "app/shell/CSorvaleApp.h"
#include "app/paint/SvgPicture.h"
#include "app/view/CSorvaleView.h"
#include "platform/ui/core/CDialog.h"
#include "platform/ui/core/Resources.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/wx/CWxHost.h"
#include "svgdecode/decode/DecodeSVG.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <wx/wx.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace StopBarWindowTest_cpp {

namespace {

const char kTemplate[] = R"(
DIALOG 9401 180 60 "Stops"
  PUSHBUTTON 2 "Close" 120 40 50 14
END
)";

class CBarDialog : public CDialog {
 public:
  CBarDialog() : CDialog(9401) {}
  int m_nChanges = 0;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (wParam == MAKEWPARAM(1047, CGradientSlider::kStopBarChanged)) {
      ++m_nChanges;
      return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
  }
};

class CStopBarCheck {
 public:
  // The dialog opens once the program's window has settled: laid out, drawn and idle.
  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (m_bStarted || !pView) return;
    m_bStarted = true;
    m_pApp = AfxGetApp();
    WhenShown(pView, [this] { Open(); });
  }

 private:
  void Open() {
    std::string strError;
    Check(KLoadResourceText(kTemplate, &strError), "the template loads: " + strError);
    Check(KRegisterStopMarkers(KRenderSvgFilePicture) == 2, "the markers render");
    const std::string strText =
        "<svg xmlns=\"http://www.w3.org/2000/svg\"><linearGradient id=\"g\"><stop offset=\"0%\" stop-color=\"#ff0000\"/>"
        "<stop offset=\"50%\" stop-color=\"#00ff00\"/><stop offset=\"100%\" stop-color=\"#0000ff\"/></linearGradient></svg>";
    DecodeSVGBuffer(reinterpret_cast<const unsigned char*>(strText.data()), static_cast<int>(strText.size()), &m_document,
                    false, nullptr, "test");
    if (m_document) m_document->GetRootSVGElement()->GetChildAt(m_gradient, 0);
    Check(static_cast<bool>(m_gradient), "the gradient parses");
    if (!m_gradient || !m_dialog.Create(9401, m_pApp->m_pMainWnd)) return Close();
    m_bar.Create(&m_dialog, RECT{10, 10, 220, 30}, 1047, "", EPeerKind::kSelfPainted);
    m_bar.AttachGradient(m_gradient.Get());
    m_bar.Initialize();
    m_bar.ShowWindow(SW_SHOW);
    m_dialog.ShowWindow(SW_SHOW);
    // The dialog keeps its place on the screen and the bar shows its bitmap before the drag is
    // aimed at it.
    WhenSettled(&m_dialog, [this] { WhenOnScreen(&m_bar, "the bar shows its bitmap", [this] { Drag(); }); });
  }

  // The 50 % marker (x 100 .. 110) to 75 %: 50 pixels right.
  void Drag() {
    const int y = m_bar.GetStops()[1]->y + 5;
    std::vector<std::string> actions = {"drag"};
    for (const std::string& s : ScreenWords(&m_bar, 104, y)) actions.push_back(s);
    for (const std::string& s : ScreenWords(&m_bar, 154, y)) actions.push_back(s);
    actions.push_back("10");
    SendInput(actions, [this](bool bSent) {
      if (!bSent) return Close();
      WaitFor([this] { return m_dialog.m_nChanges > 0; }, [this](bool bChanged) {
        Check(bChanged, "the drag told the dialog");
        Check(m_dialog.m_nChanges == 1, "one notification for the drag: " + std::to_string(m_dialog.m_nChanges));
        const auto& stops = m_bar.GetStops();
        Check(stops.size() == 3 && stops[1]->dOffset == 75.0 && stops[1]->nUnit == 1,
              "the stop moved to 75 %: " + (stops.size() == 3 ? std::to_string(stops[1]->dOffset) : std::string("?")));
        Check(m_gradient->GetChildCount() == 3, "the gradient keeps three stops");
        WhenOnScreen(&m_bar, "the screen equals the bar's bitmap after the drag", [this] { Close(); });
      });
    });
  }

  void Close() {
    if (m_dialog.m_hWnd) m_dialog.DestroyWindow();
    if (m_pApp && m_pApp->m_pMainWnd) ::PostMessage(m_pApp->m_pMainWnd, WM_CLOSE);
  }

  CWinApp* m_pApp = nullptr;
  bool m_bStarted = false;
  CBarDialog m_dialog;
  CGradientSlider m_bar;
  TComPtr<VIVectorSVGDocument> m_document;
  TComPtr<VIVectorObject> m_gradient;
};

}  // namespace

int StopBarWindowTest(int argc, char** argv) {
  const std::filesystem::path folder = MakeQuietTestFolder("stopbar");
  if (folder.empty()) return 1;
  const std::string strSvg = (folder / "page.svg").string();
  std::ofstream(strSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\"/>\n";
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CStopBarCheck check;
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "stop bar window test", folder);
}

}  // namespace StopBarWindowTest_cpp
