// Under an X server, with real input through XTEST from the input helper's own process, the
// Properties palette's animate page over a rect with two animates: A (begin 2s, dur 4s) and B
// (no begin, dur indefinite). A's row clicked in the DOM palette, a click into Dur and Tab into
// Begin, then B's row clicked: the field shows B's begin, 0s, and Tab goes on. On B, Tab through
// Dur (indefinite) and Begin changes nothing; a Dur of 0 typed and a Begin "nine" typed are each
// told in a message box and the fields show the old values again. Ctrl+S then writes the file as
// it was read: A with begin 2s and dur 4s, B without a begin and with dur indefinite.
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "PaletteSteps.h"
#include "app/palettes/CDOMDlg.h"
#include "app/palettes/CPropPages.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "TextFit.h"

#include <wx/wx.h>

#include <string>
#include <vector>

namespace AnimatePageWindowTest_cpp {

namespace {

const char kDrawing[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"100\">\n"
    "<rect x=\"0\" y=\"0\" width=\"20\" height=\"20\" fill=\"#ff0000\">"
    "<animate id=\"A\" attributeName=\"x\" from=\"0\" to=\"100\" begin=\"2s\" dur=\"4s\"/>"
    "<animate id=\"B\" attributeName=\"y\" from=\"0\" to=\"50\" dur=\"indefinite\"/>"
    "</rect>\n</svg>\n";

class CAnimatePageCheck : public CPaletteSteps {
 public:
  using CPaletteSteps::CPaletteSteps;

 private:
  CSorvaleDoc* Doc() { return m_pView->GetDocument(); }
  VIVectorObject* Animation(int nIndex) { return KChildAt(KChildAt(Doc()->GetRoot(), 0), nIndex); }
  CDOMTreeCtrl* Tree() {
    auto* pMain = dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
    return pMain && pMain->GetDOMBar() ? pMain->GetDOMBar()->GetDOMDlg().GetTreeOf(Doc()) : nullptr;
  }
  CPropAnimateDlg* Page() { return Palette() ? dynamic_cast<CPropAnimateDlg*>(Palette()->GetPageOfType(kTypeAnimate)) : nullptr; }
  bool Shows(const char* pszDur, const char* pszBegin) {
    CPropAnimateDlg* pPage = Page();
    return pPage && Palette()->GetShownPage() == pPage && NativeShown(pPage) && NativeText(&pPage->m_dur) == pszDur &&
           NativeText(&pPage->m_begin) == pszBegin;
  }
  std::vector<std::string> OnField(CWnd* pField) {
    RECT rc{};
    pField->GetClientRect(&rc);
    return std::vector<std::string>{"move"} + ScreenWords(pField, 12, rc.bottom / 2);
  }
  std::vector<std::string> RowClick(int nIndex) {
    CDOMTreeCtrl* pTree = Tree();
    HTREEITEM hItem = pTree ? pTree->FindItem(Animation(nIndex)) : nullptr;
    if (!hItem) return {"wait", "1"};
    pTree->EnsureVisible(hItem);
    pTree->UpdateWindow();
    RECT rc{};
    pTree->GetItemRect(hItem, &rc, TRUE);
    return std::vector<std::string>{"move"} + ScreenWords(pTree, rc.left + 4, (rc.top + rc.bottom) / 2) +
           std::vector<std::string>{"click", "1"};
  }

  std::string FocusName() {
    CWnd* pFocus = GetFocus();
    SaveShot(wxTheApp->GetTopWindow(), "animate-page");
    return pFocus ? std::string(typeid(*pFocus).name()) + " " + std::to_string(pFocus->GetDlgCtrlID()) : std::string("nothing");
  }

  void Start() override {
    Then(RowClick(0), [this] { return SelectedElement() == Animation(0) && Shows("4s", "2s"); },
         "a click on A's row shows A's dur and begin", [this] { TabIntoBegin(); });
  }

  // The keyboard in A's Begin, B's row clicked: the field shows B's begin and Tab goes on.
  void TabIntoBegin() {
    SendInput(OnField(&Page()->m_dur) + std::vector<std::string>{"click", "1", "click", "1"}, [this](bool) {
      WaitFor([this] { return GetFocus() == &Page()->m_dur; }, [this](bool bFocus) {
        Check(bFocus, "a click into Dur gives it the keyboard, not " + FocusName());
        if (!bFocus) return Close();
           Then({"key", "Tab"}, [this] { return GetFocus() == &Page()->m_begin; }, "Tab brings the keyboard to Begin", [this] {
             Then(RowClick(1), [this] { return SelectedElement() == Animation(1) && Shows("indefinite", "0s"); },
                  "a click on B's row shows B's dur, indefinite, and its begin, 0s", [this] {
                    Then({"key", "Tab", "wait", "300"}, [] { return true; }, "Tab goes on", [this] { TabThroughB(); });
                  });
           });
      });
    });
  }

  // On B, Tab through both fields, nothing typed.
  void TabThroughB() {
    Then(OnField(&Page()->m_dur) + std::vector<std::string>{"click", "1", "click", "1", "key", "Tab", "key", "Tab", "wait", "300"},
         [this] { return Shows("indefinite", "0s") && !Doc()->IsModified(); },
         "Tab through B's Dur and Begin writes nothing", [this] { TypeRefused(&Page()->m_dur, "0", "indefinite", "more than 0", [this] {
           TypeRefused(&Page()->m_begin, "nine", "0s", "is no clock value", [this] { Save(); });
         }); });
  }

  // The text typed over the field's and Tab: a message box tells the refusal, Return closes it,
  // and the field shows its old text again.
  void TypeRefused(CSVGTimeEdit* pField, const std::string& strTyped, const std::string& strOld, const std::string& strMessage,
                   std::function<void()> next) {
    // A double click selects the field's text, one word, which the keys replace.
    std::vector<std::string> keys = OnField(pField) + std::vector<std::string>{"click", "1", "click", "1"};
    for (char c : strTyped) keys.insert(keys.end(), {"key", std::string(1, c)});
    keys.insert(keys.end(), {"key", "Tab"});
    Then(keys, [strMessage] { return ServerShows(ShownMessageBox()) && ShownMessageBoxText().find(strMessage) != std::string::npos; },
         "\"" + strTyped + "\" typed and Tab tell why it is refused", [this, pField, strOld, strTyped, next] {
           Then({"key", "Return"},
                [this, pField, strOld] { return !ShownMessageBox() && NativeText(pField) == strOld && !Doc()->IsModified(); },
                "the refused \"" + strTyped + "\" leaves the field at " + strOld + " and the drawing unchanged", next);
         });
  }

  void Save() {
    const std::string strPath = Doc()->GetPathName();
    const POINT pt = m_pView->WorldToClientPoint(250, 80);
    Then(std::vector<std::string>{"move"} + ScreenWords(m_pView, pt.x, pt.y) + std::vector<std::string>{"click", "1", "key", "ctrl+s"},
         [this, strPath] {
           const std::string strText = ReadFileText(strPath);
           const size_t nA = strText.find("id=\"A\""), nB = strText.find("id=\"B\"");
           if (Doc()->IsModified() || nA == std::string::npos || nB == std::string::npos) return false;
           auto tag = [&](size_t nAt) {
             const size_t nStart = strText.rfind('<', nAt);
             return strText.substr(nStart, strText.find('>', nAt) - nStart);
           };
           const std::string strA = tag(nA), strB = tag(nB);
           return strA.find("begin=\"2s\"") != std::string::npos && strA.find("dur=\"4s\"") != std::string::npos &&
                  strB.find("begin") == std::string::npos && strB.find("dur=\"indefinite\"") != std::string::npos;
         },
         "Ctrl+S writes A and B as they were read", [this] { Close(); });
  }
};

}  // namespace

int AnimatePageWindowTest(int argc, char** argv) {
  return KRunPaletteTest<CAnimatePageCheck>(argc, argv, "animate page", "animates.svg", kDrawing);
}

}  // namespace AnimatePageWindowTest_cpp
