// The splash window under the headless host: when it closes (a click, five seconds on the
// host's clock, start-up not yet done), what it does to its owner, and what it paints.

#include "app/res/AppStrings.h"
#include "app/shell/CSplashWnd.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/UiQueue.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/ObjectModel.h"

#include <gtest/gtest.h>

namespace SplashTest_cpp {

namespace {

constexpr DWORD kMinimizeBox = 0x00020000;

// The splash keeps its state in static members, so each test starts and ends with a reset. The tip
// offer only counts its calls, which lets a test tell one offer from none or two.
class SplashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(KRegisterAppStrings());
    ASSERT_EQ(0, KStartObjectModel());
    ASSERT_EQ(0, KStartRenderEngine());
    CSplashWnd::ResetState();
    CSplashWnd::SetTipOffer([this] { ++m_nTips; });
    m_host.SetTickCount(1000);
    // The owner's edges add up to 1200 across and 1000 down, the sums the centring test expects.
    ASSERT_TRUE(m_owner.Create(nullptr, RECT{100, 100, 1100, 900}, 0, "owner", EPeerKind::kTopLevel));
    // The owner gets a minimize box so that a test can see the splash take it away and give it
    // back.
    m_owner.ModifyStyle(0, kMinimizeBox);
  }
  void TearDown() override {
    CSplashWnd::ResetState();
    // The offer captures this fixture, so it must not outlast it.
    CSplashWnd::SetTipOffer(nullptr);
    m_owner.DestroyWindow();
  }
  // Advancing the clock isn't enough for a timer to act: its message must also be dispatched.
  // PeekMessage returns at once on an empty queue, which ends the loop.
  void Drain() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  // Hands the click straight to the splash's filter. TRUE means the click was consumed, FALSE that
  // it goes on to its window.
  BOOL Click() {
    MSG msg{};
    msg.hwnd = &m_owner;
    msg.message = WM_LBUTTONDOWN;
    return CSplashWnd::PreTranslateAppMessage(&msg);
  }
  bool CanMinimize() const { return (m_owner.GetStyle() & kMinimizeBox) != 0; }

  // Declared before the owner window, so the host is built first and destroyed last.
  CHeadlessHost m_host;
  CWnd m_owner;
  int m_nTips = 0;
};

TEST_F(SplashTest, AClickClosesItUndeliveredOnceStartUpIsDone) {
  CSplashWnd::EnableSplashScreen(true);
  ASSERT_TRUE(CSplashWnd::ShowSplashScreen(&m_owner));
  EXPECT_FALSE(CSplashWnd::ShowSplashScreen(&m_owner));  // one splash at a time
  EXPECT_FALSE(CanMinimize());
  // Ends start-up; with no click or timer waiting, the splash stays up.
  CSplashWnd::AllowClose();
  EXPECT_NE(CSplashWnd::GetSplash(), nullptr);
  EXPECT_EQ(m_nTips, 0);
  EXPECT_TRUE(Click());
  EXPECT_EQ(CSplashWnd::GetSplash(), nullptr);
  EXPECT_EQ(m_nTips, 1);
  EXPECT_TRUE(CanMinimize());
  EXPECT_FALSE(Click());  // no splash: clicks go on
  // The timer went with the window.
  m_host.AdvanceClock(6000);
  Drain();
  EXPECT_EQ(m_nTips, 1);
}

TEST_F(SplashTest, AClickDuringStartUpClosesItWhenStartUpEnds) {
  CSplashWnd::EnableSplashScreen(true);
  ASSERT_TRUE(CSplashWnd::ShowSplashScreen(&m_owner));
  EXPECT_FALSE(Click());  // delivered: start-up is not done
  EXPECT_NE(CSplashWnd::GetSplash(), nullptr);
  // The earlier click was remembered, so this call closes the splash without another one.
  CSplashWnd::AllowClose();
  EXPECT_EQ(CSplashWnd::GetSplash(), nullptr);
  EXPECT_EQ(m_nTips, 1);
}

TEST_F(SplashTest, FiveSecondsCloseIt) {
  CSplashWnd::EnableSplashScreen(true);
  ASSERT_TRUE(CSplashWnd::ShowSplashScreen(&m_owner));
  CSplashWnd::AllowClose();
  // One millisecond short of the limit; the next advance of 1 reaches exactly 5000.
  m_host.AdvanceClock(4999);
  Drain();
  EXPECT_NE(CSplashWnd::GetSplash(), nullptr);
  m_host.AdvanceClock(1);
  Drain();
  EXPECT_EQ(CSplashWnd::GetSplash(), nullptr);
  EXPECT_EQ(m_nTips, 1);
  EXPECT_TRUE(CanMinimize());
}

TEST_F(SplashTest, TheTimerDuringStartUpWaitsForItsEnd) {
  CSplashWnd::EnableSplashScreen(true);
  ASSERT_TRUE(CSplashWnd::ShowSplashScreen(&m_owner));
  m_host.AdvanceClock(5000);
  Drain();
  EXPECT_NE(CSplashWnd::GetSplash(), nullptr);
  CSplashWnd::AllowClose();
  EXPECT_EQ(CSplashWnd::GetSplash(), nullptr);
  EXPECT_EQ(m_nTips, 1);
}

TEST_F(SplashTest, DisabledItOffersTheTipAtOnce) {
  // EnableSplashScreen wasn't called, so nothing is shown, and the tip comes from this call, not
  // from a close.
  EXPECT_FALSE(CSplashWnd::ShowSplashScreen(&m_owner));
  EXPECT_EQ(CSplashWnd::GetSplash(), nullptr);
  EXPECT_EQ(m_nTips, 1);
  EXPECT_TRUE(CanMinimize());
  CSplashWnd::AllowClose();
  EXPECT_EQ(m_nTips, 1);
}

TEST_F(SplashTest, ItShowsThePictureAndTheVersionCentredOverItsOwner) {
  CSplashWnd::EnableSplashScreen(true);
  ASSERT_TRUE(CSplashWnd::ShowSplashScreen(&m_owner));
  CSplashWnd* pSplash = CSplashWnd::GetSplash();
  RECT rc;
  pSplash->GetWindowRect(&rc);
  EXPECT_EQ(rc.right - rc.left, 511);
  EXPECT_EQ(rc.bottom - rc.top, 385);
  // Left plus right is twice the centre, which avoids halves. The odd width of 511 can't sit
  // exactly centred: 345 to 856 gives 1201, hence the tolerance of 1.
  EXPECT_NEAR(rc.left + rc.right, 1200, 1);
  EXPECT_NEAR(rc.top + rc.bottom, 1000, 1);
  const CDib32* pDib = pSplash->GetBackingDib();
  ASSERT_NE(pDib, nullptr);
  // The picture's sky near the top-left corner; the version's grey in its box.
  const COLORREF crSky = pDib->GetPixel(5, 5);
  EXPECT_LT(GetRValue(crSky), 0x30);
  EXPECT_GT(GetBValue(crSky), 0x40);
  int nGrey = 0;
  // Counts only pixels of exactly this grey; the low threshold shows that text was drawn without
  // fixing its glyph shapes.
  for (int y = 12; y < 40; ++y)
    for (int x = 388; x < 494; ++x) nGrey += pDib->GetPixel(x, y) == RGB(192, 192, 192);
  EXPECT_GT(nGrey, 20);
}

}  // namespace

}  // namespace SplashTest_cpp
