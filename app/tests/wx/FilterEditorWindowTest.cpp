// Under an X server, with real input through XTEST from the input helper's own process: a click
// selects a blurred rectangle; Object > Effect > Edit Effect typed on the keyboard opens the
// filter editor's tab, whose diagram reads back from the screen equal to its bitmap; the pointer resting
// on the Offset button shows its tip just below the pointer; the Offset
// button and a click on the canvas add an offset node; a drag from SourceGraphic's output port to
// the offset's input links them; Effect > Apply Effect typed on the keyboard hands the filter to
// the drawing, and the drawing's tab reads back with the blur gone (the offset of 0 is now the
// filter's last result). Exit status 0 on success, 1 on a failure (each printed).

#include "FilterEditorSteps.h"
#include "app/filtereditor/CFeEditorFrm.h"
#include "app/filtereditor/FilterAccess.h"
#include "StartUpQuiet.h"
#include "platform/ui/wx/CWxHost.h"

#include <wx/wx.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace FilterEditorWindowTest_cpp {

namespace {

class CFilterEditorCheck : public CFilterEditorSteps {
 public:
  using CFilterEditorSteps::CFilterEditorSteps;

 private:
  void Start() override {
    // Just outside the rectangle's edge the blur spreads colour over the white.
    m_crBefore = CanvasOnScreen(m_pCanvas, 97, 120);
    Check(m_crBefore != RGB(255, 255, 255) && m_crBefore != CLR_INVALID, "the blur shows beside the rectangle");
    SelectAndEdit(150, 130, [this] { return CountScreenDifferences(m_pEditor) == 0; },
                  "Edit Effect opened the editor's tab, its diagram on screen as in its bitmap", [this] { RestOnButton(); });
  }

  // The pointer resting on a primitive button shows its tip just below the pointer.
  void RestOnButton() {
    auto* pFrame = dynamic_cast<CFeEditorFrm*>(m_pEditor->GetParentFrame());
    CWnd* pButton = pFrame ? pFrame->GetPrimitiveBar().GetDlgItem(ID_FE_PRIMITIVE_FIRST + 12) : nullptr;
    if (!pButton) return AddOffset([this] { Link(); });
    RECT rc;
    pButton->GetClientRect(&rc);
    const std::vector<std::string> at = ScreenWords(pButton, rc.right / 2, rc.bottom / 2);
    Then(std::vector<std::string>{"move"} + at + std::vector<std::string>{"wait", "100", "move"} +
             ScreenWords(pButton, rc.right / 2 + 1, rc.bottom / 2),
         [pFrame] { return pFrame->GetPrimitiveBar().GetTips().IsTipShown(); }, "resting on a primitive button shows its tip",
         [this, pFrame, at] {
           const wxPoint tip = CWxHost::GetNativeWindow(&pFrame->GetPrimitiveBar().GetTips())->GetScreenPosition();
           const int dx = tip.x - std::stoi(at[0]), dy = tip.y - std::stoi(at[1]);
           Check(dx >= -2 && dx <= 6 && dy >= 10 && dy <= 30,
                 "the tip shows just below the pointer (off by " + std::to_string(dx) + ", " + std::to_string(dy) + ")");
           AddOffset([this] { Link(); });
         });
  }

  CDiagNodeWithPreview* Offset() { return NodeOfType(kTypeFeOffset); }

  void Link() {
    LinkInput("SourceGraphic", Offset(), "the drag linked SourceGraphic to the offset, on screen too", [this] { Apply(); });
  }

  void Apply() {
    CFeEditorDoc* pDoc = m_pEditor->GetEditorDoc();
    Then({"key", "alt+c", "key", "a"},
         [pDoc] {
           TComPtr<VIVectorObject> filter = GetElementFilter(pDoc->GetSourceElement());
           return !pDoc->IsModified() && filter && filter->GetChildCount() == 2;
         },
         "Apply Effect gave the drawing the edited filter", [this] {
           m_pCanvas->GetParentFrame()->ActivateFrame();
           WaitFor([this] { return CanvasOnScreen(m_pCanvas, 97, 120) == RGB(255, 255, 255) && CountScreenDifferences(m_pCanvas) == 0; },
                   [this](bool bHolds) {
                     Check(bHolds, "the drawing's tab shows the rectangle without its blur");
                     Close();
                   });
         });
  }

  COLORREF m_crBefore = 0;
};

}  // namespace

int FilterEditorWindowTest(int argc, char** argv) {
  return RunOnDrawing(argc, argv, "feditor", "filter editor window test", kBlurDrawing,
                      [](CSorvaleApp& app) { return std::make_unique<CFilterEditorCheck>(app); });
}

}  // namespace FilterEditorWindowTest_cpp
