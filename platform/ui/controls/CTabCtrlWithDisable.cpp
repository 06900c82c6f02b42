/*
 * Adds an enabled bit per tab to the tab strip and lets it steer selection and drawing. A click
 * runs through the base class to OnSelChanging, which refuses a disabled tab. Arrow keys are
 * caught in PreTranslateMessage and go to SelectNeighbour, where FindEnabled picks the target and
 * SelectTab carries out the change. SelectTab asks only the parent, so a caller that cares about
 * the bit checks IsTabEnabled first.
 */
#include "platform/ui/controls/CTabCtrlWithDisable.h"

#include "platform/KeyState.h"
#include "platform/SysColors.h"
#include "platform/dc/CGdiObject.h"

IMPLEMENT_DYNAMIC(CTabCtrlWithDisable, CTabCtrl)

BOOL CTabCtrlWithDisable::SubclassDlgItem(UINT nID, CWnd* pParent) {
  if (!CTabCtrl::SubclassDlgItem(nID, pParent)) return FALSE;
  ModifyStyle(0, TCS_OWNERDRAWFIXED);
  const int nCount = GetItemCount();
  if (nCount > 0 && !IsTabEnabled(0)) {
    // The modulo brings tab 0 in last: three tabs are tried as 1, 2, 0. If none is enabled the
    // selection stays as it was, and the parent hears nothing either way.
    for (int k = 1; k <= nCount; ++k) {
      const int nItem = k % nCount;
      if (IsTabEnabled(nItem)) {
        SetCurSel(nItem);
        break;
      }
    }
  }
  return TRUE;
}

int CTabCtrlWithDisable::InsertItem(int nItem, const TCITEM& item) {
  if (nItem >= 0 && nItem < 16) {
    // Splits the mask at nItem, keeps the lower bits and moves the rest up to free a place.
    // Inserting at 2 into binary 1011 keeps 11, moves 1000 to 10000 and sets 100, which gives
    // 10111.
    const WORD wBelow = static_cast<WORD>((1u << nItem) - 1);
    m_wEnabled = static_cast<WORD>((m_wEnabled & wBelow) | ((m_wEnabled & ~wBelow) << 1) | (1u << nItem));
  }
  return CTabCtrl::InsertItem(nItem, item);
}

void CTabCtrlWithDisable::SetTabBitmap(int nItem, CBitmap* pBitmap) {
  if (nItem < 0 || nItem >= GetItemCount() || !pBitmap || !pBitmap->GetDib()) return;
  TCITEM item;
  item.mask = TCIF_IMAGE;
  item.iImage = nItem;
  SetItem(nItem, item);
  SetImage(nItem, SCtlPicture::FromDib(*pBitmap->GetDib(), RGB(0xC0, 0xC0, 0xC0)));
}

BOOL CTabCtrlWithDisable::IsTabEnabled(int nItem) const {
  return nItem >= 0 && nItem < 16 && (m_wEnabled & (1u << nItem)) != 0;
}

void CTabCtrlWithDisable::EnableTab(int nItem, BOOL bEnable) {
  if (nItem < 0 || nItem >= 16) return;
  if (bEnable) m_wEnabled = static_cast<WORD>(m_wEnabled | (1u << nItem));
  else m_wEnabled = static_cast<WORD>(m_wEnabled & ~(1u << nItem));
  Invalidate(TRUE);
}

BOOL CTabCtrlWithDisable::SelectTab(int nItem) {
  if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
  if (KSendNotify(this, TCN_SELCHANGING)) return FALSE;
  SetCurSel(nItem);
  KSendNotify(this, TCN_SELCHANGE);
  return TRUE;
}

BOOL CTabCtrlWithDisable::OnSelChanging(int nItem) { return !IsTabEnabled(nItem); }

int CTabCtrlWithDisable::FindEnabled(int nFrom, int nStep) const {
  // The search starts beside nFrom, never at it. With nothing selected (-1), a forward search
  // begins at tab 0 and a backward one ends at once.
  for (int i = nFrom + nStep; i >= 0 && i < GetItemCount(); i += nStep)
    if (IsTabEnabled(i)) return i;
  return -1;
}

BOOL CTabCtrlWithDisable::SelectNeighbour(bool bBack) {
  const int nItem = FindEnabled(GetCurSel(), bBack ? -1 : 1);
  return nItem >= 0 && SelectTab(nItem);
}

BOOL CTabCtrlWithDisable::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_LEFT || pMsg->wParam == VK_RIGHT)) {
    SelectNeighbour(pMsg->wParam == VK_LEFT);
    // Returning TRUE stops the message here, so the base class's OnKeyDown does not move the
    // selection a second time.
    return TRUE;
  }
  return CTabCtrl::PreTranslateMessage(pMsg);
}

void CTabCtrlWithDisable::DrawItem(CDC* pDC, int nItem, const RECT& rcItem, bool bSelected) {
  const bool bDisabled = !IsTabEnabled(nItem);
  TCITEM item;
  GetItem(nItem, &item);
  if (bSelected) pDC->FillSolidRect(&rcItem, GetSysColor(COLOR_BTNFACE));
  // A picture replaces the text here, whereas the base class draws both. Contents of unselected
  // tabs sit a little lower, which makes the selected one look raised.
  if (const SCtlPicture* pPicture = GetImage(item.iImage)) {
    RECT rc = rcItem;
    if (!bSelected) OffsetRect(&rc, 0, 2);
    DrawTabBitmap(pDC, rc, *pPicture, bDisabled);
  } else {
    RECT rc = rcItem;
    OffsetRect(&rc, 1, bSelected ? 0 : 1);
    DrawTabText(pDC, rc, item.strText, bDisabled);
  }
}

void CTabCtrlWithDisable::DrawTabText(CDC* pDC, const RECT& rc, const std::string& strText, bool bDisabled) {
  // The engraved look needs this order: the highlight copy goes first, then the grey one a pixel
  // up and to the left covers all but its lower right edge.
  KDrawTextCentred(pDC, strText, rc, GetSysColor(bDisabled ? COLOR_BTNHIGHLIGHT : COLOR_BTNTEXT));
  if (bDisabled) {
    RECT rcEngraved = rc;
    OffsetRect(&rcEngraved, -1, -1);
    KDrawTextCentred(pDC, strText, rcEngraved, GetSysColor(COLOR_GRAYTEXT));
  }
}

void CTabCtrlWithDisable::DrawTabBitmap(CDC* pDC, const RECT& rc, const SCtlPicture& picture, bool bDisabled) {
  const int x = rc.left + (rc.right - rc.left - picture.cx) / 2;
  const int y = rc.top + (rc.bottom - rc.top - picture.cy) / 2;
  if (bDisabled) pDC->FillSolidRect(x, y, picture.cx, picture.cy, GetSysColor(COLOR_BTNFACE));
  KDrawPicture(pDC, picture, x, y, bDisabled);
}
