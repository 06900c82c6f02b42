// Under an X server, with real input through XTEST from the input helper's own process, the
// keyboard follows the user's last click. A stroke width typed into the properties palette's
// Fill and Stroke page, then a click on the circle: Alt+O opens the Object menu, twice running
// (the page's "Overall &Opacity" shares the letter). The Object menu opened by a click on the
// menu bar takes its own letters: "e" opens its Effect submenu, not the Edit menu, and "a" its
// Apply Effect. OK clicked in the Effects chooser gives the keyboard back to the drawing: Alt+O
// opens the menu, a tool key picks its tool and Ctrl+Z takes the effect and the width back.
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "PaletteSteps.h"
#include "app/filtereditor/CFilterEffectDlg.h"
#include "app/tools/CToolManager.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "platform/ui/wx/CWxHost.h"

#include <gtk/gtk.h>
#include <wx/wx.h>

#include <functional>
#include <string>
#include <vector>

namespace FocusWindowTest_cpp {

namespace {

constexpr int kPathTool = 2992;

class CFocusCheck : public CPaletteSteps {
 public:
  using CPaletteSteps::CPaletteSteps;

 private:
  void Start() override { SelectCircle(); }

  // The circle's stroke width; -1 without one.
  double StrokeWidth() {
    VIVectorObject* pCircle = KChildAt(m_pView->GetDocument()->GetRoot(), 0);
    auto value = pCircle ? KQueryPropertyValue<VIVectorLengthValue>(pCircle->FindProperty(kAttrStrokeWidth, kPropertyKindAll).Get())
                         : TComPtr<VIVectorLengthValue>();
    return value ? value->GetValue() : -1;
  }
  std::vector<std::string> ClickAt(int x, int y) {
    const POINT pt = m_pView->WorldToClientPoint(x, y);
    return std::vector<std::string>{"move"} + ScreenWords(m_pView, pt.x, pt.y) + std::vector<std::string>{"click", "1"};
  }
  static int Tool() { return CToolManager::GetInstance().GetCurrentToolId(); }
  static bool MenuShows(const std::string& strLabel) { return ShownMenuHolds(strLabel); }
  static bool NoMenu() {
    int rect[4] = {};
    return !ShownPopupMenu(rect);
  }

  void SelectCircle() {
    Then(ClickAt(100, 100), [this] { return m_pView->GetDocument()->GetSelectionCount() == 1 && Palette(); },
         "a click selects the circle", [this] { ShowFillStroke(); });
  }

  // The Fill and Stroke page, whose "Overall &Opacity" shares its letter with the Object menu.
  void ShowFillStroke() {
    ClickFillStrokeTab([this] { return NativeShown(FillStrokePage()); }, "a click on the Fill and Stroke tab shows its page",
                       [this] { TypeWidth(); });
  }

  // A double click in the stroke's Width field selects its text; 3 typed replaces it and commits.
  void TypeWidth() {
    CWnd* pEdit = FillStrokePage()->GetDlgItem(1711);
    RECT rc{};
    pEdit->GetClientRect(&rc);
    Then(std::vector<std::string>{"move"} + ScreenWords(pEdit, 10, rc.bottom / 2) +
             std::vector<std::string>{"click", "1", "click", "1", "key", "3"},
         [this] { return StrokeWidth() == 3; }, "the stroke width typed into the palette commits", [this] { ClickCircle(); });
  }

  // The click on the drawing takes the keyboard from the palette: Alt+O opens the Object menu,
  // and again after Escape (the palette's "Overall &Opacity" shares the letter).
  void ClickCircle() {
    Then(ClickAt(100, 100), [this] { return DrawingHasKeyboard(); }, "a click on the circle gives the drawing the keyboard", [this] {
      Then({"wait", "300", "key", "alt+o"}, [] { return MenuShows("Apply Transform"); },
           "after a click on the drawing Alt+O opens the Object menu", [this] {
             Then({"key", "Escape"}, [] { return NoMenu(); }, "Escape closes the menu", [this] {
               Then({"wait", "300", "key", "alt+o"}, [] { return MenuShows("Apply Transform"); }, "Alt+O opens the Object menu again",
                    [this] { Then({"key", "Escape"}, [] { return NoMenu(); }, "Escape closes it again", [this] { OpenObjectMenuByMouse(); }); });
             });
           });
    });
  }

  // The screen point in the middle of the menu bar's title of the menu at nIndex.
  std::vector<std::string> MenuTitleWords(int nIndex) {
    wxFrame* pFrame = dynamic_cast<wxFrame*>(CWxHost::GetNativeWindow(m_app.m_pMainWnd));
    wxMenuBar* pBar = pFrame ? pFrame->GetMenuBar() : nullptr;
    wxMenu* pMenu = pBar && nIndex < static_cast<int>(pBar->GetMenuCount()) ? pBar->GetMenu(static_cast<size_t>(nIndex)) : nullptr;
    return pMenu ? WidgetMiddleWords(pMenu->m_owner) : std::vector<std::string>();
  }

  // Opened by a click, the Object menu takes its own letters: "e" opens Effect, "a" runs Apply
  // Effect.
  void OpenObjectMenuByMouse() {
    const std::vector<std::string> title = MenuTitleWords(2);
    if (title.empty()) {
      Check(false, "the menu bar shows the Object menu");
      return Close();
    }
    Then(std::vector<std::string>{"move"} + title + std::vector<std::string>{"click", "1"},
         [] { return MenuShows("Apply Transform"); }, "a click on Object opens its menu", [this] {
           Then({"wait", "300", "key", "e"}, [] { return MenuShows("Apply Effect..."); },
                "\"e\" in the open Object menu opens its Effect submenu, not the Edit menu", [this] {
                  m_nSteps = m_pView->GetDocument()->GetHistory().GetCount();
                  Then({"key", "a"}, [this] { return m_pChooser && ChooserShows(); }, "\"a\" in the Effect submenu opens the Effects chooser",
                       [this] { ChooseEffect(); });
                });
         });
  }

  // Whether the Effects chooser shows.
  static bool ChooserShows() {
    for (wxWindow* pWindow : wxTopLevelWindows)
      if (auto* pDialog = dynamic_cast<wxDialog*>(pWindow); pDialog && pDialog->IsShownOnScreen() && pDialog->GetTitle() == "Effects")
        return true;
    return false;
  }
  // Whether the toolkit's keyboard focus is on the drawing's view.
  bool DrawingHasKeyboard() { return wxWindow::FindFocus() == CWxHost::GetNativeWindow(m_pView); }

  // A click on OK in the chooser applies the effect, and the keyboard is the drawing's again:
  // Alt+O opens the Object menu (not the palette's Overall Opacity), the key A picks the path
  // tool, Ctrl+Z takes the effect back and then the typed stroke width.
  void ChooseEffect() {
    CWnd* pOk = m_pChooser->GetDlgItem(IDOK);
    RECT rc{};
    pOk->GetClientRect(&rc);
    Then(std::vector<std::string>{"wait", "300", "move"} + ScreenWords(pOk, rc.right / 2, rc.bottom / 2) +
             std::vector<std::string>{"click", "1"},
         [this] { return !ChooserShows() && m_pView->GetDocument()->GetHistory().GetCount() == m_nSteps + 1; },
         "OK in the Effects chooser applies the effect", [this] {
           Then({"wait", "300", "key", "alt+o"}, [this] { return DrawingHasKeyboard() && MenuShows("Apply Transform"); },
                "after the chooser closes the drawing has the keyboard: Alt+O opens the Object menu", [this] {
                  Then({"key", "Escape", "wait", "300", "key", "a"}, [] { return NoMenu() && Tool() == kPathTool; },
                       "the key A picks the path tool", [this] {
                         Then({"key", "ctrl+z", "wait", "300", "key", "ctrl+z"},
                              [this] { return m_pView->GetDocument()->GetHistory().GetCurrentIndex() == -1 && StrokeWidth() == -1; },
                              "Ctrl+Z twice takes the effect and the typed stroke width back", [this] { Close(); });
                       });
                });
         });
  }

 public:
  // The chooser is seen as it first paints (it lives until its OK).
  void OnPresent(CWnd* pWnd) {
    for (CWnd* p = pWnd; p && !m_pChooser; p = p->GetParent()) m_pChooser = dynamic_cast<CFilterEffectDlg*>(p);
    CPaletteSteps::OnPresent(pWnd);
  }

 private:
  CFilterEffectDlg* m_pChooser = nullptr;
  int m_nSteps = 0;
};

}  // namespace

int FocusWindowTest(int argc, char** argv) {
  return KRunPaletteTest<CFocusCheck>(argc, argv, "focus", "circle.svg",
                                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">\n"
                                      "<circle cx=\"100\" cy=\"100\" r=\"20\" fill=\"blue\"/>\n</svg>\n");
}

}  // namespace FocusWindowTest_cpp
