/*
 * Keeps a slider's range, position and step sizes while a peer displays it. SetRange, SetPos and
 * SetPageSize correct their input and then call ModelChanged on the peer, if there is one. User
 * moves travel the other way: the peer calls OnUserScroll, which stores the position and has
 * Notify send the scroll code to the parent. DDX_Slider copies the position between a dialog's
 * slider and a variable.
 */
#include "platform/ui/controls/CSliderCtrl.h"

#include <algorithm>

#include "platform/ui/core/CDataExchange.h"

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID) {
  m_dwSliderStyle = dwStyle & 0xFFFF;
  return CreateControl(dwStyle, rect, pParent, nID, "");
}

BOOL CSliderCtrl::SubclassDlgItem(UINT nID, CWnd* pParent, DWORD dwSliderStyle) {
  m_dwSliderStyle = dwSliderStyle & 0xFFFF;
  if (!CWnd::SubclassDlgItem(nID, pParent)) return FALSE;
  // The placeholder's own kind bits mean nothing to a slider.
  m_dwStyle = (m_dwStyle & 0xFFFF0000) | m_dwSliderStyle;
  return TRUE;
}

void CSliderCtrl::SetRange(int nMin, int nMax, BOOL /*bRedraw*/) {
  // Ordering the ends first matters because std::clamp needs its low bound not above its high one.
  // SetRange(10, 0) stores 0 to 10, and a position of 50 then becomes 10.
  m_nMin = std::min(nMin, nMax);
  m_nMax = std::max(nMin, nMax);
  m_nPos = std::clamp(m_nPos, m_nMin, m_nMax);
  if (m_pPeer) m_pPeer->ModelChanged();
}

void CSliderCtrl::SetPos(int nPos) {
  m_nPos = std::clamp(nPos, m_nMin, m_nMax);
  if (m_pPeer) m_pPeer->ModelChanged();
}

int CSliderCtrl::SetLineSize(int nSize) {
  const int nOld = m_nLineSize;
  m_nLineSize = std::max(1, nSize);
  return nOld;
}

int CSliderCtrl::SetPageSize(int nSize) {
  const int nOld = m_nPageSize;
  m_nPageSize = std::max(1, nSize);
  if (m_pPeer) m_pPeer->ModelChanged();
  return nOld;
}

void CSliderCtrl::OnUserScroll(UINT nCode, int nPos) {
  if (nCode != TB_ENDTRACK) m_nPos = std::clamp(nPos, m_nMin, m_nMax);
  Notify(nCode);
}

void CSliderCtrl::Notify(UINT nCode) {
  CWnd* pParent = GetParent();
  if (!pParent) return;
  // Only the low 16 bits of the position fit here; GetPos on the slider passed in lParam gives the
  // full int.
  const WPARAM wParam = MAKEWPARAM(static_cast<WORD>(nCode), static_cast<WORD>(m_nPos));
  pParent->SendMessage(IsVertical() ? WM_VSCROLL : WM_HSCROLL, wParam, reinterpret_cast<LPARAM>(this));
}

void DDX_Slider(CDataExchange* pDX, int nIDC, int& value) {
  auto* pSlider = dynamic_cast<CSliderCtrl*>(pDX->m_pDlgWnd->GetDlgItem(static_cast<UINT>(nIDC)));
  if (!pSlider) return;
  if (pDX->m_bSaveAndValidate) value = pSlider->GetPos();
  else pSlider->SetPos(value);
}
