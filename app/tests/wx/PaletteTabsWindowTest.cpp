// Under an X server, with real input through XTEST from the input helper's own process, the
// properties palette's pages by keyboard alone: a click on a rectangle shows its Attributes page
// and a click puts the keyboard in its first field; Tab goes on past the page's last field and
// reaches the palette's tab strip, which shows it has the keyboard; Right there shows the Fill
// and Stroke page and Tab goes into its controls; Ctrl+PageUp from inside that page shows the
// Attributes page again and Ctrl+PageDown the Fill and Stroke page, the keyboard going along into
// the page shown.
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "PaletteSteps.h"
#include "app/palettes/CPropPages.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "platform/ui/core/CDialog.h"
#include "platform/ui/wx/CWxHost.h"

#include <wx/wx.h>

#include <functional>
#include <string>
#include <vector>

namespace PaletteTabsWindowTest_cpp {

namespace {

class CPaletteTabsCheck : public CPaletteSteps {
 public:
  using CPaletteSteps::CPaletteSteps;

 private:
  void Start() override { SelectRect(); }

  CPropDlg* RectPage() { return Palette() ? Palette()->GetPageOfType(kTypeRect) : nullptr; }
  CWnd* Tabs() { return Palette() ? &Palette()->GetTabs() : nullptr; }
  // Whether the window with the keyboard stands inside the page.
  static bool KeyboardIn(CWnd* pPage) {
    for (CWnd* p = GetFocus(); p; p = p->GetParent())
      if (p == pPage) return true;
    return false;
  }
  // The tab strip has the keyboard, and the screen shows its bitmap with the ring.
  bool TabsHaveKeyboard() {
    CWnd* pTabs = Tabs();
    return pTabs && GetFocus() == pTabs && wxWindow::FindFocus() == CWxHost::GetNativeWindow(pTabs) && ShowsItsBitmap(pTabs);
  }
  bool Shows(CPropDlg* pPage) { return pPage && Palette()->GetShownPage() == pPage && NativeShown(pPage); }

  void SelectRect() {
    const POINT pt = m_pView->WorldToClientPoint(100, 80);
    Then(std::vector<std::string>{"move"} + ScreenWords(m_pView, pt.x, pt.y) + std::vector<std::string>{"click", "1"},
         [this] { return m_pView->GetDocument()->GetSelectionCount() == 1 && Shows(RectPage()); },
         "the click on the rectangle shows its Attributes page", [this] { ClickFirstField(); });
  }

  void ClickFirstField() {
    CWnd* pField = KNextDialogTabStop(RectPage(), nullptr, false);
    if (!pField) {
      Check(false, "the rectangle's page has a field");
      return Close();
    }
    RECT rc{};
    pField->GetClientRect(&rc);
    Then(std::vector<std::string>{"move"} + ScreenWords(pField, rc.right / 2, rc.bottom / 2) + std::vector<std::string>{"click", "1"},
         [this] { return KeyboardIn(RectPage()); }, "a click put the keyboard in the rectangle's first field",
         [this] { TabToTabs(20); });
  }

  // Tab after Tab (at most nLeft more) until the tab strip has the keyboard.
  void TabToTabs(int nLeft) {
    if (GetFocus() == Tabs()) return TabsReached();
    if (nLeft == 0) {
      Check(false, "Tab from the rectangle's fields reaches the palette's tabs");
      return Close();
    }
    CWnd* pBefore = GetFocus();
    Then({"key", "Tab"}, [pBefore] { return GetFocus() != pBefore; }, "Tab moves the keyboard on towards the palette's tabs",
         [this, nLeft] { TabToTabs(nLeft - 1); });
  }

  void TabsReached() {
    WaitFor([this] { return TabsHaveKeyboard(); }, [this](bool bShown) {
      Check(bShown, "the palette's tab strip shows it has the keyboard");
      Then({"key", "Right"}, [this] { return Shows(FillStrokePage()) && GetFocus() == Tabs(); },
           "Right on the tabs shows the Fill and Stroke page", [this] {
             Then({"key", "Tab"}, [this] { return KeyboardIn(FillStrokePage()); }, "Tab from the tabs goes into the Fill and Stroke page",
                  [this] { SwitchBack(); });
           });
    });
  }

  // The keyboard's native window is shown, inside the page or the strip over it.
  bool KeyboardShownIn(CWnd* pPage, CWnd* pStrip) {
    wxWindow* pNative = wxWindow::FindFocus();
    return pNative && pNative->IsShownOnScreen() && pNative == CWxHost::GetNativeWindow(GetFocus()) &&
           (KeyboardIn(pPage) || (pStrip && KeyboardIn(pStrip)));
  }

  void SwitchBack() {
    Then({"key", "ctrl+Page_Up"}, [this] { return Shows(RectPage()) && KeyboardShownIn(RectPage(), Palette()->GetIdStrip()); },
         "Ctrl+PageUp from inside the Fill and Stroke page shows the Attributes page, the keyboard in it", [this] {
           Then({"key", "ctrl+Page_Down"}, [this] { return Shows(FillStrokePage()) && KeyboardShownIn(FillStrokePage(), nullptr); },
                "Ctrl+PageDown shows the Fill and Stroke page again, the keyboard in it", [this] { Close(); });
         });
  }
};

}  // namespace

int PaletteTabsWindowTest(int argc, char** argv) {
  return KRunPaletteTest<CPaletteTabsCheck>(argc, argv, "palette tabs", "rect.svg",
                                            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">\n"
                                            "<rect x=\"60\" y=\"50\" width=\"80\" height=\"60\" fill=\"teal\"/>\n</svg>\n");
}

}  // namespace PaletteTabsWindowTest_cpp
