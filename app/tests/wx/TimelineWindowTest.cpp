// Under an X server, the animation timeline of `sorvale x.svg` whose rect animates x from 0 to
// 100 over 2 s: docked as it first starts it shows its ruler and three rows; a real click on the time ruler at 1 s (pointer and button through XTEST from
// the input helper, a process of its own) sets the presentation time, the ruler read back from
// the server shows the marker moved, and the canvas read back shows the rect at x 50; a real
// drag of the animation's bar by 50 pixels moves its begin by 0.5 s, a drag of its end past its
// start leaves it one ruler step long, and Ctrl+Z typed twice on the keyboard puts both back.
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/doc/CSorvaleDoc.h"
#include "app/palettes/CDOMDlg.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CSorvaleApp.h"
#include "app/timeline/CTimelineDlg2.h"
#include "app/view/CSorvaleView.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/wx/CWxHost.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"
#include "TimelineSteps.h"
#include "TextFit.h"

#include <wx/timer.h>
#include <wx/wx.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TimelineWindowTest_cpp {

namespace {

class CTimelineCheck {
 public:
  explicit CTimelineCheck(CSorvaleApp& app) : m_app(app) {}

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || m_pView) return;
    m_pView = pView;
    WhenShown(m_pView, [this] { CheckDocked(); });
  }

 private:
  static std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }

  // Whether the canvas read back from the server shows the rect's red at the drawing point.
  bool RedAt(int x, int y) {
    const std::vector<COLORREF> pixels = ReadScreen(m_pView);
    const CDib32* pDib = m_pView->GetBackingDib();
    const POINT pt = m_pView->WorldToClientPoint(x, y);
    if (pixels.empty() || !pDib || pt.x < 0 || pt.y < 0 || pt.x >= pDib->GetWidth() || pt.y >= pDib->GetHeight()) return false;
    const COLORREF cr = pixels[static_cast<size_t>(pt.y) * pDib->GetWidth() + pt.x];
    return GetRValue(cr) > 200 && GetGValue(cr) < 60 && GetBValue(cr) < 60;
  }

  // Docked as it first starts, the timeline shows its ruler and at least three rows of tracks
  // (the tree's rows beside them), on the screen.
  void CheckDocked() {
    WaitFor([] {
      CTimelineDlg2* pDlg = GetTimelineDlg();
      CDOMTreeCtrl* pTree = pDlg ? pDlg->GetCurrentTree() : nullptr;
      if (!pTree || !NativeShown(&pDlg->GetRuler()) || !NativeShown(&pDlg->GetTrack())) return false;
      RECT rcTree, rcTrack, rcRuler;
      pTree->GetClientRect(&rcTree);
      pDlg->GetTrack().GetClientRect(&rcTrack);
      pDlg->GetRuler().GetClientRect(&rcRuler);
      const int nRows = 3 * pTree->GetItemHeight();
      return rcRuler.bottom >= 10 && rcTree.bottom >= nRows && rcTrack.bottom >= nRows;
    }, [this](bool bTall) {
      CTimelineDlg2* pDlg = GetTimelineDlg();
      RECT rcTree{}, rcTrack{}, rcRuler{};
      if (pDlg && pDlg->GetCurrentTree()) pDlg->GetCurrentTree()->GetClientRect(&rcTree);
      if (pDlg) pDlg->GetTrack().GetClientRect(&rcTrack);
      if (pDlg) pDlg->GetRuler().GetClientRect(&rcRuler);
      Check(bTall, "the docked timeline shows its ruler and three rows of tracks (ruler " + std::to_string(rcRuler.bottom) +
                       ", tree " + std::to_string(rcTree.bottom) + ", tracks " + std::to_string(rcTrack.bottom) + " px high, rows " +
                       std::to_string(pDlg && pDlg->GetCurrentTree() ? pDlg->GetCurrentTree()->GetItemHeight() : 0) + ")");
      SaveShot(wxTheApp->GetTopWindow(), "timeline-docked");
      FloatTimeline();
    });
  }

  // Floated at 760 x 260 it shows the ruler and the rows.
  void FloatTimeline() {
    const bool bFloated = FloatTimelineBar(m_app.m_pMainWnd);
    Check(bFloated, "the main window has the timeline bar");
    if (!bFloated) return Close();
    WaitFor([] { return TimelineHasRoom(); },
            [this](bool bOk) {
              Check(bOk, "the floated timeline has room for the ruler and the rows");
              // The click is aimed once the floated ruler keeps its place on the screen.
              if (!GetTimelineDlg()) return ClickRuler();
              WhenSettled(&GetTimelineDlg()->GetRuler(), [this] { ClickRuler(); });
            });
  }

  void ClickRuler() {
    m_pDlg = GetTimelineDlg();
    Check(m_pDlg && m_pDlg->IsWindowVisible(), "the timeline is shown");
    if (!m_pDlg) return Close();
    m_pDoc = m_pView->GetDocument();
    CTimelineRulerWnd& ruler = m_pDlg->GetRuler();
    RECT rc;
    ruler.GetClientRect(&rc);
    Check(rc.right > 250, "the ruler is wide enough (" + std::to_string(rc.right) + ")");
    WaitFor([this] { return RedAt(10, 10) && !RedAt(60, 10); }, [this](bool bAtZero) {
      Check(bAtZero, "at time 0 the rect stands at x 0");
      ClickAtOneSecond();
    });
  }

  void ClickAtOneSecond() {
    CTimelineRulerWnd& ruler = m_pDlg->GetRuler();
    RECT rc;
    ruler.GetClientRect(&rc);
    m_rulerBefore = ReadScreen(&ruler);
    const int x = m_pDlg->GetTrack().XOf(1.0);
    SendInput(Join(Join({"move"}, ScreenWords(&ruler, x, rc.bottom / 2)), {"click", "1"}), [this](bool bSent) {
      if (!bSent) return Close();
      WaitFor([this] { return std::abs(m_pDoc->GetPresentationTime() - 1.0) < 1e-9; }, [this](bool bOk) {
        Check(bOk, "the click on the ruler at 1 s set the time to 1 s");
        WaitFor([this] { return ShowsItsBitmap(&m_pDlg->GetRuler()); }, [this](bool bSame) {
          Check(bSame, "the ruler on the screen equals its bitmap");
          Check(ReadScreen(&m_pDlg->GetRuler()) != m_rulerBefore, "the ruler's marker moved");
          WaitFor([this] { return RedAt(60, 10) && !RedAt(10, 10); }, [this](bool bMoved) {
            Check(bMoved, "the canvas shows the rect at x 50");
            DragBar();
          });
        });
      });
    });
  }

  void DragBar() {
    CDOMTreeCtrl* pTree = m_pDlg->GetCurrentTree();
    CTimelineWnd2& track = m_pDlg->GetTrack();
    HTREEITEM hAnimation = nullptr;
    for (HTREEITEM h = pTree ? pTree->GetRootItem() : nullptr; h && !hAnimation; h = pTree->GetNextVisibleItem(h)) {
      TComPtr<VIVectorAnimation> animation;
      animation.QueryFrom(pTree->GetItemElement(h));
      if (animation) {
        hAnimation = h;
        m_pAnimation = animation.Get();
      }
    }
    RECT rcItem{};
    Check(hAnimation && pTree->GetItemRect(hAnimation, &rcItem, FALSE), "the animation has a row");
    if (!hAnimation) return Close();
    POINT mid{0, (rcItem.top + rcItem.bottom) / 2};
    pTree->ClientToScreen(&mid);
    track.ScreenToClient(&mid);
    const int x0 = track.XOf(1.3);
    SendInput(Join(Join(Join({"drag"}, ScreenWords(&track, x0, mid.y)), ScreenWords(&track, x0 + 50, mid.y)), {"10"}),
              [this, mid](bool bSent) {
                if (!bSent) return Close();
                WaitFor([this] { return std::abs(Begin() - 0.5) < 1e-9; }, [this, mid](bool bOk) {
                  Check(bOk, "the drag by 50 pixels moved the begin to 0.5 s (" + std::to_string(Begin()) + ")");
                  DragEndPastStart(mid.y);
                });
              });
  }

  // The bar's end (now at 2.5 s) dragged to 0.1 s, past the start at 0.5 s, stops one ruler step
  // after the start; Ctrl+Z twice gives back the duration, then the begin.
  void DragEndPastStart(int y) {
    CTimelineWnd2& track = m_pDlg->GetTrack();
    const double dStep = KTimelineTickScale(track.GetScale()).dMinor;
    SendInput(Join(Join(Join({"drag"}, ScreenWords(&track, track.XOf(2.5) - 1, y)), ScreenWords(&track, track.XOf(0.1), y)), {"10"}),
              [this, dStep](bool bSent) {
                if (!bSent) return Close();
                WaitFor([this] { return Dur() != 2.0; }, [this, dStep](bool bOk) {
                  Check(bOk && std::abs(Dur() - dStep) < 1e-9 && std::abs(Begin() - 0.5) < 1e-9,
                        "the end dragged past the start left the bar one ruler step long (dur " + std::to_string(Dur()) +
                            " for a step of " + std::to_string(dStep) + ")");
                  SendInput({"key", "ctrl+z", "wait", "200", "key", "ctrl+z"}, [this](bool) {
                    WaitFor([this] { return std::abs(Begin()) < 1e-9 && Dur() == 2.0; }, [this](bool bUndone) {
                      Check(bUndone, "Ctrl+Z twice put the duration back to 2 s and the begin to 0 s");
                      Close();
                    });
                  });
                });
              });
  }

  double Dur() { return KReadTimelineTiming(m_pAnimation).dDur; }

  double Begin() {
    const STimelineTiming timing = KReadTimelineTiming(m_pAnimation);
    return timing.begins.empty() ? -1 : timing.begins.front();
  }

  void Close() {
    if (m_pView) m_pView->GetDocument()->SetModifiedFlag(FALSE);
    if (m_app.m_pMainWnd) ::PostMessage(m_app.m_pMainWnd, WM_CLOSE);
  }

  CSorvaleApp& m_app;
  CSorvaleView* m_pView = nullptr;
  CSorvaleDoc* m_pDoc = nullptr;
  CTimelineDlg2* m_pDlg = nullptr;
  VIVectorAnimation* m_pAnimation = nullptr;
  std::vector<COLORREF> m_rulerBefore;
};

}  // namespace

int TimelineWindowTest(int argc, char** argv) {
  const std::filesystem::path folder = MakeQuietTestFolder("timeline");
  if (folder.empty()) return 1;
  const std::string strSvg = WriteMovingSquare(folder);
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CTimelineCheck check(app);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "timeline window test", folder);
}

}  // namespace TimelineWindowTest_cpp
