/*
 * Joins an edit field and a spin into one control in which the model, not the field, holds the
 * value. Typing reaches OnCommand as EN_UPDATE and goes into the model as text; Enter, the arrow
 * keys, spin clicks and loss of focus go through Commit or Step, which settle that text into a
 * value. ShowText then writes the model's text back into the field, with m_bShowing raised so that
 * the echo is not taken for typing.
 */
#include "platform/ui/controls/CKNumEdit.h"

#include "platform/KeyState.h"
#include "platform/SysColors.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/CPaintDC.h"
#include "platform/ui/core/DialogControls.h"

IMPLEMENT_DYNAMIC(CKNumEdit, CWnd)

namespace {
constexpr int kSpinWidth = 13;
}  // namespace

void CKNumEditField::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // The arrow keys stop here, whereas Enter commits and still goes on to the edit's own handling.
  auto* pEdit = dynamic_cast<CKNumEdit*>(GetParent());
  if (pEdit && (nChar == VK_UP || nChar == VK_DOWN)) {
    pEdit->Step(nChar == VK_UP ? 1 : -1);
    return;
  }
  if (pEdit && nChar == VK_RETURN) pEdit->CommitTyping();
  CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

LRESULT CKNumEditField::DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if ((nMsg == EM_CANUNDO || nMsg == EM_UNDO) && GetParent()) return GetParent()->SendMessage(nMsg, wParam, lParam);
  return CEdit::DefWindowProc(nMsg, wParam, lParam);
}

void CKNumSpin::OnPaint() {
  CPaintDC dc(this);
  RECT rc;
  GetClientRect(&rc);
  const int nMiddle = rc.bottom / 2;
  const COLORREF crText = GetSysColor(IsWindowEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  for (int nHalf = 0; nHalf < 2; ++nHalf) {
    RECT rcHalf{0, nHalf ? nMiddle : 0, rc.right, nHalf ? rc.bottom : nMiddle};
    dc.FillSolidRect(&rcHalf, GetSysColor(COLOR_BTNFACE));
    dc.Draw3dRect(&rcHalf, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    // A small triangle: up in the upper half, down in the lower one.
    const int xMid = rc.right / 2, yMid = (rcHalf.top + rcHalf.bottom) / 2;
    for (int i = 0; i < 3; ++i) {
      // The rows are 5, 3 and 1 pixels wide. In the upper half they run from yMid + 1 up to yMid -
      // 1, in the lower half the other way, so the narrow row is the tip.
      const int y = nHalf ? yMid - 1 + i : yMid + 1 - i;
      dc.FillSolidRect(xMid - 2 + i, y, 5 - 2 * i, 1, crText);
    }
  }
}

void CKNumSpin::OnLButtonDown(UINT /*nFlags*/, POINT pt) {
  RECT rc;
  GetClientRect(&rc);
  if (auto* pEdit = dynamic_cast<CKNumEdit*>(GetParent()); pEdit && IsWindowEnabled()) pEdit->Step(pt.y < rc.bottom / 2 ? 1 : -1);
}

CKNumEdit::CKNumEdit() : m_model(false, 0, 100, 0) {}

BOOL CKNumEdit::Create(UINT nID, CWnd* pParent, int nMin, int nMax, int nValue, int nMode) {
  m_model = CKNumEditModel(false, nMin, nMax, nValue, nMode);
  return CreateOver(nID, pParent);
}

BOOL CKNumEdit::Create(UINT nID, CWnd* pParent, double dMin, double dMax, double dValue, int nMode) {
  m_model = CKNumEditModel(true, dMin, dMax, dValue, nMode);
  return CreateOver(nID, pParent);
}

BOOL CKNumEdit::CreateOver(UINT nID, CWnd* pParent) {
  if (!SubclassDlgItem(nID, pParent)) return FALSE;
  ModifyStyle(WS_TABSTOP, 0);  // the field takes the focus, in the control's place in the tab order
  RECT rc;
  GetClientRect(&rc);
  if (!m_field.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, RECT{0, 0, rc.right - kSpinWidth, rc.bottom}, this, kFieldID)) return FALSE;
  if (!m_spin.Create(this, RECT{rc.right - kSpinWidth, 0, rc.right, rc.bottom}, kSpinID, "")) return FALSE;
  m_spin.ShowWindow(SW_SHOW);
  ShowText();
  return TRUE;
}

void CKNumEdit::OnSize(UINT /*nType*/, int cx, int cy) {
  // A size can arrive while the children do not exist yet, hence the handle tests.
  if (m_field.m_hWnd) m_field.MoveWindow(RECT{0, 0, cx - kSpinWidth, cy});
  if (m_spin.m_hWnd) m_spin.MoveWindow(RECT{cx - kSpinWidth, 0, cx, cy});
}

void CKNumEdit::OnEnable(BOOL bEnable) {
  if (m_field.m_hWnd) m_field.EnableWindow(bEnable);
  if (m_spin.m_hWnd) {
    m_spin.EnableWindow(bEnable);
    m_spin.Invalidate();
  }
}

int CKNumEdit::GetValue() const {
  // The commit runs on a copy, so a caller can read a half-typed value while the model and the
  // field keep the text as typed.
  CKNumEditModel pending = m_model;
  pending.Commit();
  return pending.GetValue();
}

double CKNumEdit::GetDValue() const {
  CKNumEditModel pending = m_model;
  pending.Commit();
  return pending.GetDValue();
}

void CKNumEdit::SetDValue(double dValue, BOOL bNotify) {
  const bool bChanged = m_model.SetDValue(dValue);
  ShowText();
  if (bChanged && bNotify) Notify(EN_CHANGE);
}

void CKNumEdit::ShowEmpty() {
  m_model.SetText("");
  ShowText();
}

void CKNumEdit::SetDRange(double dMin, double dMax) { m_model.SetDRange(dMin, dMax); }

void CKNumEdit::SetMode(int nMode) {
  m_model.SetMode(nMode);
  m_model.SetDValue(m_model.GetDValue());
  ShowText();
}

BOOL CKNumEdit::Commit() {
  const bool bChanged = m_model.Commit();
  ShowText();
  if (bChanged) Notify(EN_CHANGE);
  return bChanged ? TRUE : FALSE;
}

BOOL CKNumEdit::Step(int nSteps) {
  // Typed text is settled first, so that the step starts from what the user sees; both changes are
  // told in a single EN_CHANGE.
  const bool bCommitted = m_model.Commit();
  const bool bStepped = m_model.Step(nSteps);
  ShowText();
  if (bCommitted || bStepped) Notify(EN_CHANGE);
  return bCommitted || bStepped ? TRUE : FALSE;
}

void CKNumEdit::ShowText() {
  if (!m_field.m_hWnd) return;
  m_bShowing = true;
  // Equal text is left alone, which spares the field a rewrite and its notifications.
  if (m_field.GetWindowText() != m_model.GetText().c_str()) m_field.SetWindowText(m_model.GetText().c_str());
  m_bShowing = false;
}

void CKNumEdit::Notify(WORD nCode) {
  if (CWnd* pParent = GetParent()) pParent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), nCode), reinterpret_cast<LPARAM>(this));
}

BOOL CKNumEdit::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) != kFieldID) return CWnd::OnCommand(wParam, lParam);
  switch (HIWORD(wParam)) {
    case EN_UPDATE:
      // The model takes the text before the parent hears of it, so a handler calling GetValue
      // already gets the new number. EN_CHANGE follows EN_UPDATE in an edit and needs no second
      // reading.
      if (!m_bShowing) {
        m_model.SetText(m_field.GetWindowText().c_str());
        Notify(EN_UPDATE);
      }
      return TRUE;
    case EN_CHANGE:
      if (!m_bShowing) Notify(EN_CHANGE);
      return TRUE;
    // The parent may hear EN_CHANGE again here: typing reported the text, this reports a value the
    // commit changed.
    case EN_KILLFOCUS:
      Commit();
      return TRUE;
    default: return TRUE;
  }
}
