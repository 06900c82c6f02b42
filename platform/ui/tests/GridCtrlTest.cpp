// The grid control's model: counts and fixed cells, cell texts, colours and states, sizes, and
// the begin and end of a user's cell edit as the parent hears them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ui/controls/CGridCtrl.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/UiQueue.h"

namespace {

// Records the grid's notifications with the cell text the parent sees at that moment; refuses
// beginnings while asked to and rewrites ended cells when given a rewrite.
class CGridParent : public CWnd {
 public:
  struct SHeard {
    UINT nCode;
    int nRow;
    int nColumn;
    std::string strText;
    bool operator==(const SHeard&) const = default;
  };
  std::vector<SHeard> m_heard;
  bool m_bRefuse = false;
  std::string m_strRewrite;

 protected:
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override {
    if (nMsg == WM_NOTIFY) {
      const auto* pInfo = reinterpret_cast<const NM_GRIDVIEW*>(lParam);
      auto* pGrid = static_cast<CGridCtrl*>(pInfo->hdr.hwndFrom);
      m_heard.push_back({pInfo->hdr.code, pInfo->iRow, pInfo->iColumn, pGrid->GetItemText(pInfo->iRow, pInfo->iColumn)});
      if (pInfo->hdr.code == GVN_ENDLABELEDIT && !m_strRewrite.empty())
        pGrid->SetItemText(pInfo->iRow, pInfo->iColumn, m_strRewrite);
      return pInfo->hdr.code == GVN_BEGINLABELEDIT && m_bRefuse ? 1 : 0;
    }
    return CWnd::WindowProc(nMsg, wParam, lParam);
  }
};

class GridCtrlTest : public testing::Test {
 protected:
  void SetUp() override {
    KResetMessageQueue();
    ASSERT_TRUE(m_parent.Create(nullptr, RECT{0, 0, 400, 300}, 1, "", EPeerKind::kTopLevel));
    ASSERT_TRUE(m_grid.Create(RECT{10, 10, 210, 110}, &m_parent, 3254));
  }
  void TearDown() override {
    m_parent.DestroyWindow();
    KResetMessageQueue();
  }

  CHeadlessHost m_host;
  CGridParent m_parent;
  CGridCtrl m_grid;
};

TEST_F(GridCtrlTest, CountsKeepTheCellsThatRemainAndClampTheFixedOnes) {
  ASSERT_TRUE(m_grid.SetRowCount(3));
  ASSERT_TRUE(m_grid.SetColumnCount(3));
  m_grid.SetFixedRowCount(1);
  m_grid.SetFixedColumnCount(1);
  m_grid.SetItemText(1, 1, "a");
  m_grid.SetItemText(2, 2, "b");
  m_grid.SetItemBkColour(1, 1, RGB(1, 2, 3));
  // Shrinking drops the cells beyond; growing again gives empty default cells.
  m_grid.SetRowCount(2);
  m_grid.SetColumnCount(2);
  m_grid.SetRowCount(3);
  m_grid.SetColumnCount(3);
  EXPECT_EQ(m_grid.GetItemText(1, 1), "a");
  EXPECT_EQ(m_grid.GetItemBkColour(1, 1), RGB(1, 2, 3));
  EXPECT_EQ(m_grid.GetItemText(2, 2), "");
  EXPECT_EQ(m_grid.GetItemBkColour(2, 2), CLR_DEFAULT);
  EXPECT_EQ(m_grid.GetItemState(0, 2) & GVIS_FIXED, GVIS_FIXED);
  EXPECT_EQ(m_grid.GetItemState(2, 2) & GVIS_FIXED, 0u);
  // Fixed counts never exceed the counts.
  m_grid.SetRowCount(0);
  EXPECT_EQ(m_grid.GetFixedRowCount(), 0);
  EXPECT_FALSE(m_grid.SetRowCount(-1));
  // Outside the grid nothing is set and the getters answer their empty values.
  const struct {
    int nRow, nColumn;
  } outside[] = {{-1, 0}, {0, -1}, {0, 0}, {5, 1}};
  for (const auto& c : outside) {
    EXPECT_FALSE(m_grid.SetItemText(c.nRow, c.nColumn, "x")) << c.nRow << "," << c.nColumn;
    EXPECT_EQ(m_grid.GetItemText(c.nRow, c.nColumn), "");
    EXPECT_EQ(m_grid.GetItemFgColour(c.nRow, c.nColumn), CLR_DEFAULT);
    EXPECT_EQ(m_grid.GetItemState(c.nRow, c.nColumn), 0u);
  }
}

TEST_F(GridCtrlTest, UserEditsAreAskedAndToldWithTheNewText) {
  m_grid.SetRowCount(3);
  m_grid.SetColumnCount(3);
  m_grid.SetFixedRowCount(1);
  m_grid.SetFixedColumnCount(1);
  m_grid.SetItemText(1, 1, "2");
  m_grid.SetItemState(2, 2, m_grid.GetItemState(2, 2) | GVIS_READONLY);
  using H = CGridParent::SHeard;

  // A plain cell: begin is told with the old text, end after the model took the new one.
  EXPECT_TRUE(m_grid.OnUserBeginEdit(1, 1));
  m_grid.OnUserEndEdit(1, 1, "2.5e1");
  EXPECT_EQ(m_parent.m_heard, (std::vector<H>{{GVN_BEGINLABELEDIT, 1, 1, "2"}, {GVN_ENDLABELEDIT, 1, 1, "2.5e1"}}));

  // The parent may rewrite the ended cell; the rewrite is what stays.
  m_parent.m_strRewrite = "25";
  m_grid.OnUserEndEdit(1, 1, "abc");
  EXPECT_EQ(m_grid.GetItemText(1, 1), "25");
  m_parent.m_strRewrite.clear();
  m_parent.m_heard.clear();

  // Fixed and read-only cells, a grid that is not editable and a refusing parent open no
  // editor; an end on a cell that may not be edited changes nothing and tells nobody.
  EXPECT_FALSE(m_grid.OnUserBeginEdit(0, 1));
  EXPECT_FALSE(m_grid.OnUserBeginEdit(1, 0));
  EXPECT_FALSE(m_grid.OnUserBeginEdit(2, 2));
  m_grid.OnUserEndEdit(2, 2, "9");
  EXPECT_EQ(m_grid.GetItemText(2, 2), "");
  EXPECT_TRUE(m_parent.m_heard.empty());
  m_grid.SetEditable(FALSE);
  EXPECT_FALSE(m_grid.OnUserBeginEdit(1, 2));
  EXPECT_TRUE(m_parent.m_heard.empty());
  m_grid.SetEditable(TRUE);
  m_parent.m_bRefuse = true;
  EXPECT_FALSE(m_grid.OnUserBeginEdit(1, 2));
  EXPECT_EQ(m_parent.m_heard, (std::vector<H>{{GVN_BEGINLABELEDIT, 1, 2, ""}}));
}

TEST_F(GridCtrlTest, SizesFitTheTextsThenFillTheClientArea) {
  m_grid.SetRowCount(2);
  m_grid.SetColumnCount(3);
  m_grid.SetFixedColumnCount(1);
  m_grid.SetItemText(0, 1, "1");
  m_grid.SetItemText(1, 2, "-123.456789");
  m_grid.AutoSize();
  EXPECT_GT(m_grid.GetColumnWidth(2), m_grid.GetColumnWidth(1));
  EXPECT_GT(m_grid.GetColumnWidth(1), 0);
  EXPECT_GT(m_grid.GetRowHeight(0), 0);
  const int nFixedWidth = m_grid.GetColumnWidth(0);
  const int nNarrow = m_grid.GetColumnWidth(1), nWide = m_grid.GetColumnWidth(2);

  // The client area is 200 x 100: the fixed column keeps its width, the other two share the
  // rest evenly and the total is exactly the client width; rows fill the height likewise.
  m_grid.ExpandToFit();
  EXPECT_EQ(m_grid.GetColumnWidth(0), nFixedWidth);
  EXPECT_EQ(m_grid.GetVirtualWidth(), 200);
  EXPECT_LE(std::abs((m_grid.GetColumnWidth(1) - nNarrow) - (m_grid.GetColumnWidth(2) - nWide)), 1);
  EXPECT_EQ(m_grid.GetVirtualHeight(), 100);

  // Cells already wider than the area keep their sizes.
  m_grid.SetColumnWidth(1, 500);
  m_grid.ExpandToFit();
  EXPECT_EQ(m_grid.GetColumnWidth(1), 500);
  EXPECT_FALSE(m_grid.SetColumnWidth(3, 10));
  EXPECT_FALSE(m_grid.SetRowHeight(-1, 10));
}

}  // namespace
