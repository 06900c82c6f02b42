// The tooltip hover machine on the fake clock: when a tip shows, what it shows, and what pops it.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/KeyState.h"
#include "platform/ui/controls/CToolTipCtrl.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/UiQueue.h"

namespace {

// A dialog-like parent that answers TTN_NEEDTEXT for its children and records notifications.
class CTipParent : public CWnd {
 public:
  std::vector<UINT> m_codes;
  std::string m_strAnswer = "Callback text";

 protected:
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override {
    if (nMsg == WM_NOTIFY) {
      auto* pHeader = reinterpret_cast<NMHDR*>(lParam);
      m_codes.push_back(pHeader->code);
      if (pHeader->code == TTN_NEEDTEXT) {
        auto* pInfo = reinterpret_cast<NMTTDISPINFO*>(lParam);
        std::strncpy(pInfo->szText, m_strAnswer.c_str(), sizeof pInfo->szText - 1);
      }
      return 0;
    }
    return CWnd::WindowProc(nMsg, wParam, lParam);
  }
};

class ToolTipTest : public testing::Test {
 protected:
  void SetUp() override {
    KResetMessageQueue();
    ASSERT_TRUE(m_parent.Create(nullptr, RECT{0, 0, 400, 300}, 1, "", EPeerKind::kTopLevel));
    ASSERT_TRUE(m_plain.Create(&m_parent, RECT{10, 10, 50, 30}, 101, ""));
    ASSERT_TRUE(m_asking.Create(&m_parent, RECT{60, 10, 100, 30}, 102, ""));
    ASSERT_TRUE(m_tip.Create(&m_parent));
    m_tip.AddTool(&m_plain, "Plain text");
    m_tip.AddTool(&m_asking);
  }
  void TearDown() override {
    m_tip.DestroyWindow();
    m_parent.DestroyWindow();
    KResetMessageQueue();
  }
  void Relay(CWnd* pWnd, UINT nMsg, int x = 5, int y = 5) {
    const MSG msg{pWnd, nMsg, 0, KPointToLParam(x, y), 0, {0, 0}};
    m_tip.RelayEvent(&msg);
  }
  // Lets the fake clock run and dispatches what became due.
  void Wait(DWORD dwMilliseconds) {
    m_host.AdvanceClock(dwMilliseconds);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }

  CHeadlessHost m_host;
  CTipParent m_parent;
  CWnd m_plain, m_asking;
  CToolTipCtrl m_tip;
};

TEST_F(ToolTipTest, ATipShowsAfterTheInitialDelayAndPopsByItself) {
  Relay(&m_plain, WM_MOUSEMOVE);
  Wait(499);
  EXPECT_FALSE(m_tip.IsTipShown());
  Wait(1);
  ASSERT_TRUE(m_tip.IsTipShown());
  EXPECT_EQ(m_tip.GetTipText(), "Plain text");
  EXPECT_TRUE(m_tip.IsWindowVisible());
  Relay(&m_plain, WM_MOUSEMOVE, 6, 6);  // still on the tool
  Wait(4999);
  EXPECT_TRUE(m_tip.IsTipShown());
  Wait(1);
  EXPECT_FALSE(m_tip.IsTipShown());
  EXPECT_FALSE(m_tip.IsWindowVisible());
  // Popped: it stays away while the pointer stays on the tool.
  Relay(&m_plain, WM_MOUSEMOVE, 7, 7);
  Wait(1000);
  EXPECT_FALSE(m_tip.IsTipShown());
  EXPECT_EQ(m_parent.m_codes, (std::vector<UINT>{TTN_SHOW, TTN_POP}));
}

TEST_F(ToolTipTest, ACallbackToolAsksItsParentEachTime) {
  Relay(&m_asking, WM_MOUSEMOVE);
  Wait(500);
  EXPECT_EQ(m_tip.GetTipText(), "Callback text");
  EXPECT_EQ(m_parent.m_codes, (std::vector<UINT>{TTN_NEEDTEXT, TTN_SHOW}));
  // Another tool soon after takes only the reshow delay; an empty answer shows nothing.
  Relay(&m_plain, WM_MOUSEMOVE);
  Wait(100);
  EXPECT_EQ(m_tip.GetTipText(), "Plain text");
  m_parent.m_strAnswer.clear();
  Relay(&m_asking, WM_MOUSEMOVE);
  Wait(500);
  EXPECT_FALSE(m_tip.IsTipShown());
}

TEST_F(ToolTipTest, InputPopsTheTipAndLeavingTheToolEndsTheWait) {
  const UINT popping[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_KEYDOWN, WM_MOUSEWHEEL, WM_MOUSELEAVE};
  for (UINT nMsg : popping) {
    Relay(&m_plain, WM_MOUSEMOVE, 45, 25);  // off the tool first, so the next move enters it
    Relay(&m_plain, WM_MOUSEMOVE);
    Wait(500);
    ASSERT_TRUE(m_tip.IsTipShown()) << nMsg;
    Relay(&m_plain, nMsg);
    EXPECT_FALSE(m_tip.IsTipShown()) << nMsg;
    Wait(1000);
    EXPECT_FALSE(m_tip.IsTipShown()) << nMsg;
  }
  // Leaving before the delay: nothing shows.
  Relay(&m_plain, WM_MOUSEMOVE, 45, 25);
  Relay(&m_plain, WM_MOUSEMOVE);
  Wait(300);
  Relay(&m_parent, WM_MOUSEMOVE, 200, 200);
  Wait(1000);
  EXPECT_FALSE(m_tip.IsTipShown());
  // Inactive: nothing shows.
  m_tip.Activate(FALSE);
  Relay(&m_plain, WM_MOUSEMOVE);
  Wait(1000);
  EXPECT_FALSE(m_tip.IsTipShown());
}

TEST_F(ToolTipTest, DelaysReadBackAndAMovedToolRectangleIsWhereTheTipWaits) {
  m_tip.SetDelayTime(TTDT_AUTOMATIC, 400);
  EXPECT_EQ(m_tip.GetDelayTime(TTDT_INITIAL), 400);
  EXPECT_EQ(m_tip.GetDelayTime(TTDT_RESHOW), 80);
  EXPECT_EQ(m_tip.GetDelayTime(TTDT_AUTOPOP), 4000);
  m_tip.SetDelayTime(TTDT_AUTOPOP, 1234);
  EXPECT_EQ(m_tip.GetDelayTime(TTDT_AUTOPOP), 1234);
  // A rectangle tool moved to the right: the old place no longer counts.
  const RECT rcLeft{0, 0, 20, 20}, rcRight{20, 0, 40, 20};
  m_tip.AddTool(&m_plain, "Part", &rcLeft, 7);
  m_tip.SetToolRect(&m_plain, 7, rcRight);
  Relay(&m_plain, WM_MOUSEMOVE, 5, 5);
  Wait(400);
  EXPECT_FALSE(m_tip.IsTipShown());
  Relay(&m_plain, WM_MOUSEMOVE, 25, 5);
  Wait(400);
  ASSERT_TRUE(m_tip.IsTipShown());
  EXPECT_EQ(m_tip.GetTipText(), "Part");
}

}  // namespace
