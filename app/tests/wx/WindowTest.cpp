// Under an X server: "sorvale fixture.svg" through the program's own entry, then the window is
// read back from the server. With --refused-start: an application whose start-up fails. The view's pixels on screen must equal its backing bitmap, whose
// page must equal svgtool's rendering of the file over white. Then the tab's close button and
// the main frame's close end the program through ExitInstance once.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/doc/CSorvaleDoc.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/wx/CWxAppBridge.h"
#include "platform/ui/wx/CWxHost.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"
#include "SvgtoolRender.h"

#include <gdk/gdk.h>
#include <wx/aui/auibook.h>
#include <wx/timer.h>
#include <wx/wx.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <memory>
#include <vector>
#include <thread>
#include <chrono>
#include <unistd.h>

namespace WindowTest_cpp {

namespace {

class CWindowCheck {
 public:
  CWindowCheck(CSorvaleApp& app, std::string strSvg, std::string strPng)
      : m_app(app), m_strSvg(std::move(strSvg)), m_strPng(std::move(strPng)) {}

  // After a present of the view: the page must lie on whole pixels (the client's extra width
  // and height even), else the frame grows by a pixel and the next present is awaited.
  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || m_bChecked) return;
    // Opening rendered the drawing once, at the size the page has when it first shows; the
    // resizes below each render again, and the toolkit may report a size more than once.
    if (m_nRendersAtOpen < 0 && pView->GetRenderCount() > 0) m_nRendersAtOpen = pView->GetRenderCount();
    RECT rc;
    pView->GetClientRect(&rc);
    const ViewPort& vp = pView->GetViewPort();
    const int dx = (rc.right - static_cast<int>(vp.pageRect.right)) % 2, dy = (rc.bottom - static_cast<int>(vp.pageRect.bottom)) % 2;
    if (dx || dy) {
      ++m_nResizes;
      wxWindow* pTop = wxGetTopLevelParent(CWxHost::GetNativeWindow(pView));
      pTop->SetSize(pTop->GetSize() + wxSize(dx, dy));
      return;
    }
    m_bChecked = true;
    m_pView = pView;
    m_checkedClient = rc;
    // Read back once the toolkit has put the pixels on the server; it may still report an
    // earlier size of the frame, and its last one is awaited.
    WaitFor([this] {
      RECT rcNow;
      m_pView->GetClientRect(&rcNow);
      return EqualRect(&rcNow, &m_checkedClient) && ShowsItsBitmap(m_pView);
    }, [this](bool) { ReadBack(); });
  }

 private:
  void ReadBack() {
    CSorvaleView* pView = m_pView;
    CDib32* pDib = pView->GetBackingDib();
    Check(pDib && CWxHost::GetNativeWindow(pView), "the view has a bitmap and a window");
    Check(m_nRendersAtOpen == 1, "one render at open (" + std::to_string(m_nRendersAtOpen) + " renders)");
    if (pDib && CWxHost::GetNativeWindow(pView)) {
      const int nDiffer = CountScreenDifferences(pView, 3);
      Check(nDiffer == 0, "the screen equals the view's bitmap (" + std::to_string(nDiffer) + " pixels differ)");
      SRenderedImage expected;
      Check(RenderWithSvgtool(m_strSvg, m_strPng, expected), "svgtool renders the file");
      const RECT page = pView->GetViewPort().GetDocumentScreenRect();
      Check(page.right - page.left == expected.nWidth && page.bottom - page.top == expected.nHeight,
            "the page has the rendering's size");
      int nMax = 0;
      for (int y = 0; y < expected.nHeight && y < page.bottom - page.top; ++y)
        for (int x = 0; x < expected.nWidth && x < page.right - page.left; ++x) {
          const COLORREF cr = pDib->GetPixel(page.left + x, page.top + y);
          const unsigned char* p = &expected.rgb[(static_cast<size_t>(y) * expected.nWidth + x) * 3];
          nMax = std::max({nMax, std::abs(GetRValue(cr) - p[0]), std::abs(GetGValue(cr) - p[1]), std::abs(GetBValue(cr) - p[2])});
        }
      Check(nMax <= 1, "the page equals svgtool's rendering over white (largest difference " + std::to_string(nMax) + ")");
    }
    auto* pFrame = dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
    Check(pFrame && pFrame->GetMDIChildren().size() == 1, "one tab");
    if (!pFrame || pFrame->GetMDIChildren().empty()) {
      if (pFrame) ::PostMessage(pFrame, WM_CLOSE);
      return;
    }
    auto* pNotebook = dynamic_cast<wxAuiNotebook*>(CWxHost::GetNativeWindow(pFrame->GetMDIChildren()[0])->GetParent());
    Check(pNotebook && pNotebook->GetPageText(0) == "fixture.svg [100%]", "the tab's label is the title");
    if (!pNotebook) {
      ::PostMessage(pFrame, WM_CLOSE);
      return;
    }
    // The label follows the title through a call posted behind the events waiting (a loaded
    // machine comes to it late): marked by a change, and unmarked again.
    CSorvaleDoc* pDoc = pView->GetDocument();
    pDoc->SetModifiedFlag(TRUE);
    WaitFor([pNotebook] { return pNotebook->GetPageText(0) == "fixture.svg* [100%]"; },
            [this, pDoc, pFrame, pNotebook](bool bMarked) {
              Check(bMarked, "the tab's label shows the change's mark");
              pDoc->SetModifiedFlag(FALSE);
              WaitFor([pNotebook] { return pNotebook->GetPageText(0) == "fixture.svg [100%]"; },
                      [this, pFrame, pNotebook](bool bUnmarked) {
                        Check(bUnmarked, "the tab's label drops the mark");
                        SqueezeStatusPanes(pFrame);
                        CloseTab(pFrame, pNotebook);
                      });
            });
  }

  // A fixed pane wider than the whole bar leaves the panes after it their least width, and
  // their texts still change: the toolkit must not be asked to redraw a field of negative width
  // (a pixman error in the output, which fails the test).
  void SqueezeStatusPanes(CMainFrame* pFrame) {
    CPaneStatusBar& bar = pFrame->GetStatusBar();
    const int nCount = bar.GetCount();
    Check(nCount >= 3, "the status bar has a message pane and fixed panes");
    if (nCount < 3) return;
    UINT nID = 0, nStyle = 0;
    int cx = 0;
    bar.GetPaneInfo(1, nID, nStyle, cx);
    bar.SetPaneInfo(1, nID, nStyle & ~SBPS_STRETCH, 20000);
    for (int n = 2; n < nCount; ++n) bar.SetPaneText(n, ("squeezed " + std::to_string(n)).c_str());
    bar.SetPaneInfo(1, nID, nStyle, cx);
  }

  // The tab's close button, then the main frame's close.
  void CloseTab(CMainFrame* pFrame, wxAuiNotebook* pNotebook) {
    {
      wxAuiNotebookEvent event(wxEVT_AUINOTEBOOK_PAGE_CLOSE, pNotebook->GetId());
      event.SetSelection(0);
      event.SetEventObject(pNotebook);
      pNotebook->GetEventHandler()->ProcessEvent(event);
    }
    wxTheApp->CallAfter([pFrame] {
      Check(pFrame->GetMDIChildren().empty(), "the close button closed the tab");
      ::PostMessage(pFrame, WM_CLOSE);
    });
  }

  CSorvaleApp& m_app;
  std::string m_strSvg, m_strPng;
  bool m_bChecked = false;
  CSorvaleView* m_pView = nullptr;
  int m_nResizes = 0;
  RECT m_checkedClient{};
  int m_nRendersAtOpen = -1;  // the view's renders at its first present after one
};

// An application whose start-up fails: the bridge must run ExitInstance itself, once, and
// answer its code.
class CRefusingApp : public CWinApp {
 public:
  BOOL InitInstance() override { return FALSE; }
  int ExitInstance() override {
    ++m_nExits;
    return 3;
  }
  int m_nExits = 0;
};

int RunRefusedStart(int argc, char** argv) {
  CRefusingApp app;
  const int nExit = KWxRunApp(app, argc, argv);
  Check(nExit == 3, "a refused start-up answers ExitInstance's code");
  Check(app.m_nExits == 1, "a refused start-up runs ExitInstance once");
  if (CheckFailures() == 0) std::printf("refused start-up test passed\n");
  return CheckFailures() == 0 ? 0 : 1;
}

}  // namespace

int WindowTest(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--refused-start") return RunRefusedStart(1, argv);
  // Its own settings, with no splash or tip over the windows.
  const std::filesystem::path folder = MakeQuietTestFolder("window");
  if (folder.empty()) return 1;
  const std::string strSvg = (folder / "fixture.svg").string();
  std::ofstream(strSvg) << "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">\n"
                           "<circle cx=\"50\" cy=\"50\" r=\"40\" fill=\"red\" stroke=\"navy\" stroke-width=\"3\"/>\n"
                           "<rect x=\"100\" y=\"20\" width=\"90\" height=\"60\" fill=\"green\" fill-opacity=\"0.5\"/>\n</svg>\n";
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CWindowCheck check(app, strSvg, (folder / "fixture.png").string());
  CWxHost::SetPresentObserver([&check](CWnd* pWnd, const RECT&) { check.OnPresent(pWnd); });
  // A run that never presents fails instead of hanging.
  std::thread([] {
    std::this_thread::sleep_for(std::chrono::seconds(60));
    std::fprintf(stderr, "FAILED: no present within 60 s\n");
    std::_Exit(1);
  }).detach();
  const int nExit = KWxRunApp(app, argc, argv);
  CWxHost::SetPresentObserver(nullptr);
  Check(nExit == 0, "the program ends with 0");
  Check(app.GetExitCount() == 1, "ExitInstance ran once");
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  if (CheckFailures() == 0) std::printf("window test passed\n");
  return CheckFailures() == 0 ? 0 : 1;
}

}  // namespace WindowTest_cpp
