// Under an X server, by real input (XTEST, from the input helper's own process): over a working
// drawing with the zoom tool current, File > Open (Ctrl+O) with the name of a drawing that has a
// problem typed into the toolkit's file chooser; its problem list is answered with Escape
// (Cancel), so the open fails after the new tab's view was made. The working drawing's tab is
// the only one; the tool palette's buttons are enabled on the screen, the Tool Options' Zoom
// field reads the working drawing's zoom, enabled, and a click on the palette's Select button
// takes.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/palettes/CPaletteBars.h"
#include "app/palettes/CToolOptionsDlg.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CSorvaleApp.h"
#include "app/tools/CToolManager.h"
#include "app/tools/ToolDialogs.h"
#include "app/view/CSorvaleView.h"
#include "platform/ErrorMessage.h"
#include "platform/settings/CSettingsStore.h"
#include "platform/ui/wx/CWxHost.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <wx/aui/auibar.h>
#include <wx/wx.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace FailedOpenWindowTest_cpp {

namespace {

constexpr UINT kZoomTool = 3000;

// Whether the toolkit shows the list of a file's problems: a dialog captioned with the
// program's name (the file chooser is captioned "Open").
bool ProblemListShown() {
  for (wxWindow* pWindow : wxTopLevelWindows)
    if (auto* pDialog = dynamic_cast<wxDialog*>(pWindow);
        pDialog && pDialog->IsShownOnScreen() && pDialog->GetTitle().ToStdString(wxConvUTF8) == KGetApplicationName())
      return true;
  return false;
}

class CFailedOpenCheck {
 public:
  CFailedOpenCheck(CSorvaleApp& app, std::string strBad) : m_app(app), m_strBad(std::move(strBad)) {}

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || m_pView) return;
    m_pView = pView;
    WhenShown(m_pView, [this] { ChooseZoom(); });
  }

 private:
  CMainFrame* Main() { return dynamic_cast<CMainFrame*>(m_app.m_pMainWnd); }
  int Zoom() { return static_cast<int>(std::lround(m_pView->GetZoom() * 100.0)); }
  void Close() { CloseMainWindowUnchanged(m_app); }

  // A click on the palette's button of the tool; then() once it is the current tool.
  void ChooseTool(UINT nTool, const std::string& strWhat, std::function<void()> then) {
    CToolBar& palette = Main()->GetToolPalette();
    auto* pNative = dynamic_cast<wxAuiToolBar*>(CWxHost::GetNativeWindow(&palette));
    if (!pNative) {
      Check(false, "the tool palette is on the screen");
      return Close();
    }
    const wxRect rc = pNative->GetToolRect(palette.CommandToIndex(nTool) + 1);
    const wxPoint at = pNative->ClientToScreen(rc.GetPosition() + wxPoint(rc.width / 2, rc.height / 2));
    SendAndCheck({"move", std::to_string(at.x), std::to_string(at.y), "click", "1"},
                 [nTool] { return CToolManager::GetInstance().GetCurrentToolId() == static_cast<int>(nTool); }, strWhat,
                 std::move(then), [this] { Close(); });
  }

  // The Zoom field of the zoom tool's options, or null.
  CWnd* ZoomField() {
    CToolOptionsDlg* pOptions = Main()->GetToolOptionsBar()->GetToolOptionsDlg();
    auto* pToolDlg = dynamic_cast<CToolMagnifyDlg3*>(pOptions ? pOptions->GetToolDialog() : nullptr);
    return pToolDlg ? pToolDlg->GetZoomEdit().GetField() : nullptr;
  }

  // The zoom tool is chosen, its field shows the drawing's zoom.
  void ChooseZoom() {
    m_nZoom = Zoom();
    ChooseTool(kZoomTool, "a click on the palette's Zoom button makes the zoom tool current", [this] {
      CWnd* pZoom = ZoomField();
      const std::string strZoom = std::to_string(m_nZoom);
      WaitFor([pZoom, strZoom] { return pZoom && NativeText(pZoom) == strZoom; }, [this](bool bRead) {
        Check(bRead, "the Zoom field reads the drawing's zoom");
        if (!bRead) return Close();
        OpenTheBadFile();
      }, 5000);
    });
  }

  // Ctrl+O, the file's name typed into the chooser after Ctrl+L; the chooser is modal, so the
  // rest of the input comes from the helper while it runs.
  void OpenTheBadFile() {
    const std::vector<std::string> typing = TypingOf(std::filesystem::path(m_strBad).filename().string());
    Check(!typing.empty(), "the bad file's name can be typed");
    if (typing.empty()) return Close();
    SendInput(std::vector<std::string>{"window", "Sorvale", "10", "key", "ctrl+o", "window", "Open", "30", "key", "ctrl+l",
                                       "wait", "300"} +
                  typing + std::vector<std::string>{"wait", "300", "key", "Return"},
              [this](bool bSent) {
                Check(bSent, "Ctrl+O and the path were typed");
                if (!bSent) return Close();
                WaitFor([] { return ProblemListShown(); }, [this](bool bShown) {
                  Check(bShown, "the file's problems are listed");
                  if (!bShown) return Close();
                  SendAndCheck({"window", KGetApplicationName(), "10", "key", "Escape"}, [] { return ShownMessageBoxText().empty() && ShownDialogCount() == 0; },
                               "Escape cancelled the open", [this] { CheckAfterTheFailure(); }, [this] { Close(); });
                });
              });
  }

  // Over the working drawing, as before the open: the palette's tools enabled on the screen,
  // the Zoom field enabled with the drawing's zoom; and a click on Select takes.
  void CheckAfterTheFailure() {
    CMainFrame* pMain = Main();
    Check(pMain->GetMDIChildren().size() == 1, "the working drawing's tab is the only one");
    CToolBar& palette = pMain->GetToolPalette();
    auto* pNative = dynamic_cast<wxAuiToolBar*>(CWxHost::GetNativeWindow(&palette));
    CWnd* pZoom = ZoomField();
    const std::string strZoom = std::to_string(m_nZoom);
    auto palette_enabled = [pNative, &palette] {
      for (int n = 0; n < palette.GetCount(); ++n)
        if (palette.GetItemID(n) != 0 && !(pNative && pNative->GetToolEnabled(n + 1))) return false;
      return true;
    };
    auto zoom_shown = [pZoom, strZoom] {
      return pZoom && NativeText(pZoom) == strZoom && CWxHost::GetNativeWindow(pZoom)->IsEnabled();
    };
    WaitFor([=] { return palette_enabled() && zoom_shown(); }, [=, this](bool) {
      Check(palette_enabled(), "every tool of the palette is enabled over the working drawing");
      Check(zoom_shown(), "the Zoom field reads the working drawing's zoom " + strZoom + ", enabled, not \"" +
                              (pZoom ? NativeText(pZoom) : std::string("(none)")) + "\"");
      ChooseTool(3002, "a click on the palette's Select button makes the selection tool current", [this] { Close(); });
    }, 5000);
  }

  CSorvaleApp& m_app;
  std::string m_strBad;
  CSorvaleView* m_pView = nullptr;
  int m_nZoom = 0;
};

}  // namespace

int FailedOpenWindowTest(int argc, char** argv) {
  const std::filesystem::path folder = MakeQuietTestFolder("failed-open");
  if (folder.empty()) return 1;
  // The file chooser keeps its own settings in memory: no settings daemon here.
  setenv("GSETTINGS_BACKEND", "memory", 1);
  const std::string strGood = (folder / "working.svg").string(), strBad = (folder / "problem.svg").string();
  std::ofstream(strGood) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">"
                            "<rect x=\"20\" y=\"20\" width=\"90\" height=\"60\" fill=\"teal\"/></svg>\n";
  std::ofstream(strBad) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"310\" height=\"200\"><rect width=\"x\"/></svg>\n";
  // The chooser opens in the drawings' folder: the name alone is typed.
  CSettingsStore settings;
  settings.Open(KDefaultSettingsPath());
  settings.WriteProfileString("General", "OpenDirectory", folder.string().c_str());
  CSorvaleApp app;
  const char* args[] = {strGood.c_str()};
  app.SetCommandLine(1, args);
  CFailedOpenCheck check(app, strBad);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "failed open window test",
                       folder);
}

}  // namespace FailedOpenWindowTest_cpp
