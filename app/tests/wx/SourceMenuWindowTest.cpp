// Under an X server, with and without a window manager: while a drawing's source tab shows, the
// menu bar offers the editor's own commands. Ctrl+F opens the find dialog and Ctrl+H the replace
// dialog (typed in the editor, where the drawing tab's Ctrl+F is a node command); View shows Line
// Numbers checked, and choosing it hides the numbers and leaves the item unchecked; Edit holds
// Find and Replace, and its F opens the find dialog.
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/shell/CChildFrame.h"
#include "app/shell/CSorvaleApp.h"
#include "app/shell/CSorvaleSourceDoc.h"
#include "platform/ui/core/CMDIFrameWnd.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"
#include "Steps.h"

#include <gtk/gtk.h>
#include <wx/fdrepdlg.h>
#include <wx/stc/stc.h>
#include <wx/wx.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace SourceMenuWindowTest_cpp {

namespace {

CChildFrame* Child(CSorvaleApp& app) {
  auto* pMain = dynamic_cast<CMDIFrameWnd*>(app.m_pMainWnd);
  return pMain ? dynamic_cast<CChildFrame*>(pMain->MDIGetActive()) : nullptr;
}

CSorvaleSourceView* SourceView(CSorvaleApp& app) {
  CChildFrame* pChild = Child(app);
  return pChild ? dynamic_cast<CSorvaleSourceView*>(pChild->GetTabView(1)) : nullptr;
}

wxStyledTextCtrl* Editor(CSorvaleApp& app) { return SourceEditorOf(SourceView(app)); }

// The find dialog on the screen: 0 none, 1 find, 2 replace.
int ShownFindDialog() {
  for (wxWindow* pWindow : wxTopLevelWindows)
    if (auto* pDialog = dynamic_cast<wxFindReplaceDialog*>(pWindow); pDialog && pDialog->IsShown())
      return pDialog->HasFlag(wxFR_REPLACEDIALOG) ? 2 : 1;
  return 0;
}

// The shown menu's check item of the label: 1 checked, 0 unchecked, -1 no such check item.
int ShownCheck(const std::string& strLabel) {
  GtkWidget* pItem = ShownMenuItem(strLabel);
  if (!pItem || !GTK_IS_CHECK_MENU_ITEM(pItem)) return -1;
  return gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(pItem)) ? 1 : 0;
}

}  // namespace

int SourceMenuWindowTest(int argc, char** argv) {
  const std::filesystem::path folder = MakeQuietTestFolder("source-menu");
  if (folder.empty()) return 1;
  const std::string strSvg = (folder / "a.svg").string();
  std::ofstream(strSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\">\n"
                           "<rect width=\"10\" height=\"10\"/>\n</svg>\n";
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CSteps steps;
  steps.AddWhen([&] { return NativeShown(app.m_pMainWnd) && SourceView(app); }, [&](bool bShown) {
    Check(bShown, "the main window shows with the drawing");
  });
  steps.AddInput({"window", "Sorvale", "20", "key", "ctrl+8"});
  steps.AddWhen([&] { return Child(app) && Child(app)->GetCurrentTab() == 1 && Editor(app) && Editor(app)->GetLength() > 0; },
                [&](bool bShown) { Check(bShown, "Ctrl+8 shows the source tab's editor"); });
  // A click in the text gives the editor the keyboard.
  steps.AddThen([&](std::function<void()> next) {
    SendInput(std::vector<std::string>{"move"} + ScreenWords(SourceView(app), 120, 30) + std::vector<std::string>{"click", "1"},
              [next](bool) { next(); });
  });
  steps.AddWhen([&] { return Editor(app) && Editor(app)->HasFocus(); }, [&](bool bFocused) {
    Check(bFocused, "a click in the text gives the editor the keyboard");
  });
  steps.AddInput({"key", "ctrl+f"});
  steps.AddWhen([] { return ShownFindDialog() != 0; }, [&](bool) {
    Check(ShownFindDialog() == 1, "Ctrl+F in the source opens the find dialog");
    Check(Child(app) && Child(app)->GetCurrentTab() == 1, "the source tab still shows");
  });
  steps.AddInput({"key", "Escape"});
  steps.AddWhen([] { return ShownFindDialog() == 0; }, [](bool bClosed) { Check(bClosed, "Escape closes the find dialog"); });
  steps.AddInput({"key", "ctrl+h"});
  steps.AddWhen([] { return ShownFindDialog() != 0; }, [](bool) {
    Check(ShownFindDialog() == 2, "Ctrl+H in the source opens the replace dialog");
  });
  steps.AddInput({"key", "Escape"});
  steps.AddWhen([] { return ShownFindDialog() == 0; }, [](bool bClosed) { Check(bClosed, "Escape closes the replace dialog"); });
  // View: Line Numbers, checked while the numbers show.
  steps.AddInput({"key", "alt+v"});
  steps.AddWhen([] { return ShownCheck("Line Numbers") >= 0; }, [&](bool) {
    Check(ShownCheck("Line Numbers") == 1, "View holds Line Numbers, checked while the numbers show");
  });
  steps.AddInput({"key", "n"});
  steps.AddWhen([&] { return SourceView(app) && !SourceView(app)->AreLineNumbersShown(); }, [&](bool bHidden) {
    Check(bHidden, "choosing Line Numbers hides the numbers");
    Check(Editor(app) && Editor(app)->GetMarginWidth(0) + Editor(app)->GetMarginWidth(1) == 0, "the margin is gone");
  });
  steps.AddInput({"key", "alt+v"});
  steps.AddWhen([] { return ShownCheck("Line Numbers") >= 0; }, [](bool) {
    Check(ShownCheck("Line Numbers") == 0, "Line Numbers shows unchecked once the numbers are hidden");
  });
  steps.AddInput({"key", "Escape"});
  // Edit: Find and Replace; F chooses Find.
  steps.AddInput({"key", "alt+e"});
  steps.AddWhen([] { return ShownMenuItem("Find...") != nullptr; }, [](bool bShown) {
    Check(bShown && ShownMenuItem("Replace...") != nullptr, "Edit holds Find and Replace");
  });
  steps.AddInput({"key", "f"});
  steps.AddWhen([] { return ShownFindDialog() != 0; }, [](bool) { Check(ShownFindDialog() == 1, "Edit > Find opens the find dialog"); });
  steps.AddInput({"key", "Escape"});
  steps.AddWhen([] { return ShownFindDialog() == 0; }, [&](bool) { CloseMainWindowUnchanged(app); });
  const int nExit = KRunAppWithSteps(app, argc, argv, steps);
  Check(nExit == 0, "the program ends with 0");
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  if (CheckFailures() == 0) std::printf("source menu window test passed\n");
  return CheckFailures() == 0 ? 0 : 1;
}

}  // namespace SourceMenuWindowTest_cpp
