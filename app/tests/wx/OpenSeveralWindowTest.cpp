// Under an X server: the program started with three files of which the middle one cannot be
// opened shows one box, answered by Return typed through XTEST from the input helper's own
// process; then the other two are open as tabs, the notebook holds no page for the failed
// one, and the tools serve the active drawing.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/shell/CSorvaleApp.h"
#include "platform/ui/core/CCmdUI.h"
#include "platform/ui/core/CMDIFrameWnd.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/wx/CWxHost.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"
#include "Steps.h"

#include <wx/aui/auibook.h>
#include <wx/wx.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

extern char** environ;

namespace OpenSeveralWindowTest_cpp {

namespace {

void CheckTabs(CWinApp& app) {
  auto* pMain = dynamic_cast<CMDIFrameWnd*>(app.m_pMainWnd);
  if (!pMain) return Check(false, "the main window is up");
  const auto& children = pMain->GetMDIChildren();
  Check(children.size() == 2, "two drawings are open (" + std::to_string(children.size()) + ")");
  if (children.empty()) return;
  auto* pNotebook = dynamic_cast<wxAuiNotebook*>(CWxHost::GetNativeWindow(children[0])->GetParent());
  Check(pNotebook && pNotebook->GetPageCount() == children.size(),
        "the notebook has a page per drawing and none more (" + std::to_string(pNotebook ? pNotebook->GetPageCount() : 0) + ")");
  CMDIChildWnd* pActive = pMain->MDIGetActive();
  Check(pActive == children.back(), "the last opened drawing is the active one");
  if (pNotebook && pActive)
    Check(pNotebook->GetPage(static_cast<size_t>(std::max(0, pNotebook->GetSelection()))) == CWxHost::GetNativeWindow(pActive),
          "the notebook shows the active drawing");
  CCmdStateProbe state(3002, false);  // the selection tool
  pMain->OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
  Check(state.m_bEnabled, "the tools serve the active drawing");
}

}  // namespace

int OpenSeveralWindowTest(int argc, char** argv) {
  const std::filesystem::path folder = MakeQuietTestFolder("open-several");
  if (folder.empty()) return 1;
  const std::string one = (folder / "one.svg").string(), empty = (folder / "empty.svg").string(),
                    three = (folder / "three.svg").string();
  for (const std::string& strPath : {one, three})
    std::ofstream(strPath) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"50\" height=\"40\"><rect width=\"9\" height=\"9\"/></svg>\n";
  std::ofstream(empty).close();
  // The box about the empty file comes while the program starts; the helper waits for it.
  const char* input[] = {SORVALE_XINPUT, "window", "Kelm Sorvale 1", "30", "key", "Return", nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, input[0], nullptr, nullptr, const_cast<char**>(input), environ) != 0) {
    std::fprintf(stderr, "FAILED: the input helper starts\n");
    return 1;
  }
  CSorvaleApp app;
  const char* args[] = {one.c_str(), empty.c_str(), three.c_str()};
  app.SetCommandLine(3, args);
  CSteps steps;
  // The tabs are looked at once the box has been answered and the last file has its tab.
  int nStatus = 0;
  bool bAnswered = false;
  steps.AddWhen([&] {
    if (!bAnswered) bAnswered = waitpid(pid, &nStatus, WNOHANG) == pid;
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(app.m_pMainWnd);
    return bAnswered && pMain && pMain->GetMDIChildren().size() >= 2 && pMain->MDIGetActive() == pMain->GetMDIChildren().back();
  }, [&](bool) { CheckTabs(app); });
  steps.Add([&] { ::PostMessage(app.m_pMainWnd, WM_CLOSE); });
  const int nExit = KRunAppWithSteps(app, argc, argv, steps);
  if (!bAnswered) waitpid(pid, &nStatus, 0);
  Check(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0, "the box was answered");
  Check(nExit == 0, "the program ends with 0");
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  if (CheckFailures() == 0) std::printf("open several window test passed\n");
  return CheckFailures() == 0 ? 0 : 1;
}

}  // namespace OpenSeveralWindowTest_cpp
