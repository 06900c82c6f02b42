// Under an X server, with real input through XTEST from the input helper's own process: a click
// selects a rectangle; Object > Effect > Apply Effect typed on the keyboard opens "Effects"; a
// click on its list drops the grid of thumbnails (the selected rectangle under each shipped
// effect), which reads back from the screen equal to its bitmap; every text of the chooser and
// of the shown effect's controls, measured by the toolkit, fits its control; a click on the Soft Blur cell
// and on OK apply that effect, and the canvas read back shows the blur beside the rectangle.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/doc/CSorvaleDoc.h"
#include "app/filtereditor/CFilterEffectDlg.h"
#include "app/filtereditor/FilterAccess.h"
#include "app/paint/EffectCache.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/UiQueue.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"
#include "TextFit.h"
#include "platform/ui/wx/CWxHost.h"

#include <wx/wx.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace EffectsWindowTest_cpp {

namespace {

class CEffectsCheck {
 public:
  explicit CEffectsCheck(CSorvaleApp& app) : m_app(app) {}

  void OnPresent(CWnd* pWnd) {
    if (auto* pView = dynamic_cast<CSorvaleView*>(pWnd); pView && !m_pCanvas) {
      m_pCanvas = pView;
      WhenShown(m_pCanvas, [this] { Select(); });
    }
    // The chooser, or any of its controls, painted on the screen.
    for (CWnd* p = pWnd; p && !m_pDialog; p = p->GetParent()) {
      if (auto* pDialog = dynamic_cast<CFilterEffectDlg*>(p)) {
        m_pDialog = pDialog;
        // Clicked once it keeps its place on the screen.
        WhenSettled(m_pDialog, [this] { DropGrid(); });
      }
    }
  }

 private:
  COLORREF CanvasScreenAt(int x, int y) { return CanvasOnScreen(m_pCanvas, x, y); }

  void Then(const std::vector<std::string>& input, std::function<bool()> state, const std::string& strWhat,
            std::function<void()> next) {
    SendAndCheck(input, state, strWhat, std::move(next), [this] { Close(); });
  }

  void Select() {
    Check(CanvasScreenAt(97, 120) == RGB(255, 255, 255), "white beside the rectangle before");
    const POINT pt = m_pCanvas->WorldToClientPoint(150, 130);
    Then(std::vector<std::string>{"move"} + ScreenWords(m_pCanvas, pt.x, pt.y) + std::vector<std::string>{"click", "1"},
         [this] { return m_pCanvas->GetDocument()->GetSelectionCount() == 1; }, "the click selected the rectangle",
         [this] {
           // Object > Effect > Apply Effect; the chooser's own check goes on from OnPresent.
           SendInput({"key", "alt+o", "key", "e", "key", "a"}, [this](bool bSent) {
             if (!bSent) return Close();
             WaitFor([this] { return m_pDialog != nullptr; }, [this](bool bOpen) {
               Check(bOpen, "Apply Effect opened \"Effects\"");
               if (!bOpen) Close();
             });
           });
         });
  }

  // Every text of the chooser and of the current effect's controls shows whole.
  void CheckTexts() {
    const std::string strEffect = KEffectCaption(m_pDialog->GetCurrentEffect());
    for (const std::string& strClipped : ClippedTexts(m_pDialog)) Check(false, strEffect + ": " + strClipped);
    SaveShot(CWxHost::GetNativeWindow(m_pDialog), "effects-" + strEffect);
  }

  void DropGrid() {
    Check(m_pDialog->GetWindowText() == "Effects", "the chooser's caption is \"Effects\"");
    CheckTexts();
    Check(m_pDialog->GetEffectCount() >= 4, "the shipped effects are listed");
    CDropListCtrl& list = m_pDialog->GetDropList();
    RECT rc;
    list.GetClientRect(&rc);
    m_pGrid = list.GetGrid();
    Then(std::vector<std::string>{"move"} + ScreenWords(&list, rc.right / 2, rc.bottom / 2) + std::vector<std::string>{"click", "1"},
         [this] { return m_pGrid->m_hWnd && GetCapture() == m_pGrid && CountScreenDifferences(m_pGrid) == 0; },
         "a click on the list dropped the grid of thumbnails, on screen as in its bitmap", [this] { ChooseSoftBlur(); });
  }

  void ChooseSoftBlur() {
    // Every shown cell holds a picture: the teal rectangle somewhere in it.
    CDib32* pDib = m_pGrid->GetBackingDib();
    for (int nCell = 0; nCell < m_pDialog->GetEffectCount() && nCell < 9; ++nCell) {
      const RECT rc = m_pGrid->CellRect(nCell);
      bool bTeal = false;
      for (int y = rc.top; y < rc.bottom && !bTeal; ++y)
        for (int x = rc.left; x < rc.right && !bTeal; ++x) {
          const COLORREF cr = pDib->GetPixel(x, y);
          bTeal = GetRValue(cr) < 60 && GetGValue(cr) > 90 && GetBValue(cr) > 90;
        }
      Check(bTeal, "thumbnail " + std::to_string(nCell) + " shows the rectangle");
    }
    int nSoft = -1;
    for (int i = 0; i < m_pDialog->GetEffectCount(); ++i)
      if (KEffectCaption(GetXMLFilterCache().GetList()[i].Get()) == "Soft Blur") nSoft = i;
    if (nSoft < 0 || nSoft >= 9) {
      Check(false, "Soft Blur is among the first nine effects");
      return Close();
    }
    const RECT rc = m_pGrid->CellRect(nSoft);
    Then(std::vector<std::string>{"move"} + ScreenWords(m_pGrid, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2) +
             std::vector<std::string>{"click", "1"},
         [this] { return KEffectCaption(m_pDialog->GetCurrentEffect()) == "Soft Blur" && GetCapture() == nullptr; },
         "a click on the Soft Blur thumbnail made it the current effect", [this] {
           CheckTexts();
           PressOk();
         });
  }

  void PressOk() {
    CWnd* pOk = m_pDialog->GetDlgItem(IDOK);
    RECT rc;
    pOk->GetClientRect(&rc);
    CSorvaleDoc* pDoc = static_cast<CSorvaleDoc*>(m_pCanvas->GetDocument());
    const int nSteps = pDoc->GetHistory().GetCount();
    Then(std::vector<std::string>{"move"} + ScreenWords(pOk, rc.right / 2, rc.bottom / 2) + std::vector<std::string>{"click", "1"},
         [this, pDoc, nSteps] {
           return pDoc->GetHistory().GetCount() == nSteps + 1 && CanvasScreenAt(97, 120) != RGB(255, 255, 255) &&
                  CountScreenDifferences(m_pCanvas) == 0;
         },
         "OK applied the blur as one step, and the canvas shows it beside the rectangle", [this] { Close(); });
  }

  void Close() {
    if (m_pCanvas && m_pCanvas->GetDocument()) m_pCanvas->GetDocument()->SetModifiedFlag(FALSE);
    if (m_app.m_pMainWnd) ::PostMessage(m_app.m_pMainWnd, WM_CLOSE);
  }

  CSorvaleApp& m_app;
  CSorvaleView* m_pCanvas = nullptr;
  CFilterEffectDlg* m_pDialog = nullptr;
  CDropListGrid* m_pGrid = nullptr;
};

}  // namespace

int EffectsWindowTest(int argc, char** argv) {
  const std::filesystem::path folder = MakeQuietTestFolder("effects");
  if (folder.empty()) return 1;
  const std::string strSvg = (folder / "rect.svg").string();
  std::ofstream(strSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">\n"
                           "<rect x=\"100\" y=\"100\" width=\"100\" height=\"60\" fill=\"teal\"/>\n</svg>\n";
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CEffectsCheck check(app);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "effects window test", folder);
}

}  // namespace EffectsWindowTest_cpp
