// Under an X server: the program started with "-svg -exit LIST" over a list naming a drawing
// that decodes and one that does not, in a profile that shows the splash and the tip of the day
// as a fresh one does. The progress window's log, read from the toolkit's list, says which
// passed and which failed with the decoder's place and message, its step line how many failed.
// The tip opens over it; Escape typed through XTEST from the input helper's own process, with
// the pointer away from the program's windows, closes the tip, and the progress window then
// stands above the main window it disables and has the keyboard: Return typed closes it; the
// program then ends with status 1 and its error output names the failed file and why.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/shell/CSorvaleApp.h"
#include "platform/ui/wx/CWxAppBridge.h"
#include "platform/ui/wx/CWxHost.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <wx/listbox.h>
#include <wx/wx.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace TestRunWindowTest_cpp {

namespace {

constexpr const char* kDone = "2 file(s) tested, 1 failed";

// The error output as it was before the run, and the file the run's goes to.
int g_fdSaved = 2;
std::string g_strErrors;

// Ends the test at once: what the run printed so far, then why.
[[noreturn]] void Abandon(const char* pszWhy) {
  std::fflush(stderr);
  std::ifstream in(g_strErrors);
  const std::string strOutput((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  dprintf(g_fdSaved, "%sFAILED: %s\n", strOutput.c_str(), pszWhy);
  std::_Exit(1);
}

// The dialog of the title as the toolkit shows it, or null.
wxWindow* ShownDialog(const char* pszTitle) {
  for (wxWindow* pWindow : wxTopLevelWindows)
    if (auto* pDialog = dynamic_cast<wxDialog*>(pWindow); pDialog && pDialog->IsShownOnScreen() && pDialog->GetTitle() == pszTitle)
      return pDialog;
  return nullptr;
}
wxWindow* ProgressWindow() { return ShownDialog("Sorvale Testing Progress"); }
wxWindow* TipWindow() { return ShownDialog("Tip of the Day"); }

// The log's lines as the toolkit's list shows them, one a line.
std::string ShownLog(wxWindow* pWindow) {
  std::string strLines;
  for (wxWindow* pChild : pWindow->GetChildren()) {
    if (auto* pBox = dynamic_cast<wxListBox*>(pChild))
      for (unsigned n = 0; n < pBox->GetCount(); ++n) strLines += pBox->GetString(n).ToStdString(wxConvUTF8) + "\n";
    strLines += ShownLog(pChild);
  }
  return strLines;
}

// Whether a text in the window shows the words.
bool ShowsText(wxWindow* pWindow, const std::string& strText) {
  for (wxWindow* pChild : pWindow->GetChildren())
    if ((dynamic_cast<wxStaticText*>(pChild) && pChild->GetLabel().ToStdString(wxConvUTF8) == strText) ||
        ShowsText(pChild, strText))
      return true;
  return false;
}

// Once the run has ended in the window and the tip shows over it: its log read back, then
// Escape for the tip and Return for the progress window (OK is the default button), which
// closes it, and -exit the program.
void CheckTheWindow(CWinApp& app, const std::string& strGood, const std::string& strBroken) {
  WaitFor([] { return ProgressWindow() && ShowsText(ProgressWindow(), kDone) && TipWindow() && ServerShows(TipWindow()->GetHandle()); },
          [&app, strGood, strBroken](bool bDone) {
    Check(bDone, "the progress window shows, its step line ends with \"" + std::string(kDone) + "\", and the tip shows");
    if (!ProgressWindow() || !TipWindow()) return;
    const std::string strLog = ShownLog(ProgressWindow());
    Check(strLog.find("passed: " + strGood + "\n") != std::string::npos, "the log says the good drawing passed:\n" + strLog);
    Check(strLog.find("FAILED: " + strBroken + "\n    line 2, column ") != std::string::npos,
          "the log names the failed drawing and the place of its problem:\n" + strLog);
    Check(StackedAbove(TipWindow()->GetHandle(), ProgressWindow()->GetHandle()), "the tip opens over the progress window");
    SendInput({"move", "1270", "1015", "wait", "300", "key", "Escape"}, [&app](bool bSent) {
      Check(bSent, "Escape was typed");
      WaitFor([] { return !TipWindow(); }, [&app](bool bClosed) {
        Check(bClosed, "Escape closes the tip");
        wxWindow* pMain = CWxHost::GetNativeWindow(app.m_pMainWnd);
        Check(ProgressWindow() && pMain && StackedAbove(ProgressWindow()->GetHandle(), pMain->GetHandle()),
              "once the tip has closed, the progress window stands above the main window it disables");
        SendInput({"wait", "300", "key", "Return"}, [](bool bSent) { Check(bSent, "Return was typed"); });
        WaitFor([] { return !ProgressWindow(); }, [](bool bGone) {
          Check(bGone, "Return reaches the progress window and closes it");
          if (!bGone) Abandon("the program cannot end while its progress window stays");
        }, 10000);
      }, 10000);
    });
  }, 30000);
}

}  // namespace

int TestRunWindowTest(int argc, char** argv) {
  const std::filesystem::path folder = MakeQuietTestFolder("test-run");
  // The splash and the tip of the day at start, as in a fresh profile.
  if (folder.empty() || !ShowTipAtStartUp(true)) return 1;
  const std::string strGood = (folder / "good.svg").string(), strBroken = (folder / "broken.svg").string(),
                    strList = (folder / "list.txt").string(), strErrors = (folder / "errors.txt").string();
  std::ofstream(strGood) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"50\" height=\"40\"><rect width=\"9\" height=\"9\"/></svg>\n";
  std::ofstream(strBroken) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"50\" height=\"40\">\n<rect width=\"9\"</svg>\n";
  std::ofstream(strList) << strGood << "\n" << strBroken << "\n";
  CSorvaleApp app;
  const char* args[] = {"-svg", "-exit", strList.c_str()};
  app.SetCommandLine(3, args);
  // The checks start with the first paint (the main window's, behind the progress window).
  bool bStarted = false;
  CWxHost::SetPresentObserver([&](CWnd*, const RECT&) {
    if (!bStarted) CheckTheWindow(app, strGood, strBroken);
    bStarted = true;
  });
  // The program's error output goes to a file while it runs, and is passed on afterwards.
  std::fflush(stderr);
  const int fdSaved = dup(2);
  g_fdSaved = fdSaved;
  g_strErrors = strErrors;
  std::thread([] {
    std::this_thread::sleep_for(std::chrono::seconds(60));
    Abandon("the checks did not end within 60 s");
  }).detach();
  const int fdErrors = open(strErrors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(fdErrors, 2);
  close(fdErrors);
  const int nExit = KWxRunApp(app, argc, argv);
  std::fflush(stderr);
  dup2(fdSaved, 2);
  close(fdSaved);
  CWxHost::SetPresentObserver(nullptr);
  std::ifstream in(strErrors);
  const std::string strErrorOutput((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::fputs(strErrorOutput.c_str(), stderr);
  Check(nExit == 1, "a run with a failed file ends the program with status 1, not " + std::to_string(nExit));
  Check(strErrorOutput.find(strBroken + " failed the test run: line 2, column ") != std::string::npos,
        "the error output names the failed drawing and why:\n" + strErrorOutput);
  Check(strErrorOutput.find(strGood) == std::string::npos, "the error output leaves the good drawing out");
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  if (CheckFailures() == 0) std::printf("test run window test passed\n");
  return CheckFailures() == 0 ? 0 : 1;
}

}  // namespace TestRunWindowTest_cpp
