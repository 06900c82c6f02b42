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

#include <wx/timer.h>
#include <wx/wx.h>

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace DomWindowTest_cpp {

namespace {

// Moves the pointer through the input helper (XTEST, a process of its own), with bClick a left
// click there, and waits for it; its exit status.
int Pointer(int x, int y, bool bClick) {
  std::vector<std::string> args{SORVALE_XINPUT, "move", std::to_string(x), std::to_string(y)};
  if (bClick) args.insert(args.end(), {"click", "1"});
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int nStatus = 0;
  if (waitpid(pid, &nStatus, 0) != pid) return -1;
  return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
}

class CDomCheck {
 public:
  explicit CDomCheck(CSorvaleApp& app) : m_app(app) {}

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || m_pView) return;
    m_pView = pView;
    After(500, [this] { Start(); });
  }

 private:
  void After(int nMs, std::function<void()> fn) {
    m_pTimer = std::make_unique<wxTimer>();
    m_pTimer->Bind(wxEVT_TIMER, [fn](wxTimerEvent&) { fn(); });
    m_pTimer->StartOnce(nMs);
  }

  // Retries a read-back for up to 10 s on a loaded machine, then checks it.
  void WaitForScreen(CWnd* pWnd, const std::string& strWhat, std::function<void()> next, int nTry = 0) {
    const int nDiffer = CountScreenDifferences(pWnd, nTry == 39 ? 3 : 0);
    if (nDiffer != 0 && nTry < 39) return After(250, [=, this] { WaitForScreen(pWnd, strWhat, next, nTry + 1); });
    Check(nDiffer == 0, strWhat + " (" + std::to_string(nDiffer) + " pixels differ)");
    next();
  }

  wxPoint Screen(CWnd* pWnd, POINT pt) { return CWxHost::GetNativeWindow(pWnd)->ClientToScreen(wxPoint(pt.x, pt.y)); }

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
    WaitForScreen(m_pTree, "the tree on the screen equals its bitmap", [this] { ClickTheRect(); });
  }

  void ClickTheRect() {
    RECT rc{};
    m_pTree->GetItemRect(m_hRect, &rc, TRUE);
    m_ptItem = Screen(m_pTree, POINT{rc.left + 4, (rc.top + rc.bottom) / 2});
    Check(Pointer(m_ptItem.x, m_ptItem.y, true) == 0, "the click went through the X server");
    After(700, [this] {
      CSorvaleDoc* pDoc = m_pView->GetDocument();
      Check(pDoc->GetSelectionCount() == 1 && KChildAt(pDoc->GetSelection(), 0) == m_pRect,
            "the click on the rect item selected the rectangle");
      m_pView->UpdateWindow();
      WaitForScreen(m_pView, "the canvas on the screen equals its bitmap", [this] {
        Check(ReadScreen(m_pView) != m_viewBefore, "the canvas shows the selection's handles");
        Rest();
      });
    });
  }

  // The pointer leaves the item (the click put its tip away) and comes back to rest on it past
  // the tip's delay.
  void Rest() {
    RECT rc{};
    m_pTree->GetClientRect(&rc);
    const wxPoint ptAway = Screen(m_pTree, POINT{rc.right - 2, rc.bottom - 2});
    Pointer(ptAway.x, ptAway.y, false);
    After(300, [this] {
      Pointer(m_ptItem.x + 2, m_ptItem.y, false);
      After(1500, [this] {
        CDibToolTip& preview = m_pTree->GetPreview();
        Check(preview.IsWindowVisible(), "resting on the item shows the thumbnail");
        if (!preview.IsWindowVisible()) return Finish();
        preview.UpdateWindow();
        WaitForScreen(&preview, "the thumbnail on the screen equals its bitmap", [this] { Finish(); });
      });
    });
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
  wxPoint m_ptItem;
  std::vector<COLORREF> m_viewBefore;
  std::unique_ptr<wxTimer> m_pTimer;
};

}  // namespace

int DomWindowTest(int argc, char** argv) {
  if (Pointer(0, 0, false) == 77) {
    std::printf("dom window test: no X display with XTEST, skipped\n");
    return 77;
  }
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
