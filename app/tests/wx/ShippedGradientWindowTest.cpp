// Under an X server, by real input from the input helper's own process (XTEST), over a copy of
// the shipped gradients with their write bits off, as the program is installed: Edit on the
// gradient page opens the editor on the first shipped gradient, Add Stop and OK in its stop
// dialog add a stop, and OK says that the shipped library is read-only and offers to save the
// edit in the user's own library under a new name. Yes stores it there (the file read back holds
// the new name and the added stop), the editor closes and the shipped file is as it was.
// Exit status 0 on success, 1 on a failure (each printed), 77 without XTEST.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/paint/CSVGStopAttribDlg.h"
#include "app/paint/GradientEditor.h"
#include "app/paint/PickerPages.h"
#include "app/paint/ResourceLibraries.h"
#include "app/shell/CSorvaleApp.h"
#include "platform/files/KDataFolder.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/UiQueue.h"
#include "PickerSteps.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <wx/wx.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace ShippedGradientWindowTest_cpp {

namespace {

namespace fs = std::filesystem;

CFCStyleGradientSelect*& s_pPage = WatchedGradientPage();

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every file and folder below the folder (and the folder) without, or again with, write bits.
void SetWritable(const fs::path& folder, bool bWritable) {
  const auto perms = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  const fs::perm_options how = bWritable ? fs::perm_options::add : fs::perm_options::remove;
  std::error_code ec;
  if (bWritable) fs::permissions(folder, fs::perms::owner_write, how, ec);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, ec))
    fs::permissions(entry.path(), bWritable ? fs::perms::owner_write : perms, how, ec);
  if (!bWritable) fs::permissions(folder, perms, how, ec);
}

// A left click at the middle of a control of the dialog.
std::vector<std::string> ClickOn(CWnd* pDialog, UINT nID) {
  CWnd* pControl = pDialog ? pDialog->GetDlgItem(nID) : nullptr;
  if (!pControl) return {};
  RECT rc;
  pControl->GetClientRect(&rc);
  return std::vector<std::string>{"move"} + ScreenWords(pControl, rc.right / 2, rc.bottom / 2) + std::vector<std::string>{"click", "1"};
}

class CShippedGradientCheck {
 public:
  explicit CShippedGradientCheck(fs::path shipped) : m_shipped(std::move(shipped)) {}

  void OnPresent(CWnd* pWnd) {
    // The dialogs are known by the controls they draw themselves.
    for (CWnd* p = pWnd; p; p = p->GetParent()) {
      if (auto* pEditor = dynamic_cast<VGradientSelect*>(p)) m_pEditor = pEditor;
      if (auto* pStops = dynamic_cast<CSVGStopAttribDlg*>(p)) m_pStops = pStops;
    }
    m_starter.OnPresent(pWnd);
  }

 private:
  void Run() {
    // The libraries read the read-only copy as the shipped folder, and write to the user's.
    SetResourceLibraryFolders(m_shipped.parent_path().string().c_str(), GetResourceUserDirectory().c_str());
    GetGradientCache().Flush();
    m_style.LoadSettings("ShippedGradientWindowTest");
    TComPtr<VIVectorObject> first = GetGradientCache().GetItem(0);
    m_strFile = first ? std::string(GetGradientCache().GetFileOfResource(first.Get())) : std::string();
    Check(m_strFile.rfind(m_shipped.string(), 0) == 0 && fs::path(m_strFile).extension() == ".svg",
          "the first gradient is a shipped one of an SVG file: " + m_strFile);
    if (m_strFile.rfind(m_shipped.string(), 0) != 0) {
      SetWritable(m_shipped, true);
      return Quit();
    }
    m_strShippedText = ReadText(m_strFile);
    m_strName = CFCStyleGradient::GetGradientId(first.Get());
    m_ownFile = fs::path(std::string(GetGradientCache().GetFolder())) / "UserGradients.svg";
    SetGradientPickerRunner(&RunWatchedGradientPage);
    WaitFor([] { return s_pPage && NativeShown(s_pPage->GetDlgItem(CFCStyleGradientSelect::IDC_EDIT)); }, [this](bool bShown) {
      Check(bShown, "the gradient page shows its Edit button");
      if (!bShown) return End();
      Check(s_pPage->List().GetCurSel() == 0, "the page starts on the first gradient");
      m_nCount = s_pPage->Data().nCount;
      // Each dialog is clicked once it keeps its place (a window manager places it after it shows).
      WhenSettled(s_pPage, [this] {
        SendAndCheck(ClickOn(s_pPage, CFCStyleGradientSelect::IDC_EDIT), [this] { return m_pEditor && NativeShown(m_pEditor); },
                     "Edit opens the editor on the shipped gradient", [this] { WhenSettled(m_pEditor, [this] { AddStop(); }); },
                     [this] { End(); });
      });
    });
    m_style.EditStyle();  // runs the page until it ends
    SetGradientPickerRunner(nullptr);
    SetWritable(m_shipped, true);
    Quit();
  }

  void AddStop() {
    m_nStops = static_cast<int>(m_pEditor->Bar().GetStops().size());
    SendAndCheck(ClickOn(m_pEditor, VGradientSelect::IDC_ADD), [this] { return m_pStops && NativeShown(m_pStops); },
                 "Add Stop asks for the stop's attributes", [this] {
                   WhenSettled(m_pStops, [this] {
                     SendAndCheck(ClickOn(m_pStops, IDOK),
                                  [this] { return static_cast<int>(m_pEditor->Bar().GetStops().size()) == m_nStops + 1; },
                                  "OK adds the stop", [this] { PressOK(); }, [this] { End(); });
                   });
                 },
                 [this] { End(); });
  }

  void PressOK() {
    SendAndCheck(ClickOn(m_pEditor, IDOK), [] { return !ShownMessageBoxText().empty(); },
                 "OK on the edited shipped gradient asks a question", [this] {
                   const std::string strText = ShownMessageBoxText();
                   Check(strText.find("read-only") != std::string::npos, "it says that the shipped library is read-only: " + strText);
                   Check(strText.find("your own library") != std::string::npos, "it offers the user's own library: " + strText);
                   SendAndCheck({"key", "Return"}, [this] { return ReadText(m_ownFile).find("<stop") != std::string::npos; },
                                "Yes stores the edited gradient in " + m_ownFile.string(), [this] { CheckStored(); }, [this] { End(); });
                 },
                 [this] { End(); });
  }

  void CheckStored() {
    const std::string strOwn = ReadText(m_ownFile);
    Check(strOwn.find("id=\"" + m_strName + "\"") == std::string::npos, "the copy has a name of its own:\n" + strOwn);
    Check(strOwn.find("id=\"" + m_strName + "_2\"") != std::string::npos, "the copy is named \"" + m_strName + "_2\":\n" + strOwn);
    int nStops = 0;
    for (size_t i = strOwn.find("<stop"); i != std::string::npos; i = strOwn.find("<stop", i + 1)) ++nStops;
    Check(nStops == m_nStops + 1, "the copy holds the added stop (" + std::to_string(nStops) + " stops)");
    // The editor has closed with OK once the page shows the stored gradient as its last cell.
    WaitFor([this] { return s_pPage->Data().nCount == m_nCount + 1 && s_pPage->List().GetCurSel() == m_nCount; }, [this](bool bClosed) {
      Check(bClosed, "the editor closes and the page selects the stored gradient");
      Check(ReadText(m_strFile) == m_strShippedText, "the shipped file is unchanged");
      End();
    });
  }

  // Ends the page (the checks are over or cannot go on).
  void End() {
    if (s_pPage) s_pPage->EndDialog(IDCANCEL);
  }

  void Quit() {
    if (CWinApp* pApp = AfxGetApp(); pApp && pApp->m_pMainWnd) ::PostMessage(pApp->m_pMainWnd, WM_CLOSE);
  }

  fs::path m_shipped;
  fs::path m_ownFile;
  std::string m_strFile, m_strShippedText, m_strName;
  VGradientSelect* m_pEditor = nullptr;
  CSVGStopAttribDlg* m_pStops = nullptr;
  int m_nStops = 0;
  int m_nCount = 0;
  CFCStyleGradient m_style;
  CPageStarter m_starter{[this] { Run(); }};
};

}  // namespace

int ShippedGradientWindowTest(int argc, char** argv) {
  const fs::path folder = MakeQuietTestFolder("shippedgradient");
  if (folder.empty()) return 1;
  // The shipped gradients as installed: a copy without write bits.
  const fs::path shipped = folder / "data" / "Gradients";
  fs::create_directories(shipped.parent_path());
  fs::copy(fs::path(KGetDataFolder()) / "Gradients", shipped, fs::copy_options::recursive);
  SetWritable(shipped, false);
  const std::string strSvg = (folder / "page.svg").string();
  std::ofstream(strSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\"/>\n";
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CShippedGradientCheck check(shipped);
  // The folder goes at the end, once the checks have given the copy its write bits back.
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "shipped gradient window test", folder);
}

}  // namespace ShippedGradientWindowTest_cpp
