/*
 * Takes over buttons already placed in a dialog and gives them bitmap, push, hover or three-state
 * behaviour. Subclassing comes first: it attaches the window and swaps its button type, after
 * which the owner-drawn kinds paint themselves in DrawItem from the item's state bits. Setters
 * look pictures up by ID, keep pointers to them and invalidate, so the next paint picks up the
 * change. For the hover button, the mouse, focus and capture handlers all feed one flag,
 * m_bMouseOver, which its DrawItem reads to choose colours, icon and border.
 */
#include "platform/ui/controls/CtlButtons.h"

#include "platform/KeyState.h"
#include "platform/SysColors.h"
#include "platform/ui/controls/CMemDC.h"
#include "platform/ui/controls/CToolTipCtrl.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/DialogControls.h"

IMPLEMENT_DYNAMIC(CBitmapButton, CButton)
IMPLEMENT_DYNAMIC(CKelmBitmapButton, CButton)
IMPLEMENT_DYNAMIC(CHoverButton, CButton)
IMPLEMENT_DYNAMIC(CTriStateCheck, CButton)

namespace {

// Takes the place of the dialog item as an owner-drawn button (the peer kind was asked for
// before the style changes).
BOOL SubclassOwnerDrawn(CButton* pButton, UINT nID, CWnd* pParent) {
  // The qualified call matters: the buttons' own SubclassDlgItem calls this helper, so dispatching
  // to it from here would recurse without end.
  if (!pButton->CWnd::SubclassDlgItem(nID, pParent)) return FALSE;
  // The type is a number inside the mask, not a set of flags, so the old one must be cleared
  // first: BS_AUTO3STATE (6) merged with BS_OWNERDRAW (0xB) would give 0xF. Bits outside the mask,
  // such as BS_PUSHLIKE, survive.
  pButton->SetButtonStyle((pButton->GetButtonStyle() & ~BS_TYPEMASK) | BS_OWNERDRAW, FALSE);
  return TRUE;
}

void DrawCentred(CDC* pDC, const SCtlPicture& picture, const RECT& rc, bool bEngraved, int nShift) {
  // A picture 16 wide in a rectangle 75 wide starts at 29. One larger than the rectangle gets a
  // negative offset and overhangs both sides.
  KDrawPicture(pDC, picture, rc.left + (rc.right - rc.left - picture.cx) / 2 + nShift,
               rc.top + (rc.bottom - rc.top - picture.cy) / 2 + nShift, bEngraved);
}

}  // namespace

// Bitmap button
// =============================================================================================

BOOL CBitmapButton::LoadBitmaps(UINT nIDUp, UINT nIDDown, UINT nIDFocus, UINT nIDDisabled) {
  const UINT ids[4] = {nIDUp, nIDDown, nIDFocus, nIDDisabled};
  // A zero ID empties its slot, so each call replaces the whole set. Only the first picture is
  // required; DrawItem falls back to it for the others.
  for (int i = 0; i < 4; ++i) m_pictures[i] = ids[i] ? KFindControlBitmap(ids[i]) : nullptr;
  Invalidate();
  return m_pictures[0] ? TRUE : FALSE;
}

BOOL CBitmapButton::SubclassDlgItem(UINT nID, CWnd* pParent) { return SubclassOwnerDrawn(this, nID, pParent); }

void CBitmapButton::SizeToContent() {
  // The size comes from the first picture, so LoadBitmaps has to succeed before this has any
  // effect.
  if (!m_pictures[0]) return;
  RECT rc;
  GetWindowRect(&rc);
  MoveWindow(RECT{rc.left, rc.top, rc.left + m_pictures[0]->cx, rc.top + m_pictures[0]->cy});
}

void CBitmapButton::DrawItem(LPDRAWITEMSTRUCT pDrawItem) {
  CDC* pDC = pDrawItem->hDC;
  pDC->FillSolidRect(&pDrawItem->rcItem, GetSysColor(COLOR_BTNFACE));
  const SCtlPicture* pPicture = m_pictures[0];
  bool bEngraved = false;
  // Disabled outranks pressed, and pressed outranks focused. A disabled button without its own
  // picture shows the normal one engraved.
  if (pDrawItem->itemState & ODS_DISABLED) {
    bEngraved = m_pictures[3] == nullptr;
    if (m_pictures[3]) pPicture = m_pictures[3];
  } else if ((pDrawItem->itemState & ODS_SELECTED) && m_pictures[1]) {
    pPicture = m_pictures[1];
  } else if ((pDrawItem->itemState & ODS_FOCUS) && m_pictures[2]) {
    pPicture = m_pictures[2];
  }
  if (pPicture) DrawCentred(pDC, *pPicture, pDrawItem->rcItem, bEngraved, 0);
}

// Bitmap push button with a check state
// =============================================================================================

BOOL CKelmBitmapButton::SubclassDlgItem(UINT nID, CWnd* pParent) { return SubclassOwnerDrawn(this, nID, pParent); }

BOOL CKelmBitmapButton::LoadBitmap(UINT nIDBitmap) {
  m_pPicture = KFindControlBitmap(nIDBitmap);
  Invalidate();
  return m_pPicture ? TRUE : FALSE;
}

void CKelmBitmapButton::OnClickedReflect() {
  // An owner-drawn button does not toggle itself, so the check state is flipped here, and only for
  // push-like buttons.
  if (GetStyle() & BS_PUSHLIKE) SetCheck(GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
}

void CKelmBitmapButton::DrawItem(LPDRAWITEMSTRUCT pDrawItem) {
  CDC* pDC = pDrawItem->hDC;
  RECT rc = pDrawItem->rcItem;
  // A checked button stays sunken after the mouse is released; the lighter face is what tells
  // checked from merely pressed.
  const bool bDown = (pDrawItem->itemState & (ODS_SELECTED | ODS_CHECKED)) != 0;
  const bool bChecked = (pDrawItem->itemState & ODS_CHECKED) != 0;
  pDC->FillSolidRect(&rc, bChecked ? GetSysColor(COLOR_3DLIGHT) : GetSysColor(COLOR_BTNFACE));
  if (bDown) {
    pDC->Draw3dRect(&rc, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    InflateRect(&rc, -1, -1);
    pDC->Draw3dRect(&rc, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_3DLIGHT));
  } else {
    pDC->Draw3dRect(&rc, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    InflateRect(&rc, -1, -1);
    pDC->Draw3dRect(&rc, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNSHADOW));
  }
  // Centred in the full item rectangle, not the one shrunk by the bevel; the one-pixel shift makes
  // the picture move with the press.
  if (m_pPicture) DrawCentred(pDC, *m_pPicture, pDrawItem->rcItem, (pDrawItem->itemState & ODS_DISABLED) != 0, bDown ? 1 : 0);
  if (pDrawItem->itemState & ODS_FOCUS) {
    RECT rcFocus = pDrawItem->rcItem;
    InflateRect(&rcFocus, -3, -3);
    pDC->Draw3dRect(&rcFocus, GetSysColor(COLOR_BTNTEXT), GetSysColor(COLOR_BTNTEXT));
  }
}

// Hover button
// =============================================================================================

CHoverButton::CHoverButton()
    : m_crBkOut(GetSysColor(COLOR_BTNFACE)), m_crTextOut(GetSysColor(COLOR_BTNTEXT)),
      m_crBkIn(GetSysColor(COLOR_BTNFACE)), m_crTextIn(GetSysColor(COLOR_BTNTEXT)) {}

CHoverButton::~CHoverButton() {
  if (m_pToolTip && m_pToolTip->m_hWnd) m_pToolTip->DestroyWindow();
}

BOOL CHoverButton::SubclassDlgItem(UINT nID, CWnd* pParent) {
  if (!CWnd::SubclassDlgItem(nID, pParent)) return FALSE;
  // Must be read before the next statement overwrites the type bits; DrawItem needs it to frame
  // the default button.
  m_bDefault = (GetButtonStyle() & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  SetButtonStyle((GetButtonStyle() & ~BS_TYPEMASK) | BS_OWNERDRAW, FALSE);
  return TRUE;
}

void CHoverButton::SetIcons(UINT nIDIn, UINT nIDOut) {
  m_pIconIn = KFindControlBitmap(nIDIn);
  m_pIconOut = nIDOut ? KFindControlBitmap(nIDOut) : m_pIconIn;
  Invalidate();
  UpdateWindow();
}

void CHoverButton::EnableHover(BOOL bHover) {
  m_bHover = bHover != FALSE;
  Invalidate();
}

void CHoverButton::SetTooltipText(const char* pszText, BOOL bActivate) {
  if (!pszText || !m_hWnd) return;
  if (!m_pToolTip) {
    m_pToolTip = std::make_unique<CToolTipCtrl>();
    if (!m_pToolTip->Create(this)) return;
    m_pToolTip->Activate(FALSE);
  }
  RECT rc;
  GetClientRect(&rc);
  // The tool is registered once, under ID 1; later calls just replace its text and switch it on or
  // off.
  if (m_pToolTip->GetToolCount() == 0) m_pToolTip->AddTool(this, pszText, &rc, 1);
  m_pToolTip->UpdateTipText(pszText, this, 1);
  m_pToolTip->Activate(bActivate);
}

BOOL CHoverButton::PreTranslateMessage(MSG* pMsg) {
  if (m_pToolTip) m_pToolTip->RelayEvent(pMsg);
  return CButton::PreTranslateMessage(pMsg);
}

void CHoverButton::OnMouseMove(UINT nFlags, POINT pt) {
  CButton::OnMouseMove(nFlags, pt);
  const bool bLeftDown = (nFlags & MK_LBUTTON) != 0;
  // A drag that enters with the left button already held does not light the button.
  if (!m_bHover || (bLeftDown && !m_bMouseOver)) return;
  RECT rc;
  GetClientRect(&rc);
  const bool bInside = PtInRect(&rc, pt) != FALSE;
  // Capture keeps mouse moves coming after the pointer has left, which is how leaving is noticed.
  // In a client area 75 wide, x = 74 is inside and x = 75 is outside.
  if (GetCapture() != this && bInside && GetParent()) {
    m_bMouseOver = true;
    SetCapture();
    Invalidate();
  } else if (!bInside) {
    if (m_bMouseOver) {
      m_bMouseOver = false;
      Invalidate();
    }
    // Capture is kept while the left button is held, so its release still arrives here. The flag
    // is already cleared, so OnCaptureChanged has nothing left to do.
    if (!bLeftDown && GetCapture() == this) ReleaseCapture();
  }
}

void CHoverButton::OnKillFocus(CWnd* pNewWnd) {
  CButton::OnKillFocus(pNewWnd);
  if (m_bHover && m_bMouseOver) {
    m_bMouseOver = false;
    Invalidate();
  }
}

void CHoverButton::OnCaptureChanged(CWnd* pWnd) {
  CButton::OnCaptureChanged(pWnd);
  // Once another window holds the capture, moves outside no longer arrive, and the highlight would
  // stay lit.
  if (m_bMouseOver && pWnd != this) {
    m_bMouseOver = false;
    Invalidate();
  }
}

BOOL CHoverButton::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (!m_hCursor) return CButton::OnSetCursor(pWnd, nHitTest, message);
  ::SetCursor(m_hCursor);
  return TRUE;
}

void CHoverButton::DrawItem(LPDRAWITEMSTRUCT pDrawItem) {
  CMemDC mem(pDrawItem->hDC);
  CDC* pDC = mem.Get();
  RECT rc = pDrawItem->rcItem;
  const bool bPressed = (pDrawItem->itemState & ODS_SELECTED) != 0;
  const bool bFocused = (pDrawItem->itemState & ODS_FOCUS) != 0;
  const bool bDisabled = (pDrawItem->itemState & ODS_DISABLED) != 0;
  // The black frame takes one pixel on each side, and shrinking rc keeps the fill and borders from
  // covering it.
  if (!m_bHover && (bFocused || m_bDefault)) {
    pDC->Draw3dRect(&rc, RGB(0, 0, 0), RGB(0, 0, 0));
    InflateRect(&rc, -1, -1);
  }
  // A press counts as hovering, so a press from the keyboard also gets the "in" colours and icon.
  const bool bIn = m_bMouseOver || bPressed;
  pDC->FillSolidRect(&rc, bIn ? m_crBkIn : m_crBkOut);
  if (bPressed) {
    if (!m_bHover) pDC->Draw3dRect(&rc, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
    else if (m_bDrawBorder) pDC->Draw3dRect(&rc, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
  } else if (!m_bHover) {
    pDC->Draw3dRect(&rc, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    RECT rcInner = rc;
    InflateRect(&rcInner, -1, -1);
    pDC->Draw3dRect(&rcInner, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNSHADOW));
  } else if (m_bMouseOver && m_bDrawBorder) {
    pDC->Draw3dRect(&rc, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
  }
  const int nShift = bPressed ? 1 : 0;
  const std::string strCaption = m_bShowText ? GetWindowText() : std::string();
  RECT rcText = rc;
  if (const SCtlPicture* pIcon = bIn ? m_pIconIn : m_pIconOut) {
    // With alignment 0 a 16-pixel icon sits 3 pixels in and the text area starts at 19. With
    // alignment 1 the icon is centred in a strip 20 high and the text area starts below it. Other
    // alignments centre the icon and leave the text the whole area, so the two overlap. Without a
    // caption the icon is centred.
    if (m_nAlign == 0 && !strCaption.empty()) {
      KDrawPicture(pDC, *pIcon, rc.left + 3 + nShift, rc.top + (rc.bottom - rc.top - pIcon->cy) / 2 + nShift, bDisabled);
      rcText.left = rc.left + 3 + pIcon->cx;
    } else {
      DrawCentred(pDC, *pIcon, m_nAlign == 1 && !strCaption.empty() ? RECT{rc.left, rc.top, rc.right, rc.top + pIcon->cy + 4} : rc,
                  bDisabled, nShift);
      if (m_nAlign == 1) rcText.top = rc.top + pIcon->cy + 4;
    }
  }
  if (!strCaption.empty()) {
    OffsetRect(&rcText, nShift, nShift);
    KDrawTextCentred(pDC, strCaption, rcText, bDisabled ? GetSysColor(COLOR_GRAYTEXT) : (bIn ? m_crTextIn : m_crTextOut));
  }
  if (bFocused && (!m_bHover || m_bFocusRectInHover)) {
    RECT rcFocus = pDrawItem->rcItem;
    InflateRect(&rcFocus, -3, -3);
    pDC->Draw3dRect(&rcFocus, GetSysColor(COLOR_BTNTEXT), GetSysColor(COLOR_BTNTEXT));
  }
}

// Check box with a program-only third state
// =============================================================================================

BOOL CTriStateCheck::SubclassDlgItem(UINT nID, CWnd* pParent) {
  if (!CWnd::SubclassDlgItem(nID, pParent)) return FALSE;
  SetButtonStyle((GetButtonStyle() & ~BS_TYPEMASK) | BS_AUTO3STATE, FALSE);
  return TRUE;
}

void CTriStateCheck::OnClickedReflect() {
  // The automatic type steps from checked to indeterminate on a click. Moving on to unchecked at
  // once leaves users two states, while SetCheck can still set the third.
  if (GetCheck() == BST_INDETERMINATE) SetCheck(BST_UNCHECKED);
}
