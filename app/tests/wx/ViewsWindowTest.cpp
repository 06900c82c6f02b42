// Under an X server, with real input through XTEST from the input helper's own process: the
// program started with six drawings on the command line and the tip of the day on.
// - The tip closed with Escape, the pointer away from the main window: Alt+O opens the Object
//   menu (the keyboard went back to the main window).
// - The tab strip shows the active (last) drawing's tab, highlighted; the status bar names that
//   drawing.
// - Ctrl+8 and Ctrl+7 go to the Source tab and back: the status bar shows the caret's line and
//   column on the Source tab only, and the canvas comes back at the same place on the screen.
// - Window > Duplicate opens a tab whose DOM palette and timeline tree show the drawing's rect.
// - Ctrl+N makes a new drawing: the Window menu lists all eight drawings, the strip shows the new
//   tab and the status bar names it.
// - Print cancelled with Escape, the pointer away from the main window: Alt+O opens the Object
//   menu.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/doc/CSorvaleDoc.h"
#include "app/palettes/CDOMDlg.h"
#include "app/palettes/CPaletteBars.h"
#include "app/shell/CChildFrame.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CSorvaleApp.h"
#include "app/timeline/CTimelineDlg2.h"
#include "app/view/CSorvaleView.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/wx/CWxHost.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"
#include "Steps.h"

#include <gtk/gtk.h>
#include <wx/aui/auibook.h>
#include <wx/dcclient.h>
#include <wx/statusbr.h>
#include <wx/wx.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ViewsWindowTest_cpp {

namespace {

constexpr int kFiles = 6;

CMainFrame* Main(CWinApp& app) { return dynamic_cast<CMainFrame*>(app.m_pMainWnd); }
CChildFrame* Active(CWinApp& app) {
  CMainFrame* pMain = Main(app);
  return pMain ? dynamic_cast<CChildFrame*>(pMain->MDIGetActive()) : nullptr;
}
CSorvaleView* Canvas(CWinApp& app) {
  CChildFrame* pChild = Active(app);
  return pChild ? dynamic_cast<CSorvaleView*>(pChild->GetTabView(0)) : nullptr;
}
size_t Count(CWinApp& app) { return Main(app) ? Main(app)->GetMDIChildren().size() : 0; }

// Whether the tab strip shows the active drawing's tab, highlighted as the selected one.
bool StripShowsActive(CWinApp& app) {
  CChildFrame* pChild = Active(app);
  wxWindow* pPage = pChild ? CWxHost::GetNativeWindow(pChild) : nullptr;
  auto* pNotebook = pPage ? dynamic_cast<wxAuiNotebook*>(pPage->GetParent()) : nullptr;
  wxAuiTabCtrl* pTabs = nullptr;
  int nTab = 0;
  if (!pNotebook || !pNotebook->FindTab(pPage, &pTabs, &nTab) || !ServerShows(pTabs->GetHandle())) return false;
  wxClientDC dc(pTabs);
  return pTabs->GetActivePage() == nTab && pTabs->IsTabVisible(nTab, static_cast<int>(pTabs->GetTabOffset()), &dc, pTabs);
}

// The status bar's fields as the toolkit shows them.
std::vector<std::string> StatusFields(CWinApp& app) {
  auto* pFrame = dynamic_cast<wxFrame*>(CWxHost::GetNativeWindow(app.m_pMainWnd));
  wxStatusBar* pBar = pFrame ? pFrame->GetStatusBar() : nullptr;
  std::vector<std::string> fields;
  for (int n = 0; pBar && n < pBar->GetFieldsCount(); ++n) fields.push_back(pBar->GetStatusText(n).ToStdString(wxConvUTF8));
  return fields;
}
bool StatusHas(CWinApp& app, const std::string& strPart) {
  const std::vector<std::string> fields = StatusFields(app);
  return std::any_of(fields.begin(), fields.end(), [&](const std::string& s) { return s.find(strPart) != std::string::npos; });
}
std::string StatusText(CWinApp& app) {
  std::string strAll;
  for (const std::string& s : StatusFields(app)) strAll += "[" + s + "]";
  return strAll;
}

// The texts of a tree's items, depth first.
void CollectItems(CTreeCtrl& tree, HTREEITEM hItem, std::vector<std::string>& texts) {
  for (; hItem; hItem = tree.GetNextSiblingItem(hItem)) {
    texts.push_back(tree.GetItemText(hItem));
    CollectItems(tree, tree.GetChildItem(hItem), texts);
  }
}
bool TreeShowsRect(CTreeCtrl* pTree) {
  if (!pTree) return false;
  std::vector<std::string> texts;
  CollectItems(*pTree, pTree->GetRootItem(), texts);
  return std::find(texts.begin(), texts.end(), "rect") != texts.end();
}

bool MenuShows(const std::string& strLabel) { return ShownMenuHolds(strLabel); }
bool NoMenu() {
  int rect[4] = {};
  return !ShownPopupMenu(rect);
}

// A shown toplevel of the toolkit's type name (its print dialog), or null.
GtkWidget* ShownToplevel(const char* pszType) {
  GtkWidget* pFound = nullptr;
  GList* pList = gtk_window_list_toplevels();
  for (GList* p = pList; p && !pFound; p = p->next)
    if (gtk_widget_get_mapped(GTK_WIDGET(p->data)) && std::string(G_OBJECT_TYPE_NAME(p->data)) == pszType) pFound = GTK_WIDGET(p->data);
  g_list_free(pList);
  return pFound;
}
// Whether the X server shows the program's dialog of the title.
bool DialogShows(const char* pszTitle) {
  for (wxWindow* pWindow : wxTopLevelWindows)
    if (auto* pDialog = dynamic_cast<wxDialog*>(pWindow);
        pDialog && pDialog->IsShownOnScreen() && pDialog->GetTitle() == pszTitle && ServerShows(pDialog->GetHandle()))
      return true;
  return false;
}
bool TipShows() { return DialogShows("Tip of the Day"); }

// The pointer at the screen's corner, away from the main window when it leaves room there.
const std::vector<std::string> kPointerAway = {"move", "1270", "1015", "wait", "300"};

// Input, then a wait for the state, checked under strWhat.
void AddChecked(CSteps& steps, std::vector<std::string> input, std::function<bool()> state, const std::string& strWhat) {
  steps.AddInput(std::move(input));
  steps.AddWhen(std::move(state), [strWhat](bool bHolds) { Check(bHolds, strWhat); }, 15000);
}

// Alt+O, typed with the pointer away, opens the Object menu; Escape closes it.
void AddObjectMenuKeys(CSteps& steps, const std::string& strAfter) {
  AddChecked(steps, kPointerAway + std::vector<std::string>{"key", "alt+o"}, [] { return MenuShows("Apply Transform"); },
             "after " + strAfter + " Alt+O opens the Object menu");
  AddChecked(steps, {"key", "Escape"}, [] { return NoMenu(); }, "Escape closes the menu");
}

// Once the active drawing's canvas shows, drawn.
void AddCanvasShown(CSteps& steps, CWinApp& app) {
  steps.AddThen([&app](std::function<void()> next) {
    if (CSorvaleView* pView = Canvas(app)) WhenShown(pView, next);
    else next();
  });
}

}  // namespace

int ViewsWindowTest(int argc, char** argv) {
  const std::filesystem::path folder = MakeQuietTestFolder("views");
  if (folder.empty() || !ShowTipAtStartUp(false)) return 1;
  std::vector<std::string> paths;
  for (int n = 1; n <= kFiles; ++n) {
    paths.push_back((folder / ("d" + std::to_string(n) + ".svg")).string());
    std::ofstream(paths.back()) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"50\" height=\"40\"><rect width=\"" << 5 * n
                                << "\" height=\"9\"/></svg>\n";
  }
  std::vector<const char*> args;
  for (const std::string& strPath : paths) args.push_back(strPath.c_str());
  CSorvaleApp app;
  app.SetCommandLine(static_cast<int>(args.size()), args.data());
  CSteps steps;

  // The tip over the main window, the last drawing active.
  steps.AddWhen([&] { return Count(app) == kFiles && Active(app) == Main(app)->GetMDIChildren().back() && TipShows(); },
                [](bool bHolds) { Check(bHolds, "the six drawings open, the last one active, and the tip shows"); });
  AddChecked(steps, kPointerAway + std::vector<std::string>{"key", "Escape"}, [] { return !TipShows(); }, "Escape closes the tip");
  AddObjectMenuKeys(steps, "the tip closed");

  // The active tab in the strip, the active drawing in the status bar.
  steps.AddWhen([&] { return StripShowsActive(app); }, [](bool bHolds) {
    Check(bHolds, "the tab strip shows the active drawing's tab, highlighted");
  });
  steps.AddWhen([&] { return StatusHas(app, "Image: d6.svg 50 x 40"); }, [&](bool bHolds) {
    Check(bHolds, "the status bar names the active drawing: " + StatusText(app));
  });

  // The Source tab and back: its line and column shown there only, the canvas where it was.
  wxPoint ptCanvas;
  AddCanvasShown(steps, app);
  steps.Add([&] { ptCanvas = Canvas(app) ? CWxHost::GetNativeWindow(Canvas(app))->GetScreenPosition() : wxPoint(); });
  AddChecked(steps, {"key", "ctrl+8"}, [&] { return Active(app) && Active(app)->GetCurrentTab() == 1 && StatusHas(app, "Ln "); },
             "Ctrl+8 shows the source, its line and column in the status bar");
  AddChecked(steps, {"wait", "300", "key", "ctrl+7"}, [&] { return Active(app) && Active(app)->GetCurrentTab() == 0; }, "Ctrl+7 shows the canvas");
  AddCanvasShown(steps, app);
  steps.Add([&] {
    Check(!StatusHas(app, "Ln "), "back on the canvas the status bar shows no source line and column: " + StatusText(app));
    const wxPoint pt = Canvas(app) ? CWxHost::GetNativeWindow(Canvas(app))->GetScreenPosition() : wxPoint();
    Check(pt == ptCanvas, "the canvas comes back where it was (" + std::to_string(ptCanvas.x) + ", " + std::to_string(ptCanvas.y) +
                              "), not at (" + std::to_string(pt.x) + ", " + std::to_string(pt.y) + ")");
  });

  // Window > Duplicate: the palettes show the copy's elements.
  AddChecked(steps, {"key", "alt+w", "wait", "500", "key", "d"},
             [&] { return Count(app) == kFiles + 1 && Active(app) == Main(app)->GetMDIChildren().back() && Canvas(app); },
             "Window > Duplicate opens a tab");
  steps.AddWhen([&] {
    CSorvaleDoc* pDoc = Canvas(app) ? Canvas(app)->GetDocument() : nullptr;
    return pDoc && Main(app)->GetDOMBar() && TreeShowsRect(Main(app)->GetDOMBar()->GetDOMDlg().GetTreeOf(pDoc)) && GetTimelineDlg() &&
           TreeShowsRect(GetTimelineDlg()->GetTreeOf(pDoc));
  }, [](bool bHolds) { Check(bHolds, "the DOM palette and the timeline show the duplicate's rect"); }, 5000);

  // A new drawing: listed in the Window menu with the others, its tab in view, its name shown.
  AddChecked(steps, {"key", "ctrl+n"}, [] { return DialogShows("New Image"); }, "Ctrl+N opens the New Image dialog");
  AddChecked(steps, {"key", "Return"},
             [&] { return Count(app) == kFiles + 2 && Active(app) == Main(app)->GetMDIChildren().back() && Canvas(app); },
             "Return in it makes a new drawing");
  AddChecked(steps, {"wait", "300", "key", "alt+w"}, [&] { return MenuShows("1 " + Main(app)->GetMDIChildren()[0]->GetTabLabel()); },
             "Alt+W opens the Window menu");
  steps.Add([&] {
    const std::vector<CMDIChildWnd*>& children = Main(app)->GetMDIChildren();
    for (size_t n = 0; n < children.size(); ++n) {
      const std::string strItem = std::to_string(n + 1) + " " + children[n]->GetTabLabel();
      Check(MenuShows(strItem), "the Window menu lists \"" + strItem + "\"");
    }
  });
  AddChecked(steps, {"key", "Escape"}, [] { return NoMenu(); }, "Escape closes the Window menu");
  steps.AddWhen([&] { return StripShowsActive(app); }, [](bool bHolds) { Check(bHolds, "the strip shows the new drawing's tab"); });
  steps.AddWhen([&] { return Canvas(app) && StatusHas(app, "Image: " + Canvas(app)->GetDocument()->GetTitle() + " "); }, [&](bool bHolds) {
    Check(bHolds, "the status bar names the new drawing: " + StatusText(app));
  });

  // Print, cancelled: the keyboard is the main window's again.
  AddChecked(steps, {"key", "ctrl+p"}, [] { return ShownToplevel("GtkPrintUnixDialog") && ServerShows(ShownToplevel("GtkPrintUnixDialog")); },
             "Ctrl+P opens the print dialog");
  AddChecked(steps, {"wait", "300", "key", "Escape"}, [] { return !ShownToplevel("GtkPrintUnixDialog"); }, "Escape cancels the print dialog");
  AddObjectMenuKeys(steps, "Print was cancelled");
  steps.Add([&] { CloseMainWindowUnchanged(app); });

  const int nExit = KRunAppWithSteps(app, argc, argv, steps);
  Check(nExit == 0, "the program ends with 0");
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  if (CheckFailures() == 0) std::printf("views window test passed\n");
  return CheckFailures() == 0 ? 0 : 1;
}

}  // namespace ViewsWindowTest_cpp
