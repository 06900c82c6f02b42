// Under an X server, the DOM palette of `sorvale x.svg`: the tree read back from the server
// equals its bitmap; a real click on the rect item (pointer and button through XTEST, sent by
// the input helper from outside this process) makes the rectangle the drawing's selection and
// the canvas shows its handles (read back); the pointer resting on the item shows the thumbnail
// popup, read back equal to its bitmap.
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/doc/CSorvaleDoc.h"
#include "app/palettes/CPaletteBars.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "app/commands/CCmdVectorMixins.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/wx/CWxHost.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <wx/wx.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace DomWindowTest_cpp {

namespace {

class CDomCheck {
 public:
  explicit CDomCheck(CSorvaleApp& app) : m_app(app) {}

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || m_pView) return;
    m_pView = pView;
    WhenShown(m_pView, [this] { Start(); });
  }

 private:
  void Start() {
    auto* pMain = dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
    CSorvaleDoc* pDoc = m_pView->GetDocument();
    m_pTree = pMain && pMain->GetDOMBar() ? pMain->GetDOMBar()->GetDOMDlg().GetTreeOf(pDoc) : nullptr;
    Check(m_pTree != nullptr && m_pTree->IsWindowVisible(), "the DOM palette shows the drawing's tree");
    if (!m_pTree) return Finish();
    m_pRect = KChildAt(pDoc->GetRoot(), 0);
    m_hRect = m_pTree->FindItem(m_pRect);
    Check(m_hRect != nullptr, "the rect has an item");
    if (!m_hRect) return Finish();
    m_pTree->EnsureVisible(m_hRect);
    m_pTree->UpdateWindow();
    m_viewBefore = ReadScreen(m_pView);
    WhenOnScreen(m_pTree, "the tree on the screen equals its bitmap", [this] { ClickTheRect(); });
  }

  bool RectSelected() {
    CSorvaleDoc* pDoc = m_pView->GetDocument();
    return pDoc->GetSelectionCount() == 1 && KChildAt(pDoc->GetSelection(), 0) == m_pRect;
  }

  // The click selects the rectangle, and the canvas, drawn again, shows its handles.
  void ClickTheRect() {
    RECT rc{};
    m_pTree->GetItemRect(m_hRect, &rc, TRUE);
    SendAndCheck(std::vector<std::string>{"move"} + ScreenWords(m_pTree, rc.left + 4, (rc.top + rc.bottom) / 2) +
                     std::vector<std::string>{"click", "1"},
                 [this] { return RectSelected(); }, "the click on the rect item selected the rectangle",
                 [this] {
                   WaitFor([this] { return ShowsItsBitmap(m_pView) && ReadScreen(m_pView) != m_viewBefore; },
                           [this](bool bShown) {
                             Check(bShown, "the canvas on the screen equals its bitmap and shows the selection's handles");
                             Rest();
                           });
                 },
                 [this] { Finish(); });
  }

  // The pointer leaves the item (the click put its tip away) and comes back to rest on it: the
  // thumbnail shows once the tip's delay has passed.
  void Rest() {
    RECT rc{};
    m_pTree->GetClientRect(&rc);
    RECT item{};
    m_pTree->GetItemRect(m_hRect, &item, TRUE);
    CDibToolTip& preview = m_pTree->GetPreview();
    SendAndCheck(std::vector<std::string>{"move"} + ScreenWords(m_pTree, rc.right - 2, rc.bottom - 2) +
                     std::vector<std::string>{"move"} + ScreenWords(m_pTree, item.left + 6, (item.top + item.bottom) / 2),
                 [&preview] { return preview.IsWindowVisible() != FALSE; }, "resting on the item shows the thumbnail",
                 [this, &preview] {
                   preview.UpdateWindow();
                   WhenOnScreen(&preview, "the thumbnail on the screen equals its bitmap", [this] { Finish(); });
                 },
                 [this] { Finish(); });
  }

  void Finish() {
    if (m_pView) m_pView->GetDocument()->SetModifiedFlag(FALSE);
    if (m_app.m_pMainWnd) ::PostMessage(m_app.m_pMainWnd, WM_CLOSE);
  }

  CSorvaleApp& m_app;
  CSorvaleView* m_pView = nullptr;
  CDOMTreeCtrl* m_pTree = nullptr;
  VIVectorObject* m_pRect = nullptr;
  HTREEITEM m_hRect = nullptr;
  std::vector<COLORREF> m_viewBefore;
};

}  // namespace

int DomWindowTest(int argc, char** argv) {
  const std::filesystem::path folder = MakeQuietTestFolder("dom");
  if (folder.empty()) return 1;
  const std::string strSvg = (folder / "x.svg").string();
  std::ofstream(strSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">\n"
                           "<rect id=\"box\" x=\"60\" y=\"50\" width=\"120\" height=\"80\" fill=\"teal\"/>\n</svg>\n";
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CDomCheck check(app);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "dom window test", folder);
}

}  // namespace DomWindowTest_cpp
