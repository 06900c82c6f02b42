// The window's enabled state, its dialog items and controls made over template controls.

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "platform/ui/core/CButton.h"
#include "platform/ui/core/CDialog.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/CWnd.h"

// Switches a window between enabled and disabled, moves text, numbers and check marks between a
// dialog and its children by id, and swaps a child for a control object of the caller's. Functions
// that take one id look the child up with GetDlgItem and do nothing, or answer empty or 0, when no
// fitting child is found. SubclassDlgItem destroys the old child, rebuilds it through
// CreateControl and restores its place through PlaceInTabOrderAfter. The order of m_children is
// the tab order that GetNextDlgTabItem walks.
BOOL CWnd::EnableWindow(BOOL bEnable) {
  const BOOL bWasDisabled = m_bEnabled ? FALSE : TRUE;
  const bool bNew = bEnable != FALSE;
  // An unchanged state ends here, so a repeated call sends no second WM_ENABLE.
  if (bNew == m_bEnabled) return bWasDisabled;
  m_bEnabled = bNew;
  if (bNew) m_dwStyle &= ~WS_DISABLED;
  else m_dwStyle |= WS_DISABLED;
  if (m_pPeer) m_pPeer->Enable(bNew);
  if (m_hWnd) SendMessage(WM_ENABLE, bNew ? TRUE : FALSE);
  return bWasDisabled;
}

BOOL CWnd::CreateControl(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID, const char* pszText) {
  if (m_hWnd) return FALSE;
  m_dwStyle = dwStyle;
  m_bEnabled = (dwStyle & WS_DISABLED) == 0;
  if (!Create(pParent, rect, nID, pszText, GetControlPeerKind())) return FALSE;
  // EnableWindow would return early because m_bEnabled is already false, so the peer is told
  // directly.
  if (!m_bEnabled && m_pPeer) m_pPeer->Enable(false);
  ShowWindow((dwStyle & WS_VISIBLE) ? SW_SHOW : SW_HIDE);
  return TRUE;
}

void CWnd::SetDlgItemText(int nID, const char* pszText) {
  if (CWnd* pItem = GetDlgItem(static_cast<UINT>(nID))) pItem->SetWindowText(pszText);
}

int CWnd::GetDlgItemText(int nID, CString& strText) const {
  const CWnd* pItem = GetDlgItem(static_cast<UINT>(nID));
  strText = pItem ? pItem->GetWindowText() : std::string();
  return strText.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
  // The longest text, "-2147483648", takes 12 bytes with its terminator.
  char sz[16];
  if (bSigned) std::snprintf(sz, sizeof sz, "%d", static_cast<int>(nValue));
  else std::snprintf(sz, sizeof sz, "%u", nValue);
  SetDlgItemText(nID, sz);
}

// Blanks around the number are allowed; anything else, or a number out of range, answers 0.
UINT CWnd::GetDlgItemInt(int nID, BOOL* pTranslated, BOOL bSigned) const {
  // Cleared first, so each failing return below leaves FALSE and a caller can tell a real 0 from a
  // failure.
  if (pTranslated) *pTranslated = FALSE;
  CString strText;
  GetDlgItemText(nID, strText);
  const char* p = strText.c_str();
  const char* pEnd = p + strText.size();
  while (p < pEnd && (*p == ' ' || *p == '\t')) ++p;
  while (pEnd > p && (pEnd[-1] == ' ' || pEnd[-1] == '\t')) --pEnd;
  // from_chars does not accept a leading plus sign.
  if (p < pEnd && *p == '+') ++p;
  long long n = 0;
  const auto [pStop, ec] = std::from_chars(p, pEnd, n);
  if (ec != std::errc() || pStop != pEnd || p == pEnd) return 0;
  // The wide n shows what would not fit: 3000000000 passes only as unsigned, -1 only as signed,
  // where it is returned as 0xFFFFFFFF.
  if (bSigned ? (n < INT32_MIN || n > INT32_MAX) : (n < 0 || n > UINT32_MAX)) return 0;
  if (pTranslated) *pTranslated = TRUE;
  return static_cast<UINT>(n);
}

void CWnd::CheckDlgButton(int nID, UINT nCheck) {
  if (auto* pButton = dynamic_cast<CButton*>(GetDlgItem(static_cast<UINT>(nID)))) pButton->SetCheck(static_cast<int>(nCheck));
}

UINT CWnd::IsDlgButtonChecked(int nID) const {
  const auto* pButton = dynamic_cast<const CButton*>(GetDlgItem(static_cast<UINT>(nID)));
  return pButton ? static_cast<UINT>(pButton->GetCheck()) : 0;
}

// Walks the children rather than the ids, so gaps in the range do no harm. An nCheck outside the
// range clears the whole group.
void CWnd::CheckRadioButton(int nFirst, int nLast, int nCheck) {
  for (CWnd* pChild : m_children) {
    const int nID = static_cast<int>(pChild->GetDlgCtrlID());
    if (auto* pButton = dynamic_cast<CButton*>(pChild); pButton && nID >= nFirst && nID <= nLast)
      pButton->SetCheck(nID == nCheck ? BST_CHECKED : BST_UNCHECKED);
  }
}

int CWnd::GetCheckedRadioButton(int nFirst, int nLast) const {
  for (int nID = nFirst; nID <= nLast; ++nID)
    if (IsDlgButtonChecked(nID) == BST_CHECKED) return nID;
  return 0;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  CWnd* pOld = pParent ? pParent->GetDlgItem(nID) : nullptr;
  if (!pOld || m_hWnd || pOld == this) return FALSE;
  const auto itOld = std::find(pParent->m_children.begin(), pParent->m_children.end(), pOld);
  const size_t nIndex = static_cast<size_t>(itOld - pParent->m_children.begin());
  // The style bits for visible and enabled are rebuilt from the live flags, which are what the new
  // control must match.
  DWORD dwStyle = pOld->m_dwStyle & ~(WS_VISIBLE | WS_DISABLED);
  if (pOld->m_bVisible) dwStyle |= WS_VISIBLE;
  if (!pOld->m_bEnabled) dwStyle |= WS_DISABLED;
  const RECT rc = pOld->m_rcWindow;
  const std::string strText = pOld->m_strText;
  pOld->DestroyWindow();
  if (!CreateControl(dwStyle, rc, pParent, nID, strText.c_str())) return FALSE;
  // Back to the old child's place in the tab order.
  const std::vector<CWnd*>& children = pParent->m_children;
  // If the old child was at index 2, its predecessor is still at index 1 after the removal; index
  // 0 passes null, which means first.
  PlaceInTabOrderAfter(nIndex > 0 && nIndex <= children.size() ? children[nIndex - 1] : nullptr);
  return TRUE;
}

// Moves this window behind pInsertAfter among its siblings; null, or a window that is no sibling,
// puts it first.
void CWnd::PlaceInTabOrderAfter(const CWnd* pInsertAfter) {
  if (!m_pParent || pInsertAfter == this) return;
  std::vector<CWnd*>& children = m_pParent->m_children;
  const auto itSelf = std::find(children.begin(), children.end(), this);
  if (itSelf == children.end()) return;
  children.erase(itSelf);
  // Searched only after the erase, which shifts the elements and invalidates iterators behind it.
  auto itAfter = std::find(children.begin(), children.end(), pInsertAfter);
  const auto itNew = children.insert(itAfter == children.end() ? children.begin() : itAfter + 1, this);
  if (itNew + 1 != children.end() && m_pPeer && (*(itNew + 1))->m_pPeer) m_pPeer->MoveBefore((*(itNew + 1))->m_pPeer.get());
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* pCtl, BOOL bPrevious) const {
  const size_t nCount = m_children.size();
  if (nCount == 0) return nullptr;
  const auto isTabStop = [](const CWnd* pWnd) { return (pWnd->m_dwStyle & WS_TABSTOP) && pWnd->m_bVisible && pWnd->m_bEnabled; };
  // The child that is pCtl or holds it.
  const CWnd* pHolder = pCtl;
  while (pHolder && pHolder->m_pParent != this) pHolder = pHolder->m_pParent;
  const auto it = std::find(m_children.begin(), m_children.end(), pHolder);
  // Without a starting child the search begins one step outside: with 3 children, forward gives (2
  // + 1) % 3 = 0 and backward (0 + 3 - 1) % 3 = 2.
  size_t nStart = it == m_children.end() ? (bPrevious ? 0 : nCount - 1) : static_cast<size_t>(it - m_children.begin());
  // Counting up to nCount tries the starting child last, so a lone tab stop is its own successor.
  for (size_t n = 1; n <= nCount; ++n) {
    const size_t i = bPrevious ? (nStart + nCount - n) % nCount : (nStart + n) % nCount;
    CWnd* pChild = m_children[i];
    if (isTabStop(pChild)) return pChild;
    // A child that is no tab stop itself may hold one among its direct parts; nested dialogs are
    // passed over.
    if (!pChild->m_bVisible || !pChild->m_bEnabled || dynamic_cast<const CDialog*>(pChild)) continue;
    for (CWnd* pPart : pChild->m_children)
      if (isTabStop(pPart)) return pPart;
  }
  return nullptr;
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  RECT rcOver{0, 0, 0, 0};
  if (pAlternateOwner) {
    RECT rcClient;
    pAlternateOwner->GetClientRect(&rcClient);
    POINT pt{0, 0};
    pAlternateOwner->ClientToScreen(&pt);
    rcOver = RECT{pt.x, pt.y, pt.x + rcClient.right, pt.y + rcClient.bottom};
    // The owner's rectangle is in screen coordinates here, while a child is placed relative to its
    // parent's client area.
    if (m_pParent) {
      POINT ptParent{0, 0};
      m_pParent->ClientToScreen(&ptParent);
      OffsetRect(&rcOver, -ptParent.x, -ptParent.y);
    }
  } else if (m_pParent) {
    m_pParent->GetClientRect(&rcOver);
  } else if (VUiHost* pHost = KGetUiHost()) {
    rcOver = RECT{0, 0, pHost->GetSystemMetrics(SM_CXSCREEN), pHost->GetSystemMetrics(SM_CYSCREEN)};
  }
  const LONG cx = m_rcWindow.right - m_rcWindow.left, cy = m_rcWindow.bottom - m_rcWindow.top;
  // Half the spare width goes to the left: 300 wide over 0 to 800 gives x = 250. A window wider
  // than the area starts left of it.
  const LONG x = rcOver.left + (rcOver.right - rcOver.left - cx) / 2;
  const LONG y = rcOver.top + (rcOver.bottom - rcOver.top - cy) / 2;
  MoveWindow(RECT{x, y, x + cx, y + cy});
}
