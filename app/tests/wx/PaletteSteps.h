#pragma once
// What the palette window tests share: the drawing's view as it first presents, the properties
// palette and its Fill and Stroke page, the selected element, the canvas as the X server shows
// it, steps of real input that each wait for the state they should bring, and a close that asks
// nothing.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/commands/CCmdVectorMixins.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/palettes/CPaletteBars.h"
#include "app/palettes/CPropFillStrokeDlg.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "platform/ui/core/CDocManager.h"
#include "platform/ui/core/CDocTemplate.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/wx/CWxHost.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <wx/aui/auibar.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

class CPaletteSteps {
 public:
  explicit CPaletteSteps(CSorvaleApp& app) : m_app(app) {}
  virtual ~CPaletteSteps() = default;

  // The steps start once, on the first view: a drawing the steps open again presents a view of
  // its own, which the steps take up themselves.
  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || m_bStarted) return;
    m_bStarted = true;
    m_pView = pView;
    WhenShown(m_pView, [this] { Start(); });
  }

 protected:
  // The first step, once the drawing's view shows its picture on the screen.
  virtual void Start() = 0;

  CPropertiesDlg* Palette() {
    auto* pMain = dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
    return pMain && pMain->GetPropertiesBar() ? &pMain->GetPropertiesBar()->GetPropertiesDlg() : nullptr;
  }
  CPropFillStrokeDlg* FillStrokePage() {
    CPropertiesDlg* pDlg = Palette();
    CPropertiesDlg::SPageRecord* pRecord = pDlg ? pDlg->GetPageForTab(1) : nullptr;
    return pRecord ? dynamic_cast<CPropFillStrokeDlg*>(pRecord->pPage.get()) : nullptr;
  }
  // The fill picker's colour grid while it is open (it holds the pointer), or null.
  CWnd* ColourGrid() {
    CWnd* pCapture = GetCapture();
    CPropFillStrokeDlg* pPage = FillStrokePage();
    if (!pCapture || !pPage || pCapture == &pPage->m_fillPicker.GetStyleButton() || !NativeShown(pCapture)) return nullptr;
    return pCapture;
  }
  // The one element selected, or null.
  VIVectorObject* SelectedElement() {
    VIVectorObject* pSelection = m_pView->GetDocument()->GetSelection();
    return pSelection && pSelection->GetChildCount() == 1 ? KChildAt(pSelection, 0) : nullptr;
  }
  COLORREF CanvasAt(int x, int y) { return CanvasOnScreen(m_pView, x, y); }
  // Every open document of every template, and how many of them are drawings.
  static std::vector<CDocument*> Documents() {
    std::vector<CDocument*> documents;
    if (CWinApp* pApp = AfxGetApp(); pApp && pApp->m_pDocManager)
      for (const auto& pTemplate : pApp->m_pDocManager->GetTemplates())
        for (CDocument* pDoc : pTemplate->GetDocuments()) documents.push_back(pDoc);
    return documents;
  }
  static int OpenDrawings() {
    int nCount = 0;
    for (CDocument* pDoc : Documents())
      if (dynamic_cast<CSorvaleDoc*>(pDoc)) ++nCount;
    return nCount;
  }
  // Sends the input, then waits for state() and checks it under strWhat: next() when it holds,
  // else the run closes.
  void Then(const std::vector<std::string>& input, std::function<bool()> state, const std::string& strWhat,
            std::function<void()> next) {
    SendAndCheck(input, state, strWhat, next, [this] { Close(); });
  }
  // A click on the palette's Fill and Stroke tab, checked under strWhat once the page shows and
  // shown() holds.
  void ClickFillStrokeTab(std::function<bool()> shown, const std::string& strWhat, std::function<void()> next) {
    CPropertiesDlg* pDlg = Palette();
    RECT rc{};
    if (!pDlg || !pDlg->GetTabs().GetItemRect(1, &rc)) {
      Check(false, "the palette has a Fill and Stroke tab");
      return Close();
    }
    Then(std::vector<std::string>{"move"} + ScreenWords(&pDlg->GetTabs(), (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2) +
             std::vector<std::string>{"click", "1"},
         [this, shown] { return FillStrokePage() && Palette()->GetShownPage() == FillStrokePage() && shown(); }, strWhat,
         std::move(next));
  }
  // A click on the tool palette's button of the tool, checked under strWhat once shown() holds.
  void PickTool(int nTool, std::function<bool()> shown, const std::string& strWhat, std::function<void()> next) {
    auto* pMain = dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
    if (!pMain) return Close();
    ClickBarButton(pMain->GetToolPalette(), nTool, std::move(shown), strWhat, std::move(next));
  }
  // A click on the bar's button of the command, checked under strWhat once state() holds.
  void ClickBarButton(CToolBar& bar, int nCommand, std::function<bool()> state, const std::string& strWhat,
                      std::function<void()> next) {
    auto* pBar = dynamic_cast<wxAuiToolBar*>(CWxHost::GetNativeWindow(&bar));
    if (!pBar) {
      Check(false, "the bar is a toolkit bar");
      return Close();
    }
    const wxRect button = pBar->GetToolRect(bar.CommandToIndex(nCommand) + 1);
    const wxPoint centre = pBar->ClientToScreen(button.GetPosition() + wxPoint(button.width / 2, button.height / 2));
    Then({"move", std::to_string(centre.x), std::to_string(centre.y), "click", "1"}, std::move(state), strWhat, std::move(next));
  }
  // Every open drawing marked unchanged, then the main window closes without asking (the view
  // the steps began with may be closed by then).
  void Close() { CloseMainWindowUnchanged(m_app); }

  CSorvaleApp& m_app;
  CSorvaleView* m_pView = nullptr;
  bool m_bStarted = false;
};

// Runs the program on a drawing of the SVG text (the file strFile in a test folder of its own)
// with the checks of a TCheck made for the program; prints "strName window test passed" when
// none failed, and answers the exit status.
template <class TCheck>
int KRunPaletteTest(int argc, char** argv, const std::string& strName, const std::string& strFile, const std::string& strSvg) {
  const std::filesystem::path folder = MakeQuietTestFolder(strFile.substr(0, strFile.find('.')));
  if (folder.empty()) return 1;
  const std::string strPath = (folder / strFile).string();
  std::ofstream(strPath) << strSvg;
  CSorvaleApp app;
  const char* args[] = {strPath.c_str()};
  app.SetCommandLine(1, args);
  TCheck check(app);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, strName + " window test", folder);
}
