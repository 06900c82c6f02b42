// Under an X server, with and without a window manager: a double click on a drag tool's button
// in the tool palette opens Tool Drag Configuration, and the dialog takes the next click at once
// (the press that opened it, let go only once the dialog shows, holds nothing back). For the Rectangle tool a click on a Start
// option and on OK changes how the left button drags; for the Symmetric Shapes tool a click on
// the other option and on Cancel leaves it as OK set it. Then a click on the palette reaches the
// main window again.
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/shell/CSorvaleApp.h"
#include "app/tools/CRubberbandToolConfiguration.h"
#include "app/tools/CToolManager.h"
#include "app/view/CSorvaleView.h"
#include "platform/ui/core/CMDIFrameWnd.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"
#include "Steps.h"

#include <gtk/gtk.h>
#include <wx/control.h>
#include <wx/radiobut.h>
#include <wx/wx.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace ToolDragWindowTest_cpp {

namespace {

// The tool palette's commands of the two drag tools.
constexpr int kRectangleTool = 3006;
constexpr int kSymmetricTool = 3009;

// The dialog's title as the resources give it.
constexpr char kTitle[] = "Tool Drag Configuration";

// The shown dialog of the title, or null.
wxDialog* ShownDialog() {
  for (wxWindow* pWindow : wxTopLevelWindows)
    if (auto* pDialog = dynamic_cast<wxDialog*>(pWindow); pDialog && pDialog->IsShown() && pDialog->GetTitle() == kTitle)
      return pDialog;
  return nullptr;
}

// The dialog's control of the label (mnemonic marks left out), at any depth, or null.
wxWindow* ControlOf(wxWindow* pParent, const std::string& strLabel) {
  if (!pParent) return nullptr;
  for (wxWindow* pChild : pParent->GetChildren()) {
    if (pChild->IsShown() && wxControl::RemoveMnemonics(pChild->GetLabel()).ToStdString() == strLabel) return pChild;
    if (wxWindow* pFound = ControlOf(pChild, strLabel)) return pFound;
  }
  return nullptr;
}

bool RadioChecked(const std::string& strLabel) {
  auto* pRadio = dynamic_cast<wxRadioButton*>(ControlOf(ShownDialog(), strLabel));
  return pRadio && pRadio->GetValue();
}

// The helper's words of a click on the shown dialog's control of the label; none when it does
// not show.
std::vector<std::string> ClickOn(const std::string& strLabel) {
  wxWindow* pControl = ControlOf(ShownDialog(), strLabel);
  std::vector<std::string> words = pControl ? WidgetMiddleWords(pControl->GetHandle()) : std::vector<std::string>{};
  if (words.empty()) return {"wait", "10"};
  return std::vector<std::string>{"move"} + words + std::vector<std::string>{"click", "1"};
}

CRubberbandToolConfig& LeftDrag() { return GetRubberbandToolConfiguration()->GetDragMode(true, false, false); }

// The steps of one run of the dialog from the tool's button: a double click opens it, a click
// on the option checks it, a click on the answer closes it. A dialog that takes no click is
// closed from inside the program, so that the run can end.
void AddDialogRun(CSteps& steps, CSorvaleApp& app, int nTool, const std::string& strTool, const std::string& strOption,
                  const std::string& strAnswer) {
  steps.AddThen([&app, nTool](std::function<void()> next) {
    const std::vector<std::string> click = ToolButtonClick(app, nTool);
    Check(!click.empty(), "the tool palette shows the tool's button");
    SendInput(click + std::vector<std::string>{"down", "1"}, [next](bool) { next(); });
  });
  steps.AddWhen([] { return ShownDialog() && ServerShows(ShownDialog()->GetHandle()); }, [strTool](bool bShown) {
    Check(bShown, "a double click on the " + strTool + " button opens " + kTitle + " while the button is held");
  });
  steps.AddInput({"up", "1"});
  steps.AddThen([strOption](std::function<void()> next) { SendInput(ClickOn(strOption), [next](bool) { next(); }); });
  steps.AddWhen([strOption] { return RadioChecked(strOption); }, [strTool, strOption](bool bChecked) {
    Check(bChecked, "a click on " + strOption + " in the dialog opened from the " + strTool + " button checks it");
  });
  steps.AddThen([strAnswer](std::function<void()> next) { SendInput(ClickOn(strAnswer), [next](bool) { next(); }); });
  steps.AddWhen([] { return !ShownDialog(); }, [strTool, strAnswer](bool bClosed) {
    Check(bClosed, "a click on " + strAnswer + " closes the dialog opened from the " + strTool + " button");
    if (!bClosed && ShownDialog()) ShownDialog()->Close();
  });
  steps.AddWhen([] { return !ShownDialog(); }, [](bool) {});
}

}  // namespace

int ToolDragWindowTest(int argc, char** argv) {
  const std::filesystem::path folder = MakeQuietTestFolder("tool-drag");
  if (folder.empty()) return 1;
  const std::string strSvg = (folder / "a.svg").string();
  std::ofstream(strSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"150\">\n"
                           "<rect x=\"10\" y=\"10\" width=\"40\" height=\"30\" fill=\"teal\"/>\n</svg>\n";
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CSteps steps;
  steps.AddWhen([&] {
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(app.m_pMainWnd);
    CSorvaleView* pView = pMain && pMain->MDIGetActive() ? dynamic_cast<CSorvaleView*>(pMain->MDIGetActive()->GetActiveView()) : nullptr;
    return pView && NativeShown(pView) && !ToolButtonClick(app, kRectangleTool).empty();
  }, [](bool bShown) { Check(bShown, "the main window shows the drawing and the tool palette"); });
  steps.AddInput({"window", "Sorvale", "20"});
  steps.Add([] {
    Check(LeftDrag().m_nDragOrigin == CRubberbandToolConfig::kCornerToCorner, "a left drag starts at a corner at first");
  });
  AddDialogRun(steps, app, kRectangleTool, "Rectangle", "Center to corner", "OK");
  steps.Add([] {
    Check(LeftDrag().m_nDragOrigin == CRubberbandToolConfig::kCentreToCorner, "OK keeps Center to corner for the left drag");
  });
  AddDialogRun(steps, app, kSymmetricTool, "Symmetric Shapes", "Corner to corner", "Cancel");
  steps.Add([] {
    Check(LeftDrag().m_nDragOrigin == CRubberbandToolConfig::kCentreToCorner, "Cancel leaves the left drag as OK set it");
  });
  // The main window takes clicks again.
  steps.AddThen([&app](std::function<void()> next) { SendInput(ToolButtonClick(app, ID_TOOL_SELECT), [next](bool) { next(); }); });
  steps.AddWhen([] { return CToolManager::GetInstance().GetCurrentToolId() == ID_TOOL_SELECT; }, [&](bool bChosen) {
    Check(bChosen, "after the dialogs a click on the tool palette chooses the selection tool");
    CloseMainWindowUnchanged(app);
  });
  const int nExit = KRunAppWithSteps(app, argc, argv, steps);
  Check(nExit == 0, "the program ends with 0");
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  if (CheckFailures() == 0) std::printf("tool drag window test passed\n");
  return CheckFailures() == 0 ? 0 : 1;
}

}  // namespace ToolDragWindowTest_cpp
