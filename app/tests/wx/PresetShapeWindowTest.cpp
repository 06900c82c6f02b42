// Under an X server: the preset-shape tool dragged over 100 x 100 pixels by a drag that the input
// helper sends through the X server from a process of its own (XTEST). The drawing then holds a copy of
// the first shipped preset shape without its id, fitted to the drag, and the window read back
// from the server equals the view's bitmap.
// Exit status 0 on success, 1 on a failure (each printed), 77 without XTEST.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/doc/CSorvaleDoc.h"
#include "app/paint/CVectorPropertyUtility.h"
#include "app/paint/ResourceLibraries.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "geometry/CKRect.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/wx/CWxHost.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/VIVectorRender.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <wx/timer.h>
#include <wx/wx.h>


#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace PresetShapeWindowTest_cpp {

namespace {

class CPresetCheck {
 public:
  explicit CPresetCheck(CSorvaleApp& app) : m_app(app) {}

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || m_pView) return;
    m_pView = pView;
    WhenSettled(m_pView, [this] { Drag(); });
  }

 private:
  void Drag() {
    ::SendMessage(m_app.m_pMainWnd, WM_COMMAND, 3005);
    Check(GetPresetShapeCache().GetCount() >= 12, "the tool loaded the shipped shapes");
    m_nChildren = m_pView->GetDocument()->GetRoot()->GetChildCount();
    wxWindow* pCanvas = CWxHost::GetNativeWindow(m_pView);
    pCanvas->Raise();
    const wxPoint a = pCanvas->ClientToScreen(wxPoint(100, 100)), b = pCanvas->ClientToScreen(wxPoint(200, 200));
    SendInput({"drag", std::to_string(a.x), std::to_string(a.y), std::to_string(b.x), std::to_string(b.y), "20"},
              [this](bool bSent) {
                if (!bSent) return Close();
                WaitFor([this] { return m_pView->GetDocument()->GetRoot()->GetChildCount() > m_nChildren; },
                        [this](bool) { CheckShape(); });
              });
  }

  void CheckShape() {
    CSorvaleDoc* pDoc = m_pView->GetDocument();
    Check(pDoc->GetRoot()->GetChildCount() == m_nChildren + 1, "the drag added an element");
    TComPtr<VIVectorObject> added;
    pDoc->GetRoot()->GetChildAt(added, pDoc->GetRoot()->GetChildCount() - 1);
    TComPtr<VIVectorObject> first = GetPresetShapeCache().GetItem(0);
    Check(added && first && added->GetTypeId() == first->GetTypeId(), "the element is the first preset's kind");
    if (added) {
      Check(!added->FindProperty(kAttrId, kPropertyKindAll), "the copy has no id");
      TComPtr<VIVectorRender> render;
      render.QueryFrom(added.Get());
      CKRect box;
      if (render && render->GetBounds(box, nullptr, 2, 0)) {
        const POINT a = m_pView->WorldToClientPoint(static_cast<int>(box.left), static_cast<int>(box.top));
        const POINT b = m_pView->WorldToClientPoint(static_cast<int>(box.right), static_cast<int>(box.bottom));
        Check(std::abs(a.x - 100) <= 2 && std::abs(a.y - 100) <= 2 && std::abs(b.x - 200) <= 2 && std::abs(b.y - 200) <= 2,
              "the shape fills the dragged pixels (" + std::to_string(a.x) + "," + std::to_string(a.y) + " - " +
                  std::to_string(b.x) + "," + std::to_string(b.y) + ")");
      } else {
        Check(false, "the shape has bounds");
      }
    }
    WhenOnScreen(m_pView, "the screen equals the bitmap after the drag", [this] { Close(); });
  }

  void Close() {
    m_pView->GetDocument()->SetModifiedFlag(FALSE);
    if (m_app.m_pMainWnd) ::PostMessage(m_app.m_pMainWnd, WM_CLOSE);
  }

  CSorvaleApp& m_app;
  CSorvaleView* m_pView = nullptr;
  int m_nChildren = 0;
};

}  // namespace

int PresetShapeWindowTest(int argc, char** argv) {
  const std::filesystem::path folder = MakeQuietTestFolder("preset");
  if (folder.empty()) return 1;
  const std::string strSvg = (folder / "page.svg").string();
  std::ofstream(strSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">\n"
                           "<circle cx=\"60\" cy=\"60\" r=\"40\" fill=\"orange\"/>\n</svg>\n";
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CPresetCheck check(app);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "preset shape window test",
                       folder);
}

}  // namespace PresetShapeWindowTest_cpp
