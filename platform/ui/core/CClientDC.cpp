/*
 * Collects touched pixels on the backing bitmap and presents them on Flush or destruction.
 */
#include "platform/ui/core/CClientDC.h"

#include "platform/ui/core/CWnd.h"
#include "platform/ui/core/VUiHost.h"

CClientDC::CClientDC(CWnd* pWnd) : CDC(pWnd ? pWnd->GetBackingDib() : nullptr), m_pWnd(pWnd) {}

CClientDC::~CClientDC() { Flush(); }

void CClientDC::Flush() {
  const RECT rc = GetTouchedBounds();
  // The bounds are reset even when nothing can be presented below.
  ResetTouchedBounds();
  VUiHost* pHost = KGetUiHost();
  if (pHost && m_pWnd && m_pWnd->m_hWnd && !IsRectEmpty(&rc)) pHost->Present(m_pWnd, rc);
}
