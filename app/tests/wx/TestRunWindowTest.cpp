// Under an X server: the program started with "-svg -exit LIST" over a list naming a drawing
// that decodes and one that does not. The progress window's log, read from the toolkit's list,
// says which passed and which failed with the decoder's place and message, its step line how
// many failed; Return typed through XTEST from the input helper's own process closes it; the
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

// The progress window as the toolkit shows it, or null.
wxWindow* ProgressWindow() {
  for (wxWindow* pWindow : wxTopLevelWindows)
    if (auto* pDialog = dynamic_cast<wxDialog*>(pWindow);
        pDialog && pDialog->IsShownOnScreen() && pDialog->GetTitle() == "Sorvale Testing Progress")
      return pDialog;
  return nullptr;
}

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

// Once the run has ended in the window: its log read back, then Return typed into it (OK is
// the default button), which closes it, and -exit the program.
void CheckTheWindow(const std::string& strGood, const std::string& strBroken) {
  WaitFor([] { return ProgressWindow() && ShowsText(ProgressWindow(), kDone); }, [strGood, strBroken](bool bDone) {
    Check(bDone, "the progress window shows and its step line ends with \"" + std::string(kDone) + "\"");
    if (!ProgressWindow()) return;
    const std::string strLog = ShownLog(ProgressWindow());
    Check(strLog.find("passed: " + strGood + "\n") != std::string::npos, "the log says the good drawing passed:\n" + strLog);
    Check(strLog.find("FAILED: " + strBroken + "\n    line 2, column ") != std::string::npos,
          "the log names the failed drawing and the place of its problem:\n" + strLog);
    SendInput({"window", "Sorvale Testing Progress", "10", "key", "Return"},
              [](bool bSent) { Check(bSent, "Return was typed into the progress window"); });
  }, 30000);
}

}  // namespace

int TestRunWindowTest(int argc, char** argv) {
  const std::filesystem::path folder = MakeQuietTestFolder("test-run");
  if (folder.empty()) return 1;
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
    if (!bStarted) CheckTheWindow(strGood, strBroken);
    bStarted = true;
  });
  // The program's error output goes to a file while it runs, and is passed on afterwards.
  std::fflush(stderr);
  const int fdSaved = dup(2);
  std::thread([fdSaved] {
    std::this_thread::sleep_for(std::chrono::seconds(60));
    dprintf(fdSaved, "FAILED: the checks did not end within 60 s\n");
    std::_Exit(1);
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
