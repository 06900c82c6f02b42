// The picture drop list: what it asks its owner, and what a click reports.

#include <gtest/gtest.h>

#include <vector>

#include "platform/BitmapInfo.h"
#include "platform/KeyState.h"
#include "platform/memory/KMemoryManager.h"
#include "platform/ui/controls/CDropListCtrl.h"
#include "platform/ui/controls/CtlPopup.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/UiQueue.h"

namespace {

// An owner of nItems items; item i's picture is one solid colour, RGB(i, 0, 0). Records what
// it was asked for and the commands it received.
class CListOwner : public CWnd {
 public:
  int m_nItems = 20;
  std::vector<int> m_pictures;
  std::vector<WPARAM> m_commands;
  std::vector<WPARAM> m_selChanges;
  SIZE m_lastSize{0, 0};

 protected:
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override {
    const int nCell = static_cast<int>(wParam);
    switch (nMsg) {
      case kDropListItemExists: return nCell < m_nItems;
      case kDropListItemPicture: {
        m_pictures.push_back(nCell);
        const int* pSize = reinterpret_cast<const int*>(lParam);
        m_lastSize = SIZE{pSize[0], pSize[1]};
        return reinterpret_cast<LRESULT>(SolidDib(RGB(nCell, 0, 0)));
      }
      case kDropListItemText: return KNewDropListText("item " + std::to_string(nCell));
      case kDropListSelChanged: m_selChanges.push_back(wParam); return 0;
      case WM_COMMAND: m_commands.push_back(wParam); return 0;
      default: return CWnd::WindowProc(nMsg, wParam, lParam);
    }
  }
  // A 2 x 2 packed 32-bit DIB of one colour.
  static HGLOBAL SolidDib(COLORREF cr) {
    HGLOBAL h = KML_GlobalAlloc(GHND, sizeof(BITMAPINFOHEADER) + 16, __FILE__, __LINE__);
    auto* pHeader = static_cast<BITMAPINFOHEADER*>(KML_GlobalLock(h, __FILE__, __LINE__));
    *pHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 2, 2, 1, 32, 0, 16, 0, 0, 0, 0};
    auto* pBits = reinterpret_cast<DWORD*>(pHeader + 1);
    for (int i = 0; i < 4; ++i) pBits[i] = (GetRValue(cr) << 16) | (GetGValue(cr) << 8) | GetBValue(cr);
    KML_GlobalUnlock(h, __FILE__, __LINE__);
    return h;
  }
};

class DropListTest : public testing::Test {
 protected:
  void SetUp() override {
    KResetMessageQueue();
    ASSERT_TRUE(m_owner.Create(nullptr, RECT{0, 0, 400, 300}, 1, "", EPeerKind::kTopLevel));
    ASSERT_TRUE(m_placeholder.Create(&m_owner, RECT{10, 10, 117, 83}, 1663, "", EPeerKind::kNativeControl));
    m_grid.SetOwner(&m_owner);
    m_list.SetDimensions(3, 3, 20);
    ASSERT_TRUE(m_list.Create(&m_grid, 1663, &m_owner));
  }
  void TearDown() override {
    m_owner.DestroyWindow();
    KResetMessageQueue();
  }
  // Script: once the grid is open and painted, run fn on it.
  template <typename F>
  void WithOpenGrid(F fn) {
    m_host.ScriptStep([this, fn] {
      ASSERT_EQ(GetCapture(), &m_grid);
      fn();
    });
  }
  POINT CellCentre(int nCell) {
    const RECT rc = m_grid.CellRect(nCell);
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  }
  void PostClick(POINT pt) { m_grid.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, KPointToLParam(pt.x, pt.y)); }

  CHeadlessHost m_host;
  CListOwner m_owner;
  CWnd m_placeholder;
  CDropListGrid m_grid;
  CDropListCtrl m_list;
};

TEST_F(DropListTest, TheGridAsksOnlyForTheCellsItShowsAndAClickReportsTheIndex) {
  std::vector<int> firstPaint, afterScroll;
  WithOpenGrid([&] {
    firstPaint = m_owner.m_pictures;
    m_owner.m_pictures.clear();
    m_grid.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    m_grid.UpdateWindow();
    afterScroll = m_owner.m_pictures;
    PostClick(CellCentre(5));  // second row, third column of the rows shown from row 1
  });
  EXPECT_EQ(m_list.DropDown(), 5);
  EXPECT_EQ(firstPaint, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(afterScroll, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(m_list.GetCurSel(), 5);
  EXPECT_EQ(m_owner.m_commands, (std::vector<WPARAM>{MAKEWPARAM(1663, CBN_SELCHANGE), MAKEWPARAM(1663, CBN_SELENDOK)}));
  EXPECT_EQ(m_owner.m_selChanges, (std::vector<WPARAM>{5}));
  // The cell size the owner is asked to draw is the closed control's picture area.
  EXPECT_EQ(m_owner.m_lastSize.cx, m_list.GetCellSize().cx);
  EXPECT_EQ(m_owner.m_lastSize.cy, m_list.GetCellSize().cy);
  // The closed control shows the selection's picture.
  m_owner.m_pictures.clear();
  m_list.SendMessage(WM_PAINT);
  EXPECT_EQ(m_owner.m_pictures, (std::vector<int>{5}));
  EXPECT_EQ(m_list.GetBackingDib()->GetPixel(4, 4), RGB(5, 0, 0));
}

TEST_F(DropListTest, DismissingOrMissingItemsReportNothing) {
  m_owner.m_nItems = 4;  // cells 4 .. 19 hold nothing
  const struct {
    UINT nMsg;
    WPARAM wParam;
    int nCell;  // the click's cell, -1 for a point outside the grid
  } cases[] = {
      {WM_KEYDOWN, VK_ESCAPE, 0},
      {WM_LBUTTONDOWN, MK_LBUTTON, -1},
      {WM_LBUTTONDOWN, MK_LBUTTON, 7},  // an empty cell: the grid stays open, then Escape
  };
  for (const auto& c : cases) {
    WithOpenGrid([&] {
      const POINT pt = c.nCell < 0 ? POINT{-3, -3} : CellCentre(c.nCell);
      m_grid.PostMessage(c.nMsg, c.wParam, KPointToLParam(pt.x, pt.y));
    });
    if (c.nCell == 7) m_host.ScriptStep([this] { m_grid.PostMessage(WM_KEYDOWN, VK_ESCAPE); });
    EXPECT_EQ(m_list.DropDown(), -1);
    EXPECT_EQ(m_host.GetScriptLeft(), 0u);
  }
  EXPECT_TRUE(m_owner.m_commands.empty());
  EXPECT_TRUE(m_owner.m_selChanges.empty());
  for (int nCell : m_owner.m_pictures) EXPECT_LT(nCell, 4);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DropListTest, TheTipIsTheOwnersText) {
  std::string strTip;
  WithOpenGrid([&] {
    const POINT pt = CellCentre(2);
    m_grid.SendMessage(WM_MOUSEMOVE, 0, KPointToLParam(pt.x, pt.y));
    strTip = m_grid.GetTipText();
    m_grid.PostMessage(WM_KEYDOWN, VK_ESCAPE);
  });
  m_list.DropDown();
  EXPECT_EQ(strTip, "item 2");
}

// The keyboard's cell starts at the selection, moves with the arrows (the grid scrolling to
// show it) and is chosen by Return or Space.
TEST_F(DropListTest, ArrowsMoveTheChoiceAndReturnOrSpaceChoosesIt) {
  const struct {
    int nStart;
    std::vector<UINT> keys;
    int nChosen;
    int nTopRow;  // the first row shown when the last key, which chooses, comes
  } cases[] = {
      {4, {VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN}, 11, 1},
      {11, {VK_UP, VK_UP, VK_UP, VK_LEFT, VK_SPACE}, 1, 0},
      {-1, {VK_RIGHT, VK_RETURN}, 0, 0},  // no selection: the first arrow goes to the first cell
      {17, {VK_END, VK_RIGHT, VK_DOWN, VK_RETURN}, 19, 4},
  };
  for (const auto& c : cases) {
    m_list.SetCurSel(c.nStart);
    int nTopRow = -1;
    WithOpenGrid([&] {
      for (size_t n = 0; n + 1 < c.keys.size(); ++n) m_grid.PostMessage(WM_KEYDOWN, c.keys[n]);
    });
    m_host.ScriptStep([&] {
      nTopRow = m_grid.GetTopRow();
      m_grid.PostMessage(WM_KEYDOWN, c.keys.back());
    });
    EXPECT_EQ(m_list.DropDown(), c.nChosen) << "from " << c.nStart;
    EXPECT_EQ(m_list.GetCurSel(), c.nChosen);
    EXPECT_EQ(nTopRow, c.nTopRow) << "from " << c.nStart;
  }
}

// Escape gives the keyboard back to the list; a press on another window (WM_CANCELMODE, its
// press going on to that window) leaves it to what was pressed.
TEST_F(DropListTest, TheFocusGoesBackUnlessAPressElsewhereDismissed) {
  for (const UINT nMsg : {static_cast<UINT>(WM_KEYDOWN), static_cast<UINT>(WM_CANCELMODE)}) {
    m_list.SetFocus();
    WithOpenGrid([&] {
      EXPECT_EQ(GetFocus(), &m_grid);
      m_grid.PostMessage(nMsg, VK_ESCAPE);
    });
    EXPECT_EQ(m_list.DropDown(), -1);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetFocus() == &m_list, nMsg == WM_KEYDOWN);
  }
}

struct SGridStep {
  int nCell;
  UINT nKey;
  int nColumns, nCount;
  int nMoved;
};
class GridCellMove : public testing::TestWithParam<SGridStep> {};
TEST_P(GridCellMove, StaysInTheGrid) {
  const SGridStep& c = GetParam();
  EXPECT_EQ(KMoveGridCell(c.nCell, c.nKey, c.nColumns, c.nCount), c.nMoved);
}
// A colour grid's 24 swatches six to a row and its "Other..." row below (cell 24).
INSTANTIATE_TEST_SUITE_P(Keys, GridCellMove, testing::Values(
    SGridStep{0, VK_LEFT, 6, 25, 0}, SGridStep{5, VK_RIGHT, 6, 25, 6}, SGridStep{2, VK_UP, 6, 25, 2},
    SGridStep{20, VK_DOWN, 6, 25, 24}, SGridStep{18, VK_DOWN, 6, 25, 24}, SGridStep{24, VK_DOWN, 6, 25, 24},
    SGridStep{24, VK_UP, 6, 25, 18}, SGridStep{24, VK_RIGHT, 6, 25, 24}, SGridStep{-1, VK_DOWN, 6, 25, 0},
    SGridStep{-1, VK_END, 6, 25, 24}, SGridStep{-1, VK_RETURN, 6, 25, -1}, SGridStep{7, VK_HOME, 3, 20, 0}));

}  // namespace
