// Under an X server, with real input through XTEST from the input helper's own process, two
// drawings open in tabs. With nothing on the clipboard the Edit menu opens with Paste grayed;
// then a second process (xclip) puts a drawing's text on the X clipboard while the window keeps
// the focus, and Ctrl+V at once pastes its green circle (the Edit menu then shows Paste
// enabled). Then a click on the first tab's label and one
// on its red rectangle select it, Ctrl+C copies it, a click on the second tab's label shows that
// tab and Ctrl+V pastes it: the second tab reads back from the screen equal to its bitmap, with
// a red block centred in the view. Last,
// File > Print Preview typed on the keyboard shows the page, read back from the screen: white
// paper with the red rectangle on it, drawn without holding the page at the printer's
// resolution.
// Exit status 0 on success, 1 on a failure (each printed), 77 without xclip.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/doc/CSorvaleDoc.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "app/view/SelectionCommands.h"
#include "platform/ui/controls/UiClipboard.h"
#include "platform/ui/core/CMDIFrameWnd.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/wx/CWxHost.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <wx/wx.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ClipboardWindowTest_cpp {

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

class CClipboardCheck {
 public:
  CClipboardCheck(CSorvaleApp& app, std::string strCircle) : m_app(app), m_strCircle(std::move(strCircle)) {}

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || m_bStarted) return;
    auto* pFrame = dynamic_cast<CMDIFrameWnd*>(m_app.m_pMainWnd);
    if (!pFrame || pFrame->GetMDIChildren().size() != 2) return;
    m_bStarted = true;
    m_pFirst = dynamic_cast<CSorvaleView*>(pFrame->GetMDIChildren()[0]->GetActiveView());
    m_pSecond = dynamic_cast<CSorvaleView*>(pFrame->GetMDIChildren()[1]->GetActiveView());
    if (!m_pFirst || !m_pSecond) {
      Check(false, "both drawings opened in tabs");
      return Close();
    }
    WhenShown(m_pSecond, [this] { PasteGrayed(); });
  }

 private:
  // Whether the Edit menu, as the toolkit shows it now, has Paste enabled; -1 when not found.
  int PasteShownEnabled() {
    auto* pFrame = dynamic_cast<CFrameWnd*>(m_app.m_pMainWnd);
    wxFrame* pWxFrame = pFrame ? dynamic_cast<wxFrame*>(CWxHost::GetNativeWindow(pFrame)) : nullptr;
    wxMenuBar* pBar = pWxFrame ? pWxFrame->GetMenuBar() : nullptr;
    const CMenu* pModel = pFrame ? pFrame->GetMenu().GetSubMenu(1) : nullptr;
    if (!pBar || !pModel || pBar->GetMenuCount() < 2) return -1;
    wxMenu* pEdit = pBar->GetMenu(1);
    for (int n = 0; n < pModel->GetMenuItemCount() && n < static_cast<int>(pEdit->GetMenuItemCount()); ++n)
      if (pModel->GetItems()[static_cast<size_t>(n)].nID == kCmdEditPaste)
        return pEdit->FindItemByPosition(static_cast<size_t>(n))->IsEnabled() ? 1 : 0;
    return -1;
  }

  void Then(const std::vector<std::string>& input, std::function<bool()> state, const std::string& strWhat,
            std::function<void()> next) {
    SendAndCheck(input, std::move(state), strWhat, std::move(next), [this] { Close(); });
  }

  // Escape closes the menu; next() once it has gone.
  void CloseMenu(std::function<void()> next) {
    Then({"key", "Escape"}, [] { int rect[4]; return !ShownPopupMenu(rect); }, "Escape closed the Edit menu", std::move(next));
  }

  void PasteGrayed() {
    Then({"key", "alt+e"}, [this] { return PasteShownEnabled() == 0; }, "with an empty clipboard Paste is grayed",
         [this] { CloseMenu([this] { OfferFromAnotherProgram(); }); });
  }

  void OfferFromAnotherProgram() {
    // xclip stays in the background serving the text until another owner takes the clipboard.
    // The window keeps the focus all along: no menu opens before Ctrl+V.
    const std::string strCommand = "printf '%s' '" + m_strCircle + "' | xclip -selection clipboard -i >/dev/null 2>&1";
    if (std::system(strCommand.c_str()) != 0) {
      Check(false, "xclip put the text on the clipboard");
      return Close();
    }
    CSorvaleDoc* pDoc = m_pSecond->GetDocument();
    Then({"key", "ctrl+v"}, [pDoc] { return pDoc->GetRoot()->GetChildCount() >= 1 && pDoc->GetSelectionCount() == 1; },
         "Ctrl+V pasted the circle another program put on the clipboard while the window had the focus",
         [this] {
           Then({"key", "alt+e"}, [this] { return PasteShownEnabled() == 1; },
                "with text on the clipboard the Edit menu shows Paste enabled",
                [this] { CloseMenu([this] { SelectRect(); }); });
         });
  }

  void SelectRect() {
    // A click on the first drawing's tab.
    Then(ClickDrawingTab(m_app, 0), [this] { return ActiveTab() == 1; }, "a click on the first tab showed it",
         [this] {
           const POINT pt = m_pFirst->WorldToClientPoint(60, 50);
           Then(std::vector<std::string>{"move"} + ScreenWords(m_pFirst, pt.x, pt.y) + std::vector<std::string>{"click", "1"},
                [this] { return m_pFirst->GetDocument()->GetSelectionCount() == 1; }, "a click selected the rectangle",
                [this] { CopyAndPaste(); });
         });
  }

  void CopyAndPaste() {
    CSorvaleDoc* pTarget = m_pSecond->GetDocument();
    m_nBefore = pTarget->GetRoot()->GetChildCount();
    Then(std::vector<std::string>{"key", "ctrl+c", "wait", "200"} + ClickDrawingTab(m_app, 1) + std::vector<std::string>{"wait", "300", "key", "ctrl+v"},
         [this, pTarget] {
           const bool bShown = m_pSecond->IsWindowVisible(), bPasted = pTarget->GetRoot()->GetChildCount() > m_nBefore;
           const bool bCentred = bShown && RedCentred();
           const int nDifferences = bCentred ? CountScreenDifferences(m_pSecond) : -1;
           m_strState = std::string("shown ") + (bShown ? "yes" : "no") + ", pasted " + (bPasted ? "yes" : "no") +
                        ", copied drawing selection " + std::to_string(m_pFirst->GetDocument()->GetSelectionCount()) +
                        ", screen differences " + std::to_string(nDifferences) + ", active tab " +
                        std::to_string(ActiveTab()) + ", children " + std::to_string(pTarget->GetRoot()->GetChildCount()) +
                        " of " + std::to_string(m_nBefore) + ", clipboard " + ClipboardStart();
           return bShown && bPasted && bCentred && nDifferences == 0;
         },
         "Ctrl+C, a click on the other tab and Ctrl+V: the rectangle shows centred in the view, the screen equal to the bitmap",
         [this] {
           Check(m_pFirst->GetDocument()->GetRoot()->GetChildCount() == 1, "the copied drawing keeps its rectangle");
           Preview();
         });
  }

  // The most memory the process has held so far, in kilobytes.
  static long PeakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
  }

  void Preview() {
    // The preview draws the page at the size it shows it: the printer's resolution (an A4 page
    // at 1200 dpi is 139 million pixels, over half a gigabyte for one copy) is never held.
    const long nPeakBefore = PeakMemoryKb();
    Then({"key", "alt+f", "key", "v"},
         [this, nPeakBefore] {
           int nWhite = 0, nRed = 0;
           m_pPreview = ShownPrintPreview(nWhite, nRed);
           if (!m_pPreview || nWhite <= 10000 || nRed <= 20) return false;
           m_nPreviewGrowthKb = PeakMemoryKb() - nPeakBefore;
           return m_nPreviewGrowthKb < 200 * 1024;
         },
         "File > Print Preview showed the page with the rectangle on screen, the peak memory grown by less than 200 MB",
         [this] { Close(); });
  }

  int ActiveTab() {
    auto* pFrame = dynamic_cast<CMDIFrameWnd*>(m_app.m_pMainWnd);
    CMDIChildWnd* pActive = pFrame ? pFrame->MDIGetActive() : nullptr;
    for (size_t n = 0; pFrame && n < pFrame->GetMDIChildren().size(); ++n)
      if (pFrame->GetMDIChildren()[n] == pActive) return static_cast<int>(n) + 1;
    return 0;
  }
  static std::string ClipboardStart() {
    std::string strText;
    if (!KGetClipboardText(&strText)) return "(none)";
    return strText.substr(0, 120);
  }

  // The red pixels on screen form the 60 x 40 rectangle centred on the view's visible area.
  bool RedCentred() {
    const std::vector<COLORREF> screen = ReadScreen(m_pSecond);
    CDib32* pDib = m_pSecond->GetBackingDib();
    if (screen.empty() || !pDib) return false;
    const int cx = pDib->GetWidth();
    int left = cx, right = -1, top = pDib->GetHeight(), bottom = -1;
    for (int y = 0; y < pDib->GetHeight(); ++y)
      for (int x = 0; x < cx; ++x)
        if (screen[size_t(y) * size_t(cx) + size_t(x)] == kRed) {
          left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    if (right < 0) return false;
    const CKRect visible = m_pSecond->GetVisibleWorldRect();
    const POINT centre = m_pSecond->WorldToClientPoint(static_cast<int>((visible.left + visible.right) / 2),
                                                       static_cast<int>((visible.top + visible.bottom) / 2));
    m_strFound = std::to_string(left) + "," + std::to_string(top) + "-" + std::to_string(right) + "," + std::to_string(bottom);
    return std::abs(right - left + 1 - 60) <= 1 && std::abs(bottom - top + 1 - 40) <= 1 &&
           std::abs((left + right + 1) / 2 - centre.x) <= 1 && std::abs((top + bottom + 1) / 2 - centre.y) <= 1;
  }

  void Close() {
    if (m_pPreview) m_pPreview->Close(true);  // gives the other windows back their input
    m_pPreview = nullptr;
    if (!m_strFound.empty()) std::printf("red block on screen: %s\n", m_strFound.c_str());
    if (!m_strState.empty()) std::printf("after the paste: %s\n", m_strState.c_str());
    if (m_nPreviewGrowthKb >= 0) std::printf("the preview grew the peak memory by %ld kB\n", m_nPreviewGrowthKb);
    for (CSorvaleView* pView : {m_pFirst, m_pSecond})
      if (pView && pView->GetDocument()) pView->GetDocument()->SetModifiedFlag(FALSE);
    if (m_app.m_pMainWnd) ::PostMessage(m_app.m_pMainWnd, WM_CLOSE);
  }

  CSorvaleApp& m_app;
  std::string m_strCircle;
  bool m_bStarted = false;
  CSorvaleView* m_pFirst = nullptr;
  CSorvaleView* m_pSecond = nullptr;
  int m_nBefore = 0;
  std::string m_strFound;
  std::string m_strState;
  wxFrame* m_pPreview = nullptr;
  long m_nPreviewGrowthKb = -1;
};

}  // namespace

int ClipboardWindowTest(int argc, char** argv) {
  if (std::system("command -v xclip >/dev/null 2>&1") != 0) {
    std::printf("xclip is missing (run scripts/setup)\n");
    return 77;
  }
  const std::filesystem::path folder = MakeQuietTestFolder("clipboard");
  if (folder.empty()) return 1;
  const std::string strFirst = (folder / "first.svg").string(), strSecond = (folder / "second.svg").string();
  std::ofstream(strFirst) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">\n"
                             "<rect x=\"30\" y=\"30\" width=\"60\" height=\"40\" fill=\"#ff0000\"/>\n</svg>\n";
  std::ofstream(strSecond) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\"/>\n";
  CSorvaleApp app;
  const char* args[] = {strFirst.c_str(), strSecond.c_str()};
  app.SetCommandLine(2, args);
  CClipboardCheck check(app, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"50\" height=\"50\">"
                             "<circle cx=\"25\" cy=\"25\" r=\"20\" fill=\"#00c000\"/></svg>");
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "clipboard window test",
                       folder);
}

}  // namespace ClipboardWindowTest_cpp
