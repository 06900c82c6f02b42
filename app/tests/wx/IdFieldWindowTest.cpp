// Under an X server, with real input through XTEST from the input helper's own process: a click
// on a circle shows its id c1 in the properties palette's ID field. "1abc" typed there and Tab
// bring the toolkit's message box naming "1abc" as no ID, with c1 back in the field, the circle's
// id unchanged and no undo step; Return closes the box. The id of the drawing's rectangle typed
// with Return brings the box saying another element has it, again with nothing written. A free
// name typed with Return becomes the circle's id as one undo step, with no box.
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "PaletteSteps.h"
#include "app/palettes/CPropPages.h"

#include <functional>
#include <string>
#include <vector>

namespace IdFieldWindowTest_cpp {

namespace {

class CIdFieldCheck : public CPaletteSteps {
 public:
  using CPaletteSteps::CPaletteSteps;

 private:
  void Start() override { SelectCircle(); }

  CXMLIDEdit* Field() {
    CPropertiesDlg* pDlg = Palette();
    auto* pStrip = pDlg ? dynamic_cast<CPropCommonAttributesDlg*>(pDlg->GetIdStrip()) : nullptr;
    return pStrip ? &pStrip->m_edit : nullptr;
  }
  // The id of the selected element as the drawing holds it.
  std::string SelectedId() {
    VIVectorObject* pSelection = m_pView->GetDocument()->GetSelection();
    TComPtr<VIVectorObject> element;
    if (pSelection && pSelection->GetChildCount() > 0) pSelection->GetChildAt(element, 0);
    return element ? std::string(CVectorPropertyUtility().GetIdString(element.Get())) : std::string("(none)");
  }
  int Steps() { return m_pView->GetDocument()->GetHistory().GetCount(); }
  bool BoxSays(const std::string& strText) { return ShownMessageBoxText().find(strText) != std::string::npos; }
  // What the field shows on screen and the drawing hold after a refusal: the old id, no new step.
  bool Unchanged() { return NativeText(Field()) == "c1" && SelectedId() == "c1" && Steps() == m_nSteps; }

  // A double click on the field's text (the toolkit keeps a click on the field's frame from the
  // text) gives it the keyboard and selects the id, one word; the keys replace it.
  std::vector<std::string> TypeInField(const std::string& strText) {
    RECT rc{};
    Field()->GetClientRect(&rc);
    std::vector<std::string> input = std::vector<std::string>{"move"} + ScreenWords(Field(), 12, rc.bottom / 2) +
                                     std::vector<std::string>{"click", "1", "click", "1"};
    for (char c : strText) input = input + std::vector<std::string>{"key", std::string(1, c)};
    return input;
  }

  void SelectCircle() {
    const POINT pt = m_pView->WorldToClientPoint(100, 100);
    Then(std::vector<std::string>{"move"} + ScreenWords(m_pView, pt.x, pt.y) + std::vector<std::string>{"down", "1", "up", "1"},
         [this] { return SelectedId() == "c1" && Field() && NativeShown(Field()) && NativeText(Field()) == "c1"; },
         "the click shows the circle's id c1 in the ID field", [this] {
           m_nSteps = Steps();
           NotAName();
         });
  }

  // The typed text and key bring the message box saying strBox, the field and the drawing keep
  // c1 and no undo step is made; Return closes the box.
  void Refused(const std::string& strText, const std::string& strKey, const std::string& strBox,
               const std::string& strWhat, std::function<void()> next) {
    Then(TypeInField(strText) + std::vector<std::string>{"key", strKey}, [this, strBox] { return BoxSays(strBox) && Unchanged(); },
         strWhat, [this, next] {
           Then({"key", "Return"}, [this] { return ShownMessageBoxText().empty() && Unchanged(); },
                "Return closes the message", next);
         });
  }

  void NotAName() {
    Refused("1abc", "Tab", "\"1abc\" cannot be an ID",
            "Tab after 1abc shows the message naming it, c1 stays in the field and the drawing, no undo step",
            [this] { InUse(); });
  }

  void InUse() {
    Refused("r1", "Return", "already has the ID \"r1\"",
            "Return after the rectangle's id r1 says another element has it, nothing written", [this] { FreeName(); });
  }

  void FreeName() {
    Then(TypeInField("hub") + std::vector<std::string>{"key", "Return"},
         [this] { return SelectedId() == "hub" && Steps() == m_nSteps + 1 && NativeText(Field()) == "hub"; },
         "Return after the free name hub makes it the circle's id in one undo step", [this] {
           Check(ShownMessageBoxText().empty(), "a free name brings no message");
           Close();
         });
  }

  int m_nSteps = 0;
};

}  // namespace

int IdFieldWindowTest(int argc, char** argv) {
  return KRunPaletteTest<CIdFieldCheck>(argc, argv, "id field", "ids.svg",
                                        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">\n"
                                        "<circle id=\"c1\" cx=\"100\" cy=\"100\" r=\"20\" fill=\"blue\"/>\n"
                                        "<rect id=\"r1\" x=\"200\" y=\"80\" width=\"40\" height=\"40\" fill=\"green\"/>\n</svg>\n");
}

}  // namespace IdFieldWindowTest_cpp
