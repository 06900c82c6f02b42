// Under an X server, with real input through XTEST from the input helper's own process: a click
// selects a blurred rectangle and Object > Effect > Edit Effect typed on the keyboard opens the
// filter editor; a click on the blur's node opens its property sheet, whose page shows on the
// screen; typing a new deviation into the page's X field writes it as one command, and the
// blur's preview renders again; Ctrl+Z typed in the sheet takes it back in one step and the
// field shows the old value. Without a window manager the sheet takes the keyboard itself.
// Exit status 0 on success, 1 on a failure (each printed).

#include "FilterEditorSteps.h"
#include "app/filtereditor/CPrimitiveSheet.h"
#include "platform/ui/wx/CWxHost.h"
#include "svgdecode/base/AttributeNames.h"
#include "StartUpQuiet.h"

#include <wx/wx.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace FilterSheetWindowTest_cpp {

namespace {

class CFilterSheetCheck : public CFilterEditorSteps {
 public:
  using CFilterEditorSteps::CFilterEditorSteps;

 private:
  void OnCanvas() override { PlaceSheetAt(620, 420); }

  void Start() override {
    OpenBlurEditor([this] { ClickNode(); });
  }

  // A point on the blur node's body, in the editor's client pixels.
  POINT NodePoint() const { return NodeCentre(m_pEditor->GetDiagram().FindNodeByName("b")); }

  CFePairPage* BlurPage() const {
    CPrimitiveSheet* pSheet = CFeEditorDoc::GetPropertySheet();
    return pSheet ? dynamic_cast<CFePairPage*>(pSheet->GetActivePage()) : nullptr;
  }

  void ClickNode() {
    const POINT pt = NodePoint();
    Then(std::vector<std::string>{"move"} + ScreenWords(m_pEditor, pt.x, pt.y) + std::vector<std::string>{"click", "1"},
         [this] {
           CFePairPage* pPage = BlurPage();
           return pPage && pPage->m_x.m_hWnd && NativeShown(pPage->m_x.GetField()) &&
                  NativeText(pPage->m_x.GetField()) == "3.000";
         },
         "a click on the blur's node opened its sheet, the page showing the deviation on screen", [this] { TypeValue(); });
  }

  void TypeValue() {
    CFeEditorDoc* pDoc = m_pEditor->GetEditorDoc();
    m_nCommands = pDoc->GetHistory().GetCount();
    m_preview = PreviewBytes("b");
    CEdit* pField = BlurPage()->m_x.GetField();
    RECT rc;
    pField->GetClientRect(&rc);
    // Typed once the click has given the field the keyboard, as a hand waits for the caret: keys
    // the X server takes before the program has seen the click go where the keyboard was.
    Then(std::vector<std::string>{"move"} + ScreenWords(pField, rc.right / 2, rc.bottom / 2) + std::vector<std::string>{"click", "1"},
         [pField] { return wxWindow::FindFocus() == CWxHost::GetNativeWindow(pField); }, "a click on the X field gives it the keyboard",
         [this, pDoc] { TypeSix(pDoc); });
  }

  void TypeSix(CFeEditorDoc* pDoc) {
    Then(std::vector<std::string>{"key", "ctrl+a", "key", "6"},
         [this, pDoc] {
           double dX = 0;
           CFePropertyPage::GetPrimitiveRealProperty(Blur(), kAttrStdDeviation, dX);
           auto list = CFePropertyPage::GetPrimitiveNumberListProperty(Blur(), kAttrStdDeviation);
           return list && list->GetCount() == 1 && list->GetAt(0) == 6 && pDoc->GetHistory().GetCount() == m_nCommands + 1 &&
                  !PreviewBytes("b").empty() && PreviewBytes("b") != m_preview;
         },
         "typing 6 in the X field wrote the deviation as one command and rendered the blur's preview again",
         [this] { Undo(); });
  }

  VIVectorObject* Blur() const {
    CDiagNodeWithPreview* pNode = m_pEditor->GetDiagram().FindNodeByName("b");
    return pNode ? pNode->GetPrimitive() : nullptr;
  }

  // Ctrl+Z typed in the sheet's field, whose value has been committed: the editor's undo.
  void Undo() {
    CFeEditorDoc* pDoc = m_pEditor->GetEditorDoc();
    Then({"key", "ctrl+z"},
         [this, pDoc] {
           auto list = CFePropertyPage::GetPrimitiveNumberListProperty(Blur(), kAttrStdDeviation);
           CFePairPage* pPage = BlurPage();
           return list && list->GetCount() == 1 && list->GetAt(0) == 3 && pDoc->GetHistory().GetCount() == m_nCommands + 1 &&
                  pDoc->GetHistory().GetCurrentIndex() == m_nCommands - 1 && pPage && NativeText(pPage->m_x.GetField()) == "3.000" &&
                  PreviewBytes("b") == m_preview;
         },
         "Ctrl+Z took the deviation back in one step, the field and the preview too", [this] { Close(); });
  }

  int m_nCommands = 0;
  std::vector<unsigned char> m_preview;
};

}  // namespace

int FilterSheetWindowTest(int argc, char** argv) {
  return RunOnDrawing(argc, argv, "fesheet", "filter sheet window test", kBlurDrawing,
                      [](CSorvaleApp& app) { return std::make_unique<CFilterSheetCheck>(app); });
}

}  // namespace FilterSheetWindowTest_cpp
