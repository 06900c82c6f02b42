#include "platform/ui/controls/CMemDC.h"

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
