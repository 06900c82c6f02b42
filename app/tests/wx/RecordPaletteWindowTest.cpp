// Under an X server, with real input through XTEST from the input helper's own process: a click on
// the timeline's record toggle turns recording on, a click on its ruler at 2 s sets the time, a
// click selects the rectangle, and 7 typed into the Fill and Stroke page's stroke width field is
// recorded as animation, as a move on the canvas is; so is 50 typed into its fill opacity field,
// an attribute the rectangle lacks. Ctrl+S writes a file whose rectangle keeps its stroke width 2
// and gains no fill opacity of its own, and holds an animation of each.
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "PaletteSteps.h"
#include "app/timeline/CTimelineDlg2.h"
#include "app/timeline/CTimelineWnd2.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace RecordPaletteWindowTest_cpp {

namespace {

class CRecordPaletteCheck : public CPaletteSteps {
 public:
  using CPaletteSteps::CPaletteSteps;

 private:
  void Start() override { TurnRecordingOn(); }

  CSorvaleDoc* Doc() { return m_pView->GetDocument(); }
  std::string Saved() {
    std::ifstream in(Doc()->GetPathName().c_str());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  void TurnRecordingOn() {
    CTimelineDlg2* pDlg = GetTimelineDlg();
    CWnd* pToggle = pDlg ? &pDlg->GetModeToggle() : nullptr;
    if (!pToggle || !NativeShown(pToggle)) {
      Check(false, "the timeline shows its record toggle");
      return Close();
    }
    RECT rc{};
    pToggle->GetClientRect(&rc);
    Then(std::vector<std::string>{"move"} + ScreenWords(pToggle, rc.right / 2, rc.bottom / 2) + std::vector<std::string>{"click", "1"},
         [this] { return Doc()->GetAnimationManager().IsRunning(); }, "a click on the record toggle turns recording on",
         [this] { SetTheTime(); });
  }

  void SetTheTime() {
    CTimelineDlg2* pDlg = GetTimelineDlg();
    CTimelineRulerWnd& ruler = pDlg->GetRuler();
    RECT rc{};
    ruler.GetClientRect(&rc);
    const int x = pDlg->GetTrack().XOf(2.0);
    if (x >= rc.right) {
      Check(false, "the ruler reaches 2 s (" + std::to_string(x) + " of " + std::to_string(rc.right) + ")");
      return Close();
    }
    Then(std::vector<std::string>{"move"} + ScreenWords(&ruler, x, rc.bottom / 2) + std::vector<std::string>{"click", "1"},
         [this] { return std::abs(Doc()->GetAnimationManager().GetCurrentTime() - 2.0) < 1e-9; },
         "a click on the ruler at 2 s sets the time", [this] { SelectTheRectangle(); });
  }

  void SelectTheRectangle() {
    const POINT pt = m_pView->WorldToClientPoint(140, 100);
    Then(std::vector<std::string>{"move"} + ScreenWords(m_pView, pt.x, pt.y) + std::vector<std::string>{"click", "1"},
         [this] { return SelectedElement() != nullptr; }, "a click selects the rectangle", [this] {
           ClickFillStrokeTab([this] { return NativeShown(&FillStrokePage()->m_widthEdit); }, "the Fill and Stroke tab shows the width field",
                              [this] { TypeTheWidth(); });
         });
  }

  // The width recorded at 2 s: an animation of it, and the base value stays.
  void TypeTheWidth() {
    CWnd* pField = &FillStrokePage()->m_widthEdit;
    RECT rc{};
    pField->GetClientRect(&rc);
    const int nSteps = Doc()->GetHistory().GetCount();
    Then(std::vector<std::string>{"move"} + ScreenWords(pField, rc.right / 2, rc.bottom / 2) +
             std::vector<std::string>{"click", "1", "key", "End", "key", "BackSpace", "key", "BackSpace"} + TypingOf("7") +
             std::vector<std::string>{"key", "Return"},
         [this, nSteps] { return Doc()->GetHistory().GetCount() == nSteps + 1; },
         "7 typed into the stroke width field and Return are one step of the history", [this] { TypeTheFillOpacity(); });
  }

  // The rectangle has no fill opacity: recorded at 2 s, it gets the animation alone.
  void TypeTheFillOpacity() {
    CWnd* pField = FillStrokePage()->m_fillOpacityEdit.GetField();
    RECT rc{};
    pField->GetClientRect(&rc);
    const int nSteps = Doc()->GetHistory().GetCount();
    Then(std::vector<std::string>{"move"} + ScreenWords(pField, rc.right / 2, rc.bottom / 2) +
             std::vector<std::string>{"click", "1", "key", "ctrl+a"} + TypingOf("50") + std::vector<std::string>{"key", "Return"},
         [this, nSteps] { return Doc()->GetHistory().GetCount() == nSteps + 1; },
         "50 typed into the fill opacity field and Return are one step of the history", [this] {
           Then({"key", "ctrl+s"}, [this] { return !Doc()->IsModified(); }, "Ctrl+S saves the drawing", [this] { CheckTheFile(); });
         });
  }

  void CheckTheFile() {
    const std::string strSaved = Saved();
    const size_t nRect = strSaved.find("<rect");
    const std::string strRect = nRect == std::string::npos ? std::string() : strSaved.substr(nRect, strSaved.find('>', nRect) - nRect);
    Check(strRect.find("stroke-width=\"2\"") != std::string::npos || strRect.find("stroke-width:2;") != std::string::npos ||
              strRect.find("stroke-width:2\"") != std::string::npos,
          "the saved rectangle keeps its stroke width 2 at 0 s:\n" + strSaved);
    Check(strSaved.find("attributeName=\"stroke-width\"") != std::string::npos && strSaved.find("to=\"7\"") != std::string::npos,
          "the saved rectangle animates its stroke width to 7:\n" + strSaved);
    Check(!strRect.empty() && strRect.find("fill-opacity") == std::string::npos,
          "the saved rectangle keeps no fill opacity of its own:\n" + strSaved);
    Check(strSaved.find("attributeName=\"fill-opacity\"") != std::string::npos && strSaved.find("to=\"0.5\"") != std::string::npos,
          "the saved rectangle animates its fill opacity to 0.5:\n" + strSaved);
    Close();
  }
};

}  // namespace

int RecordPaletteWindowTest(int argc, char** argv) {
  return KRunPaletteTest<CRecordPaletteCheck>(argc, argv, "record palette", "orange.svg",
                                              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">\n"
                                              "<rect x=\"100\" y=\"60\" width=\"80\" height=\"80\" fill=\"#ff8000\" stroke=\"black\" "
                                              "stroke-width=\"2\"/>\n</svg>\n");
}

}  // namespace RecordPaletteWindowTest_cpp
