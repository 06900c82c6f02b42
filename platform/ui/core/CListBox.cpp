/*
 * Keeps the items and a parallel vector of selection flags in step, and passes changes on in two
 * directions. Program calls edit the model and then have the peer refresh through ChangedModel.
 * User actions arrive from the peer through OnUserSelect and OnUserDoubleClick, which tell the
 * parent and do not call the peer back. Every insertion or removal must touch m_items and
 * m_selected at the same index, since the other methods check an index against the items and then
 * use it on the flags.
 */
#include "platform/ui/core/CListBox.h"

#include <algorithm>

#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/DialogControls.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID) {
  return CreateControl(dwStyle, rect, pParent, nID, "");
}

void CListBox::ChangedModel() {
  // Without a peer the change simply stays in the model.
  if (m_pPeer) m_pPeer->ModelChanged();
}

void CListBox::Notify(WORD nCode) {
  if (m_dwStyle & LBS_NOTIFY) KNotifyParent(this, nCode);
}

int CListBox::AddString(const char* pszText) {
  // The item goes in first because only m_items knows the sorted place. Adding "b" to "a", "c"
  // with "c" selected gives index 1, and the flags go from 0,1 to 0,0,1, so "c" stays selected.
  const int nIndex = m_items.Add(pszText ? pszText : "", (m_dwStyle & LBS_SORT) != 0);
  m_selected.insert(m_selected.begin() + nIndex, 0);
  ChangedModel();
  return nIndex;
}

int CListBox::InsertString(int nIndex, const char* pszText) {
  // n is the place really used: for -1 it is the old count, so the flag is appended too.
  const int n = m_items.Insert(nIndex, pszText ? pszText : "");
  if (n < 0) return LB_ERR;
  m_selected.insert(m_selected.begin() + n, 0);
  ChangedModel();
  return n;
}

int CListBox::DeleteString(UINT nIndex) {
  // A UINT above the int range turns negative here and is refused as invalid.
  const int n = static_cast<int>(nIndex);
  const int nLeft = m_items.Delete(n);
  if (nLeft < 0) return LB_ERR;
  m_selected.erase(m_selected.begin() + n);
  // Keeps the top on an existing item: with five items and top 4, deleting one leaves four and
  // moves the top to 3. An emptied list gets 0.
  if (m_nTop >= nLeft) m_nTop = std::max(0, nLeft - 1);
  ChangedModel();
  return nLeft;
}

void CListBox::ResetContent() {
  m_items.Clear();
  m_selected.clear();
  m_nTop = 0;
  ChangedModel();
}

int CListBox::GetText(int nIndex, CString& strText) const {
  if (!m_items.IsValid(nIndex)) return LB_ERR;
  strText = m_items[nIndex].strText;
  return strText.GetLength();
}

int CListBox::GetTextLen(int nIndex) const {
  return m_items.IsValid(nIndex) ? static_cast<int>(m_items[nIndex].strText.size()) : LB_ERR;
}

int CListBox::GetCurSel() const {
  // With several items selected this answers the lowest index, not the caret.
  const auto it = std::find(m_selected.begin(), m_selected.end(), 1);
  return it == m_selected.end() ? LB_ERR : static_cast<int>(it - m_selected.begin());
}

int CListBox::SetCurSel(int nSelect) {
  if (IsMultipleSelection()) return LB_ERR;
  const bool bValid = m_items.IsValid(nSelect);
  // The old selection is dropped even when nSelect is out of range and the answer is LB_ERR.
  std::fill(m_selected.begin(), m_selected.end(), 0);
  if (bValid) m_selected[static_cast<size_t>(nSelect)] = 1;
  ChangedModel();
  return bValid || nSelect == -1 ? nSelect : LB_ERR;
}

int CListBox::GetSel(int nIndex) const {
  return m_items.IsValid(nIndex) ? (m_selected[static_cast<size_t>(nIndex)] ? 1 : 0) : LB_ERR;
}

int CListBox::SetCaretIndex(int nIndex) {
  if (!m_items.IsValid(nIndex)) return LB_ERR;
  m_nCaret = nIndex;
  return 0;
}

int CListBox::SetSel(int nIndex, BOOL bSelect) {
  if (!IsMultipleSelection()) return LB_ERR;
  if (nIndex == -1) {
    std::fill(m_selected.begin(), m_selected.end(), bSelect ? 1 : 0);
  } else {
    if (!m_items.IsValid(nIndex)) return LB_ERR;
    m_selected[static_cast<size_t>(nIndex)] = bSelect ? 1 : 0;
  }
  ChangedModel();
  return 0;
}

int CListBox::GetSelCount() const {
  if (!IsMultipleSelection()) return LB_ERR;
  return static_cast<int>(std::count(m_selected.begin(), m_selected.end(), 1));
}

int CListBox::GetSelItems(int nMaxItems, int* pIndices) const {
  if (!IsMultipleSelection()) return LB_ERR;
  int nFound = 0;
  // Indices come out in ascending order, and nMaxItems bounds the writes, so pIndices needs room
  // for that many.
  for (int n = 0; n < GetCount() && nFound < nMaxItems; ++n)
    if (m_selected[static_cast<size_t>(n)]) pIndices[nFound++] = n;
  return nFound;
}

int CListBox::FindString(int nStartAfter, const char* pszText) const {
  return m_items.Find(nStartAfter, pszText ? pszText : "", false);
}

int CListBox::FindStringExact(int nStartAfter, const char* pszText) const {
  return m_items.Find(nStartAfter, pszText ? pszText : "", true);
}

int CListBox::SelectString(int nStartAfter, const char* pszText) {
  const int nIndex = FindString(nStartAfter, pszText);
  if (nIndex < 0 || IsMultipleSelection()) return LB_ERR;
  return SetCurSel(nIndex);
}

std::uintptr_t CListBox::GetItemData(int nIndex) const {
  // The error is LB_ERR cast to the unsigned type, so item data with that same value cannot be
  // told from a bad index.
  return m_items.IsValid(nIndex) ? m_items[nIndex].dwData : static_cast<std::uintptr_t>(LB_ERR);
}

int CListBox::SetItemData(int nIndex, std::uintptr_t dwData) {
  if (!m_items.IsValid(nIndex)) return LB_ERR;
  m_items[nIndex].dwData = dwData;
  return 0;
}

int CListBox::SetTopIndex(int nIndex) {
  if (!m_items.IsValid(nIndex)) return LB_ERR;
  m_nTop = nIndex;
  ChangedModel();
  return 0;
}

// The temporary vector lives until the call returns, and the call copies the values, so the
// pointer is not kept.
BOOL CListBox::SetTabStops() { return SetTabStops(1, std::vector<int>{32}.data()); }
BOOL CListBox::SetTabStops(int nEachStop) { return SetTabStops(1, &nEachStop); }

BOOL CListBox::SetTabStops(int nTabStops, const int* pTabStops) {
  if (nTabStops <= 0 || !pTabStops) return SetTabStops();
  m_tabStops.assign(pTabStops, pTabStops + nTabStops);
  ChangedModel();
  // The stops are stored even without LBS_USETABSTOPS; the answer only tells whether the style is
  // set.
  return (m_dwStyle & LBS_USETABSTOPS) ? TRUE : FALSE;
}

// A single stop is a spacing: stops repeat every that many units, as far as the list is wide.
std::vector<int> CListBox::GetTabStopPixels() const {
  std::vector<int> stops = m_tabStops;
  if (stops.size() == 1 && stops[0] > 0) {
    RECT rc;
    GetClientRect(&rc);
    RECT rcUnit{0, 0, stops[0], 0};
    KMapDialogRect(&rcUnit);
    // At least one pixel, or the loop below would never advance. If the spacing maps to 48 pixels
    // and the client area is 200 wide, the stops are 48, 96, 144 and 192. The nWidth + 1 limit
    // yields one stop even in a narrower list.
    const int nWidth = std::max<int>(1, rcUnit.right);
    stops.clear();
    for (int x = nWidth; x < std::max<int>(rc.right, nWidth + 1); x += nWidth) stops.push_back(x);
    return stops;
  }
  // Several stops are separate positions, each converted from the left edge.
  for (int& n : stops) {
    RECT r{0, 0, n, 0};
    KMapDialogRect(&r);
    n = r.right;
  }
  return stops;
}

void CListBox::OnUserSelect(const std::vector<int>& indices, int nCaret) {
  std::vector<char> selected(m_selected.size(), 0);
  for (int n : indices)
    if (m_items.IsValid(n)) selected[static_cast<size_t>(n)] = 1;
  // An unchanged selection ends here: no notification, and the caret stays even if nCaret was
  // given.
  if (selected == m_selected) return;
  if (m_items.IsValid(nCaret)) {
    m_nCaret = nCaret;
  } else {
    // A plain click in a multiple-selection list selects the clicked item and drops the rest:
    // the item that became selected is the clicked one.
    int nSelectedNow = -1, nUnselected = -1;
    // From flags 0,1,0,1, a click on item 2 gives 0,0,1,0 and the caret goes to 2. If item 3 is
    // merely unselected, nothing is newly selected and the caret goes to 3. The sets differ at
    // this point, so one of the two is found.
    for (size_t n = 0; n < selected.size(); ++n) {
      const bool bWas = n < m_selected.size() && m_selected[n];
      if (selected[n] && !bWas && nSelectedNow < 0) nSelectedNow = static_cast<int>(n);
      if (!selected[n] && bWas && nUnselected < 0) nUnselected = static_cast<int>(n);
    }
    m_nCaret = nSelectedNow >= 0 ? nSelectedNow : nUnselected;
  }
  // Stored before the notification, so the parent's handler reads the new selection.
  m_selected = std::move(selected);
  Notify(LBN_SELCHANGE);
}

void CListBox::OnUserDoubleClick(int nIndex) {
  // A double click that hits no item is not reported.
  if (m_items.IsValid(nIndex)) Notify(LBN_DBLCLK);
}
