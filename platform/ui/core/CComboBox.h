#pragma once
// A combo box's model: the list's items and selection, and the window text, which is the edit
// field's text (the selected item's for a drop-down list). Programs' changes notify nothing;
// the user's choice tells the parent CBN_SELCHANGE (when it changed) then CBN_SELENDOK, typing
// CBN_EDITUPDATE and CBN_EDITCHANGE.

#include "platform/ui/core/CListItems.h"
#include "platform/ui/core/CWnd.h"

class CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)
 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);
  EPeerKind GetControlPeerKind() const override { return EPeerKind::kNativeControl; }

  int GetCount() const { return m_items.GetCount(); }
  int AddString(const char* pszText);
  int InsertString(int nIndex, const char* pszText);
  int DeleteString(UINT nIndex);
  void ResetContent();
  int GetLBText(int nIndex, CString& strText) const;
  int GetLBTextLen(int nIndex) const;
  int GetCurSel() const { return m_nSel; }
  // Selects the item (-1: none) and shows its text; CB_ERR for an index out of range, which
  // also clears the selection.
  int SetCurSel(int nSelect);
  int FindString(int nStartAfter, const char* pszText) const;
  int FindStringExact(int nStartAfter, const char* pszText) const;
  // Selects the first item that begins with the text; its index, or CB_ERR (nothing changes).
  int SelectString(int nStartAfter, const char* pszText);
  std::uintptr_t GetItemData(int nIndex) const;
  int SetItemData(int nIndex, std::uintptr_t dwData);
  bool IsDropDownList() const { return (m_dwStyle & 0x3) == 0x3; }
  const CListItems& GetItems() const { return m_items; }

  // The user chose an item (the peer calls this).
  void OnUserSelect(int nIndex);
  // The user typed in the edit field.
  void OnUserText(const std::string& strText);

 private:
  void ChangedModel();
  CListItems m_items;
  int m_nSel = -1;
};
