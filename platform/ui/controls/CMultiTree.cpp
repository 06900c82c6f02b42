/*
 * Adds multiple selection to a tree whose base class knows one selected item: that item serves as
 * the caret (TVIS_FOCUSED), while TVIS_SELECTED is kept on each item by itself. Mouse presses, the
 * rubber band and keys all end in SetItemState, which moves the caret, asks and tells the parent
 * about selection changes, and leaves other bits to the base. Gestures are bracketed by
 * BeginGesture and EndGesture, and the mouse ones run their own message loops while they hold the
 * capture. With m_bMulti off, input goes to the base class.
 */
#include "platform/ui/controls/CMultiTree.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include "platform/KeyState.h"
#include "platform/ui/core/CClientDC.h"
#include "platform/ui/core/UiQueue.h"

IMPLEMENT_DYNAMIC(CMultiTree, CTreeCtrl)

namespace {
enum : UINT_PTR { kScrollTimer = 1 };
constexpr UINT kScrollPeriod = 75;

// Without a UI host the drag distance falls back to 4 pixels.
int DragMetric(int nIndex) {
  VUiHost* pHost = KGetUiHost();
  return pHost ? pHost->GetSystemMetrics(nIndex) : 4;
}

// The outline of the rectangle inverted: drawing it twice leaves the pixels as they were.
void InvertOutline(CWnd* pWnd, const RECT& rc) {
  if (IsRectEmpty(&rc) && rc.left == rc.right && rc.top == rc.bottom) return;
  CClientDC dc(pWnd);
  // The corners belong to the top and bottom edges; the sides stop short of them, because a pixel
  // inverted twice would look untouched.
  const RECT edges[4] = {
      {rc.left, rc.top, rc.right, rc.top + 1},
      {rc.left, rc.bottom - 1, rc.right, rc.bottom},
      {rc.left, rc.top + 1, rc.left + 1, rc.bottom - 1},
      {rc.right - 1, rc.top + 1, rc.right, rc.bottom - 1},
  };
  for (const RECT& edge : edges)
    if (edge.right > edge.left && edge.bottom > edge.top) dc.InvertRect(&edge);
}
}  // namespace

// The focus bit is never read from the item: it is masked out of the base call and derived from
// the base's selected item.
UINT CMultiTree::GetItemState(HTREEITEM hItem, UINT nStateMask) const {
  UINT nState = CTreeCtrl::GetItemState(hItem, nStateMask & ~static_cast<UINT>(TVIS_FOCUSED));
  if ((nStateMask & TVIS_FOCUSED) && hItem && hItem == GetSelectedItem()) nState |= TVIS_FOCUSED;
  return nState;
}

BOOL CMultiTree::MoveCaret(HTREEITEM hItem) {
  // The previous value is put back rather than false, so that a call nested in another
  // notification leaves the flag raised for the outer one.
  const bool bWas = m_bNotifying;
  m_bNotifying = true;
  const BOOL bDone = SelectItem(hItem);
  m_bNotifying = bWas;
  return bDone;
}

// Goes straight to the base class and so skips the notifications that SetItemState sends; it
// repairs marks that a caret move disturbed.
void CMultiTree::MarkSelected(HTREEITEM hItem, bool bSelected) {
  CTreeCtrl::SetItemState(hItem, bSelected ? TVIS_SELECTED : 0u, TVIS_SELECTED);
}

// Works in three steps: the caret (focus bit), then the selection bit with its notifications, then
// whatever bits remain. FALSE means the item was null or the root, the caret could not move, the
// parent refused the selection change, or the base call failed.
BOOL CMultiTree::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask) {
  if (!m_bMulti) return CTreeCtrl::SetItemState(hItem, nState, nStateMask);
  if (!hItem || hItem == TVI_ROOT) return FALSE;
  HTREEITEM hCaret = GetSelectedItem();
  const bool bItemIsCaret = hItem == hCaret;
  const bool bCaretSelected = hCaret && CTreeCtrl::GetItemState(hCaret, TVIS_SELECTED);
  const bool bItemSelected = CTreeCtrl::GetItemState(hItem, TVIS_SELECTED) != 0;
  // Holds the bits still to be dealt with; each step below clears those it has settled.
  UINT nRemaining = nStateMask & ~static_cast<UINT>(TVIS_FOCUSED);
  if (nStateMask & TVIS_FOCUSED) {
    if (nState & TVIS_FOCUSED) {
      if (hCaret && !bItemIsCaret && bCaretSelected) {
        // The old caret keeps its selection when the caret leaves it.
        MoveCaret(nullptr);
        MarkSelected(hCaret, true);
      }
      if (!MoveCaret(hItem)) return FALSE;
      if (nStateMask & TVIS_SELECTED) {
        // Moving the caret to another item selects it on the way, so the selection bit is done. An
        // item that was already the caret but unselected gains nothing from the move and still
        // goes through the notified change below.
        if ((nState & TVIS_SELECTED) && (!bItemIsCaret || bCaretSelected)) nRemaining &= ~static_cast<UINT>(TVIS_SELECTED);
      } else if (!bItemSelected) {
        MarkSelected(hItem, false);  // focus alone does not select
      }
    } else if (bItemIsCaret) {
      MoveCaret(nullptr);
      // Taking the caret away also takes the selection mark, so a selected item gets it back
      // unless the caller asked for it to be cleared.
      if ((nStateMask & TVIS_SELECTED) && (nState & TVIS_SELECTED)) {
        if (bItemSelected) {
          MarkSelected(hItem, true);
          nRemaining &= ~static_cast<UINT>(TVIS_SELECTED);
        }
      } else if (!(nStateMask & TVIS_SELECTED) && bItemSelected) {
        MarkSelected(hItem, true);
      }
    }
  }
  if (nRemaining & TVIS_SELECTED) {
    const bool bWant = (nState & TVIS_SELECTED) != 0;
    // Only a real change is told. The item travels in itemNew when it is being selected and in
    // itemOld when it is being deselected, and a non-zero answer to TVN_SELCHANGING leaves it as
    // it was.
    if (bWant != (CTreeCtrl::GetItemState(hItem, TVIS_SELECTED) != 0)) {
      NMTREEVIEW nm;
      nm.hdr.code = TVN_SELCHANGING;
      nm.action = TVC_UNKNOWN;
      TVITEM& item = bWant ? nm.itemNew : nm.itemOld;
      item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
      item.hItem = hItem;
      item.lParam = static_cast<LPARAM>(GetItemData(hItem));
      item.state = CTreeCtrl::GetItemState(hItem, ~0u);
      if (SendNotify(&nm.hdr) != 0) return FALSE;
      MarkSelected(hItem, bWant);
      nm.hdr.code = TVN_SELCHANGED;
      SendNotify(&nm.hdr);
    }
    nRemaining &= ~static_cast<UINT>(TVIS_SELECTED);
  }
  if (nRemaining) return CTreeCtrl::SetItemState(hItem, nState, nRemaining);
  return TRUE;
}

// A null item takes the caret away from its holder and leaves that item's selection as it was.
void CMultiTree::SelectItemAsCaret(HTREEITEM hItem) {
  if (hItem) SetItemState(hItem, TVIS_FOCUSED, TVIS_FOCUSED);
  else if (HTREEITEM hCaret = GetSelectedItem()) SetItemState(hCaret, 0, TVIS_FOCUSED);
}

// This walk and the ones below follow the visible items, so an item inside a collapsed branch is
// not found; DeselectHiddenBy clears such items when the branch closes.
HTREEITEM CMultiTree::GetFirstSelected() const {
  for (HTREEITEM h = GetRootItem(); h; h = GetNextVisibleItem(h))
    if (CTreeCtrl::GetItemState(h, TVIS_SELECTED)) return h;
  return nullptr;
}

HTREEITEM CMultiTree::GetNextSelected(HTREEITEM hItem) const {
  for (HTREEITEM h = GetNextVisibleItem(hItem); h; h = GetNextVisibleItem(h))
    if (CTreeCtrl::GetItemState(h, TVIS_SELECTED)) return h;
  return nullptr;
}

int CMultiTree::GetSelectedCount() const {
  int nCount = 0;
  for (HTREEITEM h = GetRootItem(); h; h = GetNextVisibleItem(h))
    if (CTreeCtrl::GetItemState(h, TVIS_SELECTED)) ++nCount;
  return nCount;
}

void CMultiTree::GetSelectedList(std::vector<HTREEITEM>& list) const {
  list.clear();
  for (HTREEITEM h = GetFirstSelected(); h; h = GetNextSelected(h)) list.push_back(h);
}

void CMultiTree::SelectAll(BOOL bSelect) { SelectAllExcept(bSelect, nullptr); }

void CMultiTree::SelectAllExcept(BOOL bSelect, HTREEITEM hExcept) {
  const UINT nWant = bSelect ? TVIS_SELECTED : 0u;
  // Items already in the wanted state are skipped, and with a null hExcept none is spared.
  for (HTREEITEM h = GetRootItem(); h; h = GetNextVisibleItem(h))
    if (h != hExcept && CTreeCtrl::GetItemState(h, TVIS_SELECTED) != nWant) SetItemState(h, nWant, TVIS_SELECTED);
}

// The ends may come in either order. With rows A to E, hFirst = D and hLast = B, the walk meets B
// first, sets hEnd to D, selects B, C and D, and with bClearOthers deselects A and E. Both ends
// should be visible: if one lies in a collapsed branch, the range runs from the other to the last
// row.
void CMultiTree::SelectRange(HTREEITEM hFirst, HTREEITEM hLast, BOOL bClearOthers) {
  HTREEITEM hEnd = nullptr;  // the end still to be met once inside the range
  bool bAfter = false;
  for (HTREEITEM h = GetRootItem(); h; h = GetNextVisibleItem(h)) {
    const bool bSelected = CTreeCtrl::GetItemState(h, TVIS_SELECTED) != 0;
    if (!hEnd && !bAfter && (h == hFirst || h == hLast)) {
      hEnd = h == hFirst ? hLast : hFirst;
      if (h == hEnd) {  // one item
        if (!bSelected) SetItemState(h, TVIS_SELECTED, TVIS_SELECTED);
        hEnd = nullptr;
        bAfter = true;
        continue;
      }
    }
    if (hEnd) {
      if (!bSelected) SetItemState(h, TVIS_SELECTED, TVIS_SELECTED);
      if (h == hEnd) {
        hEnd = nullptr;
        bAfter = true;
      }
    } else if (bClearOthers && bSelected) {
      SetItemState(h, 0, TVIS_SELECTED);
    }
  }
}

LRESULT CMultiTree::SendNotify(NMHDR* pHeader) {
  const bool bWas = m_bNotifying;
  m_bNotifying = true;
  const LRESULT lResult = Notify(pHeader);
  m_bNotifying = bWas;
  return lResult;
}

void CMultiTree::BeginGesture() {
  // Gestures can nest; only the outermost one opens and closes the selection change.
  if (m_nGesture++ == 0) BeginSelectionChange();
}

void CMultiTree::EndGesture() {
  // A handler may have destroyed the window meanwhile, in which case the count drops but no end is
  // announced.
  if (--m_nGesture == 0 && m_hWnd) EndSelectionChange();
}

// Notifications
// ============================================================================================

void CMultiTree::DeselectHiddenBy(HTREEITEM hCollapsing) {
  HTREEITEM hCaret = GetSelectedItem();
  bool bCaretHidden = false;
  std::vector<HTREEITEM> stack;
  for (HTREEITEM h = GetChildItem(hCollapsing); h; h = GetNextSiblingItem(h)) stack.push_back(h);
  while (!stack.empty()) {
    HTREEITEM h = stack.back();
    stack.pop_back();
    if (h == hCaret) bCaretHidden = true;
    if (CTreeCtrl::GetItemState(h, TVIS_SELECTED)) SetItemState(h, 0, TVIS_SELECTED);
    // What lies under a collapsed child was hidden before, so only expanded children are entered.
    if (CTreeCtrl::GetItemState(h, TVIS_EXPANDED))
      for (HTREEITEM hChild = GetChildItem(h); hChild; hChild = GetNextSiblingItem(hChild)) stack.push_back(hChild);
  }
  // The caret leaves the branch so that the collapsing item is not selected in its place.
  if (bCaretHidden && !CTreeCtrl::GetItemState(hCollapsing, TVIS_SELECTED)) MoveCaret(nullptr);
}

BOOL CMultiTree::OnReflectedNotify(NMHDR* pHeader, LRESULT* /*pResult*/) {
  if (pHeader->code == TVN_DELETEITEM) {
    // The anchor is a bare handle and must not outlive its item.
    if (reinterpret_cast<NMTREEVIEW*>(pHeader)->itemOld.hItem == m_hAnchor) m_hAnchor = nullptr;
  } else if (pHeader->code == TVN_ITEMEXPANDING && m_bMulti) {
    const auto* pTree = reinterpret_cast<NMTREEVIEW*>(pHeader);
    // The low four bits carry the action and higher ones are flags: TVE_COLLAPSE with
    // TVE_COLLAPSERESET is 0x8001 and still counts as a collapse.
    if ((pTree->action & 0xF) == TVE_COLLAPSE) DeselectHiddenBy(pTree->itemNew.hItem);
  }
  return FALSE;
}

// Mouse
// ============================================================================================

void CMultiTree::OnLButtonDown(UINT nFlags, POINT pt) { OnButtonDown(true, nFlags, pt); }
void CMultiTree::OnRButtonDown(UINT nFlags, POINT pt) { OnButtonDown(false, nFlags, pt); }

// Part of the selection changes on the press and the rest on the release, because only the loop in
// between can tell a click from a drag.
void CMultiTree::OnButtonDown(bool bLeft, UINT nFlags, POINT pt) {
  if (!m_bMulti) {
    DefaultButtonDown(bLeft ? UINT{WM_LBUTTONDOWN} : UINT{WM_RBUTTONDOWN}, pt);
    return;
  }
  UINT nHit = 0;
  HTREEITEM hItem = HitTest(pt, &nHit);
  // Expand buttons, and check boxes under the left button, keep the base behaviour and do not
  // touch the selection.
  if (hItem && ((nHit & TVHT_ONITEMBUTTON) || (bLeft && (GetStyle() & TVS_CHECKBOXES) && (nHit & TVHT_ONITEMSTATEICON)))) {
    DefaultButtonDown(bLeft ? UINT{WM_LBUTTONDOWN} : UINT{WM_RBUTTONDOWN}, pt);
    return;
  }
  if (!hItem || !(nHit & TVHT_ONITEM)) {
    RubberBand(bLeft, nFlags, pt);
    return;
  }
  const bool bShift = (nFlags & MK_SHIFT) != 0, bCtrl = (nFlags & MK_CONTROL) != 0;
  BeginGesture();
  // The press.
  if (bLeft && bShift) {
    if (!m_hAnchor) m_hAnchor = GetSelectedItem();
    // The anchor stays where it is, so further Shift clicks swing the range around it. Ctrl with
    // Shift adds the range to what is selected.
    SelectRange(m_hAnchor, hItem, !bCtrl);
    SetItemState(hItem, TVIS_FOCUSED, TVIS_FOCUSED);
  } else if (bLeft && bCtrl) {
    // The toggle waits for the release, so that a Ctrl drag does not first deselect the item it
    // starts on.
    m_hAnchor = nullptr;
  } else if (!bLeft && bCtrl && !bShift) {
    m_hAnchor = hItem;
  } else if (!bLeft && bShift) {
  } else {
    // A press on an item already selected leaves the others selected, so that a drag can take them
    // all; a plain left click reduces the selection on the release.
    if (!CTreeCtrl::GetItemState(hItem, TVIS_SELECTED)) {
      SelectAllExcept(FALSE, hItem);
      SetItemState(hItem, TVIS_SELECTED | TVIS_FOCUSED, TVIS_SELECTED | TVIS_FOCUSED);
    }
    if (bLeft) m_hAnchor = nullptr;
  }
  // Wait for the release (a click) or a move beyond the drag distance (a drag).
  const int cxDrag = DragMetric(SM_CXDRAG), cyDrag = DragMetric(SM_CYDRAG);
  const UINT nUp = bLeft ? UINT{WM_LBUTTONUP} : UINT{WM_RBUTTONUP};
  bool bClick = false, bDrag = false;
  SetCapture();
  while (GetCapture() == this) {
    MSG msg;
    const BOOL bGot = GetMessage(&msg);
    if (bGot <= 0) {
      // This loop has taken WM_QUIT out of the queue, so it is posted again for the outer loop.
      if (bGot == 0) PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (msg.message == WM_MOUSEMOVE && msg.hwnd == this) {
      const int x = GET_X_LPARAM(msg.lParam), y = GET_Y_LPARAM(msg.lParam);
      // The move must exceed the distance: with 4 pixels, a move of 4 is still a click and 5
      // starts a drag.
      if (std::abs(x - pt.x) > cxDrag || std::abs(y - pt.y) > cyDrag) {
        bDrag = true;
        break;
      }
    } else if (msg.message == nUp) {
      bClick = true;
      break;
    } else {
      DispatchMessage(&msg);
    }
  }
  if (GetCapture() == this) ReleaseCapture();
  // Messages dispatched in the loop may have destroyed the window.
  if (!m_hWnd) return;
  if (bClick) {
    if (bLeft && !bShift) {
      if (bCtrl) {
        const bool bSelected = CTreeCtrl::GetItemState(hItem, TVIS_SELECTED) != 0;
        SetItemState(hItem, (bSelected ? 0u : static_cast<UINT>(TVIS_SELECTED)) | TVIS_FOCUSED, TVIS_SELECTED | TVIS_FOCUSED);
      } else {
        SelectAllExcept(FALSE, hItem);
        SetItemState(hItem, TVIS_SELECTED | TVIS_FOCUSED, TVIS_SELECTED | TVIS_FOCUSED);
      }
    }
    SetFocus();
    NMTREEVIEW nm;
    nm.hdr.code = bLeft ? NM_CLICK : NM_RCLICK;
    nm.itemNew.hItem = hItem;
    SendNotify(&nm.hdr);
  } else if (bDrag) {
    // The dragged item has to be part of the selection, which a Ctrl press has not yet seen to.
    SetItemState(hItem, TVIS_SELECTED | TVIS_FOCUSED, TVIS_SELECTED | TVIS_FOCUSED);
    if (!(GetStyle() & TVS_DISABLEDRAGDROP)) {
      NMTREEVIEW nm;
      nm.hdr.code = bLeft ? TVN_BEGINDRAG : TVN_BEGINRDRAG;
      nm.itemNew.hItem = hItem;
      nm.itemNew.lParam = static_cast<LPARAM>(GetItemData(hItem));
      // The parent gets the point of the press, not the point where the drag was recognised.
      nm.ptDrag = pt;
      SendNotify(&nm.hdr);
    }
  }
  EndGesture();
}

void CMultiTree::RubberBand(bool bLeft, UINT nFlags, POINT pt) {
  const bool bShift = (nFlags & MK_SHIFT) != 0, bCtrl = (nFlags & MK_CONTROL) != 0;
  SetFocus();
  SetCapture();
  std::unordered_set<HTREEITEM> remembered;
  // With Shift or Ctrl the earlier selection is kept aside, because the band is judged against it
  // on each move.
  if (bShift || bCtrl)
    for (HTREEITEM h = GetFirstSelected(); h; h = GetNextSelected(h)) remembered.insert(h);
  // The timer keeps the tree scrolling while the pointer rests outside the client area and sends
  // no moves.
  SetTimer(kScrollTimer, kScrollPeriod);
  const int cyRow = GetItemHeight();
  // The press in scrolled coordinates, so that it stays put while the tree scrolls.
  const POINT ptStart{pt.x + GetScrollX(), pt.y + GetTopRow() * cyRow};
  const int cxDrag = DragMetric(SM_CXDRAG), cyDrag = DragMetric(SM_CYDRAG);
  BeginGesture();
  bool bDragging = false, bDrawn = false;
  RECT rcDrawn{0, 0, 0, 0};
  MSG msgEnd{};
  bool bEnded = false;
  auto erase = [&] {
    if (bDrawn) InvertOutline(this, rcDrawn);
    bDrawn = false;
  };
  auto onPosition = [&](POINT ptNow) {
    if (!bDragging) {
      const POINT ptScrolled{ptNow.x + GetScrollX(), ptNow.y + GetTopRow() * cyRow};
      if (std::abs(ptScrolled.x - ptStart.x) <= cxDrag && std::abs(ptScrolled.y - ptStart.y) <= cyDrag) return;
      bDragging = true;
      if (!bShift && !bCtrl) SelectAll(FALSE);
    }
    // The old outline goes before any scrolling, while its pixels are still where it was drawn.
    erase();
    RECT rcClient;
    GetClientRect(&rcClient);
    if (ptNow.y < 0) OnVScroll(SB_LINEUP, 0, nullptr);
    else if (ptNow.y >= rcClient.bottom) OnVScroll(SB_LINEDOWN, 0, nullptr);
    if (ptNow.x < 0) OnHScroll(SB_LINELEFT, 0, nullptr);
    else if (ptNow.x >= rcClient.right) OnHScroll(SB_LINERIGHT, 0, nullptr);
    const POINT ptFrom{ptStart.x - GetScrollX(), ptStart.y - GetTopRow() * cyRow};
    // The right and bottom edges are exclusive, so 1 is added to take in the pixel under the
    // pointer.
    const RECT rcBand{std::min(ptFrom.x, ptNow.x), std::min(ptFrom.y, ptNow.y), std::max(ptFrom.x, ptNow.x) + 1,
                      std::max(ptFrom.y, ptNow.y) + 1};
    // The selection from the band.
    const std::vector<SRow>& rows = Rows();
    // The handles are copied first, because SetItemState notifies the parent and a handler could
    // change the rows during the walk.
    std::vector<HTREEITEM> items;
    items.reserve(rows.size());
    for (const SRow& row : rows) items.push_back(row.hItem);
    for (HTREEITEM h : items) {
      RECT rcItem;
      if (!GetItemRect(h, &rcItem, m_bTextOnlyHits)) continue;
      RECT rcMeet;
      const bool bMeets = IntersectRect(&rcMeet, &rcItem, &rcBand) != FALSE;
      const bool bSelected = CTreeCtrl::GetItemState(h, TVIS_SELECTED) != 0;
      const bool bRemembered = remembered.count(h) != 0;
      // Under Ctrl the band deselects remembered items, and they come back when it moves off.
      // Under Shift a remembered item it touches is forgotten and from then on follows the band
      // like the rest: selected inside, deselected outside.
      if (bMeets) {
        if (bRemembered && bCtrl) {
          if (bSelected) SetItemState(h, 0, TVIS_SELECTED);
        } else {
          if (bRemembered && bShift) remembered.erase(h);
          if (!bSelected) SetItemState(h, TVIS_SELECTED, TVIS_SELECTED);
        }
      } else if (bRemembered) {
        if (!bSelected) SetItemState(h, TVIS_SELECTED, TVIS_SELECTED);
      } else if (bSelected) {
        SetItemState(h, 0, TVIS_SELECTED);
      }
    }
    // Pending painting is done before the outline is drawn, or it would wipe out part of it and a
    // later erase would leave stray lines.
    UpdateWindow();
    GetClientRect(&rcClient);
    // The clipped rectangle is kept, so that erasing inverts the same pixels.
    IntersectRect(&rcDrawn, &rcBand, &rcClient);
    InvertOutline(this, rcDrawn);
    bDrawn = true;
  };
  while (GetCapture() == this) {
    MSG msg;
    const BOOL bGot = GetMessage(&msg);
    if (bGot <= 0) {
      if (bGot == 0) PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (msg.message == WM_KEYDOWN) {
      // Escape clears the whole selection, remembered items included.
      if (msg.wParam == VK_ESCAPE) {
        SelectAll(FALSE);
        break;
      }
      DispatchMessage(&msg);
    } else if (msg.message == WM_TIMER && msg.hwnd == this && msg.wParam == kScrollTimer) {
      POINT ptCursor{0, 0};
      ::GetCursorPos(&ptCursor);
      ScreenToClient(&ptCursor);
      RECT rcClient;
      GetClientRect(&rcClient);
      // Inside the client area the timer message is merely passed on; outside, it stands in for a
      // mouse move at the cursor.
      if (PtInRect(&rcClient, ptCursor)) DispatchMessage(&msg);
      else onPosition(ptCursor);
    } else if (msg.message == WM_MOUSEMOVE && msg.hwnd == this) {
      onPosition(POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)});
    } else if (msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONUP) {
      // The release is held back and dispatched at the very end, after the capture, the timer and
      // the gesture are done with.
      msgEnd = msg;
      bEnded = true;
      break;
    } else if (msg.message == WM_PAINT && msg.hwnd == this) {
      // The band is drawn over the painted picture again.
      const bool bWasDrawn = bDrawn;
      erase();
      DispatchMessage(&msg);
      if (bWasDrawn) {
        InvertOutline(this, rcDrawn);
        bDrawn = true;
      }
    } else {
      DispatchMessage(&msg);
    }
  }
  if (!m_hWnd) return;
  KillTimer(kScrollTimer);
  if (GetCapture() == this) ReleaseCapture();
  erase();
  if (!bDragging && !bShift && !bCtrl) SelectAll(FALSE);  // a click on empty space
  NMHDR header;
  header.code = bLeft ? NM_CLICK : NM_RCLICK;
  SendNotify(&header);
  EndGesture();
  if (bEnded) DispatchMessage(&msgEnd);
}

// Keys
// ============================================================================================

void CMultiTree::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!m_bMulti) {
    CTreeCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
    return;
  }
  const bool bShift = GetKeyState(VK_SHIFT) < 0, bCtrl = GetKeyState(VK_CONTROL) < 0;
  const bool bVertical = nChar == VK_UP || nChar == VK_DOWN;
  BeginGesture();
  HTREEITEM hOld = GetSelectedItem();
  if (bVertical) {
    // The first arrow key with Shift or Ctrl fixes the anchor at the caret. A plain arrow forgets
    // it and clears the selection before the base class moves on.
    if (!m_hAnchor) m_hAnchor = hOld;
    if (!bShift && !bCtrl) {
      m_hAnchor = nullptr;
      SelectAll(FALSE);
    }
  }
  if (bVertical && (bShift || bCtrl)) {
    // The caret moves by one; Shift selects the range from the anchor, Ctrl only moves.
    NMTVKEYDOWN key;
    key.hdr.code = TVN_KEYDOWN;
    key.wVKey = static_cast<WORD>(nChar);
    // The base handler is bypassed on this path, so the parent is told of the key here.
    Notify(&key.hdr);
    HTREEITEM hTarget = hOld ? (nChar == VK_UP ? GetPrevVisibleItem(hOld) : GetNextVisibleItem(hOld)) : nullptr;
    // At the first or last row the caret stays put.
    if (!hTarget) hTarget = hOld;
    if (hTarget) {
      // With the anchor on row 3, Shift+Down twice selects rows 3 to 5, and Shift+Up then shrinks
      // that to 3 and 4.
      if (bShift) SelectRange(m_hAnchor ? m_hAnchor : hTarget, hTarget, TRUE);
      SetItemState(hTarget, TVIS_FOCUSED, TVIS_FOCUSED);
      EnsureVisible(hTarget);
    }
  } else {
    CTreeCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
  }
  if (m_hWnd) EndGesture();
}
