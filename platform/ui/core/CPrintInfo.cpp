#include "platform/ui/core/CPrintInfo.h"

CPrintDC::CPrintDC(int nHorzRes, int nVertRes, int nDpi, bool bPreview) : CDC(&m_page), m_nDpi(nDpi), m_bPreview(bPreview) {
  if (nHorzRes > 0 && nVertRes > 0 && m_page.Create(nHorzRes, nVertRes) == 0) m_page.Fill(RGB(255, 255, 255));
}

int CPrintDC::GetDeviceCaps(int nIndex) const {
  switch (nIndex) {
    case HORZRES: return m_page.GetWidth();
    case VERTRES: return m_page.GetHeight();
    case LOGPIXELSX:
    case LOGPIXELSY: return m_nDpi;
    default: return 0;
  }
}
