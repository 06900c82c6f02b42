// Under an X server, with real input through XTEST from the input helper's own process: with a
// rectangle selected, Gradient... from the fill picker's kind menu makes its fill a gradient and
// a click on the picker's swatch opens the gradient page; Edit
// opens the editor on the first (shipped) gradient, whose first stop takes 30 typed into the
// opacity field and Tab; a click on the second stop's marker shows its opacity 100; OK stores
// the edit in the user's own library (Yes to the question). On the page, Radial, 3 repeats and
// Reflect are chosen and OK fills the rectangle: Ctrl+S writes a radial gradient whose rings
// are repeated as the page showed them (r 12.5 %, spreadMethod reflect) and whose second stop
// keeps the opacity shown for it (1, not the first stop's 0.3).
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "PaletteSteps.h"
#include "PickerSteps.h"
#include "app/paint/GradientEditor.h"
#include "app/paint/PaintStyles.h"
#include "app/paint/ResourceLibraries.h"

#include <gtk/gtk.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace GradientStopsWindowTest_cpp {

namespace {

CFCStyleGradientSelect*& s_pPage = WatchedGradientPage();

// A left click at the window's client point, as helper words.
std::vector<std::string> ClickAt(CWnd* pWnd, int x, int y) {
  return std::vector<std::string>{"move"} + ScreenWords(pWnd, x, y) + std::vector<std::string>{"click", "1"};
}
std::vector<std::string> ClickMiddle(CWnd* pWnd) {
  RECT rc{};
  if (pWnd) pWnd->GetClientRect(&rc);
  return ClickAt(pWnd, rc.right / 2, rc.bottom / 2);
}

// The stop-opacity of the text of one stop element, or -1: as an attribute or a declaration.
double StopOpacityIn(const std::string& strStop) {
  for (const char* pszLead : {"stop-opacity=\"", "stop-opacity:"}) {
    const size_t n = strStop.find(pszLead);
    if (n != std::string::npos) return std::atof(strStop.c_str() + n + std::string(pszLead).size());
  }
  return -1;
}

class CGradientStopsCheck : public CPaletteSteps {
 public:
  using CPaletteSteps::CPaletteSteps;

  void OnPresent(CWnd* pWnd) {
    for (CWnd* p = pWnd; p; p = p->GetParent())
      if (auto* pEditor = dynamic_cast<VGradientSelect*>(p)) m_pEditor = pEditor;
    CPaletteSteps::OnPresent(pWnd);
  }

 private:
  void Start() override {
    SetGradientPickerRunner(&RunWatchedGradientPage);
    const POINT pt = m_pView->WorldToClientPoint(140, 100);
    Then(ClickAt(m_pView, pt.x, pt.y), [this] { return SelectedElement() != nullptr; }, "a click selects the rectangle", [this] {
      ClickFillStrokeTab([this] { return NativeShown(&FillStrokePage()->m_fillPicker.GetArrowButton()); },
                         "the Fill and Stroke tab shows the fill picker", [this] { OpenThePage(); });
    });
  }

  CSorvaleDoc* Doc() { return m_pView->GetDocument(); }
  std::string Saved() {
    std::ifstream in(Doc()->GetPathName().c_str());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static GtkWidget* GradientItem() {
    GtkWidget* pItem = ShownPopupMenuItem("Gradient...");
    return pItem ? pItem : ShownPopupMenuItem("_Gradient...");
  }

  void OpenThePage() {
    Then(ClickMiddle(&FillStrokePage()->m_fillPicker.GetArrowButton()) + std::vector<std::string>{"wait", "300"},
         [] { return GradientItem() && ServerShows(GradientItem()); }, "the fill picker's arrow opens the kind menu", [this] {
           // The item is entered from beside its middle first, as a hand comes to it.
           const std::vector<std::string> middle = WidgetMiddleWords(GradientItem());
           const std::string strAbove = middle.size() == 2 ? std::to_string(std::atoi(middle[1].c_str()) - 2) : "0";
           Then(std::vector<std::string>{"move", middle.empty() ? "0" : middle[0], strAbove, "wait", "100", "move"} + middle +
                    std::vector<std::string>{"wait", "200", "click", "1"},
                [this] { return FillStrokePage()->m_fillPicker.GetStyle() == kPaintGradient; }, "Gradient... makes the fill a gradient",
                [this] {
                  // The swatch of the gradient kind opens its page.
                  Then(ClickMiddle(&FillStrokePage()->m_fillPicker.GetStyleButton()),
                       [] { return s_pPage && NativeShown(s_pPage->GetDlgItem(CFCStyleGradientSelect::IDC_EDIT)); },
                       "a click on the gradient swatch opens the gradient page", [this] {
                         m_nCount = s_pPage->Data().nCount;
                         WhenSettled(s_pPage, [this] { OpenTheEditor(); });
                       });
                });
         });
  }

  void OpenTheEditor() {
    Then(ClickMiddle(s_pPage->GetDlgItem(CFCStyleGradientSelect::IDC_EDIT)),
         [this] { return m_pEditor && NativeShown(m_pEditor) && m_pEditor->Bar().IsInitialized() && m_pEditor->Bar().GetStops().size() >= 2; },
         "Edit opens the editor on the gradient, with its stops", [this] { WhenSettled(m_pEditor, [this] { TypeTheOpacity(); }); });
  }

  // The first stop is selected as the editor opens.
  void TypeTheOpacity() {
    CWnd* pField = m_pEditor->OpacityEdit().GetField();
    const CGradientSlider::SStopInfo* pFirst = m_pEditor->Bar().GetStops()[0].get();
    Check(m_pEditor->Bar().GetSelectedStop() == pFirst, "the editor opens with the first stop selected");
    Then(ClickMiddle(pField) + std::vector<std::string>{"key", "ctrl+a"} + TypingOf("30") + std::vector<std::string>{"key", "Tab"},
         [this, pFirst] { return std::abs(pFirst->dOpacity - 0.3) < 1e-9; }, "30 typed into the opacity field and Tab give the first stop 30 %",
         [this] { SelectTheSecondStop(); });
  }

  void SelectTheSecondStop() {
    CGradientSlider& bar = m_pEditor->Bar();
    const CGradientSlider::SStopInfo* pSecond = bar.GetStops()[1].get();
    Then(ClickAt(&bar, pSecond->x + CGradientSlider::kMarkerSize / 2, pSecond->y + CGradientSlider::kMarkerSize / 2),
         [this, pSecond] { return m_pEditor->Bar().GetSelectedStop() == pSecond && m_pEditor->OpacityEdit().GetValue() == 100; },
         "a click on the second stop's marker selects it and shows its opacity 100", [this] { StoreTheEdit(); });
  }

  // The shipped library is read-only: OK offers the user's own, and Yes stores the edit there.
  void StoreTheEdit() {
    Then(ClickMiddle(m_pEditor->GetDlgItem(IDOK)), [] { return !ShownMessageBoxText().empty(); }, "OK asks where to store the edit", [this] {
      Then({"key", "Return"}, [this] { return s_pPage && s_pPage->Data().nCount == m_nCount + 1 && s_pPage->List().GetCurSel() == m_nCount; },
           "Yes stores the edited gradient and the page selects it", [this] { WhenSettled(s_pPage, [this] { ChooseRadial(); }); });
    });
  }

  void ChooseRadial() {
    Then(ClickMiddle(s_pPage->GetDlgItem(CFCStyleGradientSelect::IDC_RADIAL)), [] { return s_pPage->Data().nStyle == 1; },
         "a click on Radial makes the style radial", [this] {
           Then(ClickMiddle(s_pPage->RepeatsEdit().GetField()) + std::vector<std::string>{"key", "ctrl+a"} + TypingOf("3") +
                    std::vector<std::string>{"key", "Tab"},
                [] { return s_pPage->Data().nRepeats == 3; }, "3 typed into the repeats field and Tab give 3 repeats", [this] {
                  Then(ClickMiddle(s_pPage->GetDlgItem(CFCStyleGradientSelect::IDC_REFLECT)), [] { return s_pPage->Data().nRepeatsStyle == 2; },
                       "a click on Reflect reflects the repeats", [this] { FillTheRectangle(); });
                });
         });
  }

  void FillTheRectangle() {
    const int nSteps = Doc()->GetHistory().GetCount();
    Then(ClickMiddle(s_pPage->GetDlgItem(IDOK)), [this, nSteps] { return !s_pPage && Doc()->GetHistory().GetCount() == nSteps + 1; },
         "OK closes the page and fills the rectangle in one step", [this] {
           SetGradientPickerRunner(nullptr);
           Then({"key", "ctrl+s"}, [this] { return !Doc()->IsModified(); }, "Ctrl+S saves the drawing", [this] { CheckTheFile(); });
         });
  }

  void CheckTheFile() {
    const std::string strSaved = Saved();
    const size_t nStart = strSaved.find("<radialGradient"), nEnd = strSaved.find("</radialGradient>");
    Check(nStart != std::string::npos && nEnd != std::string::npos, "the saved drawing holds a radial gradient:\n" + strSaved);
    if (nStart == std::string::npos || nEnd == std::string::npos) return Close();
    const std::string strGradient = strSaved.substr(nStart, nEnd - nStart);
    const std::string strHead = strGradient.substr(0, strGradient.find('>'));
    Check(strHead.find("r=\"12.5%\"") != std::string::npos, "three reflected repeats draw the rings at r 12.5 %:\n" + strHead);
    Check(strHead.find("spreadMethod=\"reflect\"") != std::string::npos, "the gradient is reflected:\n" + strHead);
    std::vector<std::string> stops;
    for (size_t n = strGradient.find("<stop"); n != std::string::npos; n = strGradient.find("<stop", n + 1))
      stops.push_back(strGradient.substr(n, strGradient.find('>', n) - n));
    Check(stops.size() >= 2, "the gradient holds the stops:\n" + strGradient);
    if (stops.size() >= 2) {
      Check(std::abs(StopOpacityIn(stops[0]) - 0.3) < 1e-6, "the first stop is saved at 30 %: " + stops[0]);
      Check(StopOpacityIn(stops[1]) == 1, "the second stop keeps the opacity 100 shown for it: " + stops[1]);
    }
    Close();
  }

  VGradientSelect* m_pEditor = nullptr;
  int m_nCount = 0;
};

}  // namespace

int GradientStopsWindowTest(int argc, char** argv) {
  return KRunPaletteTest<CGradientStopsCheck>(argc, argv, "gradient stops", "orange.svg",
                                              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">\n"
                                              "<rect x=\"100\" y=\"60\" width=\"80\" height=\"80\" fill=\"#ff8000\"/>\n</svg>\n");
}

}  // namespace GradientStopsWindowTest_cpp
