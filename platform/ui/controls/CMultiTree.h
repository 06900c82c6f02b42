#pragma once
// A tree in which any number of items are selected (TVIS_SELECTED) while the caret keeps the
// keyboard focus: click, Ctrl-click (toggle), Shift-click (range from the anchor), Shift and
// Ctrl with Up and Down, and a rubber band dragged over empty space that scrolls while the
// pointer is outside the window. Every change of an item's selection asks the parent first
// (TVN_SELCHANGING, which may refuse it) and then tells it (TVN_SELCHANGED), with IsNotifying
// true meanwhile. Each gesture that may change the selection (a press with its click or drag,
// a key, a rubber band) runs between BeginSelectionChange and EndSelectionChange.

#include <vector>

#include "platform/ui/controls/CTreeCtrl.h"

class CMultiTree : public CTreeCtrl {
  DECLARE_DYNAMIC(CMultiTree)
 public:
  // Off: the plain tree's behaviour.
  void SetMultiSelect(bool bMulti) { m_bMulti = bMulti; }
  bool IsMultiSelect() const { return m_bMulti; }
  // Whether the rubber band meets items by their labels (else by their whole rows).
  void SetTextOnlyHitRects(bool bTextOnly) { m_bTextOnlyHits = bTextOnly; }

  // TVIS_FOCUSED reads as set for the caret.
  UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const override;
  // TVIS_FOCUSED moves the caret without changing the selection unless TVIS_SELECTED is in the
  // mask too; TVIS_SELECTED changes ask and tell the parent. FALSE when refused.
  BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask) override;
  // Gives the item the focus; null takes it from the caret.
  void SelectItemAsCaret(HTREEITEM hItem);

  // Selected items among the visible ones, in display order.
  HTREEITEM GetFirstSelected() const;
  HTREEITEM GetNextSelected(HTREEITEM hItem) const;
  int GetSelectedCount() const;
  void GetSelectedList(std::vector<HTREEITEM>& list) const;
  void SelectAll(BOOL bSelect = TRUE);
  void SelectAllExcept(BOOL bSelect, HTREEITEM hExcept);
  // Selects the visible items from one to the other (either order); bClearOthers deselects
  // every other one.
  void SelectRange(HTREEITEM hFirst, HTREEITEM hLast, BOOL bClearOthers = TRUE);
  HTREEITEM GetAnchor() const { return m_hAnchor; }

  // WM_NOTIFY to the control itself and then its parent, with IsNotifying true meanwhile.
  LRESULT SendNotify(NMHDR* pHeader);
  bool IsNotifying() const { return m_bNotifying; }
  // Whether a gesture is running (between BeginSelectionChange and EndSelectionChange).
  bool IsInSelectionGesture() const { return m_nGesture > 0; }

 protected:
  virtual void BeginSelectionChange() {}
  virtual void EndSelectionChange() {}

  void OnLButtonDown(UINT nFlags, POINT pt) override;
  void OnRButtonDown(UINT nFlags, POINT pt) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  // Collapsing deselects the hidden children (the notification still reaches the parent).
  BOOL OnReflectedNotify(NMHDR* pHeader, LRESULT* pResult) override;

  void BeginGesture();
  void EndGesture();

 private:
  void OnButtonDown(bool bLeft, UINT nFlags, POINT pt);
  // Moves the caret itself, as part of a change of this control's own.
  BOOL MoveCaret(HTREEITEM hItem);
  // Sets or clears TVIS_SELECTED without asking.
  void MarkSelected(HTREEITEM hItem, bool bSelected);
  void RubberBand(bool bLeft, UINT nFlags, POINT pt);
  void DeselectHiddenBy(HTREEITEM hCollapsing);

  bool m_bMulti = true;
  HTREEITEM m_hAnchor = nullptr;
  bool m_bNotifying = false;
  bool m_bTextOnlyHits = false;
  int m_nGesture = 0;
};
