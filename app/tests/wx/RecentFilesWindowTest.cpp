// Under an X server, with real input through XTEST from the input helper (a process of its own):
// the program started in a folder with a drawing named by a relative path ("work/banner.svg"),
// its absolute path already in the recent-file list from an earlier session.
// - The drawing keeps its absolute path; the recent-file list names it once, by that path.
// - Ctrl+9 shows the Preview tab, which loads the file by its absolute path.
// - Save As typed (Alt+F, A), a new name typed into the toolkit's file chooser and Return: the
//   new file heads the recent-file list at once, by its absolute path.
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/doc/CSorvaleDoc.h"
#include "app/shell/CChildFrame.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CSorvaleApp.h"
#include "app/shell/CWebPreviewDoc.h"
#include "app/view/CSorvaleView.h"
#include "platform/settings/CSettingsStore.h"
#include "platform/ui/wx/CWxHost.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <wx/wx.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace RecentFilesWindowTest_cpp {

namespace {

CChildFrame* Active(CWinApp& app) {
  auto* pMain = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
  return pMain ? dynamic_cast<CChildFrame*>(pMain->MDIGetActive()) : nullptr;
}

std::string Listed(const std::vector<std::string>& files) {
  std::string strAll;
  for (const std::string& s : files) strAll += "[" + s + "]";
  return strAll;
}

class CRecentCheck {
 public:
  CRecentCheck(CSorvaleApp& app, std::filesystem::path work) : m_app(app), m_work(std::move(work)) {}

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || m_pView) return;
    m_pView = pView;
    WhenShown(m_pView, [this] { Opened(); });
  }

 private:
  void Opened() {
    const std::string strBanner = (m_work / "banner.svg").string();
    CDocument* pDoc = Active(m_app) ? Active(m_app)->GetDrawingDocument() : nullptr;
    Check(pDoc && pDoc->GetPathName() == strBanner,
          "the drawing keeps its absolute path " + strBanner + ", not " + (pDoc ? pDoc->GetPathName() : std::string("none")));
    const std::vector<std::string>& files = m_app.GetRecentFiles();
    Check(files == std::vector<std::string>{strBanner}, "the recent-file list names the drawing once, by its absolute path: " + Listed(files));
    SendAndCheck({"key", "ctrl+9"}, [this] { return Active(m_app) && Active(m_app)->GetCurrentTab() == 2; }, "Ctrl+9 shows the Preview tab",
                 [this, strBanner] {
                   CWebPreviewDoc* pPreview = Active(m_app)->GetPreviewDocument();
                   const std::string strShown = pPreview ? pPreview->GetPreviewPath() : std::string();
                   Check(strShown == strBanner, "the preview loads the drawing by its absolute path, not \"" + strShown + "\"");
                   SaveAs();
                 },
                 [this] { Close(); });
  }

  // Save As: the chooser opens in the drawing's folder; the new name typed over the old.
  void SaveAs() {
    const std::string strCopy = (m_work / "copy.svg").string();
    SendInput(std::vector<std::string>{"key", "ctrl+7", "wait", "300", "key", "alt+f", "wait", "300", "key", "a", "window", "Save",
                                       "30", "wait", "300", "key", "ctrl+a"} +
                  TypingOf("copy.svg") + std::vector<std::string>{"wait", "300", "key", "Return"},
              [this, strCopy](bool bSent) {
                Check(bSent, "Save As and the new name were typed");
                WaitFor([strCopy] { return ShownFileChooser() == nullptr && std::filesystem::exists(strCopy); }, [this, strCopy](bool bSaved) {
                  Check(bSaved, "Save As wrote " + strCopy);
                  const std::vector<std::string>& files = m_app.GetRecentFiles();
                  Check(!files.empty() && files.front() == strCopy, "the saved file heads the recent-file list: " + Listed(files));
                  Check(files.size() == 2, "the list holds the two files once each: " + Listed(files));
                  Close();
                });
              });
  }

  void Close() { CloseMainWindowUnchanged(m_app); }

  CSorvaleApp& m_app;
  std::filesystem::path m_work;
  CSorvaleView* m_pView = nullptr;
};

}  // namespace

int RecentFilesWindowTest(int argc, char** argv) {
  const std::filesystem::path folder = MakeQuietTestFolder("recent");
  if (folder.empty()) return 1;
  // The file chooser keeps its own settings in memory: no settings daemon here.
  setenv("GSETTINGS_BACKEND", "memory", 1);
  const std::filesystem::path work = folder / "work";
  std::filesystem::create_directories(work);
  std::ofstream(work / "banner.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"60\">"
                                        "<rect width=\"120\" height=\"60\" fill=\"#0000ff\"/></svg>\n";
  {
    CSettingsStore settings;
    settings.Open(KDefaultSettingsPath());
    settings.WriteProfileString("Recent File List", "File1", (work / "banner.svg").c_str());
  }
  const std::filesystem::path started = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  CSorvaleApp app;
  const char* args[] = {"work/banner.svg"};
  app.SetCommandLine(1, args);
  CRecentCheck check(app, work);
  const int nResult =
      RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "recent files window test", folder);
  std::error_code ec;
  std::filesystem::current_path(started, ec);
  return nResult;
}

}  // namespace RecentFilesWindowTest_cpp
