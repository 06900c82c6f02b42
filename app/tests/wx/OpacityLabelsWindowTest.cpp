// Under an X server, with real input through XTEST from the input helper's own process: a click
// selects a rectangle and a click on the Fill and Stroke tab shows its page, where the fill,
// stroke and overall opacity fields each have the label that names them just left of them on
// their row; a click on a gradient stop in the DOM palette shows the stop page, whose opacity
// field is labelled "Stop Opacity:" the same way. Each label is read through the toolkit as it
// shows, and every text of both pages fits its control.
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/commands/CCmdVectorMixins.h"
#include "PaletteSteps.h"
#include "app/palettes/CDOMDlg.h"
#include "app/palettes/CPropFillStrokeDlg.h"
#include "app/palettes/CPropGradientDlgs.h"
#include "platform/ui/wx/CWxHost.h"
#include "TextFit.h"

#include <wx/wx.h>

#include <string>
#include <utility>
#include <vector>

namespace OpacityLabelsWindowTest_cpp {

namespace {

// The label a person reads for the field: the text of the nearest label or box left of it on
// its row (its middle within their height); when that one shows no text (a bare check box), the
// nearest text above it over its column. Mnemonic marks are left out; empty when there is none.
std::string LabelOf(CWnd* pField) {
  wxWindow* pNative = CWxHost::GetNativeWindow(pField);
  if (!pNative || !pNative->GetParent()) return {};
  const wxRect field = pNative->GetScreenRect();
  const int yMiddle = field.y + field.height / 2;
  wxControl *pLeft = nullptr, *pAbove = nullptr;
  for (wxWindow* pSibling : pNative->GetParent()->GetChildren()) {
    auto* pControl = dynamic_cast<wxControl*>(pSibling);
    if (!pControl || dynamic_cast<wxTextCtrl*>(pSibling) || pControl == pNative || !pControl->IsShownOnScreen()) continue;
    const wxRect rc = pControl->GetScreenRect();
    if (rc.GetRight() < field.x && yMiddle >= rc.y && yMiddle <= rc.GetBottom()) {
      if (!pLeft || rc.GetRight() > pLeft->GetScreenRect().GetRight()) pLeft = pControl;
    } else if (rc.GetBottom() < field.y && rc.x <= field.GetRight() && rc.GetRight() >= field.x && !pControl->GetLabel().empty()) {
      if (!pAbove || rc.GetBottom() > pAbove->GetScreenRect().GetBottom()) pAbove = pControl;
    }
  }
  wxControl* pLabel = pLeft && !pLeft->GetLabel().empty() ? pLeft : pAbove;
  return pLabel ? wxControl::RemoveMnemonics(pLabel->GetLabel()).utf8_string() : std::string();
}

void CheckLabels(CWnd* pPage, const std::vector<std::pair<CWnd*, std::string>>& fields, const std::string& strPage) {
  for (const auto& [pField, strLabel] : fields) {
    const std::string strShown = LabelOf(pField);
    Check(strShown == strLabel, "on " + strPage + " the field that \"" + strLabel + "\" should name is named \"" + strShown + "\"");
  }
  for (const std::string& strClipped : ClippedTexts(CWxHost::GetNativeWindow(pPage))) Check(false, strPage + ": " + strClipped);
}

class COpacityLabelsCheck : public CPaletteSteps {
 public:
  using CPaletteSteps::CPaletteSteps;

 private:
  void Start() override {
    const POINT pt = m_pView->WorldToClientPoint(60, 50);
    Then(std::vector<std::string>{"move"} + ScreenWords(m_pView, pt.x, pt.y) + std::vector<std::string>{"click", "1"},
         [this] { return m_pView->GetDocument()->GetSelectionCount() == 1; }, "a click selects the rectangle",
         [this] { ShowFillAndStroke(); });
  }

  CPropFillStrokeDlg* FillStroke() {
    CPropertiesDlg::SPageRecord* pRecord = Palette() ? Palette()->GetPageForTab(1) : nullptr;
    return pRecord ? dynamic_cast<CPropFillStrokeDlg*>(pRecord->pPage.get()) : nullptr;
  }

  void ShowFillAndStroke() {
    RECT rc{};
    if (!Palette() || !Palette()->GetTabs().GetItemRect(1, &rc)) {
      Check(false, "the palette has a Fill and Stroke tab");
      return Close();
    }
    Then(std::vector<std::string>{"move"} + ScreenWords(&Palette()->GetTabs(), (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2) +
             std::vector<std::string>{"click", "1"},
         [this] { return FillStroke() && Palette()->GetShownPage() == FillStroke() && NativeShown(&FillStroke()->m_opacityEdit); },
         "a click on the tab shows the Fill and Stroke page", [this] {
           CPropFillStrokeDlg* pPage = FillStroke();
           SaveShot(CWxHost::GetNativeWindow(pPage), "fill-stroke-page");
           CheckLabels(pPage,
                       {{&pPage->m_fillOpacityEdit, "Opacity"},
                        {&pPage->m_strokeOpacityEdit, "Opacity"},
                        {&pPage->m_opacityEdit, "Overall Opacity:"}},
                       "the Fill and Stroke page");
           ShowTheStop();
         });
  }

  CPropGradientStopDlg* StopPage() { return Palette() ? dynamic_cast<CPropGradientStopDlg*>(Palette()->GetShownPage()) : nullptr; }

  // The gradient's first stop clicked in the DOM palette.
  void ShowTheStop() {
    auto* pMain = dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
    CSorvaleDoc* pDoc = m_pView->GetDocument();
    CDOMTreeCtrl* pTree = pMain && pMain->GetDOMBar() ? pMain->GetDOMBar()->GetDOMDlg().GetTreeOf(pDoc) : nullptr;
    VIVectorObject* pDefs = KChildAt(pDoc->GetRoot(), 0);
    VIVectorObject* pStop = pDefs && KChildAt(pDefs, 0) ? KChildAt(KChildAt(pDefs, 0), 0) : nullptr;
    HTREEITEM hStop = pTree && pStop ? pTree->FindItem(pStop) : nullptr;
    RECT rc{};
    if (!hStop || !pTree->GetItemRect(hStop, &rc, TRUE)) {
      Check(false, "the DOM palette shows the gradient's stop");
      return Close();
    }
    Then(std::vector<std::string>{"move"} + ScreenWords(pTree, rc.left + 4, (rc.top + rc.bottom) / 2) + std::vector<std::string>{"click", "1"},
         [this, pStop] {
           CSorvaleDoc* pDoc = m_pView->GetDocument();
           return pDoc->GetSelectionCount() == 1 && KChildAt(pDoc->GetSelection(), 0) == pStop;
         },
         "a click on the stop's item selects the stop", [this] { ShowTheStopPage(); });
  }

  // The element's own page is on the first tab.
  void ShowTheStopPage() {
    RECT rc{};
    Palette()->GetTabs().GetItemRect(0, &rc);
    Then(std::vector<std::string>{"move"} + ScreenWords(&Palette()->GetTabs(), (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2) +
             std::vector<std::string>{"click", "1"},
         [this] { return StopPage() && NativeShown(&StopPage()->m_opacityEdit); }, "a click on the first tab shows the stop page",
         [this] {
           CPropGradientStopDlg* pPage = StopPage();
           SaveShot(CWxHost::GetNativeWindow(pPage), "stop-page");
           CheckLabels(pPage, {{&pPage->m_opacityEdit, "Stop Opacity:"}}, "the stop page");
           Close();
         });
  }
};

}  // namespace

int OpacityLabelsWindowTest(int argc, char** argv) {
  return KRunPaletteTest<COpacityLabelsCheck>(argc, argv, "opacity labels", "stops.svg",
                                              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"120\">\n"
                                              "<defs><linearGradient id=\"fade\"><stop offset=\"0\" stop-color=\"red\"/>"
                                              "<stop offset=\"1\" stop-color=\"blue\" stop-opacity=\"0.5\"/></linearGradient></defs>\n"
                                              "<rect x=\"20\" y=\"20\" width=\"100\" height=\"60\" fill=\"url(#fade)\" fill-opacity=\"0.8\"/>\n</svg>\n");
}

}  // namespace OpacityLabelsWindowTest_cpp
