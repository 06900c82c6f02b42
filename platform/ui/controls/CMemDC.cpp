#include "platform/ui/controls/CMemDC.h"

#include "platform/ui/core/CClientDC.h"
#include "platform/ui/core/CWnd.h"

CMemDC::CMemDC(CDC* pTarget) : m_pTarget(pTarget) {
  if (!pTarget || !pTarget->GetSurface()) return;
  m_rc = pTarget->GetClipBox();  // logical
  const int cx = m_rc.right - m_rc.left, cy = m_rc.bottom - m_rc.top;
  if (cx <= 0 || cy <= 0 || !CreateCompatibleDC(pTarget) || !m_bitmap.CreateCompatibleBitmap(pTarget, cx, cy)) return;
  SelectObject(&m_bitmap);
  // The bitmap holds the clip box: logical (x, y) lands at (x - left, y - top).
  SetViewportOrg(-m_rc.left, -m_rc.top);
  // Start from what the target shows, so that what is not drawn stays as it was.
  BitBlt(m_rc.left, m_rc.top, cx, cy, pTarget, m_rc.left, m_rc.top, SRCCOPY);
  m_bBuffered = true;
}

CMemDC::~CMemDC() {
  if (!m_bBuffered) return;
  m_pTarget->BitBlt(m_rc.left, m_rc.top, m_rc.right - m_rc.left, m_rc.bottom - m_rc.top, this, m_rc.left, m_rc.top, SRCCOPY);
}

CDCVirtual::CDCVirtual(CWnd* pWnd) : m_pWnd(pWnd) {
  if (!pWnd) return;
  m_pWindowDC = new CClientDC(pWnd);
  pWnd->GetClientRect(&m_rcClient);
  const int cx = m_rcClient.right - m_rcClient.left, cy = m_rcClient.bottom - m_rcClient.top;
  if (cx <= 0 || cy <= 0 || !CreateCompatibleDC(m_pWindowDC) || !m_bitmap.CreateCompatibleBitmap(m_pWindowDC, cx, cy)) return;
  m_pPrevBitmap = SelectObject(&m_bitmap);
}

CDCVirtual::~CDCVirtual() {
  if (!m_pWnd) return;
  if (m_bitmap.IsCreated()) {
    m_pWindowDC->BitBlt(0, 0, m_rcClient.right - m_rcClient.left, m_rcClient.bottom - m_rcClient.top, this, 0, 0, SRCCOPY);
    SelectObject(m_pPrevBitmap);
    m_bitmap.DeleteObject();
  }
  delete m_pWindowDC;  // presents what the copy touched
  if (m_bValidate && m_pWnd->m_hWnd) m_pWnd->ValidateRect(nullptr);
}
