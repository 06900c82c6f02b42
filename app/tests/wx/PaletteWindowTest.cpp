// Under an X server: the palettes are panes of the window. The View toggles must show and hide
// the real panes; the overview's navigator read back from the server must equal its bitmap;
// a palette floated in one run must float at the same place in the next run, which this
// program starts as a second process on the same settings.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "ScreenCheck.h"
#include "StartUpQuiet.h"
#include "app/palettes/COverviewBar.h"
#include "app/palettes/CPaletteBars.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CSorvaleApp.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/wx/CWxAppBridge.h"
#include "platform/ui/wx/CWxHost.h"

#include <wx/aui/framemanager.h>
#include "Steps.h"
#include <wx/wx.h>

#include <sys/wait.h>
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

namespace PaletteWindowTest_cpp {

namespace {

// Runs the program once through a queue of steps, each check adding to a shared failure count that
// decides the exit status. The first run toggles panes, compares the overview with the screen and
// floats the DOM palette at kFloatAt; it then starts its own executable with --second, and that
// process only looks where the palette stands. The two runs share nothing but the settings folder,
// so the first must close its main window and leave the event loop before the second starts.
constexpr POINT kFloatAt{100, 100};

CMainFrame* Frame(CSorvaleApp& app) { return dynamic_cast<CMainFrame*>(app.m_pMainWnd); }

// Looks the pane up by its name, "bar" and the number of the bar. For an unknown name the manager
// answers an invalid pane rather than null, so IsOk turns that into null here. The pointer leads
// into the manager's own list, so callers look it up again after a command instead of keeping it.
wxAuiPaneInfo* PaneOf(CMainFrame* pFrame, UINT nID) {
  auto* pWx = dynamic_cast<wxFrame*>(CWxHost::GetNativeWindow(pFrame));
  wxAuiManager* pManager = pWx ? wxAuiManager::GetManager(pWx) : nullptr;
  if (!pManager) return nullptr;
  wxAuiPaneInfo& pane = pManager->GetPane("bar" + std::to_string(nID));
  return pane.IsOk() ? &pane : nullptr;
}

void CheckToggles(CMainFrame* pFrame) {
  // The toolbar's bar carries the same ID as its command, hence the repeated value.
  const std::pair<UINT, UINT> toggles[] = {{ID_VIEW_DOM, IDW_DOM_BAR}, {ID_VIEW_OVERVIEW, IDW_OVERVIEW_BAR}, {ID_VIEW_TOOLBAR, ID_VIEW_TOOLBAR}};
  for (const auto& [nCommand, nBar] : toggles) {
    wxAuiPaneInfo* pPane = PaneOf(pFrame, nBar);
    Check(pPane != nullptr, "bar" + std::to_string(nBar) + " is a pane of the window");
    if (!pPane) continue;
    Check(pPane->IsShown(), "bar" + std::to_string(nBar) + " starts shown");
    // Each bar must start shown: two toggles then leave it shown again, as the later overview and
    // DOM steps need.
    pFrame->ExecuteCommand(nCommand);
    Check(!PaneOf(pFrame, nBar)->IsShown(), "the toggle hides bar" + std::to_string(nBar));
    pFrame->ExecuteCommand(nCommand);
    Check(PaneOf(pFrame, nBar)->IsShown(), "the toggle shows bar" + std::to_string(nBar) + " again");
  }
}

CNavigatorWnd& Navigator(CMainFrame* pFrame) { return pFrame->GetOverviewBar()->GetOverviewDlg().GetNavigator(); }

// Whether the overview's picture has reached the screen (a slow build paints it late).
bool OverviewShown(CMainFrame* pFrame) {
  CNavigatorWnd& nav = Navigator(pFrame);
  // Matching pixels count only once a view is attached and something has been rendered.
  return nav.GetView() != nullptr && nav.GetRenderCount() > 0 && CountScreenDifferences(&nav) == 0;
}

// Tests the conditions of OverviewShown one by one, so that a failure names the condition that did
// not hold.
void CheckOverviewPixels(CMainFrame* pFrame) {
  CNavigatorWnd& nav = Navigator(pFrame);
  Check(nav.GetView() != nullptr, "the overview shows the drawing");
  Check(nav.GetRenderCount() > 0, "the overview rendered");
  const int nDiffer = CountScreenDifferences(&nav, 5);
  Check(nDiffer == 0, "the overview on the screen equals its bitmap (" + std::to_string(nDiffer) + " pixels differ)");
}

}  // namespace

int PaletteWindowTest(int argc, char** argv) {
  const bool bSecond = argc >= 3 && std::string(argv[1]) == "--second";
  // The process ID keeps first runs going on at the same time apart; the second run takes the
  // folder it is handed.
  const std::filesystem::path folder =
      bSecond ? std::filesystem::path(argv[2]) : std::filesystem::temp_directory_path() / ("sorvale-palettes-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // Set before the settings are stored and the application is constructed, so that both use the
  // test folder; the final 1 replaces a value already in the environment.
  setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
  // No splash or tip over the palettes.
  if (!KeepStartUpQuiet()) {
    std::fprintf(stderr, "FAILED: cannot store the settings\n");
    return 1;
  }
  const std::string strSvg = (folder / "a.svg").string();
  if (FILE* pFile = std::fopen(strSvg.c_str(), "w")) {
    std::fputs("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\"><rect width=\"90\" height=\"60\" fill=\"red\"/></svg>\n", pFile);
    std::fclose(pFile);
  }
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CSteps steps;
  if (!bSecond) {
    // The steps look the frame up each time, as it is null until the main window exists.
    steps.AddWhen([&] { return Frame(app) && NativeShown(Frame(app)); }, [&](bool) { CheckToggles(Frame(app)); });
    steps.Add([&] {
      CMainFrame* pFrame = Frame(app);
      // Invalidate marks the navigator for painting and UpdateWindow paints it at once, so the
      // comparison follows a fresh paint.
      Navigator(pFrame).Invalidate();
      Navigator(pFrame).UpdateWindow();
    });
    steps.AddWhen([&] { return OverviewShown(Frame(app)); }, [&](bool) { CheckOverviewPixels(Frame(app)); });
    steps.Add([&] { Frame(app)->FloatControlBar(Frame(app)->GetDOMBar(), kFloatAt); });
    // The close is queued behind this wait, so the palette has had its chance to float before the
    // window goes.
    steps.AddWhen([&] { return PaneOf(Frame(app), IDW_DOM_BAR) && PaneOf(Frame(app), IDW_DOM_BAR)->IsFloating(); },
                  [](bool bFloating) { Check(bFloating, "the DOM palette floats"); });
  } else {
    steps.AddWhen([&] { return PaneOf(Frame(app), IDW_DOM_BAR) && PaneOf(Frame(app), IDW_DOM_BAR)->IsFloating(); }, [&](bool) {
      wxAuiPaneInfo* pPane = PaneOf(Frame(app), IDW_DOM_BAR);
      Check(pPane && pPane->IsFloating(), "the DOM palette floats after the restart");
      const SBarPlace place = Frame(app)->GetDOMBar()->GetPlace();
      Check(place.bFloating && place.rcFloat.left == kFloatAt.x && place.rcFloat.top == kFloatAt.y,
            "the DOM palette floats at (100, 100) after the restart (" + std::to_string(place.rcFloat.left) + ", " +
                std::to_string(place.rcFloat.top) + ")");
    });
  }
  steps.Add([&] { ::PostMessage(Frame(app), WM_CLOSE); });
  // Passes on the program name alone, keeping --second and the folder out of the toolkit's
  // arguments.
  const int nExit = KRunAppWithSteps(app, argc > 0 ? 1 : 0, argv, steps);
  Check(nExit == 0, "the program ends with 0");
  if (!bSecond) {
    const std::string strCommand = "\"" + std::string(argv[0]) + "\" --second \"" + folder.string() + "\"";
    const int nStatus = std::system(strCommand.c_str());
    // This is a wait status, not the bare exit code: a second run that exits with 1 gives 256, and
    // 0 means it ended normally with 0.
    Check(nStatus == 0, "the second run passes");
    std::error_code ec;
    // Only the first run removes the folder, after the second has ended; the error code keeps a
    // failed removal from throwing.
    std::filesystem::remove_all(folder, ec);
  }
  if (CheckFailures() == 0) std::printf("palette window test%s passed\n", bSecond ? " (second run)" : "");
  return CheckFailures() == 0 ? 0 : 1;
}

}  // namespace PaletteWindowTest_cpp
