// The rotation dial headless: angles from points, the clamped angle, the needle's geometry,
// notifications during and after a drag, the capture rule, and the painted dial read back from
// its window's bitmap.

#include <gtest/gtest.h>

#include <vector>

#include "app/filtereditor/CRotationCtrl.h"
#include "platform/SysColors.h"
#include "platform/dc/CDC.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/UiQueue.h"

namespace RotationDialTest_cpp {

namespace {

constexpr UINT kIdDial = 1201;
constexpr UINT kIdOther = 1202;

class CDialHost : public CWnd {
 public:
  std::vector<std::pair<WPARAM, int>> m_reports;  // wParam and the dial's angle at the time
  CRotationCtrl* m_pDial = nullptr;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM /*lParam*/) override {
    m_reports.push_back({wParam, m_pDial ? m_pDial->GetAngle() : -1});
    return TRUE;
  }
};

class RotationDialTest : public testing::Test {
 protected:
  void SetUp() override {
    KResetMessageQueue();
    ASSERT_TRUE(m_host.Create(nullptr, RECT{0, 0, 300, 200}, 1, "", EPeerKind::kTopLevel));
  }
  void TearDown() override {
    if (::GetCapture()) ReleaseCapture();
    m_host.DestroyWindow();
    KResetMessageQueue();
  }
  // A dial over a placeholder of the size at (20, 30).
  void MakeDial(int cx, int cy) {
    ASSERT_TRUE(m_placeholder.Create(&m_host, RECT{20, 30, 20 + cx, 30 + cy}, kIdDial, ""));
    ASSERT_TRUE(m_dial.CreateOverDlgItem(kIdDial, &m_host));
    m_host.m_pDial = &m_dial;
  }
  void Mouse(UINT nMsg, int x, int y) { m_dial.SendMessage(nMsg, nMsg == WM_LBUTTONUP ? WPARAM{0} : WPARAM{MK_LBUTTON}, KPointToLParam(x, y)); }

  CHeadlessHost m_ui;
  CDialHost m_host;
  CWnd m_placeholder;
  CRotationCtrl m_dial;
};

TEST(RotationDial, AnglesFromPointsRunClockwiseFromUp) {
  const POINT c{50, 50};
  struct {
    POINT pt;
    int nAngle;
  } cases[] = {
      {{50, 10}, 0},   {{90, 50}, 90},  {{50, 90}, 180}, {{10, 50}, 270},
      {{80, 20}, 45},  {{20, 80}, 225},
      // 1.5 degrees counter-clockwise of up: tan(1.5°) * 1000 ≈ 26.2.
      {{50 - 26, 50 - 1000}, 359}, {{50 + 26, 50 - 1000}, 1},
  };
  for (const auto& k : cases) EXPECT_EQ(k.nAngle, CRotationCtrl::AngleFromPoint(c, k.pt)) << k.pt.x << "," << k.pt.y;
}

TEST_F(RotationDialTest, ReplacesItsPlaceholderAndKeepsTheAngleInRange) {
  MakeDial(40, 30);
  EXPECT_EQ(&m_dial, m_host.GetDlgItem(kIdDial));
  EXPECT_EQ(nullptr, m_placeholder.m_hWnd);
  RECT rc;
  m_dial.GetWindowRect(&rc);
  EXPECT_EQ(20, rc.left);
  EXPECT_EQ(30, rc.top);
  EXPECT_EQ(9, m_dial.GetNeedleLength());
  CRotationCtrl other;
  EXPECT_FALSE(other.CreateOverDlgItem(999, &m_host));
  EXPECT_FALSE(other.CreateOverDlgItem(kIdDial, nullptr));
  EXPECT_EQ(0x2000, m_dial.SendMessage(CRotationCtrl::kMsgGetDlgCode));

  struct {
    int nSet, nStored;
    POINT ptHandle;
  } cases[] = {{400, 360, {20, 7}}, {-5, 0, {20, 6}}, {90, 90, {28, 15}}, {180, 180, {20, 23}}, {45, 45, {26, 9}}};
  // Centre (20, 15), needle 9, each product truncated (so 360 and 90 fall a pixel short).
  for (const auto& k : cases) {
    m_dial.SetAngle(k.nSet);
    EXPECT_EQ(k.nStored, m_dial.GetAngle());
    const POINT pt = m_dial.GetHandlePoint();
    EXPECT_EQ(k.ptHandle.x, pt.x) << k.nSet;
    EXPECT_EQ(k.ptHandle.y, pt.y) << k.nSet;
  }
  EXPECT_TRUE(m_host.m_reports.empty()) << "SetAngle does not notify";
}

TEST_F(RotationDialTest, DragsNotifyWhileMovingOrOnlyAtRelease) {
  MakeDial(60, 60);  // centre (30, 30)
  for (bool bNotify : {true, false}) {
    m_host.m_reports.clear();
    m_dial.m_bNotifyWhileDragging = bNotify;
    Mouse(WM_LBUTTONDOWN, 30, 5);
    EXPECT_EQ(0, m_dial.GetAngle());
    EXPECT_TRUE(m_host.m_reports.empty()) << "the press only redraws";
    Mouse(WM_MOUSEMOVE, 55, 30);
    Mouse(WM_MOUSEMOVE, 30, 55);
    Mouse(WM_LBUTTONUP, 5, 30);
    EXPECT_EQ(270, m_dial.GetAngle());
    EXPECT_EQ(nullptr, ::GetCapture());
    const std::vector<std::pair<WPARAM, int>> expected =
        bNotify ? std::vector<std::pair<WPARAM, int>>{{MAKEWPARAM(kIdDial, 1), 90}, {MAKEWPARAM(kIdDial, 1), 180}, {MAKEWPARAM(kIdDial, 1), 270}}
                : std::vector<std::pair<WPARAM, int>>{{MAKEWPARAM(kIdDial, 1), 270}};
    EXPECT_EQ(expected, m_host.m_reports) << bNotify;
  }
  // Moves without a press change nothing; a press while another window holds the capture is
  // ignored.
  m_host.m_reports.clear();
  Mouse(WM_MOUSEMOVE, 55, 30);
  EXPECT_EQ(270, m_dial.GetAngle());
  CWnd other;
  ASSERT_TRUE(other.Create(&m_host, RECT{200, 0, 220, 20}, kIdOther, ""));
  other.SetCapture();
  Mouse(WM_LBUTTONDOWN, 30, 55);
  Mouse(WM_LBUTTONUP, 30, 55);
  EXPECT_EQ(270, m_dial.GetAngle());
  EXPECT_TRUE(m_host.m_reports.empty());
  ReleaseCapture();
}

TEST_F(RotationDialTest, PaintsFaceHubNeedleAndRim) {
  MakeDial(40, 40);  // centre (20, 20), needle 14
  m_dial.SetAngle(90);
  m_dial.UpdateWindow();
  CDib32* pDib = m_dial.GetBackingDib();
  ASSERT_NE(nullptr, pDib);
  const COLORREF crFace = GetSysColor(COLOR_BTNFACE), crText = GetSysColor(COLOR_BTNTEXT);
  EXPECT_EQ(crFace, pDib->GetPixel(0, 0));  // the corner outside the dial
  EXPECT_EQ(RGB(0, 0, 0), pDib->GetPixel(18, 19));  // the hub, beside the needle
  EXPECT_EQ(crText, pDib->GetPixel(30, 20));         // the needle, pointing right
  EXPECT_EQ(crFace, pDib->GetPixel(20, 10));         // nothing points up
  // The rim: highlight at the upper left, shadow at the lower right.
  EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), pDib->GetPixel(0, 19));
  EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), pDib->GetPixel(19, 0));
  EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), pDib->GetPixel(39, 20));
  EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), pDib->GetPixel(20, 39));
  m_dial.SetAngle(0);
  m_dial.UpdateWindow();
  EXPECT_EQ(crText, pDib->GetPixel(20, 10));
  EXPECT_EQ(crFace, pDib->GetPixel(30, 20));
}

}  // namespace

}  // namespace RotationDialTest_cpp
