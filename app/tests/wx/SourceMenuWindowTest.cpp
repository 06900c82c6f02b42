// Under an X server, with and without a window manager: while a drawing's source tab shows, the
// menu bar offers the editor's own commands. Ctrl+F opens the find dialog and Ctrl+H the replace
// dialog (typed in the editor, where the drawing tab's Ctrl+F is a node command); View shows Line
// Numbers checked, and choosing it hides the numbers and leaves the item unchecked; Edit holds
// Find and Replace, and its F opens the find dialog. Every menu of the drawing's tab shows, the
// commands that cannot act on the text disabled; a click on Edit > Undo takes back a typed key.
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
#include <utility>
#include <vector>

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
  steps.AddWhen([] { return ShownFindDialog() == 0; }, [](bool) {});
  // Every menu of the drawing's tab shows, with the commands that cannot act on the text disabled
  // (Paste too while the test's own screen has nothing on its clipboard).
  const struct {
    const char* pszKey;
    std::vector<std::pair<std::string, bool>> items;  // label, enabled
  } menus[] = {
      {"alt+f", {{"Close", true}, {"Save", false}, {"Save As...", false}, {"Revert", false}, {"Export", true},
                 {"Print...", false}, {"Print Preview", false}}},
      {"alt+e", {{"Undo", false}, {"Redo", false}, {"Cut", false}, {"Copy", false}, {"Paste", false}, {"Select All", true},
                 {"Select None", false}, {"Command History...", false}, {"Find...", true}, {"Replace...", true}}},
      {"alt+o", {{"Group", false}, {"Convert To Path", false}}},
      {"alt+v", {{"Canvas Mode", true}, {"Source Mode", true}, {"Preview", true}, {"Line Numbers", true}}},
      {"alt+w", {{"Duplicate", false}}},
  };
  for (const auto& menu : menus) {
    steps.AddInput({"key", menu.pszKey});
    steps.AddWhen([&menu] { return ShownMenuItem(menu.items.front().first) != nullptr; }, [&menu](bool) {
      for (const auto& [strLabel, bEnabled] : menu.items) {
        GtkWidget* pItem = ShownMenuItem(strLabel);
        Check(pItem != nullptr, std::string(menu.pszKey) + " shows " + strLabel + " on the source tab");
        if (pItem)
          Check(gtk_widget_is_sensitive(pItem) == (bEnabled ? TRUE : FALSE),
                strLabel + (bEnabled ? " is enabled" : " is disabled") + " on the source tab");
      }
    });
    steps.AddInput({"key", "Escape"});
    steps.AddWhen([&menu] { return ShownMenuItem(menu.items.front().first) == nullptr; }, [](bool) {});
  }
  // Edit > Undo, clicked, takes back what was typed in the editor, as its Ctrl+Z does.
  std::string strBefore;
  steps.AddThen([&](std::function<void()> next) {
    strBefore = Editor(app) ? Editor(app)->GetText().ToStdString() : std::string();
    SendInput(std::vector<std::string>{"move"} + ScreenWords(SourceView(app), 120, 30) +
                  std::vector<std::string>{"click", "1", "key", "End", "key", "q"},
              [next](bool) { next(); });
  });
  steps.AddWhen([&] { return Editor(app) && Editor(app)->GetText().ToStdString() != strBefore; }, [](bool bTyped) {
    Check(bTyped, "a key typed in the editor changes its text");
  });
  steps.AddInput({"key", "alt+e"});
  steps.AddWhen([] { return ShownMenuItem("Undo") && gtk_widget_is_sensitive(ShownMenuItem("Undo")); }, [](bool bEnabled) {
    Check(bEnabled, "Edit > Undo is enabled once the text was typed in");
  });
  steps.AddThen([](std::function<void()> next) {
    SendInput(std::vector<std::string>{"move"} + WidgetMiddleWords(ShownMenuItem("Undo")) + std::vector<std::string>{"click", "1"},
              [next](bool) { next(); });
  });
  steps.AddWhen([&] { return Editor(app) && Editor(app)->GetText().ToStdString() == strBefore; }, [&](bool bUndone) {
    Check(bUndone, "a click on Edit > Undo takes the typed key back");
    CloseMainWindowUnchanged(app);
  });
  const int nExit = KRunAppWithSteps(app, argc, argv, steps);
  Check(nExit == 0, "the program ends with 0");
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  if (CheckFailures() == 0) std::printf("source menu window test passed\n");
  return CheckFailures() == 0 ? 0 : 1;
}

}  // namespace SourceMenuWindowTest_cpp
