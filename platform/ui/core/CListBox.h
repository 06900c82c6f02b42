#pragma once
// A list box's model: items with their data, the selection (one item, or a set with
// LBS_MULTIPLESEL or LBS_EXTENDEDSEL), the top item and the tab stops (LBS_USETABSTOPS; in
// dialog units, every 32 by default). Programs' changes notify nothing; the user's selection
// tells the parent LBN_SELCHANGE and a double click LBN_DBLCLK, when the list has LBS_NOTIFY.

#include <vector>

#include "platform/ui/core/CListItems.h"
#include "platform/ui/core/CWnd.h"

class CListBox : public CWnd {
  DECLARE_DYNAMIC(CListBox)
 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);
  EPeerKind GetControlPeerKind() const override { return EPeerKind::kNativeControl; }

  int GetCount() const { return m_items.GetCount(); }
  int AddString(const char* pszText);
  int InsertString(int nIndex, const char* pszText);
  int DeleteString(UINT nIndex);
  void ResetContent();
  int GetText(int nIndex, CString& strText) const;
  int GetTextLen(int nIndex) const;
  // Single selection: the selected item or LB_ERR; SetCurSel(-1) clears it.
  int GetCurSel() const;
  int SetCurSel(int nSelect);
  // Multiple selection: an item's state, set one item (-1: all), the count and the indices.
  int GetSel(int nIndex) const;
  int SetSel(int nIndex, BOOL bSelect = TRUE);
  int GetSelCount() const;
  int GetSelItems(int nMaxItems, int* pIndices) const;
  int FindString(int nStartAfter, const char* pszText) const;
  int FindStringExact(int nStartAfter, const char* pszText) const;
  int SelectString(int nStartAfter, const char* pszText);
  std::uintptr_t GetItemData(int nIndex) const;
  int SetItemData(int nIndex, std::uintptr_t dwData);
  int GetTopIndex() const { return m_nTop; }
  int SetTopIndex(int nIndex);
  // Tab stops in dialog units: none given, every 32; one, that spacing; else those places.
  BOOL SetTabStops();
  BOOL SetTabStops(int nEachStop);
  BOOL SetTabStops(int nTabStops, const int* pTabStops);
  // The tab stops in pixels, as the peer places the columns.
  std::vector<int> GetTabStopPixels() const;
  bool IsMultipleSelection() const { return (m_dwStyle & 0x808) != 0; }
  const CListItems& GetItems() const { return m_items; }
  const std::vector<char>& GetSelection() const { return m_selected; }

  // The item that has the focus: the one the user last clicked or moved to (-1 when the list
  // is empty).
  int GetCaretIndex() const { return m_items.IsValid(m_nCaret) ? m_nCaret : (GetCount() > 0 ? 0 : -1); }
  int SetCaretIndex(int nIndex);

  // The user changed the selection to these items (the peer calls this). The caret moves to
  // nCaret, the item the user clicked or moved to, when the peer knows it; otherwise to the
  // first item the change selected, else the first it unselected.
  void OnUserSelect(const std::vector<int>& indices, int nCaret = -1);
  void OnUserDoubleClick(int nIndex);

 private:
  void ChangedModel();
  void Notify(WORD nCode);
  CListItems m_items;
  std::vector<char> m_selected;  // one flag per item
  int m_nTop = 0;
  int m_nCaret = 0;
  std::vector<int> m_tabStops{32};  // dialog units; one value: a spacing
};
