// The pane status bar: shared, reference-counted panes laid out from their text widths.

#include <gtest/gtest.h>

#include "platform/StringTable.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/CPaneStatusBar.h"
#include "platform/ui/core/Resources.h"
#include "platform/ui/core/UiQueue.h"

namespace {

// Builds a bar with a position, a progress and an image pane under a top-level parent, then checks
// the bar's indicators, texts and rectangles as panes are added, removed, messaged and painted.
// SetUp loads the strings, creates and places the bar, adds the panes and last calls
// RebuildIndicators, which turns them into indicators. The tests then act on the two kept pane
// pointers and read the outcome mostly from the bar, so they also cover the way from pane to bar.
class StatusPaneTest : public testing::Test {
 protected:
  void SetUp() override {
    KResetMessageQueue();
    // These strings supply the idle texts expected below: 136 with its leading space for an
    // inactive image pane, 15115 for a position pane without a position.
    ASSERT_TRUE(KLoadResourceText("STRINGTABLE\n102 \"Message\"\n103 \"Image\"\n136 \" Image: None\"\n"
                                  "15115 \"For Help, press F1\"\nEND"));
    ASSERT_TRUE(m_parent.Create(nullptr, RECT{0, 0, 400, 300}, 1, "", EPeerKind::kTopLevel));
    ASSERT_TRUE(m_bar.Create(&m_parent, 59393));
    m_bar.MoveWindow(RECT{0, 280, 400, 300});
    m_pPosition = new CPositionPane;
    m_pImage = new CImagePane;
    m_bar.AddPane(m_pPosition, 0, 0, 0);
    m_bar.AddPane(new CProgressPane, 0, 0, 1);
    m_bar.AddPane(m_pImage, 0, 0, 2);
    m_bar.RebuildIndicators();
  }
  void TearDown() override {
    m_parent.DestroyWindow();
    KResetMessageQueue();
  }
  // Reads what the bar shows for the id, which can be checked apart from the text the pane itself
  // holds.
  std::string Text(UINT nID) { return m_bar.GetPaneText(m_bar.CommandToIndex(nID)); }

  CHeadlessHost m_host;
  CWnd m_parent;
  CPaneStatusBar m_bar;
  CPositionPane* m_pPosition = nullptr;
  CImagePane* m_pImage = nullptr;
};

TEST_F(StatusPaneTest, TheProgressPaneHasNoIndicatorUntilEnabled) {
  ASSERT_EQ(m_bar.GetCount(), 2);
  EXPECT_EQ(m_bar.GetItemID(0), 102u);
  EXPECT_EQ(m_bar.GetItemID(1), 103u);
  EXPECT_EQ(m_bar.GetManager().GetPaneMessages(), (std::vector<UINT>{1025, 1026, 1027, 1028, 1029}));
}

TEST_F(StatusPaneTest, APaneFromTheBarSurvivesOneRemoval) {
  VBaseStatusPane* pPane = m_bar.GetPane(102);
  ASSERT_EQ(pPane, m_pPosition);
  // One reference is the bar's own and the second was added by GetPane.
  EXPECT_EQ(pPane->GetRefCount(), 2);
  // Drops the count from 2 to 1, so the pane stays. The GetPane in the next check raises it to 2
  // again, which is why two more removals are needed before the pane is gone.
  m_bar.RemovePane(pPane);
  EXPECT_EQ(m_bar.GetPane(102), m_pPosition);  // still there (and held once more)
  m_bar.RemovePane(m_pPosition);
  m_bar.RemovePane(m_pPosition);
  EXPECT_EQ(m_bar.GetPane(102), nullptr);
  EXPECT_EQ(m_bar.CommandToIndex(102), -1);
}

TEST_F(StatusPaneTest, PanesOfOnePositionPutTheLaterFirst) {
  // The last argument is the pane's position, 2, the same as the image pane's. Pane 105 therefore
  // takes index 1 and pushes 103 to index 2.
  m_bar.AddPane(new CColumnLinePane(105), 0, 0, 2);
  m_bar.RebuildIndicators();
  EXPECT_EQ(m_bar.GetItemID(1), 105u);
  EXPECT_EQ(m_bar.GetItemID(2), 103u);
}

TEST_F(StatusPaneTest, PositionTexts) {
  const struct {
    int l, t, r, b;
    const char* pszText;
  } drags[] = {
      {10, 20, 0, 0, "  (10, 20) -> (0, 0) = (10 x 20)(0.500)"},
      {0, 5, 30, 5, "  (0, 5) -> (30, 5) = (30 x 0)(0.000)"},
  };
  for (const auto& d : drags) {
    m_pPosition->SetDragRect(d.l, d.t, d.r, d.b);
    EXPECT_EQ(Text(102), d.pszText);
  }
  // Switching to position display drops the drag text at once, and the pane stays blank until
  // SetPosition gives it a point.
  m_pPosition->Dispatch(kPaneMsgPosition);
  EXPECT_EQ(Text(102), "");
  m_pPosition->SetPosition(50, -20);
  EXPECT_EQ(Text(102), "(50, -20)");
  m_pPosition->Dispatch(kPaneMsgNoPosition);
  EXPECT_EQ(Text(102), "For Help, press F1");
}

TEST_F(StatusPaneTest, TheImagePaneShowsNoneOnceInactive) {
  m_pImage->Dispatch(kPaneMsgImage);
  m_pImage->SetText("Image: a.svg");
  m_pImage->Repaint();
  EXPECT_EQ(Text(103), "Image: a.svg");
  m_pImage->Dispatch(kPaneMsgNoImage);
  EXPECT_EQ(m_pImage->GetText(), " Image: None");
  EXPECT_EQ(Text(103), " Image: None");
}

TEST_F(StatusPaneTest, PaintLaysPanesOutByTheirTextAndATooWideOneSpansTheBar) {
  m_pImage->Dispatch(kPaneMsgImage);
  m_pImage->SetText("Image: short");
  m_pImage->Repaint();
  // One paint settles the layout (a bar left halfway, the image pane spanning it, showed until
  // something else repainted it): the stretching position pane takes what the image pane leaves.
  m_bar.SendMessage(WM_PAINT);
  const SIZE extent = m_pImage->GetExtent();
  EXPECT_GT(extent.cx, 0);
  EXPECT_EQ(m_pImage->GetRect().right - m_pImage->GetRect().left, extent.cx);
  EXPECT_EQ(m_pImage->GetRect().right, 400);
  RECT rcPosition;
  m_bar.GetItemRect(0, &rcPosition);
  // The image pane ends at the bar's right edge, 400, and the position pane fills the rest up to
  // one gap before it.
  EXPECT_EQ(rcPosition.right + CStatusBar::kGap, m_pImage->GetRect().left);
  // 300 wide letters need more than the bar's 400 pixels, so the pane is held to the full span
  // from 0 to 400.
  m_pImage->SetText(std::string(300, 'W'));
  m_pImage->Repaint();
  m_bar.SendMessage(WM_PAINT);
  EXPECT_EQ(m_pImage->GetRect().left, 0);
  EXPECT_EQ(m_pImage->GetRect().right, 400);
}

// The first paint of a fresh bar measures the image pane's first text ("Image: None") and lays
// the pane out at its width, not at the zero width it was added with.
TEST_F(StatusPaneTest, TheFirstPaintLaysTheImagePaneOutAtItsFirstText) {
  m_bar.SendMessage(WM_PAINT);
  EXPECT_EQ(Text(103), " Image: None");
  const SIZE extent = m_pImage->GetExtent();
  EXPECT_GT(extent.cx, 0);
  EXPECT_EQ(m_pImage->GetRect().right - m_pImage->GetRect().left, extent.cx);
  UINT nID = 0, nStyle = 0;
  int cx = 0;
  // Reads the width stored in the bar's indicator, which must follow the measured extent just as
  // the pane's rectangle does.
  m_bar.GetPaneInfo(m_bar.CommandToIndex(103), nID, nStyle, cx);
  EXPECT_EQ(cx, extent.cx);
}

TEST(StatusPaneEnableTest, EnablingMessagesWorkAsAnExclusiveOr) {
  CPositionPane pane;
  pane.UpdateEnabled(1, 2);
  EXPECT_TRUE(pane.IsEnabled());  // no enabling messages: unchanged
  pane.AddEnablingMessage(1);
  pane.AddEnablingMessage(2);
  const struct {
    UINT a, b;
    bool bEnabledBefore, bAfter;
  } cases[] = {{1, 3, false, true}, {3, 4, true, false}, {1, 2, false, false}, {1, 2, true, true}, {0, 0, true, false}};
  for (const auto& c : cases) {
    pane.SetEnabled(c.bEnabledBefore);
    pane.UpdateEnabled(c.a, c.b);
    EXPECT_EQ(pane.IsEnabled(), c.bAfter) << c.a << " " << c.b;
  }
}

}  // namespace
