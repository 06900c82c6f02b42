// Under an X server: the menu bar, the toolbars and the keys of the running program. A start on
// a drawing builds one menu bar, the drawing's. The File menu opened with Alt+F must show the
// model's items and states; a toolbar click and an accelerator must each run their handler
// once; the standard toolbar read back from the server must hold every enabled button's icon
// exactly.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/shell/CMainFrame.h"
#include "app/shell/CSorvaleApp.h"
#include "platform/settings/CSettingsStore.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/wx/CWxAppBridge.h"
#include "platform/ui/wx/CWxHost.h"

#include <gdk/gdk.h>
#include <gtk/gtk.h>
#include <wx/aui/auibar.h>
#include "Steps.h"
#include <wx/wx.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace CommandsWindowTest_cpp {

namespace {

// The program, opened on a drawing (its first present starts the steps), with a count of grid toggles (its handler, run through the gate).
class CCountingFrame : public CMainFrame {
 public:
  int m_nGridToggles = 0;

 protected:
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, SHandlerInfo* pHandlerInfo) override {
    if (nID == ID_VIEW_GRID && nCode == CN_COMMAND && !pHandlerInfo) ++m_nGridToggles;
    return CMainFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  }
};

// Counts the menu bars the toolkit places in a window.
gboolean CountPlacedMenuBar(GSignalInvocationHint*, guint nValues, const GValue* values, gpointer pCount) {
  GObject* pObject = nValues > 0 ? static_cast<GObject*>(g_value_get_object(&values[0])) : nullptr;
  if (pObject && GTK_IS_MENU_BAR(pObject) && gtk_widget_get_parent(GTK_WIDGET(pObject))) ++*static_cast<int*>(pCount);
  return TRUE;
}

int g_nMenuBarsPlaced = 0;  // from the start of InitInstance

class CCountingApp : public CSorvaleApp {
 protected:
  CMainFrame* NewMainFrame() override { return new CCountingFrame; }
  BOOL InitInstance() override {
    g_type_class_ref(GTK_TYPE_MENU_BAR);
    g_signal_add_emission_hook(g_signal_lookup("parent-set", GTK_TYPE_WIDGET), 0, &CountPlacedMenuBar, &g_nMenuBarsPlaced, nullptr);
    return CSorvaleApp::InitInstance();
  }
};

CCountingFrame* Frame(CSorvaleApp& app) { return dynamic_cast<CCountingFrame*>(app.m_pMainWnd); }

void CheckFileMenu(CCountingFrame* pFrame) {
  wxFrame* pWxFrame = dynamic_cast<wxFrame*>(CWxHost::GetNativeWindow(pFrame));
  wxMenuBar* pBar = pWxFrame ? pWxFrame->GetMenuBar() : nullptr;
  Check(pBar && pBar->GetMenuCount() == static_cast<size_t>(pFrame->GetMenu().GetMenuItemCount()), "the menu bar mirrors menu 128");
  if (!pBar) return;
  wxMenu* pFile = pBar->GetMenu(0);
  const CMenu* pModel = pFrame->GetMenu().GetSubMenu(0);
  Check(pModel && static_cast<int>(pFile->GetMenuItemCount()) == pModel->GetMenuItemCount(), "the File menu has the model's items");
  if (!pModel) return;
  int nGrayed = 0;
  for (int n = 0; n < pModel->GetMenuItemCount() && n < static_cast<int>(pFile->GetMenuItemCount()); ++n) {
    const SMenuItem& item = pModel->GetItems()[static_cast<size_t>(n)];
    const wxMenuItem* pItem = pFile->FindItemByPosition(static_cast<size_t>(n));
    if (item.IsSeparator()) continue;
    const bool bEnabled = (item.nFlags & MF_GRAYED) == 0;
    nGrayed += bEnabled ? 0 : 1;
    Check(pItem->IsEnabled() == bEnabled, "File item " + std::to_string(n) + " shows the model's state");
  }
  Check(nGrayed > 0 && nGrayed < pModel->GetMenuItemCount(), "the File menu has enabled and grayed items");
}

wxAuiToolBar* StandardToolBar(CCountingFrame* pFrame) {
  return dynamic_cast<wxAuiToolBar*>(CWxHost::GetNativeWindow(&pFrame->GetToolBar()));
}

// The input helper's words for a click on the grid's toolbar button; none without the button.
std::vector<std::string> GridClick(CCountingFrame* pFrame) {
  wxAuiToolBar* pToolBar = StandardToolBar(pFrame);
  Check(pToolBar != nullptr, "the standard toolbar is a toolkit toolbar");
  if (!pToolBar) return {};
  const wxRect button = pToolBar->GetToolRect(pFrame->GetToolBar().CommandToIndex(ID_VIEW_GRID) + 1);
  Check(!button.IsEmpty(), "the grid's button shows");
  const wxPoint pt = pToolBar->ClientToScreen(button.GetPosition() + wxPoint(button.width / 2, button.height / 2));
  return {"move", std::to_string(pt.x), std::to_string(pt.y), "click", "1"};
}

// The enabled buttons whose icon stands nowhere inside their tool rectangle on the screen, by
// their commands; "?" when the toolbar cannot be read back.
std::string MissingIcons(CCountingFrame* pFrame) {
  wxAuiToolBar* pToolBar = StandardToolBar(pFrame);
  if (!pToolBar) return "?";
  CToolBar& bar = pFrame->GetToolBar();
  const wxSize size = pToolBar->GetClientSize();
  GdkPixbuf* pPixbuf = gdk_pixbuf_get_from_window(pToolBar->GTKGetDrawingWindow(), 0, 0, size.GetWidth(), size.GetHeight());
  if (!pPixbuf) return "?";
  const int nStride = gdk_pixbuf_get_rowstride(pPixbuf), nChannels = gdk_pixbuf_get_n_channels(pPixbuf);
  const guchar* pPixels = gdk_pixbuf_get_pixels(pPixbuf);
  auto screen = [&](int x, int y) {
    const guchar* p = pPixels + y * nStride + x * nChannels;
    return (DWORD{p[0]} << 16) | (DWORD{p[1]} << 8) | p[2];
  };
  std::string strMissing;
  for (int n = 0; n < bar.GetCount(); ++n) {
    const SToolButton& button = bar.GetButton(n);
    if (!button.nID || !(button.nState & TBSTATE_ENABLED)) continue;
    const wxRect rect = pToolBar->GetToolRect(n + 1).Intersect(wxRect(size));
    bool bFound = false;
    for (int oy = rect.y; oy + 15 <= rect.GetBottom() + 1 && !bFound; ++oy)
      for (int ox = rect.x; ox + 16 <= rect.GetRight() + 1 && !bFound; ++ox) {
        bool bSame = true;
        for (int y = 0; y < 15 && bSame; ++y)
          for (int x = 0; x < 16 && bSame; ++x)
            bSame = screen(ox + x, oy + y) == (bar.GetImages().GetRow(y)[button.nImage * 16 + x] & 0xFFFFFF);
        bFound = bSame;
      }
    if (!bFound) strMissing += " " + std::to_string(button.nID);
  }
  g_object_unref(pPixbuf);
  return strMissing;
}

// The main window raised and given the toolkit's focus, for the keys that follow.
void FocusFrame(CSorvaleApp& app) {
  wxWindow* pTop = CWxHost::GetNativeWindow(Frame(app));
  pTop->Raise();
  pTop->SetFocus();
}

}  // namespace

int CommandsWindowTest(int argc, char** argv) {
  // Its own settings, with no splash or tip over the windows.
  const std::filesystem::path folder = MakeQuietTestFolder("commands");
  if (folder.empty()) return 1;
  const std::string strSvg = (folder / "a.svg").string();
  FILE* pFile = std::fopen(strSvg.c_str(), "w");
  if (pFile) {
    std::fputs("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"50\" height=\"40\"><rect width=\"9\" height=\"9\"/></svg>\n", pFile);
    std::fclose(pFile);
  }
  CCountingApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CSteps steps;
  steps.AddWhen([&] { return Frame(app) && NativeShown(Frame(app)); }, [&](bool bShown) {
    Check(bShown, "the main window shows");
    // The frame's own menu, replaced by the drawing's before the window shows, is never built.
    Check(g_nMenuBarsPlaced == 1, "a start on a drawing builds one menu bar (" + std::to_string(g_nMenuBarsPlaced) + ")");
    FocusFrame(app);
  });
  // The File menu opened from the keyboard shows the model's items and states.
  steps.AddInput({"key", "alt+f"});
  steps.AddWhen([] { int rect[4]; return ShownPopupMenu(rect); }, [&](bool bShown) {
    Check(bShown, "Alt+F opens the File menu");
    CheckFileMenu(Frame(app));
  });
  steps.AddInput({"key", "Escape"});
  steps.AddWhen([] { int rect[4]; return !ShownPopupMenu(rect); }, [](bool bClosed) {
    Check(bClosed, "Escape closes the File menu");
  });
  // Each handler runs once: counted once its first run has come and nothing is left to hand out.
  steps.AddThen([&](std::function<void()> next) {
    const std::vector<std::string> click = GridClick(Frame(app));
    if (click.empty()) return next();
    SendInput(click, [next](bool) { next(); });
  });
  steps.AddWhen([&] { return Frame(app)->m_nGridToggles >= 1 && !wxTheApp->HasPendingEvents(); }, [&](bool) {
    Check(Frame(app)->m_nGridToggles == 1, "a toolbar click runs the handler once (" + std::to_string(Frame(app)->m_nGridToggles) + ")");
    Check(Frame(app)->GetGridShown(), "the click showed the grid");
    FocusFrame(app);
  });
  steps.AddInput({"key", "ctrl+alt+g"});
  steps.AddWhen([&] { return Frame(app)->m_nGridToggles >= 2 && !wxTheApp->HasPendingEvents(); }, [&](bool) {
    Check(Frame(app)->m_nGridToggles == 2, "Ctrl+Alt+G runs the handler once (" + std::to_string(Frame(app)->m_nGridToggles - 1) + ")");
  });
  steps.AddWhen([&] { return MissingIcons(Frame(app)).empty(); }, [&](bool) {
    const std::string strMissing = MissingIcons(Frame(app));
    Check(strMissing.empty(), "every enabled button shows its icon (missing:" + strMissing + ")");
  });
  steps.Add([&] { ::PostMessage(Frame(app), WM_CLOSE); });
  const int nExit = KRunAppWithSteps(app, argc, argv, steps);
  Check(nExit == 0, "the program ends with 0");
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  if (CheckFailures() == 0) std::printf("commands window test passed\n");
  return CheckFailures() == 0 ? 0 : 1;
}

}  // namespace CommandsWindowTest_cpp
