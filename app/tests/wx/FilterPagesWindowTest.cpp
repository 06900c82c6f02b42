// Under an X server, with real input through XTEST from the input helper's own process: a click
// on a Gaussian blur in the DOM palette shows its page (the toolkit's X field on screen shows
// 0); a radius typed there with real keys blurs the canvas once the field commits (read back),
// and Ctrl+Z takes it back; a click on a colour matrix shows its page, Edit opens the matrix
// editor, a value typed into a cell of its grid reaches the grid's model, and OK writes it; a
// click on a convolve matrix and on its Edit button opens the kernel editor, whose texts, the
// edge modes of its drop list among them, the toolkit measures whole at its font, and Cancel
// closes it. Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/commands/CCmdVectorMixins.h"
#include "PaletteSteps.h"
#include "app/palettes/CDOMDlg.h"
#include "app/palettes/CFilterPages.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/wx/CWxHost.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/values/CVectorListOfNumbersValue.h"
#include "TextFit.h"

#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/wx.h>

#include <functional>
#include <string>
#include <vector>

namespace FilterPagesWindowTest_cpp {

namespace {

enum : int { kTypeColorMatrix = 21, kTypeConvolveMatrix = 24, kTypeGaussianBlur = 33 };

class CFilterPagesCheck : public CPaletteSteps {
 public:
  using CPaletteSteps::CPaletteSteps;

 private:
  void Start() override { SelectBlur(); }

  CDOMTreeCtrl* Tree() {
    auto* pMain = dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
    return pMain && pMain->GetDOMBar() ? pMain->GetDOMBar()->GetDOMDlg().GetTreeOf(m_pView->GetDocument()) : nullptr;
  }
  template <class TPage>
  TPage* Page(int nType) {
    CPropertiesDlg* pDlg = Palette();
    return pDlg ? dynamic_cast<TPage*>(pDlg->GetPageOfType(nType)) : nullptr;
  }
  // The element: child nChild of the root's child nFilter.
  VIVectorObject* Primitive(int nFilter) {
    VIVectorObject* pFilter = KChildAt(m_pView->GetDocument()->GetRoot(), nFilter);
    return pFilter ? KChildAt(pFilter, 0) : nullptr;
  }
  std::vector<double> Numbers(VIVectorObject* pElement, int nAttr) {
    std::vector<double> out;
    if (!pElement) return out;
    if (auto list = KQueryPropertyValue<VIVectorListOfNumbersValue>(pElement->FindProperty(nAttr, kPropertyKindAll).Get()))
      for (int n = 0; n < list->GetCount(); ++n) out.push_back(list->GetAt(n));
    return out;
  }
  // The tree item of filter nFilter's primitive, the filter expanded, as screen words for a click.
  std::vector<std::string> TreeItemWords(int nFilter) {
    CDOMTreeCtrl* pTree = Tree();
    VIVectorObject* pElement = Primitive(nFilter);
    if (!pTree || !pElement) return {};
    if (HTREEITEM hParent = pTree->FindItem(KChildAt(m_pView->GetDocument()->GetRoot(), nFilter)))
      pTree->Expand(hParent, TVE_EXPAND);
    HTREEITEM hItem = pTree->FindItem(pElement);
    if (!hItem) return {};
    pTree->EnsureVisible(hItem);
    pTree->UpdateWindow();
    RECT rc{};
    pTree->GetItemRect(hItem, &rc, TRUE);
    return ScreenWords(pTree, rc.left + 4, (rc.top + rc.bottom) / 2);
  }
  static std::vector<std::string> Words(const wxPoint& pt) { return {std::to_string(pt.x), std::to_string(pt.y)}; }

  void SelectBlur() {
    const std::vector<std::string> item = TreeItemWords(0);
    Check(!item.empty(), "the blur has an item in the DOM palette");
    if (item.empty()) return Close();
    m_outside = CanvasAt(45, 75);
    Check(m_outside == RGB(255, 255, 255), "left of the square is white before the blur");
    Then(std::vector<std::string>{"move"} + item + std::vector<std::string>{"click", "1"},
         [this] {
           auto* pPage = Page<CPropFeRadiiDlg>(kTypeGaussianBlur);
           return pPage && Palette()->GetShownPage() == pPage && NativeShown(pPage) && NativeText(pPage->GetNumberEdit(3076)) == "0";
         },
         "the click in the DOM palette shows the blur page with X 0 on screen", [this] { TypeRadius(); });
  }

  void TypeRadius() {
    CSVGNumberEdit* pEdit = Page<CPropFeRadiiDlg>(kTypeGaussianBlur)->GetNumberEdit(3076);
    RECT rc{};
    pEdit->GetClientRect(&rc);
    Then(std::vector<std::string>{"move"} + ScreenWords(pEdit, 10, rc.bottom / 2) +
             std::vector<std::string>{"click", "1", "click", "1", "key", "8"},
         [this] { return Numbers(Primitive(0), kAttrStdDeviation) == std::vector<double>{8} && CanvasAt(45, 75) != m_outside; },
         "a second after the typed 8 the blur's deviation is 8 and the canvas shows the blur", [this] { Undo(); });
  }

  // A click on the canvas first, and Ctrl+Z once the click has been handled (the square
  // selected, the pointer let go): a loaded machine may not have got there when the key comes.
  void Undo() {
    const POINT pt = m_pView->WorldToClientPoint(100, 100);
    Then(std::vector<std::string>{"move"} + ScreenWords(m_pView, pt.x, pt.y) + std::vector<std::string>{"down", "1", "up", "1"},
         [this] {
           VIVectorObject* pSelection = m_pView->GetDocument()->GetSelection();
           VIVectorObject* pSquare = KChildAt(m_pView->GetDocument()->GetRoot(), 3);
           return pSelection && pSquare && m_pView->GetDocument()->GetSelectionCount() == 1 && KChildAt(pSelection, 0) == pSquare &&
                  GetCapture() == nullptr;
         },
         "a click on the canvas selected the square", [this] {
           Then({"key", "ctrl+z"},
                [this] { return Numbers(Primitive(0), kAttrStdDeviation) == std::vector<double>{0} && CanvasAt(45, 75) == m_outside; },
                "Ctrl+Z took the blur back, on screen too", [this] { SelectMatrix(); });
         });
  }

  // A click on filter nFilter's primitive in the DOM palette shows its page, strPage.
  template <class TPage>
  void SelectPage(int nFilter, int nType, const std::string& strPage, std::function<void()> next) {
    const std::vector<std::string> item = TreeItemWords(nFilter);
    Check(!item.empty(), "the primitive of " + strPage + " has an item in the DOM palette");
    if (item.empty()) return Close();
    Then(std::vector<std::string>{"move"} + item + std::vector<std::string>{"click", "1"},
         [this, nType] {
           auto* pPage = Page<TPage>(nType);
           return pPage && Palette()->GetShownPage() == pPage && NativeShown(pPage->GetDlgItem(1469));
         },
         "the click shows " + strPage, next);
  }
  // A click on the page's Edit button. The matrix editor it opens is modal: its own loop runs
  // while the next steps come from timers.
  template <class TPage>
  void ClickEdit(int nType, std::function<bool()> state, const std::string& strWhat, std::function<void()> next) {
    CWnd* pEdit = Page<TPage>(nType)->GetDlgItem(1469);
    Then(std::vector<std::string>{"move"} + ScreenWords(pEdit, 8, 6) + std::vector<std::string>{"click", "1"}, state,
         strWhat, next);
  }

  void SelectMatrix() {
    SelectPage<CPropFeColorMatrixDlg>(1, kTypeColorMatrix, "the colour matrix page", [this] { OpenEditor(); });
  }

  void OpenEditor() {
    ClickEdit<CPropFeColorMatrixDlg>(
        kTypeColorMatrix,
        [this] {
          // The grid's cells come from its model once the loop runs, after the grid shows.
          return (m_pGrid = FindGrid()) != nullptr && m_pGrid->IsShownOnScreen() && m_pGrid->GetNumberRows() > 0 &&
                 m_pGrid->GetNumberCols() > 4;
        },
        "Edit opened the matrix editor's grid with its cells", [this] { EditCell(); });
  }
  static wxGrid* GridIn(wxWindow* pWindow) {
    if (auto* pGrid = dynamic_cast<wxGrid*>(pWindow)) return pGrid;
    for (wxWindow* pChild : pWindow->GetChildren())
      if (wxGrid* pGrid = GridIn(pChild)) return pGrid;
    return nullptr;
  }
  wxGrid* FindGrid() {
    for (wxWindow* pTop : wxTopLevelWindows)
      if (auto* pDialog = dynamic_cast<wxDialog*>(pTop); pDialog && pDialog->IsShown())
        if (wxGrid* pGrid = GridIn(pDialog)) return pGrid;
    return nullptr;
  }
  static wxButton* ButtonIn(wxWindow* pWindow, const wxString& label) {
    if (auto* pButton = dynamic_cast<wxButton*>(pWindow); pButton && pButton->GetLabel() == label) return pButton;
    for (wxWindow* pChild : pWindow->GetChildren())
      if (wxButton* pButton = ButtonIn(pChild, label)) return pButton;
    return nullptr;
  }

  static wxChoice* ChoiceWith(wxWindow* pWindow, const wxString& item) {
    if (auto* pChoice = dynamic_cast<wxChoice*>(pWindow); pChoice && pChoice->FindString(item) != wxNOT_FOUND) return pChoice;
    for (wxWindow* pChild : pWindow->GetChildren())
      if (wxChoice* pChoice = ChoiceWith(pChild, item)) return pChoice;
    return nullptr;
  }

  // Row 0, column 4 (the red offset) gets 0.5: typed into the cell, Enter ends the edit.
  void EditCell() {
    if (!m_pGrid) return Close();
    const wxRect rc = m_pGrid->CellToRect(0, 4);
    const wxPoint pt = m_pGrid->GetGridWindow()->ClientToScreen(wxPoint(rc.x + rc.width / 2, rc.y + rc.height / 2));
    // Return goes only once the typing has opened the cell's editor: sent before, the dialog
    // would take it for its default button.
    Then(std::vector<std::string>{"move"} + Words(pt) +
             std::vector<std::string>{"click", "1", "key", "0", "key", "period", "key", "5"},
         [this] { return FindGrid() == m_pGrid && m_pGrid->IsCellEditControlShown(); },
         "typing into the cell opens its editor", [this] { EndCellEdit(); });
  }

  void EndCellEdit() {
    Then(std::vector<std::string>{"key", "Return"},
         [this] {
           if (FindGrid() != m_pGrid) return false;
           // The grid's toolkit window hands the focus to its model.
           m_pModel = dynamic_cast<CGridCtrl*>(GetFocus());
           return m_pGrid->GetCellValue(0, 4) == "0.5" && m_pModel && m_pModel->GetItemText(0, 4) == "0.5";
         },
         "the typed cell shows 0.5 and the grid's model holds it", [this] { ClickOk(); });
  }

  void ClickOk() {
    if (FindGrid() != m_pGrid) return Close();
    wxButton* pOk = ButtonIn(wxGetTopLevelParent(m_pGrid), "OK");
    Check(pOk != nullptr, "the editor has its OK button");
    if (!pOk) return Close();
    const wxPoint pt = pOk->ClientToScreen(wxPoint(pOk->GetSize().x / 2, pOk->GetSize().y / 2));
    Then(std::vector<std::string>{"move"} + Words(pt) + std::vector<std::string>{"click", "1"},
         [this] {
           const std::vector<double> values = Numbers(Primitive(1), kAttrValues);
           return values.size() == 20 && values[4] == 0.5 && values[0] == 1 && FindGrid() == nullptr;
         },
         "OK wrote the matrix with the typed 0.5", [this] { SelectKernel(); });
  }

  void SelectKernel() {
    SelectPage<CPropFeConvolveMatrixDlg>(2, kTypeConvolveMatrix, "the convolve matrix page", [this] { OpenKernelEditor(); });
  }

  // The kernel editor's texts, its edge modes among them, show whole at the toolkit's font.
  void OpenKernelEditor() {
    ClickEdit<CPropFeConvolveMatrixDlg>(
        kTypeConvolveMatrix,
        [this] { return (m_pGrid = FindGrid()) != nullptr && m_pGrid->IsShownOnScreen() && !wxTheApp->HasPendingEvents(); },
        "Edit opened the kernel editor",
        [this] {
          wxWindow* pDialog = wxGetTopLevelParent(m_pGrid);
          Check(ChoiceWith(pDialog, "duplicate") != nullptr, "the kernel editor lists the edge modes");
          for (const std::string& strClipped : ClippedTexts(pDialog)) Check(false, "the kernel editor: " + strClipped);
          SaveShot(pDialog, "kernel-editor");
          CancelKernelEditor();
        });
  }

  void CancelKernelEditor() {
    wxButton* pCancel = ButtonIn(wxGetTopLevelParent(m_pGrid), "Cancel");
    Check(pCancel != nullptr, "the kernel editor has its Cancel button");
    if (!pCancel) return Close();
    const wxPoint pt = pCancel->ClientToScreen(wxPoint(pCancel->GetSize().x / 2, pCancel->GetSize().y / 2));
    Then(std::vector<std::string>{"move"} + Words(pt) + std::vector<std::string>{"click", "1"},
         [this] { return FindGrid() == nullptr; }, "Cancel closed the kernel editor", [this] { Close(); });
  }

  COLORREF m_outside = 0;
  wxGrid* m_pGrid = nullptr;
  CGridCtrl* m_pModel = nullptr;
};

}  // namespace

int FilterPagesWindowTest(int argc, char** argv) {
  return KRunPaletteTest<CFilterPagesCheck>(argc, argv, "filter pages", "blur.svg",
                                            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">\n"
                                            "<filter id=\"f\"><feGaussianBlur stdDeviation=\"0\"/></filter>\n"
                                            "<filter id=\"g\"><feColorMatrix/></filter>\n"
                                            "<filter id=\"h\"><feConvolveMatrix order=\"3\" kernelMatrix=\"0 0 0 0 1 0 0 0 0\"/></filter>\n"
                                            "<rect x=\"50\" y=\"50\" width=\"100\" height=\"100\" fill=\"blue\" filter=\"url(#f)\"/>\n</svg>\n");
}

}  // namespace FilterPagesWindowTest_cpp
