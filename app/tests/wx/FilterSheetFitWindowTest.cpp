// Under an X server, with real input through XTEST from the input helper's own process: the
// filter editor opens on a filter with one primitive of each kind whose pages hold drop lists
// and a merge, whose page shows nothing; a click on each node (the wheel scrolls the diagram to
// those below) opens its property sheet, and a click on each of the sheet's tabs shows that
// page. Each page shown is measured by the toolkit at its font: every drop list is as wide as
// its longest item needs, and no other text is cut. The sheet is as large as its largest page's
// controls need with the tab row, its frame and its buttons, no larger (as wide as the buttons
// under a page with less): every page fills the tab's frame.
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

#include "FilterEditorSteps.h"
#include "app/filtereditor/CPrimitiveSheet.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/wx/CWxHost.h"
#include "StartUpQuiet.h"
#include "TextFit.h"

#include <wx/wx.h>

#include <string>
#include <vector>

namespace FilterSheetFitWindowTest_cpp {

namespace {

// The results of the drawing's primitives: one of each kind whose pages hold drop lists, and a
// merge, whose page shows nothing.
constexpr const char* kPrimitives[] = {"conv", "blend", "comp", "cmat", "ct", "disp", "morph", "turb", "light", "merge"};

class CSheetFitCheck : public CFilterEditorSteps {
 public:
  using CFilterEditorSteps::CFilterEditorSteps;

 private:
  void OnCanvas() override { PlaceSheetAt(620, 420); }

  void Start() override {
    SelectAndEdit(60, 60,
                  [this] {
                    for (const char* pszResult : kPrimitives)
                      if (!m_pEditor->GetDiagram().FindNodeByName(pszResult)) return false;
                    return CountScreenDifferences(m_pEditor) == 0;
                  },
                  "Edit Effect opened the editor with every primitive's node on screen", [this] { OpenSheet(0); });
  }


  void OpenSheet(size_t nPrimitive) {
    if (nPrimitive == std::size(kPrimitives)) return Close();
    const char* pszResult = kPrimitives[nPrimitive];
    CDiagNodeWithPreview* pNode = m_pEditor->GetDiagram().FindNodeByName(pszResult);
    const POINT pt = NodeCentre(pNode);
    RECT client;
    m_pEditor->GetClientRect(&client);
    if (pt.y > client.bottom - 12) {
      // The wheel scrolls the diagram until the node shows.
      const POINT scroll = m_pEditor->GetScrollPosition();
      return Then(std::vector<std::string>{"move"} + ScreenWords(m_pEditor, client.right / 2, client.bottom / 2) +
                      std::vector<std::string>{"click", "5"},
                  [this, scroll] { return m_pEditor->GetScrollPosition().y > scroll.y && CountScreenDifferences(m_pEditor) == 0; },
                  "the wheel scrolls the diagram down", [this, nPrimitive] { OpenSheet(nPrimitive); });
    }
    Then(std::vector<std::string>{"move"} + ScreenWords(m_pEditor, pt.x, pt.y) + std::vector<std::string>{"click", "1"},
         [pNode] {
           CPrimitiveSheet* pSheet = Sheet();
           return pSheet && pSheet->m_hWnd && CFePropertyPage::s_pPrimitive == pNode->GetPrimitive() &&
                  pSheet->GetActivePage() && NativeShown(pSheet->GetActivePage());
         },
         std::string("a click on the ") + pszResult + " node opened its sheet",
         [this, nPrimitive] { ShowTab(nPrimitive, 0); });
  }

  void ShowTab(size_t nPrimitive, int nTab) {
    CPrimitiveSheet* pSheet = Sheet();
    if (nTab == pSheet->GetPageCount()) return CheckSheetSize(nPrimitive);
    CTabCtrl* pTab = pSheet->GetTabControl();
    RECT rc{};
    pTab->GetItemRect(nTab, &rc);
    Then(std::vector<std::string>{"move"} + ScreenWords(pTab, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2) +
             std::vector<std::string>{"click", "1"},
         [pSheet, nTab] {
           return pSheet->GetActiveIndex() == nTab && NativeShown(pSheet->GetActivePage()) && !wxTheApp->HasPendingEvents();
         },
         std::string("a click on tab ") + std::to_string(nTab) + " of the " + kPrimitives[nPrimitive] +
             " sheet shows its page",
         [this, nPrimitive, nTab, pSheet] {
           CPropertyPage* pPage = pSheet->GetActivePage();
           const std::string strPage = pPage->GetCaption();
           for (const std::string& strClipped : ClippedTexts(pPage)) Check(false, strPage + ": " + strClipped);
           SaveShot(CWxHost::GetNativeWindow(pPage), "fe-sheet-" + std::string(kPrimitives[nPrimitive]) + "-" +
                                                         std::to_string(nTab));
           ShowTab(nPrimitive, nTab + 1);
         });
  }

  // The controls a page shows, from its left and top edges to their right and bottom.
  static wxSize ControlsExtent(wxWindow* pPage) {
    wxSize extent(0, 0);
    for (wxWindow* pChild : pPage->GetChildren())
      if (pChild->IsShown()) {
        const wxRect rc = pChild->GetRect();
        extent.x = std::max(extent.x, rc.GetRight() + 1);
        extent.y = std::max(extent.y, rc.GetBottom() + 1);
      }
    return extent;
  }

  // Every page fills the tab's frame; the widest page's controls leave no more than the
  // template's margin right of them, the tallest page's no more than it below them; the sheet
  // adds its margin, the frame and the buttons' row, nothing more.
  void CheckSheetSize(size_t nPrimitive) {
    const std::string strSheet = std::string("the ") + kPrimitives[nPrimitive] + " sheet";
    CPrimitiveSheet* pSheet = Sheet();
    RECT rcMargin{0, 0, 7, 7};
    KMapDialogRect(&rcMargin);
    // Rounding, and a drop list's field a few pixels lower than the template's 12 units.
    const int nSlack = 6;
    RECT rcArea;
    pSheet->GetTabControl()->GetWindowRect(&rcArea);
    pSheet->GetTabControl()->AdjustRect(FALSE, &rcArea);
    wxSize controls(0, 0);
    for (int n = 0; n < pSheet->GetPageCount(); ++n) {
      wxWindow* pPage = CWxHost::GetNativeWindow(pSheet->GetPage(n));
      const wxRect rc = pPage->GetRect();
      Check(rc.x == rcArea.left && rc.y == rcArea.top && rc.width == rcArea.right - rcArea.left &&
                rc.height == rcArea.bottom - rcArea.top,
            strSheet + ": page " + std::to_string(n) + " fills the tab's frame");
      const wxSize extent = ControlsExtent(pPage);
      controls.x = std::max(controls.x, extent.x);
      controls.y = std::max(controls.y, extent.y);
    }
    const int cxPage = rcArea.right - rcArea.left, cyPage = rcArea.bottom - rcArea.top;
    const wxRect ok = CWxHost::GetNativeWindow(pSheet->GetDlgItem(IDOK))->GetRect();
    const wxRect cancel = CWxHost::GetNativeWindow(pSheet->GetDlgItem(IDCANCEL))->GetRect();
    Check(controls.x <= cxPage && (cxPage - controls.x <= rcMargin.right + nSlack || cxPage <= cancel.GetRight() - ok.x),
          strSheet + ": the pages are as wide as their controls need (" + std::to_string(cxPage) + " px for " +
              std::to_string(controls.x) + ")");
    Check(controls.y <= cyPage && cyPage - controls.y <= rcMargin.bottom + nSlack,
          strSheet + ": the pages are as tall as their controls need (" + std::to_string(cyPage) + " px for " +
              std::to_string(controls.y) + ")");
    // Right of the frame and under the buttons, the sheet's margin; between them, the frame's
    // edge and the margin.
    const wxSize client = CWxHost::GetNativeWindow(pSheet)->GetClientSize();
    Check(client.x - rcArea.right <= rcMargin.right + nSlack + 2 && client.y - ok.GetBottom() - 1 <= rcMargin.bottom + nSlack &&
              ok.y - rcArea.bottom <= rcMargin.bottom + nSlack + 2 && cancel.GetRight() < client.x && ok.x >= rcArea.left - 2,
          strSheet + ": the sheet is its pages with the frame, the margins and the buttons (client " +
              std::to_string(client.x) + " x " + std::to_string(client.y) + ", pages end at " +
              std::to_string(rcArea.right) + ", " + std::to_string(rcArea.bottom) + ")");
    OpenSheet(nPrimitive + 1);
  }
};

// A rect filtered by one primitive of each kind that has drop lists, each on its own source.
const char kSheetDrawing[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">\n"
    "<defs><filter id=\"f\">\n"
    "<feConvolveMatrix order=\"3\" kernelMatrix=\"0 0 0 0 1 0 0 0 0\" edgeMode=\"duplicate\" result=\"conv\"/>\n"
    "<feBlend in=\"SourceGraphic\" in2=\"conv\" mode=\"multiply\" result=\"blend\"/>\n"
    "<feComposite in=\"SourceGraphic\" in2=\"conv\" operator=\"arithmetic\" result=\"comp\"/>\n"
    "<feColorMatrix in=\"SourceGraphic\" type=\"luminanceToAlpha\" result=\"cmat\"/>\n"
    "<feComponentTransfer in=\"SourceGraphic\" result=\"ct\"><feFuncR type=\"discrete\" tableValues=\"0 1\"/>"
    "</feComponentTransfer>\n"
    "<feDisplacementMap in=\"SourceGraphic\" in2=\"conv\" xChannelSelector=\"G\" yChannelSelector=\"B\" result=\"disp\"/>\n"
    "<feMorphology in=\"SourceGraphic\" operator=\"dilate\" result=\"morph\"/>\n"
    "<feTurbulence type=\"fractalNoise\" stitchTiles=\"noStitch\" result=\"turb\"/>\n"
    "<feDiffuseLighting in=\"SourceGraphic\" result=\"light\"><fePointLight x=\"1\" y=\"2\" z=\"3\"/></feDiffuseLighting>\n"
    "<feMerge result=\"merge\"><feMergeNode in=\"SourceGraphic\"/></feMerge>\n"
    "</filter></defs>\n"
    "<rect x=\"20\" y=\"20\" width=\"100\" height=\"80\" fill=\"teal\" filter=\"url(#f)\"/>\n</svg>\n";

}  // namespace

int FilterSheetFitWindowTest(int argc, char** argv) {
  return RunOnDrawing(argc, argv, "fesheetfit", "filter sheet fit window test", kSheetDrawing,
                      [](CSorvaleApp& app) { return std::make_unique<CSheetFitCheck>(app); });
}

}  // namespace FilterSheetFitWindowTest_cpp
