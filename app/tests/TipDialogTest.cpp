// Start-up's splash and tip of the day together, and the tip dialog's buttons.

#include "AppFixture.h"
#include "app/shell/CSplashWnd.h"
#include "app/shell/CTipDlg.h"
#include "platform/ui/core/DialogControls.h"

namespace TipDialogTest_cpp {

namespace {

enum : UINT { kTipOfTheDay = 33254 };

class TipTest : public AppTest {
 protected:
  BOOL Click() {
    MSG msg{};
    msg.hwnd = MainFrame();
    msg.message = WM_LBUTTONDOWN;
    return m_pApp->PreTranslateMessage(&msg);
  }
  CTipDlg* Tip() const { return dynamic_cast<CSorvaleApp*>(m_pApp.get())->GetTipDialog(); }
  std::string Shown(UINT nID) const { return Tip()->GetDlgItem(nID)->GetWindowText(); }
};

TEST_F(TipTest, AClickOnTheSplashClosesItAndTheTipShows) {
  ASSERT_TRUE(Start());
  ASSERT_NE(CSplashWnd::GetSplash(), nullptr);
  EXPECT_EQ(Tip(), nullptr);
  EXPECT_TRUE(Click());  // consumed
  EXPECT_EQ(CSplashWnd::GetSplash(), nullptr);
  ASSERT_NE(Tip(), nullptr);
  EXPECT_TRUE(Tip()->IsShowing());
  EXPECT_FALSE(Shown(IDC_TIP_TEXT).empty());
  EXPECT_EQ(Shown(IDC_TIP_TEXT).find('\n'), std::string::npos);
  EXPECT_TRUE(Tip()->GetDlgItem(IDC_TIP_NEXT)->IsWindowEnabled());
  EXPECT_FALSE(Click());  // no splash: the click goes on

  // Next Tip walks the file round to the first tip again.
  const std::string strFirst = Shown(IDC_TIP_TEXT);
  int nSteps = 0;
  do {
    Tip()->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TIP_NEXT, BN_CLICKED), 0);
    ++nSteps;
  } while (Shown(IDC_TIP_TEXT) != strFirst && nSteps < 100);
  EXPECT_GT(nSteps, 1);
  EXPECT_LT(nSteps, 100);

  // Close with the box cleared: tips no longer show at start-up.
  Tip()->CheckDlgButton(IDC_TIP_STARTUP, BST_UNCHECKED);
  Tip()->SendMessage(WM_COMMAND, IDOK);
  EXPECT_FALSE(Tip()->IsShowing());
  EXPECT_EQ(m_profile.GetProfileInt("Tip", "StartUp", -1), 1);
  // The menu command shows it anyway.
  MainFrame()->SendMessage(WM_COMMAND, kTipOfTheDay);
  EXPECT_TRUE(Tip()->IsShowing());
  Stop();
  EXPECT_GT(m_profile.GetProfileInt("Tip", "FilePos", 0), 0);
}

TEST_F(TipTest, WithoutASplashTheTipShowsAtOnce) {
  m_profile.WriteProfileInt("General", "SSS", 0);
  ASSERT_TRUE(Start());
  EXPECT_EQ(CSplashWnd::GetSplash(), nullptr);
  ASSERT_NE(Tip(), nullptr);
  EXPECT_TRUE(Tip()->IsShowing());
  Stop();
}

// Turned off, the tip is read at start-up but its window is made when it is first asked for.
TEST_F(TipTest, TurnedOffTheTipReadsOneTipAndMakesItsWindowWhenAskedFor) {
  m_profile.WriteProfileInt("General", "SSS", 0);
  m_profile.WriteProfileInt("Tip", "StartUp", 1);
  ASSERT_TRUE(Start());
  ASSERT_NE(Tip(), nullptr);
  EXPECT_FALSE(Tip()->IsShowing());
  EXPECT_EQ(Tip()->m_hWnd, nullptr);
  const std::string strTip = Tip()->GetTipText();
  MainFrame()->SendMessage(WM_COMMAND, kTipOfTheDay);
  ASSERT_NE(Tip()->m_hWnd, nullptr);
  EXPECT_TRUE(Tip()->IsShowing());
  EXPECT_EQ(Shown(IDC_TIP_TEXT), strTip);
  EXPECT_TRUE(Tip()->GetDlgItem(IDC_TIP_NEXT)->IsWindowEnabled());
  EXPECT_EQ(Tip()->IsDlgButtonChecked(IDC_TIP_STARTUP), BST_UNCHECKED);
  Stop();
  EXPECT_GT(m_profile.GetProfileInt("Tip", "FilePos", 0), 0);
}

}  // namespace

}  // namespace TipDialogTest_cpp
