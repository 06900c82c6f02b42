// Under an X server: the gradient picker page run modally over the shipped gradients, driven by
// real input that the input helper sends through the X server from a process of its own
// (XTEST). The closed drop list reads back equal to its bitmap; a click opens the grid of
// rendered cells right under the list on the screen, which reads back equal to its bitmap too;
// clicks on the grid's scroll bar scroll it down and back; a click on the second cell chooses
// it, the closed list then shows it; Radial shows the centre sliders, one is dragged; OK makes
// it all the style's.
// Exit status 0 on success, 1 on a failure (each printed), 77 without XTEST.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/paint/PickerPages.h"
#include "app/paint/ResourceLibraries.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/wx/CWxHost.h"
#include "PickerSteps.h"
#include "ScreenCheck.h"

#include <wx/wx.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>

namespace PickerWindowTest_cpp {

namespace {

CFCStyleGradientSelect*& s_pPage = WatchedGradientPage();

// A left click at the window's client point, as helper words.
std::vector<std::string> Click(CWnd* pWnd, int x, int y) {
  return std::vector<std::string>{"move"} + ScreenWords(pWnd, x, y) + std::vector<std::string>{"click", "1"};
}

// How many colours the bitmap holds.
size_t Colours(const CDib32* pDib) {
  std::set<COLORREF> colours;
  for (int y = 0; pDib && y < pDib->GetHeight(); ++y)
    for (int x = 0; x < pDib->GetWidth(); ++x) colours.insert(pDib->GetPixel(x, y));
  return colours.size();
}

class CPickerCheck {
 public:
  void OnPresent(CWnd* pWnd) { m_starter.OnPresent(pWnd); }

 private:
  void Run() {
    m_style.LoadSettings("PickerWindowTest");
    Check(GetGradientCache().GetCount() >= 2, "the shipped gradients load: " + std::to_string(GetGradientCache().GetCount()));
    Check(m_style.Entry().nIndex == 0, "the style starts at the first gradient");
    SetGradientPickerRunner(&RunWatchedGradientPage);
    WaitFor([] { return s_pPage && s_pPage->List().m_hWnd && CountScreenDifferences(&s_pPage->List()) == 0; },
            [this](bool bShown) {
              Check(bShown, "the page shows the closed drop list as its bitmap (" +
                                (s_pPage ? std::to_string(CountScreenDifferences(&s_pPage->List(), 3)) : std::string("no page")) + " differ)");
              if (!bShown) return End(IDCANCEL);
              WhenSettled(s_pPage, [this] { OpenGrid(); });
            });
    const bool bChosen = m_style.EditStyle();  // runs the page until OK or Cancel
    SetGradientPickerRunner(nullptr);
    Check(bChosen, "OK made a choice");
    Check(m_style.Entry().nIndex == 1, "the second cell became the style's gradient: " + std::to_string(m_style.Entry().nIndex));
    TComPtr<VIVectorObject> second = GetGradientCache().GetItem(1);
    Check(second && m_style.GetDescription() == CFCStyleGradient::GetGradientId(second.Get()),
          "the style names the second gradient: " + m_style.GetDescription());
    Check(m_style.Entry().nStyle == 1 && m_style.Entry().nHorizontalOffset < 20, "the style is radial with the centre dragged");
    if (CWinApp* pApp = AfxGetApp(); pApp && pApp->m_pMainWnd) ::PostMessage(pApp->m_pMainWnd, WM_CLOSE);
  }

  void OpenGrid() {
    CDropListCtrl& list = s_pPage->List();
    RECT rc;
    list.GetClientRect(&rc);
    SendInput(Click(&list, rc.right / 2, rc.bottom / 2), [this](bool bSent) {
      if (!bSent) return End(IDCANCEL);
      WaitFor([] {
        CDropListGrid* pGrid = s_pPage ? s_pPage->List().GetGrid() : nullptr;
        return pGrid && pGrid->m_hWnd && pGrid->IsWindowVisible() && CountScreenDifferences(pGrid) == 0;
      }, [this](bool bOpen) {
        Check(bOpen, "a click opens the grid, which shows its rendered cells");
        if (!bOpen) return End(IDCANCEL);
        CheckPlace();
        ScrollByTheBar();
      });
    });
  }

  // The grid drops from the list: its top-left at the list's bottom-left on the screen.
  void CheckPlace() {
    wxWindow* pList = CWxHost::GetNativeWindow(&s_pPage->List());
    wxWindow* pGrid = CWxHost::GetNativeWindow(s_pPage->List().GetGrid());
    const wxPoint below = pList->ClientToScreen(wxPoint(0, pList->GetClientSize().GetHeight()));
    const wxPoint at = pGrid->GetScreenPosition();
    Check(std::abs(at.x - below.x) <= 1 && std::abs(at.y - below.y) <= 1,
          "the grid opens at the list's bottom-left (" + std::to_string(at.x) + ", " + std::to_string(at.y) + " for " +
              std::to_string(below.x) + ", " + std::to_string(below.y) + ")");
  }

  // More gradients than cells: a press at the foot of the scroll bar's strip shows the last
  // rows, one at its head the first again, the grid staying open and drawn.
  void ScrollByTheBar() {
    CDropListGrid* pGrid = s_pPage->List().GetGrid();
    RECT rcClient, rcWindow;
    pGrid->GetClientRect(&rcClient);
    pGrid->GetWindowRect(&rcWindow);
    Check((pGrid->GetStyle() & WS_VSCROLL) != 0 && rcWindow.right - rcWindow.left > rcClient.right,
          "the grid of more gradients than cells has a scroll bar");
    const int x = (rcClient.right + rcWindow.right - rcWindow.left) / 2, yFoot = rcWindow.bottom - rcWindow.top - 3;
    SendAndCheck(Click(pGrid, x, yFoot),
                 [] {
                   CDropListGrid* p = s_pPage ? s_pPage->List().GetGrid() : nullptr;
                   return p && p->m_hWnd && p->GetTopRow() > 0 && CountScreenDifferences(p) == 0;
                 },
                 "a click at the foot of the grid's scroll bar scrolls it down, the grid staying open",
                 [this, x] {
                   SendAndCheck(Click(s_pPage->List().GetGrid(), x, 3),
                                [] {
                                  CDropListGrid* p = s_pPage ? s_pPage->List().GetGrid() : nullptr;
                                  return p && p->m_hWnd && p->GetTopRow() == 0 && CountScreenDifferences(p) == 0;
                                },
                                "a click at the head of the scroll bar scrolls back to the first row", [this] { ChooseSecond(); },
                                [this] { End(IDCANCEL); });
                 },
                 [this] { End(IDCANCEL); });
  }

  void ChooseSecond() {
    CDropListGrid* pGrid = s_pPage->List().GetGrid();
    const RECT rcCell = pGrid->CellRect(1);
    SendInput(Click(pGrid, (rcCell.left + rcCell.right) / 2, (rcCell.top + rcCell.bottom) / 2),
              [this](bool bSent) {
                if (!bSent) return End(IDCANCEL);
                WaitFor([] { return s_pPage && s_pPage->List().GetCurSel() == 1 && CountScreenDifferences(&s_pPage->List()) == 0; },
                        [this](bool bChosen) {
                          Check(bChosen, "a click on the second cell chooses it and the closed list shows it");
                          if (!bChosen) return End(IDCANCEL);
                          const size_t nColours = Colours(s_pPage->List().GetBackingDib());
                          Check(nColours > 16, "the closed list shows a rendered gradient: " + std::to_string(nColours) + " colours");
                          ChooseRadial();
                        });
              });
  }

  // Radial shows the centre sliders; the horizontal one dragged to its left end moves the
  // centre when the button is let go.
  void ChooseRadial() {
    CWnd* pRadial = s_pPage->GetDlgItem(CFCStyleGradientSelect::IDC_RADIAL);
    RECT rc{0, 0, 0, 0};
    if (pRadial) pRadial->GetClientRect(&rc);
    SendAndCheck(Click(pRadial, rc.right / 2, rc.bottom / 2),
                 [] { return s_pPage && s_pPage->Data().nStyle == 1 && s_pPage->HorizontalSlider().IsWindowVisible(); },
                 "a click on Radial shows the centre sliders", [this] { DragSlider(); }, [this] { End(IDCANCEL); });
  }

  void DragSlider() {
    CSliderCtrl& slider = s_pPage->HorizontalSlider();
    RECT rc;
    slider.GetClientRect(&rc);
    const int y = rc.bottom / 2;
    SendAndCheck(std::vector<std::string>{"drag"} + ScreenWords(&slider, rc.right / 2, y) + ScreenWords(&slider, 0, y) +
                     std::vector<std::string>{"10"},
                 [] { return s_pPage && s_pPage->Data().nHorizontalOffset < 20; },
                 "the slider dragged to its left end moves the centre at the release", [this] {
                   Check(s_pPage->Data().nHorizontalOffset == s_pPage->HorizontalSlider().GetPos(), "the centre is the slider's position");
                   PressOk();
                 }, [this] { End(IDCANCEL); });
  }

  void PressOk() {
    CWnd* pOk = s_pPage->GetDlgItem(IDOK);
    RECT rc{0, 0, 0, 0};
    if (pOk) pOk->GetClientRect(&rc);
    SendInput(Click(pOk, rc.right / 2, rc.bottom / 2), [this](bool bSent) {
      if (!bSent) return End(IDCANCEL);
      WaitFor([] { return s_pPage == nullptr; }, [this](bool bClosed) {
        Check(bClosed, "OK closes the page");
        if (!bClosed) End(IDCANCEL);
      });
    });
  }

  // Ends the page from the program when the input failed, so that the checks can end.
  void End(int nResult) {
    if (s_pPage) s_pPage->EndDialog(nResult);
  }

  CFCStyleGradient m_style;
  CPageStarter m_starter{[this] { Run(); }};
};

}  // namespace

int PickerWindowTest(int argc, char** argv) { return KRunPageTest<CPickerCheck>(argc, argv, "picker"); }

}  // namespace PickerWindowTest_cpp
