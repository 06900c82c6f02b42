// Under an X server, with real input through XTEST from the input helper's own process: with the
// zoom tool picked on the tool palette, 200 typed into the Tool Options bar's Zoom field is
// applied once, on Return (the view stays at 100 % while the digits are typed, then goes to 200 %).
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "PaletteSteps.h"
#include "app/palettes/CToolOptionsDlg.h"
#include "app/tools/ToolDialogs.h"
#include "app/view/CTool2.h"

#include <cmath>
#include <string>
#include <vector>

namespace TypedValuesWindowTest_cpp {

namespace {

constexpr int kZoomTool = 3001;

class CTypedValuesCheck : public CPaletteSteps {
 public:
  using CPaletteSteps::CPaletteSteps;

 private:
  void Start() override {
    PickTool(kZoomTool, [this] { return Magnify() && NativeShown(&Magnify()->GetZoomEdit()); }, "the zoom tool shows its zoom field",
             [this] { TypeTheZoom(); });
  }

  CMainFrame* Main() { return dynamic_cast<CMainFrame*>(m_app.m_pMainWnd); }
  CToolOptionsDlg* Options() { return Main() && Main()->GetToolOptionsBar() ? Main()->GetToolOptionsBar()->GetToolOptionsDlg() : nullptr; }
  CToolMagnifyDlg3* Magnify() { return Options() ? dynamic_cast<CToolMagnifyDlg3*>(Options()->GetToolDialog()) : nullptr; }
  static std::vector<std::string> Middle(CWnd* pWnd) {
    RECT rc{};
    pWnd->GetClientRect(&rc);
    return std::vector<std::string>{"move"} + ScreenWords(pWnd, rc.right / 2, rc.bottom / 2);
  }

  // The digits stay typing until Return applies them once.
  void TypeTheZoom() {
    CWnd* pField = Magnify()->GetZoomEdit().GetField();
    Then(Middle(pField) + std::vector<std::string>{"click", "1", "key", "ctrl+a"} + TypingOf("200") + std::vector<std::string>{"wait", "300"},
         [pField] { return pField->GetWindowText() == "200"; }, "200 typed into the Zoom field shows as typed", [this] {
           Check(std::lround(m_pView->GetZoom() * 100) == 100, "the typed digits leave the view at 100 %");
           Then({"key", "Return"}, [this] { return std::lround(m_pView->GetZoom() * 100) == 200; }, "Return applies 200 %",
                [this] { Close(); });
         });
  }
};

}  // namespace

int TypedValuesWindowTest(int argc, char** argv) {
  return KRunPaletteTest<CTypedValuesCheck>(argc, argv, "typed values", "text.svg",
                                            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">\n"
                                            "<text x=\"40\" y=\"70\" font-size=\"40\">Wide</text>\n</svg>\n");
}

}  // namespace TypedValuesWindowTest_cpp
