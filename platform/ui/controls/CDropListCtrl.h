#pragma once
// A drop list of pictures: a closed control that shows the selected cell and an arrow, and a
// grid that drops below it showing columns x rows cells at a time (scrolled by rows). Neither
// holds the items: both ask the grid's owner, with the cell index in wParam,
//   kDropListItemExists (0x716): non-zero when the cell holds an item;
//   kDropListItemPicture (0x717): lParam points to two ints (cell width, height); the answer is
//     a packed DIB in a memory-manager block (HGLOBAL), or 0; the control frees it;
//   kDropListItemText (0x718): a zero-terminated text made by KNewDropListText, or 0; the
//     control frees it.
// Only shown cells are asked for. When the user chooses a cell, the parent gets WM_COMMAND
// with CBN_SELCHANGE then CBN_SELENDOK (the control's id), and the owner kDropListSelChanged.
// The closed control drops its grid at a click, Return, Space or Alt with Up or Down; with the
// keyboard (shown by a ring round its cell) the arrows, Home and End choose a cell of their own.

#include <string>

#include "platform/ui/core/CWnd.h"
#include "platform/ui/core/DialogControls.h"

enum : UINT {
  kDropListItemExists = 0x716,
  kDropListItemPicture = 0x717,
  kDropListItemText = 0x718,
  kDropListSelChanged = WM_USER + 1,
};

// A text an owner answers kDropListItemText with.
LRESULT KNewDropListText(const std::string& strText);

class CDropListCtrl;

// The grid that drops: a window made each time the list opens, holding the capture until a
// cell is chosen or the list is dismissed (Escape, a click outside). The keyboard's cell, framed,
// starts at the list's selection: the arrow keys, Home and End move it (scrolling to keep it
// shown), Return or Space chooses it.
class CDropListGrid : public CWnd {
  DECLARE_DYNAMIC(CDropListGrid)
 public:
  void SetOwner(CWnd* pOwner) { m_pOwner = pOwner; }
  CWnd* GetOwner() const { return m_pOwner; }
  // The first row shown.
  int GetTopRow() const { return m_nTopRow; }
  // The cell under the point (client pixels); -1 when none holds an item.
  int CellFromPoint(POINT pt) const;
  RECT CellRect(int nCell) const;
  // The tip text of the cell under the pointer (asked for as the pointer enters a cell).
  const std::string& GetTipText() const { return m_strTip; }
  // The keyboard's cell.
  int GetHotCell() const { return m_nHot; }

  // Asks the owner (null without one).
  bool ItemExists(int nCell) const;
  // Draws the cell's picture into the rectangle; false when the owner gave none.
  bool DrawItem(CDC* pDC, int nCell, const RECT& rc) const;
  std::string ItemText(int nCell) const;

 protected:
  friend class CDropListCtrl;
  // Opens below the control; the chosen cell, or -1 when dismissed.
  int Run(CDropListCtrl* pList);

  void OnPaint() override;
  void OnLButtonDown(UINT nFlags, POINT pt) override;
  void OnLButtonUp(UINT nFlags, POINT pt) override;
  void OnMouseMove(UINT nFlags, POINT pt) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, POINT pt) override;
  void OnCaptureChanged(CWnd* pWnd) override;

 private:
  void ScrollTo(int nRow);
  // The keyboard's cell becomes nCell, shown.
  void MoveHot(int nCell);
  // The scroll bar's strip right of the cells (the grid holds the pointer, so the strip's
  // presses come to it): a press moves the bar's thumb under the pointer, a drag goes on.
  bool InScrollStrip(POINT pt) const;
  void ScrollToStripPoint(int y);
  bool m_bDraggingBar = false;
  CWnd* m_pOwner = nullptr;
  CDropListCtrl* m_pList = nullptr;
  int m_nColumns = 1, m_nRows = 1, m_nItems = 0;
  SIZE m_cell{0, 0};
  int m_nTopRow = 0;
  int m_nResult = -2;
  int m_nHot = -1;
  int m_nTipCell = -1;
  std::string m_strTip;
};

class CDropListCtrl : public CWnd {
  DECLARE_DYNAMIC(CDropListCtrl)
 public:
  // Columns and rows shown at a time, and the number of cells (each at least 1).
  void SetDimensions(int nColumns, int nRows, int nItems);
  int GetColumns() const { return m_nColumns; }
  int GetRows() const { return m_nRows; }
  int GetItemCount() const { return m_nItems; }
  // Takes the place of the parent's item nID with the grid (not owned); FALSE without one.
  BOOL Create(CDropListGrid* pGrid, UINT nID, CWnd* pParent);
  using CWnd::Create;

  int GetCurSel() const { return m_nCurSel; }
  // Selects without notifying; -1 clears. Answers the index set, -1 when out of range.
  int SetCurSel(int nCell);
  CDropListGrid* GetGrid() const { return m_pGrid; }
  // Size of one cell: the closed control's picture area.
  SIZE GetCellSize() const;
  // Drops the grid; the chosen cell (selected and notified) or -1.
  int DropDown();

 protected:
  void OnPaint() override;
  void OnLButtonDown(UINT nFlags, POINT pt) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnKillFocus(CWnd* pNewWnd) override;

 private:
  void Choose(int nCell);
  CDropListGrid* m_pGrid = nullptr;
  int m_nColumns = 1, m_nRows = 1, m_nItems = 1;
  int m_nCurSel = -1;
};
