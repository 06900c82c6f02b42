// Under an X server, with real input through XTEST from the input helper's own process: the
// offset node's sheet opened with a double-click, 5 typed over Offset X's 8 and committed by Tab, then
// the sheet's Cancel button clicked: the filter's dx is 8 again and the sheet, opened again,
// shows 8. The same with Escape in place of Cancel, and again with 6 typed and not committed.
// Exit status 0 on success, 1 on a failure (each printed).

#include "FilterEditorSteps.h"
#include "app/filtereditor/CFePropertyPage.h"
#include "app/filtereditor/FePages.h"
#include "svgdecode/base/AttributeNames.h"

#include <string>
#include <vector>

namespace FilterCancelWindowTest_cpp {

namespace {

const char kOffsetDrawing[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">\n"
    "<defs><filter id=\"f\"><feOffset dx=\"8\" dy=\"4\" result=\"o\"/></filter></defs>\n"
    "<rect x=\"100\" y=\"100\" width=\"100\" height=\"60\" fill=\"teal\" filter=\"url(#f)\"/>\n</svg>\n";

// How the sheet is closed, and what is typed over X before: committed by Tab or left waiting.
struct SRound {
  const char* pszName;
  bool bCommit;
  bool bEscape;
};
constexpr SRound kRounds[] = {{"Cancel", true, false}, {"Escape", true, true}, {"Escape with typing", false, true}};

class CFilterCancelCheck : public CFilterEditorSteps {
 public:
  using CFilterEditorSteps::CFilterEditorSteps;

 private:
  void OnCanvas() override { PlaceSheetAt(620, 420); }

  void Start() override {
    SendInput({"window", "Sorvale", "20", "wait", "300"}, [this](bool bSent) {
      if (!bSent) {
        Check(false, "the main window showed");
        return Close();
      }
      SelectAndEdit(150, 130, [this] { return m_pEditor->GetDiagram().FindNodeByName("o") != nullptr; },
                    "Edit Effect opened the editor's tab", [this] { OpenSheet(0); });
    });
  }

  VIVectorObject* Offset() const {
    CDiagNodeWithPreview* pNode = m_pEditor->GetDiagram().FindNodeByName("o");
    return pNode ? pNode->GetPrimitive() : nullptr;
  }
  double Dx() const {
    double d = 0;
    CFePropertyPage::GetPrimitiveRealProperty(Offset(), kAttrDx, d);
    return d;
  }
  static CPrimitiveSheet* Sheet() { return CFeEditorDoc::GetPropertySheet(); }
  static CFeOffsetPPG* Page() { return Sheet() ? dynamic_cast<CFeOffsetPPG*>(Sheet()->GetActivePage()) : nullptr; }
  static bool SheetShown() { return Sheet() && Sheet()->m_hWnd && NativeShown(Sheet()); }
  static std::vector<std::string> ClickOn(CWnd* pWnd) {
    RECT rc{};
    pWnd->GetClientRect(&rc);
    return std::vector<std::string>{"move"} + ScreenWords(pWnd, rc.right / 2, rc.bottom / 2) + std::vector<std::string>{"click", "1"};
  }

  // A double-click on the node opens its sheet (again), whose X field shows 8.
  void OpenSheet(size_t nRound) {
    if (nRound == std::size(kRounds)) return Close();
    const POINT pt = NodeCentre(m_pEditor->GetDiagram().FindNodeByName("o"));
    Then(std::vector<std::string>{"move"} + ScreenWords(m_pEditor, pt.x, pt.y) + std::vector<std::string>{"click", "1", "click", "1"},
         [] { return SheetShown() && Page() && Page()->m_dx.m_hWnd && NativeShown(Page()->m_dx.GetField()) && NativeText(Page()->m_dx.GetField()) == "8"; },
         std::string("a double-click on the offset's node opened its sheet showing X as 8 (") + kRounds[nRound].pszName + ")",
         [this, nRound] { TypeOverX(nRound); });
  }

  void TypeOverX(size_t nRound) {
    const SRound& round = kRounds[nRound];
    m_nChanges = m_pEditor->GetEditorDoc()->GetHistory().GetChangeCount();
    std::vector<std::string> input = ClickOn(Page()->m_dx.GetField()) + std::vector<std::string>{"key", "ctrl+a"} + TypingOf(round.bCommit ? "5" : "6");
    if (round.bCommit) input = input + std::vector<std::string>{"key", "Tab"};
    Then(input,
         [this, round] {
           return round.bCommit ? Dx() == 5 && m_pEditor->GetEditorDoc()->GetHistory().GetChangeCount() == m_nChanges + 1
                                : NativeText(Page()->m_dx.GetField()) == "6";
         },
         round.bCommit ? "5 typed over X and Tab wrote dx 5" : "6 typed over X shows", [this, nRound] { CloseSheet(nRound); });
  }

  // The sheet closes and the filter is as it was when the sheet opened.
  void CloseSheet(size_t nRound) {
    const SRound& round = kRounds[nRound];
    const std::vector<std::string> input = round.bEscape ? std::vector<std::string>{"key", "Escape"} : ClickOn(Sheet()->GetDlgItem(IDCANCEL));
    Then(input,
         [this] { return !SheetShown() && Dx() == 8 && m_pEditor->GetEditorDoc()->GetHistory().GetChangeCount() == m_nChanges; },
         std::string(round.pszName) + " closed the sheet and the offset's dx is 8 again", [this, nRound] { OpenSheet(nRound + 1); });
  }

  int m_nChanges = 0;
};

}  // namespace

int FilterCancelWindowTest(int argc, char** argv) {
  return RunOnDrawing(argc, argv, "fecancel", "filter cancel window test", kOffsetDrawing,
                      [](CSorvaleApp& app) { return std::make_unique<CFilterCancelCheck>(app); });
}

}  // namespace FilterCancelWindowTest_cpp
