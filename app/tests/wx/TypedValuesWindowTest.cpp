// Under an X server, with real input through XTEST from the input helper's own process: with the
// zoom tool picked on the tool palette, 200 typed into the Tool Options bar's Zoom field is
// applied once, on Return (the view stays at 100 % while the digits are typed, then goes to 200 %).
// A click on the text's DOM palette item selects it and changes nothing (no step, the drawing
// unmodified, a second later too), and the properties palette's dx field shows the stored list
// 5 10 20 30 40; its
// last entry edited to 3 and Return reach the file Ctrl+S saves as dx="5 10 20 30 3". On the
// Fill and Stroke tab, 60 typed over the fill opacity 35 and Tab, 25 into the stroke opacity and
// Return, 70 into the overall opacity and a click into another field are each one step (one
// Ctrl+Z gives 35 back, not the 6 typed on the way); clicks on the drawing's and the text's DOM
// items with that page shown change nothing. On the Font tab, 48 typed over the size 40
// and Tab, and 52 and Return, are each one step of the history, which one Ctrl+Z takes back.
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
#include <cstdlib>
#include <functional>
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

  CSorvaleDoc* Doc() { return m_pView->GetDocument(); }
  VIVectorObject* Text() { return KChildAt(Doc()->GetRoot(), 0); }
  // The text's number of the attribute, or -1.
  double Number(int nAttributeId) {
    TComPtr<VIVectorProperty> property = Text() ? Text()->FindProperty(nAttributeId, kPropertyKindAll) : TComPtr<VIVectorProperty>();
    if (TComPtr<VIVectorRealValue> real = KQueryCurrentValue<VIVectorRealValue>(property.Get())) return real->GetValue();
    return -1;
  }
  int Steps() { return Doc()->GetHistory().GetCurrentIndex(); }

  // A click on the element's DOM item, checked under strWhat once it is selected and shown()
  // holds; then next.
  void ClickDomItem(VIVectorObject* pElement, std::function<bool()> shown, const std::string& strWhat, std::function<void()> next) {
    CDOMTreeCtrl* pTree = Main()->GetDOMBar() ? Main()->GetDOMBar()->GetDOMDlg().GetTreeOf(Doc()) : nullptr;
    HTREEITEM hItem = pTree ? pTree->FindItem(pElement) : nullptr;
    RECT rc{};
    if (!hItem || !NativeShown(pTree) || !pTree->GetItemRect(hItem, &rc, TRUE)) {
      Check(false, "the DOM palette shows the element's item");
      return Close();
    }
    Then(std::vector<std::string>{"move"} + ScreenWords(pTree, rc.left + 4, (rc.top + rc.bottom) / 2) + std::vector<std::string>{"click", "1"},
         [this, pElement, shown] { return SelectedElement() == pElement && shown(); }, strWhat, std::move(next));
  }
  // The clicks changed nothing in the drawing: a step that changes nothing, or one a second
  // later, would show in the modify count.
  void CheckNothingChanged(int nModified, const std::string& strWhat, std::function<void()> next) {
    Then({"wait", "1500"}, [] { return true; }, "the selection settles", [this, nModified, strWhat, next] {
      Check(Doc()->GetHistory().GetModifyCount() == nModified,
            strWhat + " changes nothing: " + std::to_string(Doc()->GetHistory().GetModifyCount() - nModified) + " modifying steps");
      next();
    });
  }

  void SelectTheText() {
    const int nModified = Doc()->GetHistory().GetModifyCount();
    ClickDomItem(Text(), [this] { return TextPage() && Palette()->GetShownPage() == TextPage() && NativeShown(TextPage()->GetEdit(kDxEdit)); },
                 "a click on the text's DOM item selects it and the palette shows its dx field", [this, nModified] {
                   CheckNothingChanged(nModified, "the click on the text's DOM item", [this] {
                     Check(!Doc()->IsModified(), "the drawing is unmodified");
                     Check(TextPage()->GetEdit(kDxEdit)->GetWindowText() == "5 10 20 30 40",
                           "the dx field shows the stored list: \"" + std::string(TextPage()->GetEdit(kDxEdit)->GetWindowText()) + "\"");
                     TypeTheShifts();
                   });
                 });
  }

  // With the Fill and Stroke page shown, the drawing's item and then the text's again.
  void SelectTheTextAgain() {
    const int nModified = Doc()->GetHistory().GetModifyCount();
    ClickDomItem(Doc()->GetRoot(), [] { return true; }, "a click on the drawing's DOM item selects it", [this, nModified] {
      ClickDomItem(Text(), [this] { return FillStrokePage()->m_fillOpacityEdit.GetValue() == 35; },
                   "a click on the text's DOM item selects it and the Fill and Stroke page shows its fill opacity 35", [this, nModified] {
                     CheckNothingChanged(nModified, "the clicks on the DOM items with the Fill and Stroke page shown", [this] { ClickFontTab(); });
                   });
    });
  }

  // The edit starts from the list shown: its last entry replaced, the others kept.
  void TypeTheShifts() {
    CWnd* pField = TextPage()->GetEdit(kDxEdit);
    Then(Middle(pField) + std::vector<std::string>{"click", "1", "key", "End", "key", "BackSpace", "key", "BackSpace"} + TypingOf("3") +
             std::vector<std::string>{"key", "Return", "key", "ctrl+s"},
         [this] { return !Doc()->IsModified() && Saved().find("dx=\"5 10 20 30 3\"") != std::string::npos; },
         "the last dx entry edited to 3 and Return are saved by Ctrl+S as dx=\"5 10 20 30 3\"", [this] {
           ClickFillStrokeTab([this] { return NativeShown(&FillStrokePage()->m_opacityEdit); }, "the Fill and Stroke tab shows the opacity fields",
                              [this] { TypeTheOpacities(); });
         });
  }

  // Each opacity typed is one step, whichever way the typing ends; a second later there is
  // still one.
  void TypeTheOpacities() {
    CPropFillStrokeDlg* pPage = FillStrokePage();
    struct SCase {
      CKNumEdit* pEdit;
      int nAttributeId;
      const char* pszTyped;
      std::vector<std::string> end;
      const char* pszWhat;
    };
    const std::vector<SCase> cases = {
        {&pPage->m_fillOpacityEdit, kAttrFillOpacity, "60", {"key", "Tab"}, "60 typed over the fill opacity 35 and Tab"},
        {&pPage->m_strokeOpacityEdit, kAttrStrokeOpacity, "25", {"key", "Return"}, "25 typed into the stroke opacity and Return"},
        {&pPage->m_opacityEdit, kAttrOpacity, "70", Middle(pPage->m_fillOpacityEdit.GetField()) + std::vector<std::string>{"click", "1"},
         "70 typed into the overall opacity and a click into another field"}};
    TypeOpacity(cases, 0);
  }
  template <class TCases>
  void TypeOpacity(const TCases& cases, size_t nCase) {
    if (nCase == cases.size()) return SelectTheTextAgain();
    const auto& c = cases[nCase];
    const int nSteps = Steps();
    const double dBefore = Number(c.nAttributeId), dTyped = std::atof(c.pszTyped) / 100;
    Then(Middle(c.pEdit->GetField()) + std::vector<std::string>{"click", "1", "key", "ctrl+a"} + TypingOf(c.pszTyped) + c.end +
             std::vector<std::string>{"wait", "1500"},
         [this, c, dTyped] { return std::abs(Number(c.nAttributeId) - dTyped) < 1e-9; }, std::string(c.pszWhat) + " write the value",
         [this, cases, nCase, nSteps, dBefore] {
           const auto& c = cases[nCase];
           Check(Steps() == nSteps + 1, std::string(c.pszWhat) + " are one step of the history (" + std::to_string(Steps() - nSteps) + ")");
           // The undo goes to the drawing: the keyboard leaves the field first.
           Then(ClickFillStrokeTabWords() + std::vector<std::string>{"key", "ctrl+z"},
                [this, c, dBefore] { return std::abs(Number(c.nAttributeId) - dBefore) < 1e-9; },
                std::string("one Ctrl+Z takes back what ") + c.pszWhat + " wrote", [this, cases, nCase] { TypeOpacity(cases, nCase + 1); });
         });
  }
  // A click on the Fill and Stroke tab itself, which takes the keyboard.
  std::vector<std::string> ClickFillStrokeTabWords() {
    RECT rc{};
    Palette()->GetTabs().GetItemRect(1, &rc);
    return std::vector<std::string>{"move"} + ScreenWords(&Palette()->GetTabs(), (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2) +
           std::vector<std::string>{"click", "1"};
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

  // 48 typed over 40 and Tab is one step: one Ctrl+Z gives 40 back, not the 4 typed on the way;
  // 52 and Return are one step too, with no second one a second later.
  void TypeTheSize() { TypeSize("48", "Tab", [this] { TypeSize("52", "Return", [this] { Close(); }); }); }
  void TypeSize(const char* pszSize, const char* pszEnd, std::function<void()> next) {
    CWnd* pField = FontPage()->m_sizeEdit.GetField();
    const int nSteps = Steps();
    const std::string strWhat = std::string(pszSize) + " typed into the font size field and " + pszEnd;
    const double dSize = std::atof(pszSize);
    Then(Middle(pField) + std::vector<std::string>{"click", "1", "key", "ctrl+a"} + TypingOf(pszSize) +
             std::vector<std::string>{"key", pszEnd, "wait", "1500"},
         [this, dSize] { return FontSize() == dSize; }, strWhat + " set the text's size", [this, nSteps, strWhat, next] {
           Check(Steps() == nSteps + 1, strWhat + " are one step of the history (" + std::to_string(Steps() - nSteps) + ")");
           Then(ClickFontTabWords() + std::vector<std::string>{"key", "ctrl+z"}, [this] { return FontSize() == 40; },
                "one Ctrl+Z gives the size 40 back", next);
         });
  }
  std::vector<std::string> ClickFontTabWords() {
    RECT rc{};
    Palette()->GetTabs().GetItemRect(2, &rc);
    return std::vector<std::string>{"move"} + ScreenWords(&Palette()->GetTabs(), (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2) +
           std::vector<std::string>{"click", "1"};
  }
};

}  // namespace

int TypedValuesWindowTest(int argc, char** argv) {
  return KRunPaletteTest<CTypedValuesCheck>(argc, argv, "typed values", "text.svg",
                                            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">\n"
                                            "<text x=\"40\" y=\"70\" font-size=\"40\" dx=\"5 10 20 30 40\" fill-opacity=\"0.35\">Wide</text>\n</svg>\n");
}

}  // namespace TypedValuesWindowTest_cpp
