// Under an X server: a command changes an open drawing, then Ctrl+Z typed on the keyboard
// (simulated key input through the X server) undoes it, and the window read back from the
// server shows the drawing as it was before the command.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/commands/CCmdVectorObjectCreate.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "platform/ui/core/CMDIFrameWnd.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/wx/CWxAppBridge.h"
#include "platform/ui/wx/CWxHost.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <wx/timer.h>
#include <wx/wx.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

namespace UndoWindowTest_cpp {

namespace {

class CUndoCheck {
 public:
  explicit CUndoCheck(CSorvaleApp& app) : m_app(app) {}

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || m_pView) return;
    m_pView = pView;
    // A window manager places, decorates and maximizes the main window after the view first
    // paints, a busy program seconds later: the picture before the command is taken once the
    // view fills its page, has nothing left to draw and shows its bitmap on the screen.
    WhenShown(m_pView, [this] { TakeBefore(); });
  }

 private:
  void TakeBefore() {
    m_before = ReadScreen(m_pView);
    Check(!m_before.empty(), "the window reads back");
    // The command: the black square goes.
    CSorvaleDoc* pDoc = m_pView->GetDocument();
    TComPtr<VIVectorObject> square;
    if (pDoc && pDoc->GetRoot()) pDoc->GetRoot()->GetChildAt(square, 0);
    Check(square.Get() != nullptr, "the drawing holds its square");
    if (!square) return Finish();
    auto* pDelete = new CCmdVectorObjectDelete;
    pDelete->AddObject(square.Get());
    Check(pDoc->DoCommand(pDelete), "the command runs");
    WaitFor([this] { return ShowsItsBitmap(m_pView) && ReadScreen(m_pView) != m_before; }, [this](bool bChanged) {
      Check(bChanged, "the command changed what the window shows, and the screen shows the view's bitmap");
      TypeCtrlZ();
    });
  }

  void TypeCtrlZ() {
    // The main window raised and given the input focus through the server (a window manager
    // may refuse a program's own request), the view holding the program's focus.
    CWxHost::GetNativeWindow(m_pView)->SetFocus();
    SendInput({"window", "Sorvale", "20", "key", "ctrl+z"}, [this](bool bSent) {
      Check(bSent, "Ctrl+Z was typed into the main window");
      WaitFor([this] { return ShowsItsBitmap(m_pView) && ReadScreen(m_pView) == m_before; }, [this](bool bSame) {
        CSorvaleDoc* pDoc = m_pView->GetDocument();
        Check(pDoc && !pDoc->CanEditUndo() && pDoc->CanEditRedo(), "Ctrl+Z undid the command once");
        Check(bSame, "after Ctrl+Z the window reads back as before the command");
        Finish();
      });
    });
  }

  void Finish() {
    // A drawing left changed would ask whether to save it.
    if (CSorvaleDoc* pDoc = m_pView->GetDocument()) pDoc->SetModifiedFlag(FALSE);
    if (m_app.m_pMainWnd) ::PostMessage(m_app.m_pMainWnd, WM_CLOSE);
  }

  CSorvaleApp& m_app;
  CSorvaleView* m_pView = nullptr;
  std::vector<COLORREF> m_before;
};

}  // namespace

int UndoWindowTest(int argc, char** argv) {
  // Its own settings, with no splash or tip over the windows.
  const std::filesystem::path folder = MakeQuietTestFolder("undo");
  if (folder.empty()) return 1;
  const std::string strSvg = (folder / "square.svg").string();
  std::ofstream(strSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"150\">\n"
                           "<rect x=\"20\" y=\"20\" width=\"80\" height=\"60\" fill=\"black\"/>\n</svg>\n";
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CUndoCheck check(app);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "undo window test", folder);
}

}  // namespace UndoWindowTest_cpp
