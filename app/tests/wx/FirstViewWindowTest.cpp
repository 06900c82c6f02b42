// Under an X server, with real input through XTEST from the input helper's own process, in a
// fresh profile (the first window the program opens) with six recent files:
// - the tool palette runs down the frame's left side before the first idle time (the frame is
//   laid out once);
// - a 400 x 300 drawing from the command line shows its top-left corner in the canvas, and its
//   100 x 50 red rectangle at (100, 75) as a solid block of pure red at 100 %;
// - Alt+F over the canvas opens File, with six recent files and Exit, all shown without scroll
//   arrows;
// - a right click over the selected rectangle opens the context menu with its top-left at the
//   pointer; it stays open after the click, and a click away closes it having chosen nothing;
// - File > Close, typed on the keyboard, closes the tab; then, with no drawing open, Ctrl+N
//   opens New Image, which takes the keyboard itself (Escape typed with the pointer off every
//   window closes it), and again after that dialog closed, and its OK makes a drawing;
// - with a second drawing open, Alt+W shows both in Window and 1 typed brings the first back.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/doc/CSorvaleDoc.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "platform/settings/CSettingsStore.h"
#include "platform/ui/core/CMDIFrameWnd.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/wx/CWxHost.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <gtk/gtk.h>
#include <wx/aui/auibar.h>
#include <wx/eventfilter.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/wx.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace FirstViewWindowTest_cpp {

namespace {

wxDialog* ShownDialog() {
  for (wxWindow* pWindow : wxTopLevelWindows)
    if (auto* pDialog = dynamic_cast<wxDialog*>(pWindow); pDialog && pDialog->IsShown()) return pDialog;
  return nullptr;
}

// Whether the toolbar's tools run down it: its second tool under its first.
bool RunsDown(wxAuiToolBar* pBar) {
  wxAuiToolBarItem* pFirst = pBar->FindToolByIndex(0);
  wxAuiToolBarItem* pSecond = pBar->FindToolByIndex(1);
  const wxRect first = pFirst ? pBar->GetToolRect(pFirst->GetId()) : wxRect();
  const wxRect second = pSecond ? pBar->GetToolRect(pSecond->GetId()) : wxRect();
  return !first.IsEmpty() && !second.IsEmpty() && second.x == first.x && second.y > first.GetBottom();
}

// Sees the tool palette's first idle event before the palette does. The frame is laid out
// once: the palette, docked at the frame's left, runs down it by then already (turned at its
// first idle time instead, it lays out and paints the whole frame once more). The program's
// idle event comes before its windows' ones: the filter then hooks the palette's, whose own
// handler comes after the one bound here.
class CFirstIdleFilter : public wxEventFilter {
 public:
  explicit CFirstIdleFilter(CSorvaleApp& app) : m_app(app) { wxEvtHandler::AddFilter(this); }
  ~CFirstIdleFilter() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override {
    if (m_bHooked || event.GetEventType() != wxEVT_IDLE) return Event_Skip;
    auto* pFrame = dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
    auto* pBar = pFrame ? dynamic_cast<wxAuiToolBar*>(CWxHost::GetNativeWindow(&pFrame->GetToolPalette())) : nullptr;
    if (!pBar) return Event_Skip;
    m_bHooked = true;
    pBar->Bind(wxEVT_IDLE, [this, pBar](wxIdleEvent& idle) {
      idle.Skip();
      if (m_bSeen) return;
      m_bSeen = true;
      m_bRunsDown = RunsDown(pBar);
    });
    return Event_Skip;
  }
  bool m_bSeen = false;
  bool m_bRunsDown = false;

 private:
  CSorvaleApp& m_app;
  bool m_bHooked = false;
};

class CFirstViewCheck {
 public:
  explicit CFirstViewCheck(CSorvaleApp& app) : m_app(app), m_idle(app) {}

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || m_bStarted) return;
    m_bStarted = true;
    m_pView = pView;
    Check(m_idle.m_bSeen && m_idle.m_bRunsDown, "the tool palette runs down the frame's side before its first idle time");
    WaitFor([this] { return ScreenShowsTheDrawing(); }, [this](bool bShows) {
      Check(bShows, "the drawing's top-left corner and its red block show in the first view");
      CheckTheFileMenu();
    });
  }

 private:
  CSorvaleDoc* Doc() { return m_pView->GetDocument(); }
  CMDIFrameWnd* Main() { return dynamic_cast<CMDIFrameWnd*>(m_app.m_pMainWnd); }
  int Tabs() { return Main() ? static_cast<int>(Main()->GetMDIChildren().size()) : -1; }

  // The blue square at the page's corner on screen inside the canvas, and the red rectangle as
  // exactly 100 x 50 pixels of pure red at 100 %.
  bool ScreenShowsTheDrawing() {
    const std::vector<COLORREF> screen = ReadScreen(m_pView);
    CDib32* pDib = m_pView->GetBackingDib();
    if (screen.empty() || !pDib || std::fabs(m_pView->GetZoom() - 1.0) > 1e-9) return false;
    const int w = pDib->GetWidth(), h = pDib->GetHeight();
    auto at = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h ? screen[size_t(y) * size_t(w) + size_t(x)] : COLORREF(0xFFFFFFFF); };
    const RECT& client = m_pView->GetViewPort().client;
    const POINT corner = m_pView->WorldToClientPoint(0, 0);
    if (corner.x < client.left || corner.y < client.top || at(corner.x + 2, corner.y + 2) != RGB(0, 0, 255)) return false;
    const POINT red = m_pView->WorldToClientPoint(100, 75);
    int nRed = 0, nRedAround = 0;
    for (int y = red.y - 1; y <= red.y + 50; ++y)
      for (int x = red.x - 1; x <= red.x + 100; ++x) {
        const bool bInside = x >= red.x && x < red.x + 100 && y >= red.y && y < red.y + 50;
        const bool bRed = at(x, y) == RGB(255, 0, 0);
        nRed += bInside && bRed;
        nRedAround += !bInside && GetRValue(at(x, y)) > 0 && GetGValue(at(x, y)) < 255;
      }
    return nRed == 100 * 50 && nRedAround == 0;
  }

  // Alt+F opens File (which holds the recent files) and Escape closes it.
  void CheckTheFileMenu() {
    SendInput(std::vector<std::string>{"move"} + ScreenWords(m_pView, 300, 300) + std::vector<std::string>{"key", "alt+f"}, [this](bool) {
      WaitFor([] { int rect[4]; return ShownPopupMenu(rect); }, [this](bool bShown) {
        Check(bShown, "Alt+F over the canvas opens File");
        const std::vector<std::string> labels = ShownPopupMenuLabels();
        const auto nRecent = std::count_if(labels.begin(), labels.end(), [](const std::string& l) {
          return l.size() > 3 && l[0] == '_' && l[1] >= '1' && l[1] <= '9' && l[2] == ' ';
        });
        Check(nRecent == 6 && !labels.empty() && labels.back() == "E_xit", "File lists six recent files, then Exit");
        Check(ShownPopupMenuFits(), "File shows all its items without scroll arrows");
        SendInput({"key", "Escape"}, [this](bool) {
          WaitFor([] { int rect[4]; return !ShownPopupMenu(rect); }, [this](bool) { SelectTheRectangle(); });
        });
      });
    });
  }

  void SelectTheRectangle() {
    const POINT pt = m_pView->WorldToClientPoint(150, 100);
    SendInput(std::vector<std::string>{"move"} + ScreenWords(m_pView, pt.x, pt.y) + std::vector<std::string>{"click", "1"}, [this](bool) {
      WaitFor([this] { return Doc()->GetSelectionCount() == 1; }, [this](bool bSelected) {
        Check(bSelected, "a click selects the rectangle");
        OpenTheContextMenu();
      });
    });
  }

  void OpenTheContextMenu() {
    const POINT pt = m_pView->WorldToClientPoint(150, 100);
    m_pointer = ScreenWords(m_pView, pt.x, pt.y);
    m_nSteps = Doc()->GetHistory().GetCount();
    SendInput(std::vector<std::string>{"move"} + m_pointer + std::vector<std::string>{"click", "3"}, [this](bool) {
      WaitFor([] { int rect[4]; return ShownPopupMenu(rect); }, [this](bool bShown) {
        Check(bShown, "a right click opens the context menu");
        int rect[4] = {};
        ShownPopupMenu(rect);
        const int dx = rect[0] - std::stoi(m_pointer[0]), dy = rect[1] - std::stoi(m_pointer[1]);
        Check(bShown && std::abs(dx) <= 4 && std::abs(dy) <= 4,
              "the menu's top-left is at the pointer (off by " + std::to_string(dx) + ", " + std::to_string(dy) + ")");
        // The button was let go where the menu opened: the menu stays open. A click away from
        // it then closes it without choosing anything.
        SendInput({"wait", "700"}, [this](bool) {
          int open[4] = {};
          Check(ShownPopupMenu(open), "the context menu stays open after the right button is let go");
          const int x = open[0] + open[2] + 60, y = open[1] + open[3] / 2;
          SendInput({"move", std::to_string(x), std::to_string(y), "click", "1"}, [this](bool) {
            WaitFor([] { int rect[4]; return !ShownPopupMenu(rect); }, [this](bool bClosed) {
              Check(bClosed, "a click away from the context menu closes it");
              if (!bClosed) SendInput({"key", "Escape"});
              Check(Doc()->GetHistory().GetCount() == m_nSteps && Doc()->GetSelectionCount() == 1, "the menu ran nothing");
              CloseTheTab();
            });
          });
        });
      });
    });
  }

  // Alt+F, then C for Close: the drawing is unchanged, so nothing is asked.
  void CloseTheTab() {
    Check(Tabs() == 1, "one tab is open");
    SendInput({"key", "alt+f", "key", "c"}, [this](bool) {
      WaitFor([this] { return Tabs() == 0; }, [this](bool bClosed) {
        Check(bClosed, "File > Close closes the active tab");
        m_pView = nullptr;
        NewWithNoDrawing(true);
      });
    });
  }

  // Ctrl+N with no drawing open: New Image shows; Escape closes it the first time, Return makes
  // a drawing the second.
  // The keys come at a person's pace: the focus settles on the main window after the tab or the
  // dialog has gone.
  void NewWithNoDrawing(bool bFirst) {
    SendInput({"wait", "300", "key", "ctrl+n"}, [this, bFirst](bool) {
      WaitFor([] { return ShownDialog() != nullptr; }, [this, bFirst](bool bShown) {
        Check(bShown, bFirst ? "Ctrl+N opens New Image after the last tab closed" : "Ctrl+N opens New Image after a dialog closed");
        if (!bShown) return Close();
        if (bFirst) {
          // The pointer off every window: the dialog has the keyboard itself, with or without a
          // window manager to give it.
          SendInput({"move", "1279", "1023", "wait", "200", "key", "Escape"}, [this](bool) {
            WaitFor([] { return ShownDialog() == nullptr; }, [this](bool bClosed) {
              Check(bClosed, "Escape closes New Image");
              NewWithNoDrawing(false);
            });
          });
          return;
        }
        SendInput({"key", "Return"}, [this](bool) {
          WaitFor([this] { return Tabs() == 1; }, [this](bool bMade) {
            Check(bMade, "New Image's OK makes a drawing");
            if (!bMade) return Close();
            m_pFirst = Main()->MDIGetActive();
            SecondDrawingThenWindowOne();
          });
        });
      });
    });
  }

  // A second drawing, then Alt+W and 1 typed: the Window menu, filled as it opens, lists both
  // drawings and its first entry brings the first tab back.
  void SecondDrawingThenWindowOne() {
    SendInput({"wait", "300", "key", "ctrl+n"}, [this](bool) {
      WaitFor([] { return ShownDialog() != nullptr; }, [this](bool bShown) {
        if (!bShown) return Close();
        SendInput({"key", "Return"}, [this](bool) {
          WaitFor([this] { return Tabs() == 2 && Main()->MDIGetActive() != m_pFirst; }, [this](bool bMade) {
            Check(bMade, "a second drawing opens in its own tab");
            SendInput({"wait", "300", "key", "alt+w"}, [this](bool) {
              WaitFor([] { int rect[4]; return ShownPopupMenu(rect); }, [this](bool bShown) {
                const std::vector<std::string> labels = ShownPopupMenuLabels();
                Check(bShown && std::count_if(labels.begin(), labels.end(), [](const std::string& l) { return l.rfind("_1 ", 0) == 0 || l.rfind("_2 ", 0) == 0; }) == 2,
                      "Window lists both drawings");
                Check(ShownPopupMenuFits(), "Window shows all its items without scroll arrows");
                SendInput({"key", "1"}, [this](bool) {
                  WaitFor([this] { return Main()->MDIGetActive() == m_pFirst; }, [this](bool bBack) {
                    Check(bBack, "Window > 1 typed on the keyboard brings the first drawing back");
                    Close();
                  });
                });
              });
            });
          });
        });
      });
    });
  }

  void Close() { CloseMainWindowUnchanged(m_app); }

  CSorvaleApp& m_app;
  CFirstIdleFilter m_idle;
  CSorvaleView* m_pView = nullptr;
  bool m_bStarted = false;
  std::vector<std::string> m_pointer;
  int m_nSteps = 0;
  CMDIChildWnd* m_pFirst = nullptr;
};

}  // namespace

int FirstViewWindowTest(int argc, char** argv) {
  // Its own settings, with no splash or tip over the windows.
  const std::filesystem::path folder = MakeQuietTestFolder("firstview");
  if (folder.empty()) return 1;
  const std::string strSvg = (folder / "page.svg").string();
  std::ofstream(strSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">\n"
                           "<rect width=\"10\" height=\"10\" fill=\"blue\"/>\n"
                           "<rect x=\"100\" y=\"75\" width=\"100\" height=\"50\" fill=\"red\"/>\n</svg>\n";
  // Six recent files with long names, written where the program reads them.
  CSettingsStore settings;
  settings.Open(KDefaultSettingsPath());
  for (int n = 1; n <= 6; ++n) {
    const std::string strPath = (folder / ("a-rather-long-folder-name-for-the-menu-" + std::to_string(n)) / "drawing.svg").string();
    if (!settings.WriteProfileString("Recent File List", ("File" + std::to_string(n)).c_str(), strPath.c_str())) {
      std::fprintf(stderr, "FAILED: cannot store the recent files\n");
      return 1;
    }
  }
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CFirstViewCheck check(app);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "first view window test", folder);
}

}  // namespace FirstViewWindowTest_cpp
