// Under an X server, by real input from the input helper's own process (XTEST), two drawings
// open in two tabs, each file checked on disk after each answer:
// - b.svg replaced by another program (a new file moved over it) after it was opened; a nudge
//   and Ctrl+S ask first: Return (Cancel, the default) keeps the other program's file, Alt+Y
//   (overwrite) writes ours;
// - Save As on b's tab with the name a.svg, which the other tab holds: after the chooser's own
//   Replace, a box says another tab holds it; Alt+Y closes that tab and writes b's drawing there;
// - the drawings' folder taken away; a nudge and Ctrl+S: a box titled with the program's name
//   names the file, says its folder does not exist and that the drawing is still open.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/doc/CSorvaleDoc.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "platform/ErrorMessage.h"
#include "platform/ui/core/CMDIFrameWnd.h"
#include "platform/ui/core/UiQueue.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <gtk/gtk.h>
#include <wx/wx.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace SaveSafetyWindowTest_cpp {

namespace {

std::string ReadFile(const std::string& strPath) {
  std::ifstream in(strPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Drawing(const char* pszColour) {
  return std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"240\">\n<rect x=\"100\" y=\"100\" "
                     "width=\"60\" height=\"40\" fill=\"") +
         pszColour + "\"/>\n</svg>\n";
}

const char kTheirs[] = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" height=\"30\"><desc>theirs</desc></svg>\n";

// The shown message box's title, or "".
std::string ShownMessageBoxTitle() {
  GtkWidget* pBox = ShownMessageBox();
  const char* pszTitle = pBox ? gtk_window_get_title(GTK_WINDOW(pBox)) : nullptr;
  return pszTitle ? pszTitle : "";
}

bool BoxSays(const char* pszText) { return ServerShows(ShownMessageBox()) && ShownMessageBoxText().find(pszText) != std::string::npos; }

class CSaveSafetyCheck {
 public:
  CSaveSafetyCheck(CSorvaleApp& app, std::filesystem::path folder) : m_app(app), m_folder(std::move(folder)) {
    m_strA = (m_folder / "a.svg").string();
    m_strB = (m_folder / "b.svg").string();
  }

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || m_pView || !pView->GetDocument() || pView->GetDocument()->GetPathName() != m_strB) return;
    m_pView = pView;
    WhenShown(m_pView, [this] { Select(); });
  }

 private:
  CSorvaleDoc* Doc() { return m_pView->GetDocument(); }

  std::vector<std::string> At(int x, int y) {
    const POINT pt = m_pView->WorldToClientPoint(x, y);
    return ScreenWords(m_pView, pt.x, pt.y);
  }

  void Then(const std::vector<std::string>& input, std::function<bool()> state, const std::string& strWhat,
            std::function<void()> next) {
    SendAndCheck(input, state, strWhat, next, [this] { Close(); });
  }

  // The box the state waits for shows the program's name as its title.
  void CheckTitle(const std::string& strBox) {
    const std::string strTitle = ShownMessageBoxTitle();
    Check(strTitle == KGetApplicationName(), strBox + " is titled \"" + KGetApplicationName() + "\", not \"" + strTitle + "\"");
  }

  void Select() {
    Then(std::vector<std::string>{"move"} + At(130, 120) + std::vector<std::string>{"click", "1"},
         [this] { return Doc()->GetSelectionCount() == 1; }, "the click selected b's rectangle", [this] { ChangedOnDisk(); });
  }

  // Another program saves b.svg after it was opened: a new file moved over it.
  void ChangedOnDisk() {
    {
      std::ofstream(m_strB + ".new", std::ios::binary) << kTheirs;
    }
    std::filesystem::rename(m_strB + ".new", m_strB);
    Then({"key", "Right", "wait", "100", "key", "ctrl+s"}, [] { return BoxSays("has changed on disk"); },
         "the nudge and Ctrl+S ask before overwriting the changed file", [this] {
           CheckTitle("the question");
           Then({"key", "Return"}, [this] { return !ShownMessageBox() && ViewSettled(m_pView); }, "Return answered it (Cancel)", [this] {
             Check(ReadFile(m_strB) == kTheirs, "after Cancel the other program's b.svg is kept:\n" + ReadFile(m_strB));
             Check(Doc()->IsModified(), "after Cancel the drawing is still modified");
             Overwrite();
           });
         });
  }

  void Overwrite() {
    Then({"key", "ctrl+s"}, [] { return BoxSays("has changed on disk"); }, "Ctrl+S asks again", [this] {
      Then({"key", "alt+y"}, [this] { return !ShownMessageBox() && !Doc()->IsModified(); }, "Alt+Y (overwrite) saved the drawing",
           [this] {
             const std::string strText = ReadFile(m_strB);
             Check(strText.find("rgb(255,165,0)") != std::string::npos && strText.find("theirs") == std::string::npos,
                   "after overwrite b.svg holds the program's drawing:\n" + strText);
             SaveAsOntoTheOtherTab();
           });
    });
  }

  int TabCount() {
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(m_app.m_pMainWnd);
    return pMain ? static_cast<int>(pMain->GetMDIChildren().size()) : 0;
  }

  void SaveAsOntoTheOtherTab() {
    Check(TabCount() == 2, "both drawings are open");
    Then({"key", "alt+f", "wait", "500", "key", "a"}, [] { return ServerShows(ShownFileChooser()); }, "File > Save As shows the chooser",
         [this] {
           Then(std::vector<std::string>{"key", "ctrl+a"} + TypingOf("a.svg") + std::vector<std::string>{"wait", "200", "key", "Return"},
                [] { return BoxSays("already exists"); }, "the chooser asks about replacing a.svg", [this] {
                  Then({"key", "Return"}, [] { return BoxSays("is open in another tab"); },
                       "after Replace a box says another tab holds a.svg", [this] {
                         CheckTitle("the box about the other tab");
                         Check(ReadFile(m_strA) == Drawing("teal"), "a.svg is untouched while the box asks");
                         Then({"key", "alt+y"}, [this] { return !ShownMessageBox() && TabCount() == 1 && Doc()->GetPathName() == m_strA; },
                              "Alt+Y closed a's tab and b's drawing took the name a.svg", [this] {
                                const std::string strText = ReadFile(m_strA);
                                Check(strText.find("rgb(255,165,0)") != std::string::npos, "a.svg holds b's drawing:\n" + strText);
                                FolderGone();
                              });
                       });
                });
         });
  }

  // The folder is taken away under the open drawing: the save fails and says why.
  void FolderGone() {
    std::filesystem::rename(m_folder, m_folder.string() + "-gone");
    Then({"key", "Right", "wait", "100", "key", "ctrl+s"}, [] { return BoxSays("could not be saved to"); },
         "Ctrl+S into a folder that is gone says the drawing could not be saved", [this] {
           const std::string strText = ShownMessageBoxText();
           CheckTitle("the failed save's message");
           Check(strText.find(m_strA) != std::string::npos && strText.find("does not exist") != std::string::npos &&
                     strText.find("still open") != std::string::npos && strText.find("Save As") != std::string::npos &&
                     strText.find("empty") == std::string::npos,
                 "the message names the file, says its folder does not exist and the drawing is still open:\n" + strText);
           Then({"key", "Return"}, [] { return !ShownMessageBox(); }, "Return closed the message", [this] {
             Check(Doc()->IsModified(), "the drawing is still modified after the failed save");
             std::filesystem::rename(m_folder.string() + "-gone", m_folder);
             Close();
           });
         });
  }

  void Close() {
    std::error_code ec;
    if (!std::filesystem::exists(m_folder)) std::filesystem::rename(m_folder.string() + "-gone", m_folder, ec);
    CloseMainWindowUnchanged(m_app);
  }

  CSorvaleApp& m_app;
  std::filesystem::path m_folder;
  std::string m_strA, m_strB;
  CSorvaleView* m_pView = nullptr;
};

}  // namespace

int SaveSafetyWindowTest(int argc, char** argv) {
  const std::filesystem::path folder = MakeQuietTestFolder("save-safety");
  if (folder.empty()) return 1;
  const std::filesystem::path drawings = folder / "drawings";
  std::filesystem::create_directory(drawings);
  const std::string strA = (drawings / "a.svg").string(), strB = (drawings / "b.svg").string();
  std::ofstream(strA) << Drawing("teal");
  std::ofstream(strB) << Drawing("orange");
  CSorvaleApp app;
  const char* args[] = {strA.c_str(), strB.c_str()};
  app.SetCommandLine(2, args);
  CSaveSafetyCheck check(app, drawings);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "save safety window test", folder);
}

}  // namespace SaveSafetyWindowTest_cpp
