// Under an X server, by real input from the input helper's own process (XTEST), the keyboard in
// two dialogs:
// - the gradient picker page: New and Copy, picture buttons reached by Tab, are pressed by Space
//   and by Return (each opens the library's save dialog; Escape closes it), and Return on them
//   leaves the page open; Tab reaches the list of gradients, which shows its ring, and Right and
//   Left choose the next and the previous gradient as a click does, which Return (OK) keeps;
// - the Effects chooser (Object > Effect > Apply Effect typed): Tab goes from the effect list
//   through the shown effect's number fields and its colour well, as its dialog lays them out,
//   to OK, Cancel and the list again; Shift+Tab back the same way.
// Exit status 0 on success, 1 on a failure (each printed), 77 without XTEST.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/doc/CSorvaleDoc.h"
#include "app/filtereditor/CFilterEffectDlg.h"
#include "app/paint/EffectCache.h"
#include "app/paint/PickerPages.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/wx/CWxHost.h"
#include "PickerSteps.h"
#include "ScreenCheck.h"

#include <wx/wx.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace DialogKeysWindowTest_cpp {

namespace {

CFCStyleGradientSelect*& s_pPage = WatchedGradientPage();

const char kRectDrawing[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">\n"
    "<rect x=\"100\" y=\"100\" width=\"100\" height=\"60\" fill=\"teal\"/>\n</svg>\n";

class CDialogKeysCheck {
 public:
  void OnPresent(CWnd* pWnd) {
    if (auto* pView = dynamic_cast<CSorvaleView*>(pWnd); pView && !m_pCanvas) m_pCanvas = pView;
    m_starter.OnPresent(pWnd);
    for (CWnd* p = pWnd; p && !m_pChooser; p = p->GetParent())
      if (auto* pDialog = dynamic_cast<CFilterEffectDlg*>(p)) {
        m_pChooser = pDialog;
        WhenSettled(m_pChooser, [this] { WalkChooser(); });
      }
  }

 private:
  // The gradient page runs from the framework's timer until it ends; the chooser comes next.
  void Run() {
    m_style.LoadSettings("DialogKeysWindowTest");  // the library's first gradient chosen, for Copy
    SetGradientPickerRunner(&RunWatchedGradientPage);
    WaitFor([] { return s_pPage && NativeShown(s_pPage->GetDlgItem(CFCStyleGradientSelect::IDC_COPY)); },
            [this](bool bShown) {
              Check(bShown, "the gradient page shows its New and Copy buttons");
              if (!bShown) return EndPage();
              WhenSettled(s_pPage, [this] { PressButton(0); });
            });
    m_style.EditStyle();  // runs the page until it ends
    SetGradientPickerRunner(nullptr);
    if (m_bPageDone)
      Check(m_style.Entry().nIndex == m_nChosen,
            "the gradient chosen by the keyboard became the style's: " + std::to_string(m_style.Entry().nIndex));
    if (m_bPageDone) OpenChooser();
    else Quit();
  }

  void Then(const std::vector<std::string>& input, std::function<bool()> state, const std::string& strWhat,
            std::function<void()> next) {
    SendAndCheck(input, state, strWhat, std::move(next), [this] {
      EndPage();
      if (m_pChooser && CDialog::GetRunningModalLoops() > 0) m_pChooser->EndDialog(IDCANCEL);
      Quit();
    });
  }

  // Tab until the keyboard is in pTarget (at most nLeft more presses), then next().
  void TabTo(CWnd* pTarget, const std::string& strName, int nLeft, std::function<void()> next) {
    if (GetFocus() == pTarget) return next();
    if (nLeft == 0) {
      Check(false, "Tab reaches " + strName);
      return EndPage();
    }
    CWnd* pBefore = GetFocus();
    Then({"key", "Tab"}, [pBefore] { return GetFocus() != pBefore; }, "Tab moves the keyboard on towards " + strName,
         [this, pTarget, strName, nLeft, next] { TabTo(pTarget, strName, nLeft - 1, next); });
  }

  // The gradient page: New and Copy with the keyboard
  // ==========================================================================================

  static bool PageAlone() { return s_pPage && CDialog::GetRunningModalLoops() == 1; }
  static bool ChooserShown() { return ServerShows(ShownFileChooser()); }

  // New, then Copy: each, reached by Tab, opens the library's save dialog (New asks where the
  // new gradient goes) on Space and on Return, and Escape closes it with the page still open.
  void PressButton(size_t nButton) {
    const struct {
      UINT nID;
      const char* pszName;
    } buttons[] = {{CFCStyleGradientSelect::IDC_CREATE, "New"}, {CFCStyleGradientSelect::IDC_COPY, "Copy"}};
    if (nButton == std::size(buttons)) return ChooseByKeys();
    CWnd* pButton = s_pPage->GetDlgItem(buttons[nButton].nID);
    const std::string strName = buttons[nButton].pszName;
    TabTo(pButton, strName, 20, [this, pButton, strName, nButton] {
      Then({"key", "space"}, [] { return ChooserShown(); }, "Space on the focused " + strName + " opens the library's save dialog",
           [this, pButton, strName, nButton] {
             Then({"key", "Escape"}, [pButton] { return !ChooserShown() && PageAlone() && GetFocus() == pButton; },
                  "Escape closes the save dialog, the keyboard back on " + strName, [this, strName, nButton] {
                    Then({"key", "Return"}, [] { return ChooserShown(); },
                         "Return on the focused " + strName + " opens the save dialog, not the page's OK", [this, nButton] {
                           Then({"key", "Escape"}, [] { return !ChooserShown() && PageAlone(); },
                                "Escape closes it again, the page still open", [this, nButton] { PressButton(nButton + 1); });
                         });
                  });
           });
    });
  }

  // The list of gradients, reached by Tab, shows its ring; Right chooses the next gradient as
  // a click on it does (the closed list shows it), Left the one before and Right the next again;
  // Return is the page's OK, which makes the chosen gradient the style's.
  void ChooseByKeys() {
    CDropListCtrl* pList = &s_pPage->List();
    const int nFirst = pList->GetCurSel();
    TabTo(pList, "the list of gradients", 20, [this, pList, nFirst] {
      WaitFor([pList] { return ShowsItsBitmap(pList); }, [this, pList, nFirst](bool bDrawn) {
        Check(bDrawn, "the list with the keyboard is drawn on the screen");
        const CDib32* pDib = pList->GetBackingDib();
        Check(pDib && pDib->GetPixel(2, 2) == RGB(0, 0, 0) && pDib->GetPixel(3, 3) == RGB(255, 255, 255),
              "the list with the keyboard shows its ring");
        const std::vector<COLORREF> first = ReadScreen(pList);
        Then({"key", "Right"}, [pList, nFirst, first] { return pList->GetCurSel() == nFirst + 1 && ShowsItsBitmap(pList) && ReadScreen(pList) != first; },
             "Right chose the next gradient, which the closed list shows", [this, pList, nFirst, first] {
               Then({"key", "Left"}, [pList, nFirst, first] { return pList->GetCurSel() == nFirst && ShowsItsBitmap(pList) && ReadScreen(pList) == first; },
                    "Left chose the first gradient again", [this, nFirst] {
                      // The page's run ends, and the checks after it run, as the page closes.
                      m_nChosen = nFirst + 1;
                      m_bPageDone = true;
                      Then({"key", "Right", "key", "Return"}, [] { return s_pPage == nullptr; },
                           "Right and Return (OK) closed the page", [] {});
                    });
             });
      });
    });
  }

  void EndPage() {
    if (s_pPage) s_pPage->EndDialog(IDCANCEL);
  }

  // The Effects chooser: Tab as the layout goes
  // ==========================================================================================

  void OpenChooser() {
    const POINT pt = m_pCanvas->WorldToClientPoint(150, 130);
    Then(std::vector<std::string>{"move"} + ScreenWords(m_pCanvas, pt.x, pt.y) + std::vector<std::string>{"click", "1"},
         [this] { return m_pCanvas->GetDocument()->GetSelectionCount() == 1; }, "the click selected the rectangle", [this] {
           // Object > Effect > Apply Effect; the walk goes on from OnPresent.
           Then({"key", "alt+o", "key", "e", "key", "a"}, [this] { return m_pChooser != nullptr; }, "Apply Effect opened \"Effects\"",
                [] {});
         });
  }

  struct SStop {
    const char* pszKey;
    CWnd* pFocus;
    std::string strName;
  };

  void WalkChooser() {
    const std::string strEffect = KEffectCaption(m_pChooser->GetCurrentEffect());
    if (strEffect != "Drop Shadow" || m_pChooser->GetNumberItems().size() != 3 || m_pChooser->GetColorItems().size() != 1) {
      Check(false, "the chooser shows Drop Shadow first, with three numbers and a colour: " + strEffect);
      return EndChooser();
    }
    CWnd* pList = &m_pChooser->GetDropList();
    CWnd* pBlur = m_pChooser->GetNumberItems()[0]->pEdit->GetField();
    CWnd* pX = m_pChooser->GetNumberItems()[1]->pEdit->GetField();
    CWnd* pY = m_pChooser->GetNumberItems()[2]->pEdit->GetField();
    CWnd* pWell = m_pChooser->GetColorItems()[0]->pWell.get();
    CWnd* pOk = m_pChooser->GetDlgItem(IDOK);
    CWnd* pCancel = m_pChooser->GetDlgItem(IDCANCEL);
    Check(GetFocus() == pList, "the chooser opens with the keyboard in its list");
    m_walk = {{"Tab", pBlur, "Blur"},           {"Tab", pX, "Offset X"},         {"Tab", pY, "Offset Y"},
              {"Tab", pWell, "Colour"},         {"Tab", pOk, "OK"},              {"Tab", pCancel, "Cancel"},
              {"Tab", pList, "the list"},       {"shift+Tab", pCancel, "Cancel"}, {"shift+Tab", pOk, "OK"},
              {"shift+Tab", pWell, "Colour"},   {"shift+Tab", pY, "Offset Y"},   {"shift+Tab", pX, "Offset X"},
              {"shift+Tab", pBlur, "Blur"},     {"shift+Tab", pList, "the list"}};
    Walk(0);
  }

  void Walk(size_t nStop) {
    if (nStop == m_walk.size()) return EndChooser();
    const SStop stop = m_walk[nStop];
    const std::string strFrom = nStop ? m_walk[nStop - 1].strName : "the list";
    Then({"key", stop.pszKey}, [stop] { return GetFocus() == stop.pFocus; },
         std::string(stop.pszKey) + " from " + strFrom + " reached " + stop.strName, [this, nStop] { Walk(nStop + 1); });
  }

  void EndChooser() {
    Then({"key", "Escape"}, [] { return CDialog::GetRunningModalLoops() == 0; }, "Escape closed the chooser", [this] { Quit(); });
  }

  void Quit() {
    if (CWinApp* pApp = AfxGetApp(); pApp && pApp->m_pMainWnd) {
      if (m_pCanvas && m_pCanvas->GetDocument()) m_pCanvas->GetDocument()->SetModifiedFlag(FALSE);
      ::PostMessage(pApp->m_pMainWnd, WM_CLOSE);
    }
  }

  CFCStyleGradient m_style;
  CPageStarter m_starter{[this] { Run(); }};
  CSorvaleView* m_pCanvas = nullptr;
  CFilterEffectDlg* m_pChooser = nullptr;
  bool m_bPageDone = false;
  int m_nChosen = -1;
  std::vector<SStop> m_walk;
};

}  // namespace

int DialogKeysWindowTest(int argc, char** argv) {
  return KRunPageTest<CDialogKeysCheck>(argc, argv, "dialog keys", kRectDrawing);
}

}  // namespace DialogKeysWindowTest_cpp
