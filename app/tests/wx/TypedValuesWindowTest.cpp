// Under an X server, with real input through XTEST from the input helper's own process: with the
// zoom tool picked on the tool palette, 200 typed into the Tool Options bar's Zoom field is
// applied once, on Return (the view stays at 100 % while the digits are typed, then goes to 200 %);
// with the text selected through its DOM palette item, the list 0 4 4 typed into the properties
// palette's dx field and Return reach the file Ctrl+S saves whole, as dx="0 4 4"; on the Font
// tab, 48 typed over the size 40 and Tab make one step of the history, which one Ctrl+Z takes back.
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "PaletteSteps.h"
#include "app/palettes/CDOMDlg.h"
#include "app/palettes/CPropPages.h"
#include "app/palettes/CToolOptionsDlg.h"
#include "app/tools/ToolDialogs.h"
#include "app/view/CTool2.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/VIVectorRealValue.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace TypedValuesWindowTest_cpp {

namespace {

constexpr int kZoomTool = 3001;
constexpr UINT kDxEdit = 1760;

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
                [this] { SelectTheText(); });
         });
  }

  CPropLengthFieldsDlg* TextPage() {
    CPropertiesDlg* pDlg = Palette();
    return pDlg ? dynamic_cast<CPropLengthFieldsDlg*>(pDlg->GetPageOfType(kTypeText)) : nullptr;
  }
  std::string Saved() {
    std::ifstream in(m_pView->GetDocument()->GetPathName().c_str());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  void SelectTheText() {
    CDOMTreeCtrl* pTree = Main()->GetDOMBar() ? Main()->GetDOMBar()->GetDOMDlg().GetTreeOf(m_pView->GetDocument()) : nullptr;
    VIVectorObject* pText = KChildAt(m_pView->GetDocument()->GetRoot(), 0);
    HTREEITEM hText = pTree ? pTree->FindItem(pText) : nullptr;
    RECT rc{};
    if (!hText || !NativeShown(pTree) || !pTree->GetItemRect(hText, &rc, TRUE)) {
      Check(false, "the DOM palette shows the text's item");
      return Close();
    }
    Then(std::vector<std::string>{"move"} + ScreenWords(pTree, rc.left + 4, (rc.top + rc.bottom) / 2) + std::vector<std::string>{"click", "1"},
         [this, pText] { return SelectedElement() == pText && TextPage() && Palette()->GetShownPage() == TextPage() && NativeShown(TextPage()->GetEdit(kDxEdit)); },
         "a click on the text's DOM item selects it and the palette shows its dx field", [this] { TypeTheShifts(); });
  }

  // The whole list reaches the file, not its first entry alone.
  void TypeTheShifts() {
    CWnd* pField = TextPage()->GetEdit(kDxEdit);
    Then(Middle(pField) + std::vector<std::string>{"click", "1", "key", "ctrl+a"} + TypingOf("0 4 4") +
             std::vector<std::string>{"key", "Return", "key", "ctrl+s"},
         [this] { return !m_pView->GetDocument()->IsModified() && Saved().find("dx=\"0 4 4\"") != std::string::npos; },
         "0 4 4 typed into the dx field and Return are saved by Ctrl+S as dx=\"0 4 4\"", [this] { ClickFontTab(); });
  }

  CPropFontDlg* FontPage() {
    CPropertiesDlg* pDlg = Palette();
    CPropertiesDlg::SPageRecord* pRecord = pDlg ? pDlg->GetPageForTab(2) : nullptr;
    return pRecord ? dynamic_cast<CPropFontDlg*>(pRecord->pPage.get()) : nullptr;
  }
  // The text's font size in the drawing, or -1.
  double FontSize() {
    VIVectorObject* pText = KChildAt(m_pView->GetDocument()->GetRoot(), 0);
    TComPtr<VIVectorProperty> property = pText ? pText->FindProperty(kAttrFontSize, kPropertyKindAll) : TComPtr<VIVectorProperty>();
    if (TComPtr<VIVectorRealValue> real = KQueryCurrentValue<VIVectorRealValue>(property.Get())) return real->GetValue();
    if (TComPtr<VIVectorLengthValue> length = KQueryCurrentValue<VIVectorLengthValue>(property.Get())) return length->GetValue();
    return -1;
  }

  void ClickFontTab() {
    CPropertiesDlg* pDlg = Palette();
    RECT rc{};
    if (!pDlg || !pDlg->GetTabs().GetItemRect(2, &rc)) {
      Check(false, "the palette has a Font tab");
      return Close();
    }
    Then(std::vector<std::string>{"move"} + ScreenWords(&pDlg->GetTabs(), (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2) +
             std::vector<std::string>{"click", "1"},
         [this] { return FontPage() && Palette()->GetShownPage() == FontPage() && NativeShown(FontPage()->m_sizeEdit.GetField()); },
         "a click on the Font tab shows the font size field", [this] { TypeTheSize(); });
  }

  // 48 typed over 40 and Tab is one step: one Ctrl+Z gives 40 back, not the 4 typed on the way.
  void TypeTheSize() {
    CWnd* pField = FontPage()->m_sizeEdit.GetField();
    const int nSteps = m_pView->GetDocument()->GetHistory().GetCurrentIndex();
    Then(Middle(pField) + std::vector<std::string>{"click", "1", "key", "ctrl+a"} + TypingOf("48") + std::vector<std::string>{"key", "Tab"},
         [this] { return FontSize() == 48; }, "48 typed into the font size field and Tab set the text's size to 48",
         [this, nSteps] {
           Check(m_pView->GetDocument()->GetHistory().GetCurrentIndex() == nSteps + 1,
                 "the typed size is one step of the history (" +
                     std::to_string(m_pView->GetDocument()->GetHistory().GetCurrentIndex() - nSteps) + ")");
           Then({"key", "ctrl+z"}, [this] { return FontSize() == 40; }, "one Ctrl+Z gives the size 40 back", [this] { Close(); });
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
