// Under an X server, the animation timeline of a drawing whose rect animates x from 0 to 100
// over 2 s: at 1 s the canvas shows the rect at x 50; clicks on the bar and on its end key
// change nothing; a real drag of the animation's bar by 0.5 s (through XTEST from the input
// helper) shows it at x 25, one step of the history; Ctrl+Z typed on the keyboard
// puts the begin back and the canvas read back from the server shows the rect at x 50 again,
// and Ctrl+Alt+Z at x 25 again.
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/commands/CCmdVectorMixins.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/palettes/CDOMDlg.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CSorvaleApp.h"
#include "app/timeline/CTimelineDlg2.h"
#include "app/view/CSorvaleView.h"
#include "platform/ui/wx/CWxHost.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"
#include "TimelineSteps.h"

#include <wx/wx.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace TimelineUndoWindowTest_cpp {

namespace {

class CTimelineUndoCheck {
 public:
  explicit CTimelineUndoCheck(CSorvaleApp& app) : m_app(app) {}

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || m_pView) return;
    m_pView = pView;
    WhenShown(m_pView, [this] { FloatTimeline(); });
  }

 private:
  // Whether the canvas on the screen shows the rect's red at the drawing point.
  bool RedAt(int x, int y) {
    const COLORREF cr = CanvasOnScreen(m_pView, x, y);
    return cr != CLR_INVALID && GetRValue(cr) > 200 && GetGValue(cr) < 60 && GetBValue(cr) < 60;
  }
  // The rect (20 wide) stands at x 50, or at x 25.
  bool AtFifty() { return RedAt(60, 10) && !RedAt(30, 10); }
  bool AtTwentyFive() { return RedAt(30, 10) && !RedAt(60, 10); }

  // Floated at 760 x 260 the timeline shows the ruler and the rows.
  void FloatTimeline() {
    const bool bFloated = FloatTimelineBar(m_app.m_pMainWnd);
    Check(bFloated, "the main window has the timeline bar");
    if (!bFloated) return Close();
    WaitFor([] { return TimelineHasRoom(); },
            [this](bool bOk) {
              Check(bOk, "the floated timeline has room for the ruler and the rows");
              if (!bOk) return Close();
              m_pDlg = GetTimelineDlg();
              m_pDlg->SetActiveTime(1.0, true);
              WaitFor([this] { return AtFifty(); }, [this](bool bAt) {
                Check(bAt, "at 1 s the canvas shows the rect at x 50");
                DragBar();
              });
            });
  }

  void DragBar() {
    // The rect's animation and the middle of its row, in the track's coordinates.
    VIVectorObject* pRect = KChildAt(m_pView->GetDocument()->GetRoot(), 0);
    VIVectorObject* pElement = pRect ? KChildAt(pRect, 0) : nullptr;
    TComPtr<VIVectorAnimation> animation;
    animation.QueryFrom(pElement);
    m_pAnimation = animation.Get();
    CDOMTreeCtrl* pTree = m_pDlg->GetCurrentTree();
    HTREEITEM hRow = pTree && m_pAnimation ? pTree->FindItem(pElement) : nullptr;
    RECT rcItem{};
    Check(hRow && pTree->GetItemRect(hRow, &rcItem, FALSE), "the animation has a row");
    if (!hRow) return Close();
    CTimelineWnd2& track = m_pDlg->GetTrack();
    POINT mid{0, (rcItem.top + rcItem.bottom) / 2};
    pTree->ClientToScreen(&mid);
    track.ScreenToClient(&mid);
    const int x0 = track.XOf(1.3), x1 = track.XOf(1.8);
    // Clicks that do not move the pointer, on the bar and on its end key, change nothing: the
    // drag after them is the history's one new step.
    CSorvaleDoc* pDoc = m_pView->GetDocument();
    const int nSteps = pDoc->GetHistory().GetCount(), nModified = pDoc->GetHistory().GetModifyCount();
    SendAndCheck(std::vector<std::string>{"move"} + ScreenWords(&track, x0, mid.y) + std::vector<std::string>{"click", "1", "wait", "600", "move"} +
                     ScreenWords(&track, track.XOf(2.0), mid.y) + std::vector<std::string>{"click", "1", "wait", "600", "drag"} +
                     ScreenWords(&track, x0, mid.y) + ScreenWords(&track, x1, mid.y) + std::vector<std::string>{"10"},
                 [this] { return std::abs(Begin() - 0.5) < 1e-9 && AtTwentyFive(); },
                 "the drag moved the begin to 0.5 s and the canvas shows the rect at x 25", [this, pDoc, nSteps, nModified] {
                   Check(pDoc->GetHistory().GetCount() == nSteps + 1 && pDoc->GetHistory().GetModifyCount() == nModified + 1,
                         "the clicks before the drag made no step: " + std::to_string(pDoc->GetHistory().GetCount() - nSteps) +
                             " steps in all");
                   Check(std::abs(Dur() - 2) < 1e-9, "the click on the end key left dur at 2 s: " + std::to_string(Dur()));
                   Undo();
                 },
                 [this] { Close(); });
  }

  void Undo() {
    CWxHost::GetNativeWindow(m_pView)->SetFocus();
    SendAndCheck({"window", "Sorvale", "20", "wait", "300", "key", "ctrl+z"},
                 [this] { return std::abs(Begin()) < 1e-9 && AtFifty(); },
                 "Ctrl+Z put the begin back and the canvas shows the rect at x 50 again", [this] {
                   SendAndCheck({"key", "ctrl+alt+z"}, [this] { return std::abs(Begin() - 0.5) < 1e-9 && AtTwentyFive(); },
                                "Ctrl+Alt+Z moved the begin again and the canvas shows the rect at x 25",
                                [this] { Close(); }, [this] { Close(); });
                 },
                 [this] { Close(); });
  }

  double Dur() { return KReadTimelineTiming(m_pAnimation).dDur; }
  double Begin() {
    const STimelineTiming timing = KReadTimelineTiming(m_pAnimation);
    return timing.begins.empty() ? -1 : timing.begins.front();
  }

  void Close() { CloseMainWindowUnchanged(m_app); }

  CSorvaleApp& m_app;
  CSorvaleView* m_pView = nullptr;
  CTimelineDlg2* m_pDlg = nullptr;
  VIVectorAnimation* m_pAnimation = nullptr;
};

}  // namespace

int TimelineUndoWindowTest(int argc, char** argv) {
  const std::filesystem::path folder = MakeQuietTestFolder("timeline-undo");
  if (folder.empty()) return 1;
  const std::string strSvg = WriteMovingSquare(folder);
  CSorvaleApp app;
  const char* args[] = {strSvg.c_str()};
  app.SetCommandLine(1, args);
  CTimelineUndoCheck check(app);
  return RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "timeline undo window test",
                       folder);
}

}  // namespace TimelineUndoWindowTest_cpp
