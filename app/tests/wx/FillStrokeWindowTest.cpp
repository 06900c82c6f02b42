// Under an X server, with real input through XTEST from the input helper's own process: a click
// on an orange rectangle selects it and a click on the properties palette's Fill and Stroke tab
// shows the fill picker, whose swatch reads back orange from the X server; a click on the swatch
// opens the colour grid right under the picker (measured on the screen, the docked palette's own
// place included), where it reads back equal to its bitmap, and Escape closes it; a click on the
// picker's arrow opens the kind menu, which stays open once the button is let go; a click on its
// first item, "None", writes fill none, and the canvas read back shows the rectangle unfilled.
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/commands/CCmdVectorMixins.h"
#include "PaletteSteps.h"
#include "app/palettes/CPropFillStrokeDlg.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/values/CVectorNoneValue.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/wx/CWxHost.h"

#include <gtk/gtk.h>
#include <wx/wx.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace FillStrokeWindowTest_cpp {

namespace {

constexpr COLORREF kOrange = RGB(255, 128, 0);

class CFillStrokeCheck : public CPaletteSteps {
 public:
  using CPaletteSteps::CPaletteSteps;

 private:
  void Start() override { SelectTheRectangle(); }

  // The middle pixel of the window as the X server shows it.
  static COLORREF MiddleOnScreen(CWnd* pWnd) {
    const std::vector<COLORREF> screen = ReadScreen(pWnd);
    CDib32* pDib = pWnd->GetBackingDib();
    if (screen.empty() || !pDib) return 0xFFFFFFFF;
    return screen[size_t(pDib->GetHeight() / 2) * size_t(pDib->GetWidth()) + size_t(pDib->GetWidth() / 2)];
  }

  void SelectTheRectangle() {
    const POINT pt = m_pView->WorldToClientPoint(140, 100);
    Then(std::vector<std::string>{"move"} + ScreenWords(m_pView, pt.x, pt.y) + std::vector<std::string>{"click", "1"},
         [this] { return SelectedElement() != nullptr && CanvasAt(140, 100) == kOrange; },
         "a click selects the orange rectangle", [this] { ShowTheTab(); });
  }

  void ShowTheTab() {
    ClickFillStrokeTab(
        [this] {
          CPropFillStrokeDlg* pPage = FillStrokePage();
          return pPage->m_fillCheck.GetCheck() == BST_CHECKED && MiddleOnScreen(&pPage->m_fillPicker.GetStyleButton()) == kOrange;
        },
        "the Fill and Stroke tab shows the fill checked and the picker's swatch orange on screen", [this] { OpenTheColourGrid(); });
  }

  // A click on the swatch opens the colour grid with its top-left at the picker's bottom-left,
  // as both show on the screen.
  void OpenTheColourGrid() {
    CPaintStyleControl& picker = FillStrokePage()->m_fillPicker;
    CPSCStyleButton& swatch = picker.GetStyleButton();
    RECT rc{};
    swatch.GetClientRect(&rc);
    Then(std::vector<std::string>{"move"} + ScreenWords(&swatch, rc.right / 2, rc.bottom / 2) + std::vector<std::string>{"click", "1"},
         [this] {
           CWnd* pGrid = ColourGrid();
           return pGrid && CountScreenDifferences(pGrid) == 0;
         },
         "a click on the swatch opens the colour grid, which shows its bitmap", [this, &picker] {
           wxWindow* pPicker = CWxHost::GetNativeWindow(&picker);
           const wxPoint below = pPicker->ClientToScreen(wxPoint(0, pPicker->GetClientSize().GetHeight()));
           const wxPoint grid = CWxHost::GetNativeWindow(ColourGrid())->GetScreenPosition();
           Check(std::abs(grid.x - below.x) <= 1 && std::abs(grid.y - below.y) <= 1,
                 "the colour grid opens at the picker's bottom-left (" + std::to_string(grid.x) + ", " + std::to_string(grid.y) +
                     " for " + std::to_string(below.x) + ", " + std::to_string(below.y) + ")");
           Then({"key", "Escape"}, [this] { return ColourGrid() == nullptr; }, "Escape closes the colour grid",
                [this] { OpenTheMenu(); });
         });
  }

  // A click opens the menu, which is still open once the button is up.
  void OpenTheMenu() {
    CPSCArrowButton& arrow = FillStrokePage()->m_fillPicker.GetArrowButton();
    RECT rc{};
    arrow.GetClientRect(&rc);
    m_nSteps = m_pView->GetDocument()->GetHistory().GetCount();
    Then(std::vector<std::string>{"move"} + ScreenWords(&arrow, rc.right / 2, rc.bottom / 2) +
             std::vector<std::string>{"click", "1", "wait", "600"},
         [] {
           int rect[4] = {};
           return ShownPopupMenu(rect) && rect[3] > 0;
         },
         "a click on the arrow opens the kind menu, which stays open after the release", [this] { ChooseNone(); });
  }

  void ChooseNone() {
    int rect[4] = {};
    ShownPopupMenu(rect);
    // Five kinds one under the other: the first item's middle.
    const int x = rect[0] + rect[2] / 3, y = rect[1] + rect[3] / 10;
    Then({"move", std::to_string(x), std::to_string(y - 2), "wait", "100", "move", std::to_string(x), std::to_string(y),
          "wait", "200", "click", "1"},
         [this] {
           VIVectorObject* pRect = SelectedElement();
           int open[4] = {};
           return !ShownPopupMenu(open) && pRect &&
                  KQueryPropertyValue<VIVectorNoneValue>(pRect->FindProperty(kAttrFill, kPropertyKindAll).Get()) &&
                  m_pView->GetDocument()->GetHistory().GetCount() == m_nSteps + 1 && CanvasAt(140, 100) == RGB(255, 255, 255);
         },
         "None from the menu writes fill none in one step and the canvas shows the rectangle unfilled",
         [this] { Close(); });
  }

  int m_nSteps = 0;
};

}  // namespace

int FillStrokeWindowTest(int argc, char** argv) {
  return KRunPaletteTest<CFillStrokeCheck>(argc, argv, "fill and stroke", "orange.svg",
                                           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">\n"
                                           "<rect x=\"100\" y=\"60\" width=\"80\" height=\"80\" fill=\"#ff8000\"/>\n</svg>\n");
}

}  // namespace FillStrokeWindowTest_cpp
