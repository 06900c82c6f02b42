// The self-drawn tab strip and the tab control with disabled tabs: clicks, keys, refusals and
// the notifications the parent sees.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/KeyState.h"
#include "platform/SysColors.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/controls/CTabCtrlWithDisable.h"
#include "platform/ui/core/UiQueue.h"

namespace {

// A parent that records the tab notifications and refuses changes while asked to.
class CTabParent : public CWnd {
 public:
  std::vector<UINT> m_codes;
  // While set, the parent vetoes selection changes that ask first; SetCurSel does not ask and so
  // is not affected.
  bool m_bRefuse = false;

 protected:
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override {
    if (nMsg == WM_NOTIFY) {
      const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
      // Recorded before the answer is chosen, so a refused change still leaves its TCN_SELCHANGING
      // in the list.
      m_codes.push_back(pHeader->code);
      // A nonzero answer to TCN_SELCHANGING keeps the old selection; other notifications get 0.
      return pHeader->code == TCN_SELCHANGING && m_bRefuse ? 1 : 0;
    }
    return CWnd::WindowProc(nMsg, wParam, lParam);
  }
};

class TabCtrlTest : public testing::Test {
 protected:
  void SetUp() override {
    KResetMessageQueue();
    ASSERT_TRUE(m_parent.Create(nullptr, RECT{0, 0, 400, 300}, 1, "", EPeerKind::kTopLevel));
  }
  void TearDown() override {
    m_parent.DestroyWindow();
    KResetMessageQueue();
  }
  // A placeholder child with the id, as a dialog template makes it.
  void AddPlaceholder(UINT nID) {
    // Assigning a new object deletes the one from the previous call, so a loop can ask for a fresh
    // placeholder in each row.
    m_placeholder = std::make_unique<CWnd>();
    ASSERT_TRUE(m_placeholder->Create(&m_parent, RECT{10, 10, 310, 210}, nID, "", EPeerKind::kNativeControl));
  }
  // Presses at the middle of the tab's rectangle. No release is sent, because the strip selects on
  // the press.
  void Click(CTabCtrl& tabs, int nItem) {
    RECT rc;
    ASSERT_TRUE(tabs.GetItemRect(nItem, &rc));
    const POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, KPointToLParam(pt.x, pt.y));
  }
  // Calls PreTranslateMessage directly, without the queue. The result tells whether the key was
  // consumed, which the arrow key tests check apart from the selection.
  BOOL Key(CTabCtrlWithDisable& tabs, int nKey) {
    MSG msg{&tabs, WM_KEYDOWN, static_cast<WPARAM>(nKey), 0, 0, {0, 0}};
    return tabs.PreTranslateMessage(&msg);
  }

  // Declared first and so destroyed last: the host outlives the windows declared after it.
  CHeadlessHost m_host;
  CTabParent m_parent;
  std::unique_ptr<CWnd> m_placeholder;
};

TEST_F(TabCtrlTest, AClickAsksThenSelectsAndAParentCanRefuse) {
  CTabCtrl tabs;
  ASSERT_TRUE(tabs.Create(&m_parent, RECT{0, 0, 300, 200}, 50));
  for (const char* psz : {"Canvas", "Source", "Preview"}) tabs.InsertItem(tabs.GetItemCount(), psz);
  EXPECT_EQ(tabs.GetCurSel(), 0);
  Click(tabs, 2);
  EXPECT_EQ(tabs.GetCurSel(), 2);
  EXPECT_EQ(m_parent.m_codes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
  m_parent.m_codes.clear();
  m_parent.m_bRefuse = true;
  Click(tabs, 1);
  // Sent to the window itself, left from tab 2 would reach tab 1. The parent is asked a second
  // time and refuses again, hence two TCN_SELCHANGING and no TCN_SELCHANGE.
  tabs.SendMessage(WM_KEYDOWN, VK_LEFT);
  EXPECT_EQ(tabs.GetCurSel(), 2);
  EXPECT_EQ(m_parent.m_codes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGING}));
  // SetCurSel neither asks nor tells.
  m_parent.m_codes.clear();
  // Returns the previous selection, 2. The parent's refusal is still switched on here and has no
  // effect.
  EXPECT_EQ(tabs.SetCurSel(0), 2);
  EXPECT_TRUE(m_parent.m_codes.empty());
  // Tabs sit side by side in insertion order, and the selection follows an insertion before it.
  RECT rc0, rc1;
  tabs.GetItemRect(0, &rc0);
  tabs.GetItemRect(1, &rc1);
  EXPECT_EQ(rc0.right, rc1.left);
  // Tab 0 was selected; inserting before it moves the same tab to index 1, so the selection index
  // grows with it.
  tabs.InsertItem(0, "First");
  EXPECT_EQ(tabs.GetCurSel(), 1);
  TCHITTESTINFO info;
  info.pt = POINT{rc1.right + 500, 5};
  EXPECT_EQ(tabs.HitTest(&info), -1);
  EXPECT_EQ(info.flags, static_cast<UINT>(TCHT_NOWHERE));
}

TEST_F(TabCtrlTest, SubclassingSkipsADisabledFirstTab) {
  const struct {
    std::vector<int> disabled;
    int nExpected;
  } cases[] = {
      {{0}, 1},
      {{0, 1}, 2},
      {{}, 0},
      {{0, 1, 2}, 0},  // none enabled: the selection stays
  };
  for (const auto& c : cases) {
    AddPlaceholder(77);
    CTabCtrlWithDisable tabs;
    for (const char* psz : {"A", "B", "C"}) tabs.InsertItem(tabs.GetItemCount(), psz);
    // Tabs are added and disabled before a window exists. SubclassDlgItem then moves the selection
    // to the first enabled tab: with 0 and 1 disabled that is 2.
    for (int i : c.disabled) tabs.EnableTab(i, FALSE);
    ASSERT_TRUE(tabs.SubclassDlgItem(77, &m_parent));
    EXPECT_EQ(m_parent.GetDlgItem(77), &tabs);
    RECT rc;
    tabs.GetWindowRect(&rc);
    EXPECT_EQ(rc.left, 10);
    EXPECT_EQ(rc.bottom, 210);
    EXPECT_EQ(tabs.GetCurSel(), c.nExpected) << c.disabled.size();
    // Takes id 77 off the parent, so the next row's placeholder is the only child with that id.
    tabs.DestroyWindow();
  }
  CTabCtrlWithDisable lone;
  EXPECT_FALSE(lone.SubclassDlgItem(999, &m_parent));
}

TEST_F(TabCtrlTest, DisabledTabsRefuseClicksAndArrowKeys) {
  CTabCtrlWithDisable tabs;
  ASSERT_TRUE(tabs.Create(&m_parent, RECT{0, 0, 390, 200}, 51));
  for (const char* psz : {"A", "B", "C", "D"}) tabs.InsertItem(tabs.GetItemCount(), psz);
  tabs.EnableTab(1, FALSE);
  tabs.EnableTab(3, FALSE);
  Click(tabs, 1);
  EXPECT_EQ(tabs.GetCurSel(), 0);
  // The parent does not refuse in this test. It is asked first and the control itself then turns
  // the disabled tab down, so no TCN_SELCHANGE follows.
  EXPECT_EQ(m_parent.m_codes, (std::vector<UINT>{TCN_SELCHANGING}));  // the parent hears of it too
  // Right skips the disabled tab; past the last enabled one the key is consumed all the same.
  EXPECT_TRUE(Key(tabs, VK_RIGHT));
  EXPECT_EQ(tabs.GetCurSel(), 2);
  EXPECT_TRUE(Key(tabs, VK_RIGHT));
  EXPECT_EQ(tabs.GetCurSel(), 2);
  EXPECT_TRUE(Key(tabs, VK_LEFT));
  EXPECT_EQ(tabs.GetCurSel(), 0);
  EXPECT_TRUE(Key(tabs, VK_LEFT));
  EXPECT_EQ(tabs.GetCurSel(), 0);
  // Down is not one of the keys handled here, so it is left for normal dispatch.
  EXPECT_FALSE(Key(tabs, VK_DOWN));
}

TEST_F(TabCtrlTest, TabsFromSixteenOnHaveNoBit) {
  CTabCtrlWithDisable tabs;
  ASSERT_TRUE(tabs.Create(&m_parent, RECT{0, 0, 390, 200}, 52));
  for (int i = 0; i < 17; ++i) tabs.InsertItem(i, std::to_string(i).c_str());
  // The enabled states sit in a 16-bit mask with bits 0 to 15. Tab 16 has no bit, so enabling it
  // changes nothing and it counts as disabled.
  tabs.EnableTab(16, TRUE);
  EXPECT_FALSE(tabs.IsTabEnabled(16));
  EXPECT_TRUE(tabs.IsTabEnabled(15));
  tabs.SetCurSel(15);
  // Tab 16 is the only one to the right and cannot be entered; the key is consumed and the
  // selection stays at 15.
  EXPECT_TRUE(Key(tabs, VK_RIGHT));
  EXPECT_EQ(tabs.GetCurSel(), 15);
  Click(tabs, 16);
  EXPECT_EQ(tabs.GetCurSel(), 15);
}

TEST_F(TabCtrlTest, InsertingMovesTheBitsUp) {
  const struct {
    int nInsertAt;
    WORD wExpected;
  } cases[] = {
      {0, 0xFFFB},   // disabled tab 1 becomes tab 2
      {1, 0xFFFB},
      {2, 0xFFFD},   // after it: unchanged
  };
  for (const auto& c : cases) {
    CTabCtrlWithDisable tabs;
    for (const char* psz : {"A", "B", "C"}) tabs.InsertItem(tabs.GetItemCount(), psz);
    tabs.EnableTab(1, FALSE);
    tabs.InsertItem(c.nInsertAt, "new");
    EXPECT_EQ(tabs.GetEnabledMask(), c.wExpected) << c.nInsertAt;
  }
  // The mask works without tabs or a window. Clearing bits 15 and 14 gives 0x3FFF; after the
  // insertion only bit 15 is clear, which is 0x7FFF.
  CTabCtrlWithDisable full;
  full.EnableTab(15, FALSE);
  full.EnableTab(14, FALSE);
  full.InsertItem(0, "x");  // bit 15 is lost, bit 14 moves into it
  EXPECT_EQ(full.GetEnabledMask(), 0x7FFF);
}

TEST_F(TabCtrlTest, ADisabledTabIsDrawnEngraved) {
  CTabCtrlWithDisable tabs;
  ASSERT_TRUE(tabs.Create(&m_parent, RECT{0, 0, 300, 100}, 53));
  tabs.InsertItem(0, "Fill");
  tabs.InsertItem(1, "Fill");
  // Selects the other tab, so tab 0 is measured unselected both before and after it is disabled.
  tabs.SetCurSel(1);
  tabs.SendMessage(WM_PAINT);
  RECT rc;
  tabs.GetItemRect(0, &rc);
  // Counts the pixels of exactly this colour in tab 0. Three columns are left out on each side to
  // keep the tab's edges out of the count.
  auto countColour = [&](COLORREF cr) {
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
      for (int x = rc.left + 3; x < rc.right - 3; ++x) n += tabs.GetBackingDib()->GetPixel(x, y) == cr;
    return n;
  };
  EXPECT_GT(countColour(GetSysColor(COLOR_BTNTEXT)), 10);
  EXPECT_EQ(countColour(GetSysColor(COLOR_GRAYTEXT)), 0);
  tabs.EnableTab(0, FALSE);
  // The counts read the backing bitmap, so the new state has to be painted into it before the
  // second pair of checks.
  tabs.SendMessage(WM_PAINT);
  EXPECT_EQ(countColour(GetSysColor(COLOR_BTNTEXT)), 0);
  EXPECT_GT(countColour(GetSysColor(COLOR_GRAYTEXT)), 10);
}

}  // namespace
