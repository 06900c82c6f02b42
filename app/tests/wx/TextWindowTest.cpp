// Under an X server: the text tool picked from the tool palette, a click on the drawing and
// "Hi" typed, all as real input (XTEST, from the input helper's own process). The drawing then
// holds the text, the window shows the letters right of the click with a caret after them, and
// the window read back from the server equals the view's bitmap. After Escape the edit is over:
// the window equals a fresh render of the drawing, with no caret.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/doc/CSorvaleDoc.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CSorvaleApp.h"
#include "app/text/CTextBuffer.h"
#include "app/tools/CToolText.h"
#include "app/view/CSorvaleView.h"
#include "app/view/DisplayAnnotations.h"
#include "platform/dc/CDib32.h"
#include "platform/ui/core/CMDIFrameWnd.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/wx/CWxAppBridge.h"
#include "platform/ui/wx/CWxHost.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <wx/aui/auibar.h>
#include <wx/timer.h>
#include <wx/wx.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TextWindowTest_cpp {

namespace {

constexpr int kClickX = 80, kClickY = 120;

bool IsDark(COLORREF c) { return GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128; }

class CTextCheck {
 public:
  explicit CTextCheck(CSorvaleApp& app) : m_app(app) {}

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || m_pView) return;
    m_pView = pView;
    WhenShown(m_pView, [this] { PickTheTool(); });
  }

 private:
  CToolText* Tool() const { return dynamic_cast<CToolText*>(CTool2::GetCurrentTool()); }

  std::string Typed() const {
    CToolText* pTool = Tool();
    VTextTypeObject* pObject = pTool ? pTool->GetEditor().GetCurrentObject() : nullptr;
    return pObject && pObject->GetBuffer() ? pObject->GetBuffer()->GetText() : std::string();
  }

  void PickTheTool() {
    auto* pFrame = dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
    auto* pBar = pFrame ? dynamic_cast<wxAuiToolBar*>(CWxHost::GetNativeWindow(&pFrame->GetToolPalette())) : nullptr;
    Check(pBar != nullptr, "the tool palette is a toolkit bar");
    if (!pBar) return Close();
    const wxRect button = pBar->GetToolRect(pFrame->GetToolPalette().CommandToIndex(3011) + 1);
    Check(!button.IsEmpty(), "the text tool's button shows");
    const wxPoint centre = pBar->ClientToScreen(button.GetPosition() + wxPoint(button.width / 2, button.height / 2));
    SendInput({"move", std::to_string(centre.x), std::to_string(centre.y), "click", "1"}, [this](bool) {
      WaitFor([this] { return Tool() != nullptr; }, [this](bool bPicked) {
        Check(bPicked, "a click on the palette's button picked the text tool");
        if (!bPicked) return Close();
        ClickAndType();
      });
    });
  }

  void ClickAndType() {
    std::vector<std::string> input{"move"};
    for (const std::string& word : ScreenWords(m_pView, kClickX, kClickY)) input.push_back(word);
    for (const char* psz : {"click", "1", "key", "shift+h", "key", "i"}) input.push_back(psz);
    SendInput(input, [this](bool) {
      WaitFor([this] { return Typed() == "Hi"; }, [this](bool bTyped) {
        Check(bTyped, "the typed letters reached the text (" + Typed() + ")");
        if (!bTyped) return Close();
        CToolText* pTool = Tool();
        Check(pTool->GetEditState() == 1, "the edit still runs");
        VIVectorObject* pRoot = m_pView->GetDocument()->GetRoot();
        Check(pRoot->FindChildByType(kTypeText) != nullptr, "the text is a child of the root");
        m_caret = pTool->GetEditor().GetCaretViewPoint();
        WhenOnScreen(m_pView, "the screen equals the bitmap while typing", [this] { CheckTyped(); });
      });
    });
  }

  // The bitmap shows dark letters between the click and the caret and a caret line.
  void CheckTyped() {
    const VTextEditAnnotation* pAnnotation = CAnnotationSlots::GetTextEditAnnotation();
    Check(pAnnotation && pAnnotation->GetCaretX() == m_caret.x, "the caret is drawn where the editor put it");
    Check(m_caret.x > kClickX + 5 && m_caret.y == kClickY, "the caret stands after the letters on the click's baseline");
    CDib32* pDib = m_pView->GetBackingDib();
    int nLetters = 0, nCaret = 0;
    for (int y = kClickY - 20; y < kClickY; ++y) {
      for (int x = kClickX; x < m_caret.x - 1; ++x) nLetters += IsDark(pDib->GetPixel(x, y)) ? 1 : 0;
      nCaret += IsDark(pDib->GetPixel(m_caret.x, y)) ? 1 : 0;
    }
    Check(nLetters > 20, "letters show between the click and the caret (" + std::to_string(nLetters) + " dark pixels)");
    Check(nCaret >= 10, "a caret line shows (" + std::to_string(nCaret) + " dark pixels)");
    SendInput({"key", "Escape"}, [this](bool) {
      WaitFor([this] { return Tool() && Tool()->GetEditState() == 0; }, [this](bool bEnded) {
        Check(bEnded, "Escape ended the edit");
        WhenOnScreen(m_pView, "the screen equals the bitmap after Escape", [this] { RenderAfresh(); });
      });
    });
  }

  // The window after Escape equals a fresh render of the whole view, on the screen.
  void RenderAfresh() {
    const std::vector<COLORREF> shown = ReadScreen(m_pView);
    const int nRenders = m_pView->GetRenderCount();
    m_pView->InvalidateViewRect(m_pView->GetViewPort().client);
    m_pView->Invalidate(FALSE);
    m_pView->UpdateWindow();
    WaitFor([this, nRenders] { return m_pView->GetRenderCount() > nRenders && ShowsItsBitmap(m_pView); },
            [this, shown](bool bRendered) {
              Check(bRendered, "the view rendered afresh and shows it");
              CompareWithFreshRender(shown);
            });
  }

  void CompareWithFreshRender(const std::vector<COLORREF>& shown) {
    const std::vector<COLORREF> fresh = ReadScreen(m_pView);
    int nDiffer = 0;
    for (size_t i = 0; i < shown.size() && i < fresh.size(); ++i) nDiffer += shown[i] != fresh[i] ? 1 : 0;
    Check(fresh.size() == shown.size() && nDiffer == 0,
          "after Escape the window equals a fresh render, with no caret (" + std::to_string(nDiffer) + " differ)");
    Check(CAnnotationSlots::GetTextEditAnnotation()->GetCaretX() == -1, "no caret is left");
    Close();
  }

  void Close() {
    // The drawing changed: closing it unchanged asks nothing.
    m_pView->GetDocument()->SetModifiedFlag(FALSE);
    if (m_app.m_pMainWnd) ::PostMessage(m_app.m_pMainWnd, WM_CLOSE);
  }

  CSorvaleApp& m_app;
  CSorvaleView* m_pView = nullptr;
  POINT m_caret{-1, -1};
};

}  // namespace

int TextWindowTest(int argc, char** argv) {
  // Its own settings, with no splash or tip over the windows.
  const std::filesystem::path folder = MakeQuietTestFolder("text");
  if (folder.empty()) return 1;
  const std::string strSvg = (folder / "page.svg").string();
  std::ofstream(strSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">\n"
                           "<circle cx=\"300\" cy=\"200\" r=\"40\" fill=\"orange\"/>\n</svg>\n";
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CTextCheck check(app);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "text window test", folder);
}

}  // namespace TextWindowTest_cpp
