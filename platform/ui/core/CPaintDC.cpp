/*
 * Reads the update rectangle before validating the window, since validation clears it, and on
 * destruction presents it unless it is empty.
 */
#include "platform/ui/core/CPaintDC.h"

#include "platform/ui/core/CWnd.h"
#include "platform/ui/core/VUiHost.h"

CPaintDC::CPaintDC(CWnd* pWnd) : CDC(pWnd ? pWnd->GetBackingDib() : nullptr), m_pWnd(pWnd) {
  if (!pWnd) return;
  pWnd->GetUpdateRect(&m_ps.rcPaint);
  SelectClipRect(&m_ps.rcPaint);
  pWnd->ValidateRect(nullptr);
}

CPaintDC::~CPaintDC() {
  VUiHost* pHost = KGetUiHost();
  if (pHost && m_pWnd && m_pWnd->m_hWnd && !IsRectEmpty(&m_ps.rcPaint)) pHost->Present(m_pWnd, m_ps.rcPaint);
}
