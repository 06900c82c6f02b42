// Under an X server, with real input through XTEST from the input helper's own process, the
// colour grid of the properties palette's fill picker takes the keyboard: opened on the orange
// rectangle's fill, Right, Down and Return choose the cyan below yellow (the canvas read back
// shows it); Escape closes the grid and changes nothing; a click on the DOM palette's circle
// item while the grid is open closes the grid and still selects the circle.
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "PaletteSteps.h"
#include "app/palettes/CDOMDlg.h"

#include <functional>
#include <string>
#include <vector>

namespace ColourGridWindowTest_cpp {

namespace {

constexpr COLORREF kOrange = RGB(255, 128, 0), kCyan = RGB(0, 255, 255);

class CColourGridCheck : public CPaletteSteps {
 public:
  using CPaletteSteps::CPaletteSteps;

 private:
  void Start() override { SelectTheRectangle(); }

  VIVectorObject* Element(int nIndex) { return KChildAt(m_pView->GetDocument()->GetRoot(), nIndex); }
  int Steps() { return m_pView->GetDocument()->GetHistory().GetCount(); }
  std::vector<std::string> ClickSwatch() {
    CPSCStyleButton& swatch = FillStrokePage()->m_fillPicker.GetStyleButton();
    RECT rc{};
    swatch.GetClientRect(&rc);
    return std::vector<std::string>{"move"} + ScreenWords(&swatch, rc.right / 2, rc.bottom / 2) + std::vector<std::string>{"click", "1"};
  }

  void SelectTheRectangle() {
    const POINT pt = m_pView->WorldToClientPoint(60, 60);
    Then(std::vector<std::string>{"move"} + ScreenWords(m_pView, pt.x, pt.y) + std::vector<std::string>{"click", "1"},
         [this] { return SelectedElement() == Element(0) && CanvasAt(60, 60) == kOrange; }, "a click selects the orange rectangle",
         [this] { ShowTheTab(); });
  }

  void ShowTheTab() {
    ClickFillStrokeTab([this] { return NativeShown(&FillStrokePage()->m_fillPicker.GetStyleButton()); },
                       "the Fill and Stroke tab shows the fill picker", [this] { ChooseByKeys(); });
  }

  // The grid's keyboard cell starts on orange: Right goes to yellow, Down to the cyan below it.
  void ChooseByKeys() {
    m_nSteps = Steps();
    Then(ClickSwatch(), [this] { return ColourGrid() && CountScreenDifferences(ColourGrid()) == 0; }, "a click on the swatch opens the colour grid",
         [this] {
           Then({"key", "Right", "wait", "100", "key", "Down", "wait", "100", "key", "Return"},
                [this] { return !ColourGrid() && Steps() == m_nSteps + 1 && CanvasAt(60, 60) == kCyan; },
                "Right, Down and Return in the grid make the fill cyan in one step", [this] { CloseByEscape(); });
         });
  }

  void CloseByEscape() {
    Then(ClickSwatch(), [this] { return ColourGrid() != nullptr; }, "the swatch opens the grid again", [this] {
      Then({"key", "Escape"}, [this] { return !ColourGrid(); }, "Escape closes the grid", [this] {
        Check(Steps() == m_nSteps + 1 && CanvasAt(60, 60) == kCyan, "the grid closed by Escape changes nothing");
        ClickTheDomItem();
      });
    });
  }

  // A click on the circle's item in the DOM palette closes the grid and selects the circle.
  void ClickTheDomItem() {
    auto* pMain = dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
    CDOMTreeCtrl* pTree = pMain && pMain->GetDOMBar() ? pMain->GetDOMBar()->GetDOMDlg().GetTreeOf(m_pView->GetDocument()) : nullptr;
    HTREEITEM hCircle = pTree ? pTree->FindItem(Element(1)) : nullptr;
    RECT rc{};
    if (!hCircle || !NativeShown(pTree) || !pTree->GetItemRect(hCircle, &rc, TRUE)) {
      Check(false, "the DOM palette shows the circle's item");
      return Close();
    }
    const std::vector<std::string> item = ScreenWords(pTree, rc.left + 4, (rc.top + rc.bottom) / 2);
    Then(ClickSwatch(), [this] { return ColourGrid() != nullptr; }, "the swatch opens the grid once more", [this, item] {
      Then(std::vector<std::string>{"move"} + item + std::vector<std::string>{"click", "1"},
           [this] { return !ColourGrid() && SelectedElement() == Element(1); },
           "a click on the circle's DOM item closes the grid and selects the circle", [this] { Close(); });
    });
  }

  int m_nSteps = 0;
};

}  // namespace

int ColourGridWindowTest(int argc, char** argv) {
  return KRunPaletteTest<CColourGridCheck>(argc, argv, "colour grid", "shapes.svg",
                                           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">\n"
                                           "<rect x=\"30\" y=\"30\" width=\"60\" height=\"60\" fill=\"#ff8000\"/>\n"
                                           "<circle cx=\"200\" cy=\"100\" r=\"30\" fill=\"blue\"/>\n</svg>\n");
}

}  // namespace ColourGridWindowTest_cpp
