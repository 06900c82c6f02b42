// Under an X server, with keys typed half a second apart through XTEST from the input helper's own
// process, as a person types them: Alt+O, E, A over a selected rectangle that has an effect
// chooses Effect in the Object menu and then Apply Effect (the Effects chooser opens, no filter
// editor), though Effect's submenu showed by itself before E; with the keyboard in a field of the
// properties palette, Alt+F opens File and leaves the drawing as it was (the palette's Fill box
// gives up that letter); F10 opens File too.
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "PaletteSteps.h"

#include <algorithm>
#include <string>
#include <vector>

namespace MenuKeysWindowTest_cpp {

namespace {

constexpr UINT kWidthEdit = 1711;

class CMenuKeysCheck : public CPaletteSteps {
 public:
  using CPaletteSteps::CPaletteSteps;

 private:
  void Start() override {
    m_pFirst = Main() ? Main()->MDIGetActive() : nullptr;
    const POINT pt = m_pView->WorldToClientPoint(60, 60);
    Then(std::vector<std::string>{"move"} + ScreenWords(m_pView, pt.x, pt.y) + std::vector<std::string>{"click", "1"},
         [this] { return SelectedElement() != nullptr; }, "a click selects the rectangle", [this] { ApplyEffectByLetters(); });
  }

  CMainFrame* Main() { return dynamic_cast<CMainFrame*>(m_app.m_pMainWnd); }
  int Steps() { return m_pView->GetDocument()->GetHistory().GetCount(); }
  static bool FileMenuShown() {
    const std::vector<std::string> labels = ShownPopupMenuLabels();
    return std::find(labels.begin(), labels.end(), "E_xit") != labels.end();
  }
  static bool NoMenu() {
    int rect[4];
    return !ShownPopupMenu(rect);
  }

  // E goes to the Object menu, which holds the keyboard, whatever its Effect submenu shows.
  void ApplyEffectByLetters() {
    Then({"key", "alt+o", "wait", "500", "key", "e", "wait", "500", "key", "a"},
         [this] { return ShownDialogCount() == 1 || Main()->MDIGetActive() != m_pFirst; }, "Alt+O, E, A open a window",
         [this] {
           Check(ShownDialogCount() == 1 && Main()->MDIGetActive() == m_pFirst,
                 "Alt+O, E, A typed half a second apart open the Effects chooser, not the filter editor");
           if (Main()->MDIGetActive() != m_pFirst) return Close();
           Then({"key", "Escape"}, [] { return ShownDialogCount() == 0; }, "Escape closes the chooser", [this] { ShowTheTab(); });
         });
  }

  void ShowTheTab() {
    ClickFillStrokeTab([this] { return NativeShown(FillStrokePage()->GetDlgItem(kWidthEdit)); },
                       "the Fill and Stroke tab shows the width field", [this] { MenuFromThePalette(); });
  }

  // With the keyboard in the palette's width field, Alt+F opens File; the Fill box keeps its tick.
  void MenuFromThePalette() {
    CWnd* pEdit = FillStrokePage()->GetDlgItem(kWidthEdit);
    RECT rc{};
    pEdit->GetClientRect(&rc);
    m_nSteps = Steps();
    Then(std::vector<std::string>{"move"} + ScreenWords(pEdit, rc.right / 2, rc.bottom / 2) + std::vector<std::string>{"click", "1"},
         [pEdit] { return GetFocus() == pEdit; }, "a click puts the keyboard in the width field", [this] {
           Then({"wait", "500", "key", "alt+f"}, [] { return FileMenuShown(); }, "Alt+F in a palette field opens File", [this] {
             Check(Steps() == m_nSteps, "Alt+F in a palette field leaves the drawing as it was");
             Then({"key", "Escape"}, [] { return NoMenu(); }, "Escape closes File", [this] { MenuByF10(); });
           });
         });
  }

  void MenuByF10() {
    Then({"wait", "500", "key", "F10"}, [] { return FileMenuShown(); }, "F10 opens the first menu, File", [this] {
      Then({"key", "Escape"}, [] { return NoMenu(); }, "Escape closes it", [this] {
        Check(Steps() == m_nSteps, "the keys changed nothing in the drawing");
        Close();
      });
    });
  }

  CMDIChildWnd* m_pFirst = nullptr;
  int m_nSteps = 0;
};

}  // namespace

int MenuKeysWindowTest(int argc, char** argv) {
  return KRunPaletteTest<CMenuKeysCheck>(argc, argv, "menu keys", "effect.svg",
                                         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">\n"
                                         "<defs><filter id=\"blur\"><feGaussianBlur stdDeviation=\"2\"/></filter></defs>\n"
                                         "<rect x=\"30\" y=\"30\" width=\"60\" height=\"60\" fill=\"#ff8000\" filter=\"url(#blur)\"/>\n"
                                         "</svg>\n");
}

}  // namespace MenuKeysWindowTest_cpp
