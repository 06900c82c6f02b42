// Under an X server, with real input through XTEST from the input helper's own process, the
// properties palette's pages with nothing to show: the Font page of a text selected in the DOM
// palette shows its size (37) and, after a click on an empty place of the canvas, an empty size
// field; the Fill and Stroke page of a clicked rectangle shows its Overall Opacity (37) and,
// after a click on an empty place and again after File > Close All, an empty field. The fields
// are read from the toolkit's widgets.
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "PaletteSteps.h"
#include "app/palettes/CDOMDlg.h"
#include "app/palettes/CPropPages.h"
#include "svgdecode/base/ElementTypeIds.h"

#include <wx/wx.h>

#include <functional>
#include <string>
#include <vector>

namespace EmptyPagesWindowTest_cpp {

namespace {

class CEmptyPagesCheck : public CPaletteSteps {
 public:
  using CPaletteSteps::CPaletteSteps;

 private:
  // The Font page and its tab, or null and -1.
  CPropFontDlg* FontPage(int* pnTab = nullptr) {
    CPropertiesDlg* pDlg = Palette();
    for (int n = 0; pDlg && n < pDlg->GetTabs().GetItemCount(); ++n) {
      CPropertiesDlg::SPageRecord* pRecord = pDlg->GetPageForTab(n);
      if (auto* pPage = pRecord ? dynamic_cast<CPropFontDlg*>(pRecord->pPage.get()) : nullptr) {
        if (pnTab) *pnTab = n;
        return pPage;
      }
    }
    return nullptr;
  }
  std::string SizeText() { return FontPage() ? NativeText(FontPage()->m_sizeEdit.GetField()) : "(no page)"; }
  std::string OpacityText() { return FillStrokePage() ? NativeText(FillStrokePage()->m_opacityEdit.GetField()) : "(no page)"; }
  std::vector<std::string> ClickAt(int x, int y) {
    const POINT pt = m_pView->WorldToClientPoint(x, y);
    return std::vector<std::string>{"move"} + ScreenWords(m_pView, pt.x, pt.y) + std::vector<std::string>{"click", "1"};
  }
  bool Selected(int nType) { return SelectedElement() && SelectedElement()->GetTypeId() == nType; }
  bool NothingSelected() { return m_pView->GetDocument()->GetSelectionCount() == 0; }

  // The text is selected by a click on its item in the DOM palette.
  void Start() override {
    auto* pMain = dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
    CDOMTreeCtrl* pTree = pMain && pMain->GetDOMBar() ? pMain->GetDOMBar()->GetDOMDlg().GetTreeOf(m_pView->GetDocument()) : nullptr;
    HTREEITEM hText = pTree ? pTree->FindItem(KChildAt(m_pView->GetDocument()->GetRoot(), 1)) : nullptr;
    RECT rc{};
    if (!hText || !NativeShown(pTree) || !pTree->GetItemRect(hText, &rc, TRUE)) {
      Check(false, "the DOM palette shows the text's item");
      return Close();
    }
    Then(std::vector<std::string>{"move"} + ScreenWords(pTree, rc.left + 4, (rc.top + rc.bottom) / 2) + std::vector<std::string>{"click", "1"},
         [this] { return Selected(kTypeText); }, "a click on the text's DOM item selects it", [this] { ClickFontTab(); });
  }

  void ClickFontTab() {
    int nTab = -1;
    RECT rc{};
    if (!FontPage(&nTab) || !Palette()->GetTabs().GetItemRect(nTab, &rc)) {
      Check(false, "the palette has a Font tab");
      return Close();
    }
    Then(std::vector<std::string>{"move"} + ScreenWords(&Palette()->GetTabs(), (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2) +
             std::vector<std::string>{"click", "1"},
         [this] { return Palette()->GetShownPage() == FontPage() && SizeText() == "37"; }, "the Font page shows the text's size 37",
         [this] {
           Then(ClickAt(330, 60), [this] { return NothingSelected(); }, "a click on an empty place selects nothing", [this] {
             WaitFor([this] { return SizeText().empty(); }, [this](bool bEmpty) {
               Check(bEmpty, "with nothing selected the Font page's size field is empty, not \"" + SizeText() + "\"");
               SelectRect();
             });
           });
         });
  }

  void SelectRect() {
    Then(ClickAt(90, 70), [this] { return Selected(kTypeRect); }, "a click selects the rectangle", [this] {
      ClickFillStrokeTab([this] { return OpacityText() == "37"; }, "the Fill and Stroke page shows the Overall Opacity 37", [this] {
        Then(ClickAt(330, 60), [this] { return NothingSelected(); }, "a click on an empty place selects nothing", [this] {
          WaitFor([this] { return OpacityText().empty(); }, [this](bool bEmpty) {
            Check(bEmpty, "with nothing selected the Overall Opacity field is empty, not \"" + OpacityText() + "\"");
            Then(ClickAt(90, 70), [this] { return Selected(kTypeRect) && OpacityText() == "37"; },
                 "a click selects the rectangle again, its opacity shown", [this] { CloseAll(); });
          });
        });
      });
    });
  }

  void CloseAll() {
    m_pView->GetDocument()->SetModifiedFlag(FALSE);
    auto* pMain = dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
    // E is the mnemonic of Send to Editor too: it lights Close All, Return chooses it.
    Then({"key", "alt+f", "wait", "300", "key", "e", "wait", "200", "key", "Return"},
         [pMain] { return pMain && pMain->GetMDIChildren().empty(); },
         "File > Close All closes the drawing", [this] {
           WaitFor([this] { return OpacityText().empty(); }, [this](bool bEmpty) {
             Check(bEmpty, "after Close All the Overall Opacity field is empty, not \"" + OpacityText() + "\"");
             Close();
           });
         });
  }
};

}  // namespace

int EmptyPagesWindowTest(int argc, char** argv) {
  return KRunPaletteTest<CEmptyPagesCheck>(
      argc, argv, "empty pages", "empty-pages.svg",
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">\n"
      "<rect x=\"40\" y=\"40\" width=\"100\" height=\"60\" fill=\"teal\" opacity=\"0.37\"/>\n"
      "<text x=\"200\" y=\"200\" font-family=\"sans-serif\" font-size=\"37\">MMMM</text>\n</svg>\n");
}

}  // namespace EmptyPagesWindowTest_cpp
