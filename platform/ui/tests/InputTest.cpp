// Scroll bars of a window's own, timers on the host clock, capture and focus messages, local
// loops that peek, paints taken out inside a loop, and a frame whose close waits for a drag.

#include "UiFixture.h"
#include "platform/KeyState.h"
#include "platform/ui/core/CInputScript.h"
#include "platform/ui/core/UiInput.h"

namespace {

// Logs sizes, timers, focus and capture changes as text.
class CInputWnd : public CWnd {
 public:
  std::vector<std::string> m_log;

 protected:
  void OnSize(UINT, int cx, int cy) override { m_log.push_back("size " + std::to_string(cx) + "x" + std::to_string(cy)); }
  void OnTimer(UINT_PTR nId) override { m_log.push_back("timer " + std::to_string(nId)); }
  void OnSetFocus(CWnd*) override { m_log.push_back("setfocus"); }
  void OnKillFocus(CWnd*) override { m_log.push_back("killfocus"); }
  void OnCaptureChanged(CWnd*) override { m_log.push_back("capturechanged"); }
  void OnPaint() override {
    m_log.push_back("paint");
    Default();
  }
};

class InputTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_a.Create(MainFrame(), RECT{0, 0, 200, 100}, 1, "a"));
    ASSERT_TRUE(m_b.Create(MainFrame(), RECT{0, 0, 50, 50}, 2, "b"));
    Drain();
    m_a.m_log.clear();
    m_b.m_log.clear();
  }
  void TearDown() override {
    ReleaseCapture();
    m_a.DestroyWindow();
    m_b.DestroyWindow();
    UiTest::TearDown();
  }
  CInputWnd m_a, m_b;
};

}  // namespace

TEST_F(InputTest, AShownBarTakesItsWidthAndSendsASizeAtOnce) {
  m_a.ShowScrollBar(SB_VERT, TRUE);
  ASSERT_EQ(m_a.m_log, (std::vector<std::string>{"size 183x100"}));
  m_a.ShowScrollBar(SB_BOTH, TRUE);
  m_a.ShowScrollBar(SB_BOTH, TRUE);  // no change, no message
  EXPECT_EQ(m_a.m_log.back(), "size 183x83");
  EXPECT_EQ(m_a.m_log.size(), 2u);
  EXPECT_EQ(m_a.GetBackingDib()->GetWidth(), 183);
  m_a.EnableScrollBarCtrl(SB_VERT, FALSE);
  EXPECT_EQ(m_a.m_log.back(), "size 200x83");

  SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 10000, 3000, 9000, 0};
  m_a.SetScrollInfo(SB_HORZ, &si);
  EXPECT_EQ(m_a.GetScrollPos(SB_HORZ), 7001);  // the last position the page allows
  EXPECT_EQ(m_a.GetScrollLimit(SB_HORZ), 7001);
  m_a.SetScrollPos(SB_HORZ, -5);
  EXPECT_EQ(m_a.GetScrollPos(SB_HORZ), 0);
}

TEST_F(InputTest, ATimerGivesOneMessageHoweverManyPeriodsPassed) {
  m_host.SetTickCount(1000);
  m_a.SetTimer(7, 1000);
  CInputScript script(m_host);
  script.Clock(999).Check([] {}).Clock(1501);
  script.Run();
  EXPECT_EQ(m_a.m_log, (std::vector<std::string>{"timer 7"}));
  // The next period starts at the message: another second gives another one.
  CInputScript(m_host).Clock(999).Check([] {}).Clock(1).Run();
  EXPECT_EQ(m_a.m_log.size(), 2u);
  m_a.KillTimer(7);
  CInputScript(m_host).Clock(5000).Run();
  EXPECT_EQ(m_a.m_log.size(), 2u);
}

TEST_F(InputTest, FocusAndCaptureChangesAreSentAtOnce) {
  EXPECT_EQ(SetFocus(&m_a), nullptr);
  EXPECT_EQ(SetFocus(&m_b), &m_a);
  EXPECT_EQ(m_a.m_log, (std::vector<std::string>{"setfocus", "killfocus"}));
  EXPECT_EQ(m_b.m_log, (std::vector<std::string>{"setfocus"}));
  m_a.SetCapture();
  m_b.SetCapture();
  EXPECT_EQ(m_a.m_log.back(), "capturechanged");
  ReleaseCapture();
  EXPECT_EQ(m_b.m_log.back(), "capturechanged");
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(InputTest, ALocalLoopPeeksPutsOffTakenPaintsAndNests) {
  m_a.Invalidate();
  m_a.SetCapture();
  int nInner = 0, nOuterMoves = 0;
  CInputScript script(m_host);
  script.Move(&m_a, 10, 10).Post(&m_a, WM_USER + 1).Move(&m_a, 20, 20).LUp(&m_a, 20, 20);
  // The outer loop takes everything out without dispatching; WM_USER + 1 starts an inner loop
  // that runs until the next move.
  std::function<void(bool)> loop = [&](bool bInner) {
    for (;;) {
      MSG msg;
      if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) continue;
      if (msg.message == WM_LBUTTONUP) return;
      if (msg.message == WM_MOUSEMOVE) {
        POINT pt{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
        m_a.ClientToScreen(&pt);
        EXPECT_EQ(msg.pt.x, pt.x);  // the message carries the cursor's screen point
        EXPECT_EQ(msg.pt.y, pt.y);
        if (bInner) {
          ++nInner;
          return;
        }
        ++nOuterMoves;
      }
      if (msg.message == WM_USER + 1) loop(true);
    }
  };
  loop(false);
  EXPECT_EQ(nInner, 1);
  EXPECT_EQ(nOuterMoves, 1);
  EXPECT_TRUE(m_a.HasInvalidArea());  // the paint taken out did not run, nor come again
  ReleaseCapture();
  Drain();
  EXPECT_FALSE(m_a.HasInvalidArea());
  EXPECT_EQ(m_a.m_log.back(), "paint");
}

TEST_F(InputTest, AnEmptyScriptFailsAPollingLoopInsteadOfHanging) {
  MSG msg;
  EXPECT_THROW(
      for (;;) PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE), CUiScriptError);
}

TEST_F(InputTest, CursorsAreOneHandlePerIdAndTheWaitCursorRestoresThePrevious) {
  EXPECT_EQ(LoadCursor(IDC_CROSS), LoadCursor(IDC_CROSS));
  EXPECT_EQ(LoadCursor(0), nullptr);
  SetCursor(LoadCursor(IDC_CROSS));
  {
    CWaitCursor wait;
    EXPECT_EQ(m_host.GetCursorShown(), IDC_WAIT);
  }
  EXPECT_EQ(m_host.GetCursorShown(), IDC_CROSS);
  EXPECT_EQ(GetCursor(), LoadCursor(IDC_CROSS));
}

TEST_F(InputTest, HelpModeAsksForTheClickedFramesHelpOrLeavesOnEscape) {
  SetCursor(LoadCursor(IDC_CROSS));
  bool bCaptured = false;
  UINT nCursorInside = 0;
  CInputScript script(m_host);
  script.Move(&m_a, 20, 20).Check([&] {
    bCaptured = GetCapture() == MainFrame();
    nCursorInside = m_host.GetCursorShown();
  });
  script.LDown(&m_a, 20, 20);
  MainFrame()->OnContextHelp();
  EXPECT_TRUE(bCaptured);
  EXPECT_EQ(nCursorInside, IDC_HELP);
  ASSERT_EQ(m_app.m_help.size(), 1u);
  EXPECT_EQ(m_app.m_help[0].first, HID_BASE_RESOURCE + 128);  // the main frame, loaded as 128
  EXPECT_EQ(m_app.m_help[0].second, HELP_CONTEXT);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(m_host.GetCursorShown(), IDC_CROSS);

  CInputScript(m_host).Key(&m_a, VK_ESCAPE);
  m_app.OnContextHelp();
  EXPECT_EQ(m_app.m_help.size(), 1u);
  EXPECT_FALSE(MainFrame()->IsInHelpMode());
}
