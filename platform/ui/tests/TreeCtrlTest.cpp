// The self-drawn tree and the multiple-selection tree: items asked on demand, first expansion,
// hit tests, the caret, scrolling, painting, and every selection gesture driven by scripted
// input on the fake clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/KeyState.h"
#include "platform/SysColors.h"
#include "platform/ui/controls/CDibToolTip.h"
#include "platform/ui/controls/CMultiTree.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/CInputScript.h"
#include "platform/ui/core/UiQueue.h"

namespace {

// A parent that records notifications, answers text callbacks with "item <data>", inserts
// three children on an item's first expansion, and refuses selection changes when asked.
class CTreeParent : public CWnd {
 public:
  std::vector<UINT> m_codes;
  // The data values of deleted items in the order in which the tree reported them.
  std::vector<LPARAM> m_deleted;
  // Counts text requests only, so a test can tell a stored text from one asked for again.
  int m_nTextAsks = 0;
  bool m_bRefuseSelection = false;
  // While set, answers carry TVIF_DI_SETITEM, which makes the tree store them and stop asking.
  bool m_bKeepText = false;
  // Insert goes through this pointer, so it must be set before the first insertion or expansion;
  // SetUp does so.
  CTreeCtrl* m_pTree = nullptr;

 protected:
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override {
    if (nMsg != WM_NOTIFY) return CWnd::WindowProc(nMsg, wParam, lParam);
    auto* pHeader = reinterpret_cast<NMHDR*>(lParam);
    // Recorded before the notification is handled, so codes raised by insertions made while
    // handling it come after it.
    m_codes.push_back(pHeader->code);
    if (pHeader->code == TVN_GETDISPINFO) {
      auto* pInfo = reinterpret_cast<NMTVDISPINFO*>(lParam);
      if (pInfo->item.mask & TVIF_TEXT) {
        ++m_nTextAsks;
        std::snprintf(pInfo->item.pszText, static_cast<size_t>(pInfo->item.cchTextMax), "item %ld", static_cast<long>(pInfo->item.lParam));
      }
      // Single-digit items claim children and the others do not: 2 gets an expand button, 11 gets
      // none.
      if (pInfo->item.mask & TVIF_CHILDREN) pInfo->item.cChildren = pInfo->item.lParam < 10 ? 1 : 0;
      if (m_bKeepText) pInfo->item.mask |= TVIF_DI_SETITEM;
    } else if (pHeader->code == TVN_ITEMEXPANDING) {
      auto* pTree = reinterpret_cast<NMTREEVIEW*>(lParam);
      // TVIS_EXPANDEDONCE guards against a second set of children. Item 1 gets 11, 12 and 13 from
      // 1 * 10 + i, so an item's number also names its parent.
      if (pTree->action == TVE_EXPAND && !(pTree->itemNew.state & TVIS_EXPANDEDONCE))
        for (int i = 1; i <= 3; ++i) Insert(pTree->itemNew.hItem, pTree->itemNew.lParam * 10 + i);
    } else if (pHeader->code == TVN_DELETEITEM) {
      m_deleted.push_back(reinterpret_cast<NMTREEVIEW*>(lParam)->itemOld.lParam);
    } else if (pHeader->code == TVN_SELCHANGING) {
      // A nonzero answer refuses the change of selection.
      return m_bRefuseSelection ? 1 : 0;
    }
    return 0;
  }

 public:
  HTREEITEM Insert(HTREEITEM hParent, LPARAM lData) {
    TVINSERTSTRUCT insert;
    insert.hParent = hParent;
    insert.item.mask = TVIF_TEXT | TVIF_CHILDREN | TVIF_PARAM;
    // The callback constant is a marker and not a string. It makes the tree ask for the text by
    // TVN_GETDISPINFO; the cast is needed only because pszText is not const.
    insert.item.pszText = const_cast<char*>(LPSTR_TEXTCALLBACK);
    insert.item.cChildren = I_CHILDRENCALLBACK;
    insert.item.lParam = lData;
    return m_pTree->InsertItem(&insert);
  }
};

// A multiple-selection tree that counts its gestures.
class CCountingTree : public CMultiTree {
 public:
  int m_nBegins = 0, m_nEnds = 0;

 protected:
  // The two hooks only count. A gesture that touches several items should still add one begin and
  // one end.
  void BeginSelectionChange() override { ++m_nBegins; }
  void EndSelectionChange() override { ++m_nEnds; }
};

// Holds a tree of 200 by 160 pixels in a recording parent. Items are named by their data numbers,
// and the helpers translate between those numbers, item handles and points on the labels, so the
// tests can state selections as plain lists.
class TreeCtrlTest : public testing::Test {
 protected:
  void SetUp() override {
    KResetMessageQueue();
    ASSERT_TRUE(m_parent.Create(nullptr, RECT{0, 0, 400, 400}, 1, "", EPeerKind::kTopLevel));
    m_parent.m_pTree = &m_tree;
    ASSERT_TRUE(m_tree.Create(WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                              RECT{0, 0, 200, 160}, &m_parent, 50));
  }
  void TearDown() override {
    // Key states live outside the fixture. Releasing both modifiers keeps a test that stopped
    // halfway from handing a held Shift or Ctrl to the next one.
    KSetKeyState(VK_SHIFT, false);
    KSetKeyState(VK_CONTROL, false);
    m_tree.DestroyWindow();
    m_parent.DestroyWindow();
    KResetMessageQueue();
  }
  // Items 1 and 2 at the top; item 1 expanded (11, 12, 13 inserted by the parent).
  void Fill() {
    m_h1 = m_parent.Insert(TVI_ROOT, 1);
    m_h2 = m_parent.Insert(TVI_ROOT, 2);
    // Expanding makes the parent insert the children, so the rows from the top are 1, 11, 12, 13,
    // 2. The row offsets in the tests below count on this order.
    ASSERT_TRUE(m_tree.Expand(m_h1, TVE_EXPAND));
  }
  // Steps through visible items, so children of a collapsed item do not appear.
  std::vector<LPARAM> VisibleData() {
    std::vector<LPARAM> data;
    for (HTREEITEM h = m_tree.GetRootItem(); h; h = m_tree.GetNextVisibleItem(h)) data.push_back(static_cast<LPARAM>(m_tree.GetItemData(h)));
    return data;
  }
  // Lists the selection from top to bottom and not in the order of the clicks, as the expected
  // lists below assume.
  std::vector<LPARAM> SelectedData() {
    std::vector<HTREEITEM> list;
    m_tree.GetSelectedList(list);
    std::vector<LPARAM> data;
    for (HTREEITEM h : list) data.push_back(static_cast<LPARAM>(m_tree.GetItemData(h)));
    return data;
  }
  // Searches visible items only; an item under a collapsed parent gives null even though it
  // exists.
  HTREEITEM ItemOf(LPARAM lData) {
    for (HTREEITEM h = m_tree.GetRootItem(); h; h = m_tree.GetNextVisibleItem(h))
      if (static_cast<LPARAM>(m_tree.GetItemData(h)) == lData) return h;
    return nullptr;
  }
  POINT LabelPoint(HTREEITEM hItem) {
    RECT rc{};
    // The method returns a value, so a failure cannot stop it with ASSERT. The zeroed rectangle
    // then yields the point (0, 0).
    EXPECT_TRUE(m_tree.GetItemRect(hItem, &rc, TRUE));
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  }
  void Click(HTREEITEM hItem, UINT nFlags = 0) {
    const POINT pt = LabelPoint(hItem);
    // Press and release at the same point, so this is never taken for a drag. Modifiers travel in
    // the mouse flags here, while the arrow key tests press the real keys.
    CInputScript(m_host).LDown(&m_tree, pt.x, pt.y, nFlags).LUp(&m_tree, pt.x, pt.y, nFlags).Run();
  }
  size_t Count(UINT nCode) const { return static_cast<size_t>(std::count(m_parent.m_codes.begin(), m_parent.m_codes.end(), nCode)); }

  CHeadlessHost m_host;
  CTreeParent m_parent;
  CCountingTree m_tree;
  HTREEITEM m_h1 = nullptr, m_h2 = nullptr;
};

TEST_F(TreeCtrlTest, FirstExpansionInsertsChildrenOnceAndCallbacksAnswerOnDemand) {
  Fill();
  EXPECT_EQ(VisibleData(), (std::vector<LPARAM>{1, 11, 12, 13, 2}));
  // Compared with both bits together, because a mere nonzero result would also pass with only one
  // of them set.
  EXPECT_TRUE(m_tree.GetItemState(m_h1, TVIS_EXPANDED | TVIS_EXPANDEDONCE) == (TVIS_EXPANDED | TVIS_EXPANDEDONCE));
  // Collapsing and expanding again asks only for the collapse: the children stay.
  m_parent.m_codes.clear();
  ASSERT_TRUE(m_tree.Expand(m_h1, TVE_COLLAPSE));
  EXPECT_EQ(VisibleData(), (std::vector<LPARAM>{1, 2}));
  ASSERT_TRUE(m_tree.Expand(m_h1, TVE_EXPAND));
  // The codes were cleared, so this one request is the collapse. The second expansion asks nothing
  // since the item was already expanded once, but both steps report TVN_ITEMEXPANDED.
  EXPECT_EQ(Count(TVN_ITEMEXPANDING), 1u);
  EXPECT_EQ(Count(TVN_ITEMEXPANDED), 2u);
  // Still 1, 2, 11, 12 and 13; a second insertion would have made it 8.
  EXPECT_EQ(m_tree.GetCount(), 5u);
  // Text and child flag come from the parent; a kept answer is not asked again.
  EXPECT_EQ(m_tree.GetItemText(m_h2), "item 2");
  EXPECT_TRUE(m_tree.ItemHasChildren(m_h2));
  EXPECT_FALSE(m_tree.ItemHasChildren(ItemOf(11)));
  m_parent.m_bKeepText = true;
  // The first read with the flag set still asks and stores the answer. The counter is therefore
  // taken after it, and the next read must leave it alone.
  EXPECT_EQ(m_tree.GetItemText(m_h2), "item 2");
  const int nAsks = m_parent.m_nTextAsks;
  EXPECT_EQ(m_tree.GetItemText(m_h2), "item 2");
  EXPECT_EQ(m_parent.m_nTextAsks, nAsks);
  // Resetting to the callback asks again.
  m_tree.SetItemText(m_h2, LPSTR_TEXTCALLBACK);
  m_tree.GetItemText(m_h2);
  EXPECT_EQ(m_parent.m_nTextAsks, nAsks + 1);
}

TEST_F(TreeCtrlTest, DeletingTellsEachItemChildrenFirstAndCollapseResetDropsChildren) {
  Fill();
  // Puts the caret inside the branch about to be deleted. It must end at null and not move to a
  // neighbour.
  m_tree.SelectItem(ItemOf(12));
  m_tree.DeleteItem(m_h1);
  // The children are reported in order before their parent, so 1 comes last.
  EXPECT_EQ(m_parent.m_deleted, (std::vector<LPARAM>{11, 12, 13, 1}));
  EXPECT_EQ(m_tree.GetSelectedItem(), nullptr);
  EXPECT_EQ(VisibleData(), (std::vector<LPARAM>{2}));
  ASSERT_TRUE(m_tree.Expand(m_h2, TVE_EXPAND));
  // Expanding item 2 gave it three children. The reset deletes them and clears TVIS_EXPANDEDONCE,
  // the flag the parent checks, so a later expansion would insert them afresh.
  ASSERT_TRUE(m_tree.Expand(m_h2, TVE_COLLAPSE | TVE_COLLAPSERESET));
  EXPECT_EQ(m_tree.GetChildItem(m_h2), nullptr);
  EXPECT_EQ(m_tree.GetItemState(m_h2, TVIS_EXPANDEDONCE), 0u);
  m_tree.DeleteAllItems();
  EXPECT_EQ(m_tree.GetCount(), 0u);
  EXPECT_EQ(m_tree.GetRootItem(), nullptr);
}

// Positive when b is larger, which puts larger data first. The items hold small numbers, so
// neither the difference nor the cast can overflow.
int CompareDescending(LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(b - a); }

TEST_F(TreeCtrlTest, SortingByCallbackReordersTheChildren) {
  Fill();
  TVSORTCB sort;
  sort.hParent = m_h1;
  sort.lpfnCompare = CompareDescending;
  ASSERT_TRUE(m_tree.SortChildrenCB(&sort));
  // Only the children of item 1 change places; the top-level items 1 and 2 stay where they are.
  EXPECT_EQ(VisibleData(), (std::vector<LPARAM>{1, 13, 12, 11, 2}));
  // Stepping back from item 2 enters the expanded branch at its last child, and from the first
  // child it reaches the parent.
  EXPECT_EQ(m_tree.GetPrevVisibleItem(m_h2), ItemOf(11));
  EXPECT_EQ(m_tree.GetPrevVisibleItem(ItemOf(13)), m_h1);
}

TEST_F(TreeCtrlTest, HitTestNamesThePartUnderThePoint) {
  Fill();
  RECT rcRow{}, rcText{};
  ASSERT_TRUE(m_tree.GetItemRect(ItemOf(12), &rcRow, FALSE));
  ASSERT_TRUE(m_tree.GetItemRect(ItemOf(12), &rcText, TRUE));
  const int cy = m_tree.GetItemHeight();
  // Item 12 is the third row, after 1 and 11, so its top is two row heights down.
  EXPECT_EQ(rcRow.top, 2 * cy);
  EXPECT_GT(rcText.left, static_cast<int>(2 * m_tree.GetIndent()) - 1);
  const int yMid = cy / 2;
  const int nIndent = static_cast<int>(m_tree.GetIndent());
  struct {
    POINT pt;
    HTREEITEM hWant;
    UINT nWant;
  } cases[] = {
      {{nIndent / 2, yMid}, m_h1, TVHT_ONITEMBUTTON},
      {{nIndent + nIndent / 2, cy + yMid}, ItemOf(11), TVHT_ONITEMINDENT},
      {{(rcText.left + rcText.right) / 2, 2 * cy + yMid}, ItemOf(12), TVHT_ONITEMLABEL},
      {{rcText.right + 5, 2 * cy + yMid}, ItemOf(12), TVHT_ONITEMRIGHT},
      {{20, 7 * cy}, nullptr, TVHT_NOWHERE},
      {{20, -3}, nullptr, TVHT_ABOVE},
      {{-3, yMid}, nullptr, TVHT_TOLEFT},
  };
  for (const auto& c : cases) {
    UINT nFlags = 0;
    EXPECT_EQ(m_tree.HitTest(c.pt, &nFlags), c.hWant) << c.pt.x << "," << c.pt.y;
    EXPECT_EQ(nFlags, c.nWant) << c.pt.x << "," << c.pt.y;
  }
}

TEST_F(TreeCtrlTest, ScrollingMovesTheRowsUnderTheWindowsOwnBar) {
  for (int i = 1; i <= 9; ++i) {
    HTREEITEM h = m_parent.Insert(TVI_ROOT, i);
    m_tree.Expand(h, TVE_EXPAND);
  }
  // Brings layout and scroll bar up to date before the style and the scroll values are read.
  m_tree.UpdateWindow();
  ASSERT_TRUE(m_tree.GetStyle() & WS_VSCROLL);
  SCROLLINFO si{};
  m_tree.GetScrollInfo(SB_VERT, &si);
  // Nine items with three children each make 36 rows, and the range counts from 0, so the last row
  // is 35.
  EXPECT_EQ(si.nMax, 35);  // 36 rows
  EXPECT_EQ(si.nPage, m_tree.GetVisibleCount());
  m_tree.SendMessage(WM_VSCROLL, SB_LINEDOWN);
  m_tree.SendMessage(WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(m_tree.GetScrollPos(SB_VERT), 2);
  // The rows begin 1, 11, 12, so scrolling two lines puts 12 at the top.
  EXPECT_EQ(m_tree.GetItemData(m_tree.GetFirstVisibleItem()), 12u);
  RECT rc{};
  ASSERT_TRUE(m_tree.GetItemRect(m_tree.GetFirstVisibleItem(), &rc, FALSE));
  // Item rectangles move with the scrolling: the first visible row starts at 0.
  EXPECT_EQ(rc.top, 0);
  m_tree.SendMessage(WM_VSCROLL, SB_BOTTOM);
  // The last position is the one at which the final page just fills the window: 36 rows less the
  // visible count.
  EXPECT_EQ(m_tree.GetScrollPos(SB_VERT), 36 - static_cast<int>(m_tree.GetVisibleCount()));
  // Selecting an item above brings it into view.
  m_tree.SelectItem(m_tree.GetRootItem());
  EXPECT_EQ(m_tree.GetScrollPos(SB_VERT), 0);
}

TEST_F(TreeCtrlTest, PaintingShowsTheSelectionButtonsAndLines) {
  Fill();
  m_tree.SelectItem(ItemOf(12));
  m_tree.UpdateWindow();
  CDib32* pDib = m_tree.GetBackingDib();
  ASSERT_NE(pDib, nullptr);
  RECT rcText{};
  ASSERT_TRUE(m_tree.GetItemRect(ItemOf(12), &rcText, TRUE));
  // Without the focus the selection shows in the face colour (TVS_SHOWSELALWAYS).
  EXPECT_EQ(pDib->GetPixel(rcText.left + 1, rcText.top + 1), GetSysColor(COLOR_BTNFACE));
  m_tree.SetFocus();
  m_tree.UpdateWindow();
  EXPECT_EQ(pDib->GetPixel(rcText.left + 1, rcText.top + 2), GetSysColor(COLOR_HIGHLIGHT));
  // Item 1's button: a frame with a minus (expanded); item 2's has a plus.
  const int cy = m_tree.GetItemHeight();
  const int xMid = static_cast<int>(m_tree.GetIndent()) / 2;
  const COLORREF crSign = GetSysColor(COLOR_WINDOWTEXT);
  // The sign is centred on (xMid, cy / 2). Two pixels left lies on the horizontal stroke that both
  // signs have; two pixels up lies on the vertical stroke that only a plus has. Item 2 is the
  // fifth row, hence 4 * cy.
  EXPECT_EQ(pDib->GetPixel(xMid - 2, cy / 2), crSign);
  EXPECT_NE(pDib->GetPixel(xMid, cy / 2 - 2), crSign);
  EXPECT_EQ(pDib->GetPixel(xMid, 4 * cy + cy / 2 - 2), crSign);
  // A dotted line runs down from item 1 to item 2 past the children.
  int nDots = 0;
  for (int y = cy; y < 4 * cy; ++y) nDots += pDib->GetPixel(xMid, y) == GetSysColor(COLOR_GRAYTEXT);
  // The line crosses three rows with every second pixel set, about 3 * cy / 2 dots; the 2 is slack
  // for the ends.
  EXPECT_GE(nDots, 3 * cy / 2 - 2);
  // Nothing below the last row.
  EXPECT_EQ(pDib->GetPixel(100, 6 * cy), GetSysColor(COLOR_WINDOW));
}

// Multiple selection
// ============================================================================================

TEST_F(TreeCtrlTest, ClicksSelectToggleAndExtend) {
  Fill();
  Click(ItemOf(11));
  EXPECT_EQ(SelectedData(), (std::vector<LPARAM>{11}));
  EXPECT_EQ(m_tree.GetSelectedItem(), ItemOf(11));
  Click(ItemOf(13), MK_CONTROL);
  EXPECT_EQ(SelectedData(), (std::vector<LPARAM>{11, 13}));
  // The caret is a state of its own: it moves to 13 while 11 remains selected.
  EXPECT_EQ(m_tree.GetItemState(ItemOf(13), TVIS_FOCUSED), static_cast<UINT>(TVIS_FOCUSED));
  EXPECT_EQ(m_tree.GetItemState(ItemOf(11), TVIS_FOCUSED), 0u);
  // Ctrl-click on a selected item deselects only it.
  Click(ItemOf(11), MK_CONTROL);
  EXPECT_EQ(SelectedData(), (std::vector<LPARAM>{13}));
  // Shift-click with no anchor: from the caret (11 since the Ctrl-click).
  Click(m_h1, MK_SHIFT);
  // The range runs from 11 up to 1 and replaces the old selection, so 13 drops out.
  EXPECT_EQ(SelectedData(), (std::vector<LPARAM>{1, 11}));
  Click(m_h2, MK_SHIFT);
  // The first Shift-click left 11 as the anchor. The range now runs from there down to 2, and item
  // 1 is dropped.
  EXPECT_EQ(SelectedData(), (std::vector<LPARAM>{11, 12, 13, 2}));
  // A plain click selects only the item; every click was one gesture.
  Click(ItemOf(12));
  EXPECT_EQ(SelectedData(), (std::vector<LPARAM>{12}));
  EXPECT_EQ(m_tree.m_nBegins, 6);
  EXPECT_EQ(m_tree.m_nEnds, 6);
  EXPECT_EQ(Count(NM_CLICK), 6u);
}

TEST_F(TreeCtrlTest, ShiftArrowsExtendAndCtrlArrowsMoveOnlyTheCaret) {
  Fill();
  Click(ItemOf(11));
  m_tree.SetFocus();
  CInputScript script(m_host);
  // The script really presses and releases Shift, in contrast to the clicks, which pass it as a
  // mouse flag.
  script.Key(&m_tree, VK_SHIFT).Key(&m_tree, VK_DOWN).Key(&m_tree, VK_DOWN).Key(&m_tree, VK_SHIFT, false).Run();
  EXPECT_EQ(SelectedData(), (std::vector<LPARAM>{11, 12, 13}));
  EXPECT_EQ(m_tree.GetSelectedItem(), ItemOf(13));
  CInputScript(m_host).Key(&m_tree, VK_SHIFT).Key(&m_tree, VK_UP).Key(&m_tree, VK_SHIFT, false).Run();
  // The anchor stays at 11 although Shift was released in between. Moving the caret from 13 up to
  // 12 therefore shrinks the range by one.
  EXPECT_EQ(SelectedData(), (std::vector<LPARAM>{11, 12}));
  CInputScript(m_host).Key(&m_tree, VK_CONTROL).Key(&m_tree, VK_DOWN).Key(&m_tree, VK_DOWN).Key(&m_tree, VK_CONTROL, false).Run();
  EXPECT_EQ(SelectedData(), (std::vector<LPARAM>{11, 12}));
  // GetSelectedItem returns the caret, which need not be selected: it moved from 12 over 13 to 2
  // while the selection stayed at 11 and 12.
  EXPECT_EQ(m_tree.GetSelectedItem(), m_h2);
  // A plain arrow selects only where the caret goes.
  CInputScript(m_host).Key(&m_tree, VK_UP).Run();
  EXPECT_EQ(SelectedData(), (std::vector<LPARAM>{13}));
}

TEST_F(TreeCtrlTest, ARefusedChangeKeepsTheItemsState) {
  Fill();
  Click(ItemOf(11));
  // Set only after the first click, which has to succeed to give the test a selection to defend.
  m_parent.m_bRefuseSelection = true;
  EXPECT_FALSE(m_tree.SetItemState(ItemOf(12), TVIS_SELECTED, TVIS_SELECTED));
  // Deselecting is refused in the same way as selecting, so item 11 keeps its state.
  EXPECT_FALSE(m_tree.SetItemState(ItemOf(11), 0, TVIS_SELECTED));
  Click(ItemOf(13), MK_CONTROL);
  EXPECT_EQ(SelectedData(), (std::vector<LPARAM>{11}));
  // The refused Ctrl-click does not move the caret to 13 either.
  EXPECT_EQ(m_tree.GetSelectedItem(), ItemOf(11));
}

TEST_F(TreeCtrlTest, CollapsingHidesNoSelectionAndTakesTheCaretAway) {
  Fill();
  Click(ItemOf(12));
  Click(ItemOf(13), MK_CONTROL);
  ASSERT_TRUE(m_tree.Expand(m_h1, TVE_COLLAPSE));
  // The caret was on 13, now hidden. It becomes null and does not pass to the collapsed parent.
  EXPECT_EQ(m_tree.GetSelectedItem(), nullptr);
  EXPECT_EQ(m_tree.GetItemState(ItemOf(1), TVIS_SELECTED), 0u);
  // Walks by child and sibling because ItemOf sees only visible rows and would not find these.
  for (HTREEITEM h = m_tree.GetChildItem(m_h1); h; h = m_tree.GetNextSiblingItem(h)) EXPECT_EQ(m_tree.GetItemState(h, TVIS_SELECTED), 0u);
  EXPECT_EQ(m_tree.GetSelectedCount(), 0);
}

TEST_F(TreeCtrlTest, RubberBandSelectsWhatItMeetsAndAClickOnEmptySpaceClears) {
  Fill();
  Click(m_h2);
  const int cy = m_tree.GetItemHeight();
  // A press on empty space right of the labels with no move beyond the drag distance.
  m_parent.m_codes.clear();
  // The pointer moves only 3 by 2 pixels, so the release counts as a click on empty space. It
  // clears the selection of item 2 and reports one NM_CLICK.
  CInputScript(m_host).LDown(&m_tree, 190, cy + 2).Move(&m_tree, 193, cy + 4).LUp(&m_tree, 193, cy + 4).Run();
  EXPECT_EQ(m_tree.GetSelectedCount(), 0);
  EXPECT_EQ(Count(NM_CLICK), 1u);
  // A band from row 1 to row 3 selects 11, 12 and 13 in one gesture.
  const int nGestures = m_tree.m_nEnds;
  // The press lies in row 1 and the last move in row 3. Two moves are sent, yet the band must
  // count as a single gesture.
  CInputScript(m_host).LDown(&m_tree, 190, cy + 2).Move(&m_tree, 150, 2 * cy).Move(&m_tree, 150, 3 * cy + 3).LUp(&m_tree, 150, 3 * cy + 3).Run();
  EXPECT_EQ(SelectedData(), (std::vector<LPARAM>{11, 12, 13}));
  EXPECT_EQ(m_tree.m_nEnds, nGestures + 1);
  // With Ctrl a band over remembered items deselects them and keeps the others.
  Click(m_h2, MK_CONTROL);
  CInputScript(m_host).LDown(&m_tree, 190, cy + 2, MK_CONTROL).Move(&m_tree, 150, 2 * cy + 3, MK_CONTROL).LUp(&m_tree, 150, 2 * cy + 3, MK_CONTROL).Run();
  EXPECT_EQ(SelectedData(), (std::vector<LPARAM>{13, 2}));
  // Escape deselects everything.
  CInputScript(m_host).LDown(&m_tree, 190, cy + 2).Move(&m_tree, 150, 3 * cy).Key(&m_tree, VK_ESCAPE).LUp(&m_tree, 150, 3 * cy).Run();
  EXPECT_EQ(m_tree.GetSelectedCount(), 0);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(TreeCtrlTest, RubberBandLeavesNoTraceAndScrollsWhileThePointerRestsBelow) {
  for (int i = 1; i <= 9; ++i) m_tree.Expand(m_parent.Insert(TVI_ROOT, i), TVE_EXPAND);
  m_tree.UpdateWindow();
  const CDib32& dib = *m_tree.GetBackingDib();
  // A copy is needed because dib refers to the live bitmap, which the band is about to draw over.
  const std::vector<DWORD> before(dib.GetBits(), dib.GetBits() + static_cast<size_t>(dib.GetWidth()) * dib.GetHeight());
  const COLORREF crPress = dib.GetPixel(150, 3);
  // A band drawn and ended with nothing selected leaves the picture as it was.
  CInputScript(m_host).LDown(&m_tree, 150, 3).Move(&m_tree, 160, 6).Check([&] {
    // Runs in the middle of the script while the band is up. The press point is a corner of the
    // band, so its colour must differ there; this shows that the later comparison has something to
    // undo.
    EXPECT_NE(dib.GetPixel(150, 3), crPress);
  }).Key(&m_tree, VK_ESCAPE).LUp(&m_tree, 160, 6).Run();
  m_tree.UpdateWindow();
  EXPECT_TRUE(std::equal(before.begin(), before.end(), dib.GetBits()));
  // Held below the window: one line at the first move, then one per 75 ms tick.
  const int cy = m_tree.GetItemHeight();
  std::vector<int> tops;
  CInputScript script(m_host);
  // The window is 160 pixels high, so y = 200 lies below it. Calls on the script only queue steps;
  // the checks fill tops later, during Run.
  script.LDown(&m_tree, 150, 3).Move(&m_tree, 150, 200).Check([&] { tops.push_back(m_tree.GetScrollPos(SB_VERT)); });
  for (int i = 0; i < 3; ++i) script.Clock(75).Check([&] { tops.push_back(m_tree.GetScrollPos(SB_VERT)); });
  script.LUp(&m_tree, 150, 200).Run();
  // The first value is the scroll at the move itself, and the three ticks add one line each.
  EXPECT_EQ(tops, (std::vector<int>{1, 2, 3, 4}));
  // Everything from the press down to the pointer is selected.
  std::vector<HTREEITEM> list;
  m_tree.GetSelectedList(list);
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list.front(), m_tree.GetRootItem());
  RECT rcLast{}, rcNext{};
  ASSERT_TRUE(m_tree.GetItemRect(list.back(), &rcLast, FALSE));
  ASSERT_TRUE(m_tree.GetItemRect(m_tree.GetNextVisibleItem(list.back()), &rcNext, FALSE));
  // Together the two checks say that the last selected row is the one containing y = 200, even
  // though that row is outside the window.
  EXPECT_LE(rcLast.top, 200);
  EXPECT_GT(rcNext.top, 200);
  // Counts the rows above the last one from the window's top, then the 4 scrolled off, then the
  // row itself. With a row height of 16, for example, the last row would start at 192, giving 12 +
  // 4 + 1 = 17.
  EXPECT_EQ(static_cast<int>(list.size()), (rcLast.top / cy) + 4 + 1);
}

}  // namespace

namespace {

TEST(DibToolTipPlacement, ThePopupStaysOnTheNearestMonitor) {
  const std::vector<RECT> monitors{{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}};
  const SIZE picture{80, 80};
  const int nText = 15;
  struct {
    POINT pt;
    POINT want;
  } cases[] = {
      {{100, 100}, {100, 119}},                  // below and right of the pointer
      {{1900, 100}, {1831, 119}},                // held off the right edge
      {{100, 1070}, {100, 1070 - nText - 93}},   // above near the bottom
      {{3190, 1000}, {3111, 1000 - nText - 93}}, // on the second monitor's corner
      {{1950, 1050}, {1950, 1050 - nText - 93}}, // below the second monitor: the nearest
  };
  for (const auto& c : cases) {
    const RECT rc = CDibToolTip::PlaceNear(c.pt, picture, nText, monitors);
    EXPECT_EQ(rc.left, c.want.x) << c.pt.x << "," << c.pt.y;
    EXPECT_EQ(rc.top, c.want.y) << c.pt.x << "," << c.pt.y;
    EXPECT_EQ(rc.right - rc.left, 89);
    EXPECT_EQ(rc.bottom - rc.top, nText + 89);
  }
}

TEST(CutUtf8, CutsAtACharacterBoundary) {
  const std::string strText = "ab\xC3\xA9\xE2\x82\xAC";  // a b e-acute euro
  // The characters end at bytes 2, 4 and 7. A limit of 3 would split the e-acute and falls back to
  // 2, a limit of 6 would split the euro sign and falls back to 4, and a limit beyond the length
  // returns the whole text.
  const std::pair<size_t, std::string> cases[] = {{2, "ab"}, {3, "ab"}, {4, "ab\xC3\xA9"}, {6, "ab\xC3\xA9"}, {7, strText}, {9, strText}};
  for (const auto& [nMax, strWant] : cases) EXPECT_EQ(KCutUtf8(strText, nMax), strWant) << nMax;
}

}  // namespace
