// The slider's model: where it takes a placeholder's place, how it keeps its position inside
// the range, and what the parent hears of the user's moves.

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/controls/CSliderCtrl.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/UiQueue.h"

namespace {

// Puts a slider under a recording parent on a headless host and compares the scroll reports that
// reach the parent. The fixture makes the parent and a placeholder child 1044; a test either
// subclasses a slider onto that placeholder or creates one outright, then moves it by program
// calls or through OnUserScroll. The parent's two overrides append one record per report, so a
// comparison of the whole vector checks order, count, position and sender together.
struct SHeard {
  UINT nMsg;
  UINT nCode;
  int nPos;
  CWnd* pFrom;
  bool operator==(const SHeard&) const = default;
};

class CSliderParent : public CWnd {
 public:
  std::vector<SHeard> m_heard;

 protected:
  // Both overrides have the same signature, so the message constant stored here is the only thing
  // that tells a horizontal report from a vertical one.
  void OnHScroll(UINT nCode, UINT nPos, CWnd* pFrom) override { m_heard.push_back({WM_HSCROLL, nCode, static_cast<int>(nPos), pFrom}); }
  void OnVScroll(UINT nCode, UINT nPos, CWnd* pFrom) override { m_heard.push_back({WM_VSCROLL, nCode, static_cast<int>(nPos), pFrom}); }
};

class SliderTest : public testing::Test {
 protected:
  void SetUp() override {
    KResetMessageQueue();
    ASSERT_TRUE(m_parent.Create(nullptr, RECT{0, 0, 300, 200}, 1, "", EPeerKind::kTopLevel));
    ASSERT_TRUE(m_placeholder.Create(&m_parent, RECT{10, 20, 30, 120}, 1044, "", EPeerKind::kNativeControl));
  }
  void TearDown() override {
    m_parent.DestroyWindow();
    KResetMessageQueue();
  }
  CHeadlessHost m_host;
  CSliderParent m_parent;
  CWnd m_placeholder;
};

TEST_F(SliderTest, TakesThePlaceholdersPlaceWithItsOwnOrientation) {
  // Disabled before the subclassing, so the check below shows that the slider takes over the
  // enabled state as well as the rectangle.
  m_placeholder.EnableWindow(FALSE);
  CSliderCtrl slider;
  ASSERT_TRUE(slider.SubclassDlgItem(1044, &m_parent, TBS_VERT | TBS_NOTICKS));
  EXPECT_EQ(m_parent.GetDlgItem(1044), &slider);
  RECT rc;
  slider.GetWindowRect(&rc);
  EXPECT_EQ(rc.left, 10);
  EXPECT_EQ(rc.bottom, 120);
  EXPECT_TRUE(slider.IsVertical());
  EXPECT_FALSE(slider.IsWindowEnabled());
  CSliderCtrl missing;
  EXPECT_FALSE(missing.SubclassDlgItem(999, &m_parent, TBS_HORZ));
}

TEST_F(SliderTest, KeepsThePositionInsideTheRangeAndTellsNobodyOfTheProgramsMoves) {
  CSliderCtrl slider;
  ASSERT_TRUE(slider.SubclassDlgItem(1044, &m_parent, TBS_HORZ));
  const struct {
    int nMin, nMax, nSetPos;
    int nExpectedMin, nExpectedMax, nExpectedPos;
  } cases[] = {
      {0, 100, 50, 0, 100, 50},
      {0, 100, 150, 0, 100, 100},
      {0, 100, -3, 0, 100, 0},
      {100, 10, 5, 10, 100, 10},  // a reversed range is put in order
  };
  for (const auto& c : cases) {
    slider.SetRange(c.nMin, c.nMax);
    slider.SetPos(c.nSetPos);
    EXPECT_EQ(slider.GetRangeMin(), c.nExpectedMin);
    EXPECT_EQ(slider.GetRangeMax(), c.nExpectedMax);
    EXPECT_EQ(slider.GetPos(), c.nExpectedPos) << c.nMin << ".." << c.nMax << " set " << c.nSetPos;
  }
  // Narrowing the range pulls the position in.
  slider.SetRange(0, 100);
  slider.SetPos(90);
  slider.SetRangeMax(40);
  EXPECT_EQ(slider.GetPos(), 40);
  // The list is not cleared in this test, so its emptiness covers the SetRange, SetPos and
  // SetRangeMax calls above, including those that clamped.
  EXPECT_TRUE(m_parent.m_heard.empty());
}

TEST_F(SliderTest, TheParentHearsADragAsTrackingThenItsEndAtTheRelease) {
  struct SCase {
    DWORD dwStyle;
    UINT nMsg;
  } cases[] = {{TBS_HORZ, WM_HSCROLL}, {TBS_VERT, WM_VSCROLL}};
  for (const auto& c : cases) {
    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE | c.dwStyle, RECT{0, 0, 100, 20}, &m_parent, 77));
    slider.SetRange(0, 100);
    // Each row compares the complete list, so records of the row before must go first.
    m_parent.m_heard.clear();
    slider.OnUserScroll(TB_THUMBTRACK, 30);
    slider.OnUserScroll(TB_THUMBTRACK, 130);  // past the end: held at the end
    slider.OnUserScroll(TB_THUMBPOSITION, 60);
    slider.OnUserScroll(TB_ENDTRACK, 0);      // the end keeps the position
    // The parent gets the position after clamping, not the argument: 130 arrives as 100, and the 0
    // passed with TB_ENDTRACK arrives as 60.
    const std::vector<SHeard> expected{{c.nMsg, TB_THUMBTRACK, 30, &slider},
                                       {c.nMsg, TB_THUMBTRACK, 100, &slider},
                                       {c.nMsg, TB_THUMBPOSITION, 60, &slider},
                                       {c.nMsg, TB_ENDTRACK, 60, &slider}};
    EXPECT_EQ(m_parent.m_heard, expected);
    EXPECT_EQ(slider.GetPos(), 60);
    slider.DestroyWindow();
  }
}

}  // namespace
