// Under an X server: the rectangle tool drags out a rectangle with real input (XTEST, from the
// input helper's own process). The drawing then holds the rectangle as one undo step, the capture is free, and
// the window read back from the server equals the view's bitmap. Then a double click on the
// rectangle's button in the tool palette configures the tool.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/doc/CSorvaleDoc.h"
#include "app/shell/CMainFrame.h"
#include "app/tools/CToolRubberbandedShape.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "geometry/CKRect.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/elements/VIVectorRect.h"
#include "platform/ui/core/CMDIFrameWnd.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/wx/CWxAppBridge.h"
#include "platform/ui/wx/CWxHost.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <wx/aui/auibar.h>
#include <wx/timer.h>
#include <wx/wx.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include <unistd.h>

namespace ShapeWindowTest_cpp {

namespace {

int g_nConfigured = 0;
void CountConfigure(CRubberbandToolConfiguration*) { ++g_nConfigured; }

class CShapeCheck {
 public:
  explicit CShapeCheck(CSorvaleApp& app) : m_app(app) {}

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || m_pView) return;
    m_pView = pView;
    WhenShown(m_pView, [this] { DragARectangle(); });
  }

 private:
  void DragARectangle() {
    ::SendMessage(m_app.m_pMainWnd, WM_COMMAND, 3006);
    m_nChildren = m_pView->GetDocument()->GetRoot()->GetChildCount();
    std::vector<std::string> input{"drag"};
    for (const auto& words : {ScreenWords(m_pView, 100, 100), ScreenWords(m_pView, 200, 160)}) input.insert(input.end(), words.begin(), words.end());
    input.push_back("8");
    SendInput(input, [this](bool) {
      WaitFor([this] { return m_pView->GetDocument()->GetRoot()->GetChildCount() == m_nChildren + 1 && GetCapture() == nullptr; }, [this](bool) {
        CSorvaleDoc* pDoc = m_pView->GetDocument();
        Check(pDoc->GetRoot()->GetChildCount() == m_nChildren + 1, "the drag added an element");
        Check(pDoc->GetHistory().GetCount() == 1, "the drag is one undo step");
        TComPtr<VIVectorObject> added;
        pDoc->GetRoot()->GetChildAt(added, pDoc->GetRoot()->GetChildCount() - 1);
        Check(added && added->GetTypeId() == kTypeRect, "the element is a rect");
        TComPtr<VIVectorRect> rect;
        rect.QueryFrom(added.Get());
        if (rect) {
          CKRect box;
          double rx = 0, ry = 0;
          rect->GetGeometry(box, rx, ry, nullptr, nullptr);
          const POINT a = m_pView->WorldToClientPoint(static_cast<int>(box.left), static_cast<int>(box.top));
          const POINT b = m_pView->WorldToClientPoint(static_cast<int>(box.right), static_cast<int>(box.bottom));
          Check(std::abs(a.x - 100) <= 1 && std::abs(a.y - 100) <= 1 && std::abs(b.x - 200) <= 1 && std::abs(b.y - 160) <= 1,
                "the rect covers the dragged pixels (" + std::to_string(a.x) + "," + std::to_string(a.y) + " - " +
                    std::to_string(b.x) + "," + std::to_string(b.y) + ")");
        }
        Check(GetCapture() == nullptr, "the drag released the capture");
        WhenOnScreen(m_pView, "the screen equals the bitmap after the drag", [this] { DoubleClickTheToolButton(); });
      });
    });
  }

  // The rectangle tool is current: a double click on its button runs its Configure.
  void DoubleClickTheToolButton() {
    auto* pFrame = dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
    auto* pBar = pFrame ? dynamic_cast<wxAuiToolBar*>(CWxHost::GetNativeWindow(&pFrame->GetToolPalette())) : nullptr;
    Check(pBar != nullptr, "the tool palette is a toolkit bar");
    if (!pBar) return Close();
    KSetRubberbandConfigureHook(&CountConfigure);
    const wxRect button = pBar->GetToolRect(pFrame->GetToolPalette().CommandToIndex(3006) + 1);
    Check(!button.IsEmpty(), "the rectangle's button shows");
    const wxPoint centre = pBar->ClientToScreen(button.GetPosition() + wxPoint(button.width / 2, button.height / 2));
    SendInput({"move", std::to_string(centre.x), std::to_string(centre.y), "click", "1", "click", "1"}, [this](bool) {
      WaitFor([] { return g_nConfigured > 0; }, [this](bool) {
        Check(g_nConfigured == 1, "the double click configured the tool once (" + std::to_string(g_nConfigured) + ")");
        KSetRubberbandConfigureHook(nullptr);
        Close();
      });
    });
  }

  void Close() {
    // The drawing changed: closing it unchanged asks nothing.
    m_pView->GetDocument()->SetModifiedFlag(FALSE);
    if (m_app.m_pMainWnd) ::PostMessage(m_app.m_pMainWnd, WM_CLOSE);
  }

  CSorvaleApp& m_app;
  CSorvaleView* m_pView = nullptr;
  int m_nChildren = 0;
};

}  // namespace

int ShapeWindowTest(int argc, char** argv) {
  // Its own settings, with no splash or tip over the windows.
  const std::filesystem::path folder = MakeQuietTestFolder("shape");
  if (folder.empty()) return 1;
  const std::string strSvg = (folder / "page.svg").string();
  std::ofstream(strSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">\n"
                           "<circle cx=\"60\" cy=\"60\" r=\"40\" fill=\"orange\"/>\n</svg>\n";
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CShapeCheck check(app);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "shape window test", folder);
}

}  // namespace ShapeWindowTest_cpp
