/*
 * Keeps a button's check, pressed and focus state and turns mouse and keyboard input into clicks.
 * Mouse release, Space release and Return all end in OnUserClick, which updates the check, lets
 * the derived class react and then tells the parent. Mouse tracking and a held Space are separate
 * flags, so losing the capture or the focus cancels the press without a click.
 */
#include "platform/ui/core/CButton.h"

#include "platform/KeyState.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/CPaintDC.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)

BOOL CButton::Create(const char* pszText, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID) {
  return CreateControl(dwStyle, rect, pParent, nID, pszText);
}

EPeerKind CButton::GetControlPeerKind() const {
  return (m_dwStyle & BS_TYPEMASK) == BS_OWNERDRAW ? EPeerKind::kSelfPainted : EPeerKind::kNativeControl;
}

void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw) {
  // Only the low 16 bits, the button's own styles, are replaced; the general window styles in the
  // upper half, such as WS_GROUP, survive.
  m_dwStyle = (m_dwStyle & 0xFFFF0000u) | (nStyle & 0xFFFF);
  if (m_pPeer) m_pPeer->ModelChanged();
  if (bRedraw) Invalidate();
}

void CButton::SetCheck(int nCheck) {
  // Setting the same state again neither repaints nor informs the peer. The parent is not notified
  // from here, so a program can set the check without causing a BN_CLICKED.
  if (nCheck == m_nCheck) return;
  m_nCheck = nCheck;
  if (m_pPeer) m_pPeer->ModelChanged();
  Invalidate();
}

UINT CButton::GetState() const {
  return static_cast<UINT>(m_nCheck) | (m_bPushed ? BST_PUSHED : 0u) | (m_bFocused ? BST_FOCUS : 0u);
}

void CButton::SetState(BOOL bHighlight) {
  if ((bHighlight != FALSE) == m_bPushed) return;
  m_bPushed = bHighlight != FALSE;
  Invalidate();
}

void CButton::OnUserClick() {
  if (!m_bEnabled) return;
  switch (m_dwStyle & BS_TYPEMASK) {
    case BS_AUTOCHECKBOX: SetCheck(m_nCheck == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED); break;
    // The states run 0, 1, 2 and back to 0.
    case BS_AUTO3STATE: SetCheck((m_nCheck + 1) % 3); break;
    case BS_AUTORADIOBUTTON: {
      // The group: back to the sibling that starts it, on to the next one that starts another.
      CWnd* pParent = GetParent();
      if (pParent) {
        const std::vector<CWnd*>& siblings = pParent->GetChildren();
        size_t nSelf = 0;
        while (nSelf < siblings.size() && siblings[nSelf] != this) ++nSelf;
        // With siblings A (WS_GROUP), B, C and D (WS_GROUP), a click on C walks back to A. The
        // loop below then clears A and B and stops at D.
        size_t nFirst = nSelf;
        while (nFirst > 0 && !(siblings[nFirst]->GetStyle() & WS_GROUP)) --nFirst;
        for (size_t i = nFirst; i < siblings.size(); ++i) {
          // The first sibling's own WS_GROUP must not end the loop, hence the test on i.
          if (i > nFirst && (siblings[i]->GetStyle() & WS_GROUP)) break;
          auto* pRadio = dynamic_cast<CButton*>(siblings[i]);
          if (pRadio && pRadio != this && (pRadio->GetStyle() & BS_TYPEMASK) == BS_AUTORADIOBUTTON) pRadio->SetCheck(BST_UNCHECKED);
        }
      }
      SetCheck(BST_CHECKED);
      break;
    }
    default: break;
  }
  OnClickedReflect();
  // The parent hears last, so its handler sees the final check state. Nothing touches the button
  // after this call, and the input handlers here also make OnUserClick their last step.
  KNotifyParent(this, BN_CLICKED);
}

// Owner-drawn buttons: the parent draws first; a parent that answers 0 leaves it to DrawItem.
void CButton::OnPaint() {
  CPaintDC dc(this);
  DRAWITEMSTRUCT dis;
  dis.CtlType = ODT_BUTTON;
  dis.CtlID = GetDlgCtrlID();
  dis.itemAction = ODA_DRAWENTIRE;
  dis.itemState = (m_bPushed ? ODS_SELECTED : 0u) | (m_bEnabled ? 0u : ODS_DISABLED) | (m_bFocused ? ODS_FOCUS : 0u) |
                  (m_nCheck == BST_CHECKED ? ODS_CHECKED : 0u);
  dis.hwndItem = this;
  dis.hDC = &dc;
  GetClientRect(&dis.rcItem);
  CWnd* pParent = GetParent();
  // The structure and the device context live on this stack frame, so the parent may use them only
  // while it handles the message.
  if (!pParent || pParent->SendMessage(WM_DRAWITEM, GetDlgCtrlID(), reinterpret_cast<LPARAM>(&dis)) == 0) DrawItem(&dis);
}

void CButton::OnLButtonDown(UINT /*nFlags*/, POINT /*pt*/) {
  if (!m_bEnabled) return;
  m_bTracking = true;
  SetCapture();
  SetFocus();
  SetState(TRUE);
}

void CButton::OnLButtonUp(UINT /*nFlags*/, POINT pt) {
  if (!m_bTracking) return;
  // Cleared before the capture is released, so that OnCaptureChanged does not take the release for
  // a cancelled press.
  m_bTracking = false;
  RECT rc;
  GetClientRect(&rc);
  const bool bInside = PtInRect(&rc, pt) != FALSE;
  SetState(FALSE);
  if (GetCapture() == this) ReleaseCapture();
  // Releasing outside the button ends the press without a click.
  if (bInside) OnUserClick();
}

// The second press of a fast double click counts as an ordinary press, so its release clicks
// again.
void CButton::OnLButtonDblClk(UINT nFlags, POINT pt) { OnLButtonDown(nFlags, pt); }

void CButton::OnMouseMove(UINT /*nFlags*/, POINT pt) {
  if (!m_bTracking) return;
  RECT rc;
  GetClientRect(&rc);
  // Dragging off the button raises it and dragging back presses it again, while tracking goes on.
  SetState(PtInRect(&rc, pt));
}

void CButton::OnCaptureChanged(CWnd* pWnd) {
  if (pWnd != this && m_bTracking) {
    m_bTracking = false;
    SetState(FALSE);
  }
}

bool CButton::IsPushKind() const {
  const DWORD dwKind = m_dwStyle & BS_TYPEMASK;
  return dwKind == BS_PUSHBUTTON || dwKind == BS_DEFPUSHBUTTON || dwKind == BS_OWNERDRAW;
}

void CButton::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // While the mouse holds the button, keys go to the base class, so Space cannot start a second
  // press.
  if (!m_bEnabled || m_bTracking) return CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
  if (nChar == VK_SPACE) {
    m_bSpaceDown = true;
    SetState(TRUE);
  } else if (nChar == VK_RETURN && IsPushKind()) {
    OnUserClick();
  } else {
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
  }
}

void CButton::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // Space clicks only if it also went down here; a release after the focus moved in with the key
  // held goes to the base class.
  if (nChar != VK_SPACE || !m_bSpaceDown) return CWnd::OnKeyUp(nChar, nRepCnt, nFlags);
  m_bSpaceDown = false;
  SetState(FALSE);
  OnUserClick();
}

LRESULT CButton::DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (nMsg != WM_GETDLGCODE) return CWnd::DefWindowProc(nMsg, wParam, lParam);
  if (!IsPushKind()) return DLGC_BUTTON;
  // Owner-drawn and default are values of the same type field, so an owner-drawn button reports
  // itself as a push button that is not the default.
  const bool bDefault = (m_dwStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  return DLGC_BUTTON | (bDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

void CButton::OnSetFocus(CWnd* /*pOldWnd*/) {
  m_bFocused = true;
  Invalidate();
  KNotifyParent(this, BN_SETFOCUS);
}

void CButton::OnKillFocus(CWnd* /*pNewWnd*/) {
  m_bFocused = false;
  // Forgetting the held Space here means its later release no longer clicks.
  if (m_bSpaceDown) {
    m_bSpaceDown = false;
    SetState(FALSE);
  }
  Invalidate();
  KNotifyParent(this, BN_KILLFOCUS);
}

void CButton::OnEnable(BOOL /*bEnable*/) { Invalidate(); }
