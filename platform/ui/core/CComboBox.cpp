/*
 * Keeps the item list, the chosen index and the window text together. Program calls change the
 * model and then tell the peer through ChangedModel, while OnUserSelect and OnUserText take
 * changes coming from the peer and notify the parent instead. An index of -1 means nothing is
 * chosen, and insertions and deletions shift the index so that it stays on the same item.
 */
#include "platform/ui/core/CComboBox.h"

#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/DialogControls.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID) {
  return CreateControl(dwStyle, rect, pParent, nID, "");
}

void CComboBox::ChangedModel() {
  if (m_pPeer) m_pPeer->ModelChanged();
}

int CComboBox::AddString(const char* pszText) {
  const int nIndex = m_items.Add(pszText ? pszText : "", (m_dwStyle & CBS_SORT) != 0);
  // An item that lands at or before the chosen one pushes it down: with 2 chosen, a new item
  // sorted in at 1 makes it 3.
  if (m_nSel >= nIndex) ++m_nSel;
  ChangedModel();
  return nIndex;
}

int CComboBox::InsertString(int nIndex, const char* pszText) {
  const int n = m_items.Insert(nIndex, pszText ? pszText : "");
  if (n < 0) return CB_ERR;
  if (m_nSel >= n) ++m_nSel;
  ChangedModel();
  return n;
}

int CComboBox::DeleteString(UINT nIndex) {
  const int n = static_cast<int>(nIndex);
  const int nLeft = m_items.Delete(n);
  if (nLeft < 0) return CB_ERR;
  // Deleting the chosen item leaves none chosen; with 4 chosen, deleting 1 makes it 3.
  if (m_nSel == n) m_nSel = -1;
  else if (m_nSel > n) --m_nSel;
  ChangedModel();
  return nLeft;
}

void CComboBox::ResetContent() {
  m_items.Clear();
  m_nSel = -1;
  m_strText.clear();
  ChangedModel();
}

int CComboBox::GetLBText(int nIndex, CString& strText) const {
  if (!m_items.IsValid(nIndex)) return CB_ERR;
  strText = m_items[nIndex].strText;
  return strText.GetLength();
}

int CComboBox::GetLBTextLen(int nIndex) const {
  return m_items.IsValid(nIndex) ? static_cast<int>(m_items[nIndex].strText.size()) : CB_ERR;
}

int CComboBox::SetCurSel(int nSelect) {
  const bool bValid = m_items.IsValid(nSelect);
  m_nSel = bValid ? nSelect : -1;
  m_strText = bValid ? m_items[nSelect].strText : std::string();
  ChangedModel();
  return bValid || nSelect == -1 ? m_nSel : CB_ERR;
}

int CComboBox::FindString(int nStartAfter, const char* pszText) const {
  return m_items.Find(nStartAfter, pszText ? pszText : "", false);
}

int CComboBox::FindStringExact(int nStartAfter, const char* pszText) const {
  return m_items.Find(nStartAfter, pszText ? pszText : "", true);
}

int CComboBox::SelectString(int nStartAfter, const char* pszText) {
  const int nIndex = FindString(nStartAfter, pszText);
  if (nIndex < 0) return CB_ERR;
  return SetCurSel(nIndex);
}

std::uintptr_t CComboBox::GetItemData(int nIndex) const {
  // Item data equal to this converted CB_ERR cannot be told from a bad index.
  return m_items.IsValid(nIndex) ? m_items[nIndex].dwData : static_cast<std::uintptr_t>(CB_ERR);
}

int CComboBox::SetItemData(int nIndex, std::uintptr_t dwData) {
  if (!m_items.IsValid(nIndex)) return CB_ERR;
  m_items[nIndex].dwData = dwData;
  return 0;
}

// Choosing the chosen item again confirms it without a change.
void CComboBox::OnUserSelect(int nIndex) {
  if (!m_items.IsValid(nIndex)) return;
  if (nIndex != m_nSel) {
    // Index and text are stored before the parent hears of it, so its handler reads the new
    // choice.
    m_nSel = nIndex;
    m_strText = m_items[nIndex].strText;
    KNotifyParent(this, CBN_SELCHANGE);
  }
  KNotifyParent(this, CBN_SELENDOK);
}

// Typed text that no longer matches the chosen item leaves nothing chosen.
void CComboBox::OnUserText(const std::string& strText) {
  // Text reported again unchanged notifies nothing.
  if (strText == m_strText) return;
  m_strText = strText;
  if (m_items.IsValid(m_nSel) && m_items[m_nSel].strText != strText) m_nSel = -1;
  KNotifyParent(this, CBN_EDITUPDATE);
  KNotifyParent(this, CBN_EDITCHANGE);
}
