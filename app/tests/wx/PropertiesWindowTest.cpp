// Under an X server, with real input through XTEST from the input helper's own process: a click
// on a circle of the canvas shows the circle page of the properties palette (the toolkit's field
// on screen shows R 20; the palette's self-drawn tab strip reads back equal to its bitmap); a
// radius typed into the R field with real keys changes the drawing once the field commits (the
// canvas read back); Tab and Shift+Tab move the keyboard to the next control and back; Ctrl+Z
// typed there puts the radius back and Ctrl+Alt+Z makes it 40 again.
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "PaletteSteps.h"
#include "app/palettes/CPropPages.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "platform/ui/core/CDialog.h"
#include "platform/ui/wx/CWxHost.h"

#include <wx/wx.h>

#include <functional>
#include <string>
#include <vector>

namespace PropertiesWindowTest_cpp {

namespace {

class CPropertiesCheck : public CPaletteSteps {
 public:
  using CPaletteSteps::CPaletteSteps;

 private:
  void Start() override { SelectCircle(); }

  CPropLengthFieldsDlg* CirclePage() {
    CPropertiesDlg* pDlg = Palette();
    return pDlg ? dynamic_cast<CPropLengthFieldsDlg*>(pDlg->GetPageOfType(kTypeCircle)) : nullptr;
  }
  // What the toolkit's own window shows: whether it is on screen, and a text field's text.
  double Radius() {
    VIVectorObject* pSelection = m_pView->GetDocument()->GetSelection();
    TComPtr<VIVectorObject> circle;
    if (pSelection && pSelection->GetChildCount() > 0) pSelection->GetChildAt(circle, 0);
    if (!circle) return -1;
    auto value = KQueryPropertyValue<VIVectorLengthValue>(circle->FindProperty(kAttrR, kPropertyKindAll).Get());
    return value ? value->GetValue() : -1;
  }
  std::vector<std::string> At(int x, int y) {
    const POINT pt = m_pView->WorldToClientPoint(x, y);
    return ScreenWords(m_pView, pt.x, pt.y);
  }

  void SelectCircle() {
    Then(std::vector<std::string>{"move"} + At(100, 100) + std::vector<std::string>{"down", "1", "up", "1"},
         [this] {
           CPropertiesDlg* pDlg = Palette();
           return m_pView->GetDocument()->GetSelectionCount() == 1 && pDlg && pDlg->GetShownPage() == CirclePage() &&
                  NativeShown(CirclePage()) && NativeText(CirclePage()->GetEdit(1819)) == "20" &&
                  CountScreenDifferences(&pDlg->GetTabs()) == 0;
         },
         "the click shows the circle page with R 20 on screen, the palette's tab strip as in its bitmap",
         [this] { TypeRadius(); });
  }

  void TypeRadius() {
    CPropLengthFieldsDlg* pPage = CirclePage();
    if (!pPage) return Close();
    CSVGLengthEdit* pEdit = pPage->GetEdit(1819);
    RECT rc{};
    pEdit->GetClientRect(&rc);
    m_inside = CanvasAt(100 + 35, 100);
    Check(m_inside != RGB(0, 0, 255), "outside the circle is not its blue before the edit");
    // A double click in the field selects its number; the new radius replaces it.
    Then(std::vector<std::string>{"move"} + ScreenWords(pEdit, 10, rc.bottom / 2) +
             std::vector<std::string>{"click", "1", "click", "1", "key", "4", "key", "0"},
         [this] { return Radius() == 40 && CanvasAt(135, 100) == RGB(0, 0, 255); },
         "a second after the typed 40 the circle's radius is 40 and the canvas shows it", [this] { TabAround(); });
  }

  // The toolkit's keyboard focus is on the control's own field.
  static bool Focused(CWnd* pControl) {
    wxWindow* pFocus = wxWindow::FindFocus();
    return pFocus && pControl && pFocus == CWxHost::GetNativeWindow(pControl);
  }

  // Tab goes on from R, the page's last field, to the palette's next control, Shift+Tab comes back.
  void TabAround() {
    CSVGLengthEdit* pEdit = CirclePage()->GetEdit(1819);
    CWnd* pNext = KNextDialogTabStop(Palette(), pEdit, false);
    Check(pNext && pNext != pEdit, "the palette has a control after R");
    Then({"key", "Tab"}, [pNext] { return Focused(pNext); }, "Tab moves the keyboard to the palette's next control", [this, pEdit] {
      Then({"key", "shift+Tab"}, [pEdit] { return Focused(pEdit); }, "Shift+Tab moves it back to R", [this] { Undo(); });
    });
  }

  // With the committed field still holding the keyboard, Ctrl+Z undoes the drawing's last step
  // and Ctrl+Alt+Z redoes it.
  void Undo() {
    Then({"key", "ctrl+z"}, [this] { return Radius() == 20 && CanvasAt(135, 100) == m_inside; },
         "Ctrl+Z typed in the palette put the radius back, on screen too", [this] {
           Then({"key", "ctrl+alt+z"}, [this] { return Radius() == 40 && CanvasAt(135, 100) == RGB(0, 0, 255); },
                "Ctrl+Alt+Z typed in the palette made it 40 again", [this] { Close(); });
         });
  }

  COLORREF m_inside = 0;
};

}  // namespace

int PropertiesWindowTest(int argc, char** argv) {
  return KRunPaletteTest<CPropertiesCheck>(argc, argv, "properties", "circle.svg",
                                           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">\n"
                                           "<circle cx=\"100\" cy=\"100\" r=\"20\" fill=\"blue\"/>\n</svg>\n");
}

}  // namespace PropertiesWindowTest_cpp
