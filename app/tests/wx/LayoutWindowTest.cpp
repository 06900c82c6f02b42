// Under an X server, each dialog template of the palettes, the filter editor's pages, the effect
// library, the paint styles and the command history made in turn (a child template inside a
// plain popup), shown, and each control's text measured by the toolkit at its font against the
// control's rectangle: a text that does not fit fails. Buttons that show a picture are passed
// over. SORVALE_SHOTS names a folder that gets a
// picture of each, to look at.
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "platform/ui/core/CDialog.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/Resources.h"
#include "platform/ui/wx/CWxHost.h"
#include "platform/ui/wx/CWxPeer_p.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"
#include "TextFit.h"

#include <wx/wx.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace LayoutWindowTest_cpp {

namespace {

constexpr UINT kHostTemplate = 65000;

// The ids of the DIALOG lines of the resource files that hold the pages and dialogs measured,
// and the command history's.
std::vector<UINT> WaveTemplates() {
  std::vector<UINT> ids{273};
  for (const char* pszFile : {"palettes", "effects", "fe-pages", "fe-matrix-pages", "paint-styles"}) {
    std::ifstream in(std::filesystem::path(SORVALE_RES_DIR) / (std::string(pszFile) + ".rc.txt"));
    std::string strLine;
    while (std::getline(in, strLine))
      if (strLine.rfind("DIALOG ", 0) == 0) ids.push_back(static_cast<UINT>(std::stoul(strLine.substr(7))));
  }
  return ids;
}

// The native windows of the template's buttons that show a picture instead of their text.
std::set<wxWindow*> PictureButtons(CDialog* pDialog, const SDialogTemplate& dialogTemplate) {
  std::set<wxWindow*> buttons;
  for (const SDialogItem& item : dialogTemplate.items)
    if (item.kind == EDialogControl::kButton && (item.dwStyle & (BS_BITMAP | BS_ICON)))
      if (CWnd* pItem = pDialog->GetDlgItem(item.nID)) buttons.insert(CWxHost::GetNativeWindow(pItem));
  return buttons;
}

class CLayoutCheck {
 public:
  explicit CLayoutCheck(CSorvaleApp& app) : m_app(app) {}

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || m_pView) return;
    m_pView = pView;
    WhenShown(m_pView, [this] {
      CheckFloor();
      m_templates = WaveTemplates();
      Check(m_templates.size() > 50, "the dialog templates are found");
      NextTemplate(0);
    });
  }

 private:
  void NextTemplate(size_t nIndex) {
    if (nIndex == m_templates.size()) return Close();
    const UINT nId = m_templates[nIndex];
    const SDialogTemplate* pTemplate = KFindResourceDialog(nId);
    m_pHost.reset();
    m_pDialog = std::make_unique<CDialog>(nId, nullptr);
    if (pTemplate->dwStyle & WS_CHILD) {
      m_pHost = std::make_unique<CDialog>(kHostTemplate, m_app.m_pMainWnd);
      if (!m_pHost->Create(kHostTemplate, m_app.m_pMainWnd)) {
        Check(false, "the host popup is made");
        return Close();
      }
      RECT rc{0, 0, pTemplate->sizeUnits.cx, pTemplate->sizeUnits.cy};
      KMapDialogRect(&rc);
      m_pHost->MoveWindow(RECT{40, 40, 40 + rc.right + 20, 40 + rc.bottom + 20});
      m_pHost->ShowWindow(SW_SHOW);
    }
    CWnd* pParent = m_pHost ? m_pHost.get() : m_app.m_pMainWnd;
    if (!m_pDialog->Create(nId, pParent)) {
      Check(false, "template " + std::to_string(nId) + " makes a dialog");
      return NextTemplate(nIndex + 1);
    }
    if (m_pHost) m_pDialog->MoveWindow(RECT{10, 10, 10 + Width(m_pDialog.get()), 10 + Height(m_pDialog.get())});
    m_pDialog->ShowWindow(SW_SHOW);
    WaitFor([this] { return NativeShown(m_pDialog.get()); }, [this, nIndex, nId](bool bShown) {
      Check(bShown, "template " + std::to_string(nId) + " shows");
      WaitFor([] { return !wxTheApp->HasPendingEvents(); }, [this, nIndex, nId](bool) {
        for (const std::string& strClipped : ClippedTexts(CWxHost::GetNativeWindow(m_pDialog.get()),
                                                          PictureButtons(m_pDialog.get(), *KFindResourceDialog(nId))))
          Check(false, "template " + std::to_string(nId) + ": " + strClipped);
        SaveShot(CWxHost::GetNativeWindow(m_pDialog.get()), "template-" + std::to_string(nId));
        m_pDialog->DestroyWindow();
        if (m_pHost) m_pHost->DestroyWindow();
        NextTemplate(nIndex + 1);
      }, 300);
    });
  }

  // The host's vertical floor: 14 dialog units reach the tallest of a text field, a push
  // button, a drop list and an editable combo box, as the toolkit makes them in a page's panel.
  void CheckFloor() {
    auto* pPanel = new wxPanel(CWxHost::GetNativeWindow(m_app.m_pMainWnd));
    KMarkWxDialogPanel(pPanel);
    const wxString choices[] = {"Mg"};
    wxWindow* controls[] = {new wxTextCtrl(pPanel, wxID_ANY, "Mg"), new wxButton(pPanel, wxID_ANY, "Mg"),
                            new wxChoice(pPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 1, choices),
                            new wxComboBox(pPanel, wxID_ANY, "Mg")};
    int nHeight = 0;
    for (wxWindow* pControl : controls) nHeight = std::max(nHeight, pControl->GetBestSize().GetHeight());
    pPanel->Destroy();
    const int nFloor = KSetDialogUnitFloor(0);
    KSetDialogUnitFloor(nFloor);
    Check(nHeight > 0 && nFloor == (nHeight * 8 + 13) / 14,
          "the dialog unit floor " + std::to_string(nFloor) + " fits controls " + std::to_string(nHeight) + " high");
  }

  static int Width(CWnd* p) {
    RECT rc;
    p->GetWindowRect(&rc);
    return rc.right - rc.left;
  }
  static int Height(CWnd* p) {
    RECT rc;
    p->GetWindowRect(&rc);
    return rc.bottom - rc.top;
  }

  void Close() {
    m_pDialog.reset();
    m_pHost.reset();
    CloseMainWindowUnchanged(m_app);
  }

  CSorvaleApp& m_app;
  CSorvaleView* m_pView = nullptr;
  std::vector<UINT> m_templates;
  std::unique_ptr<CDialog> m_pHost, m_pDialog;
};

}  // namespace

int LayoutWindowTest(int argc, char** argv) {
  const std::filesystem::path folder = MakeQuietTestFolder("layout");
  if (folder.empty()) return 1;
  const std::string strSvg = (folder / "drawing.svg").string();
  std::ofstream(strSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">\n"
                           "<rect x=\"100\" y=\"100\" width=\"100\" height=\"60\" fill=\"teal\"/>\n</svg>\n";
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  // A plain popup to hold each child template while it is measured.
  if (!KLoadResourceText("DIALOG " + std::to_string(kHostTemplate) + " 100 100 \"Layout\"\nEND\n")) return 1;
  CLayoutCheck check(app);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "layout window test", folder,
                       240);
}

}  // namespace LayoutWindowTest_cpp
