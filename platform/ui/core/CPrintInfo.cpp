#include "platform/ui/core/CPrintInfo.h"

#include <algorithm>

CPrintDC::CPrintDC(int nHorzRes, int nVertRes, int nDpi, bool bPreview) : CPrintDC(nHorzRes, nVertRes, nDpi, bPreview, 0, nVertRes) {}

CPrintDC::CPrintDC(int nHorzRes, int nVertRes, int nDpi, bool bPreview, int nBandTop, int nBandRows)
    : CDC(&m_page), m_nHorzRes(std::max(nHorzRes, 0)), m_nVertRes(std::max(nVertRes, 0)), m_nDpi(nDpi), m_bPreview(bPreview) {
  m_nBandTop = std::clamp(nBandTop, 0, m_nVertRes);
  const int nRows = std::clamp(nBandRows, 0, m_nVertRes - m_nBandTop);
  if (m_nHorzRes > 0 && nRows > 0 && m_page.Create(m_nHorzRes, nRows) == 0) m_page.Fill(RGB(255, 255, 255));
  SetViewportOrg(0, -m_nBandTop);
}

EPageBands KDrawPageInBands(int nHorzRes, int nVertRes, int nDpi, bool bPreview,
                            const std::function<bool(CPrintDC& dc)>& fnDraw,
                            const std::function<bool(const CDib32& band, int nTop)>& fnBand, long long nBandPixels) {
  if (nHorzRes < 1 || nVertRes < 1 || !fnDraw || !fnBand) return EPageBands::kFailed;
  const int nRows = static_cast<int>(std::clamp<long long>(nBandPixels / nHorzRes, 1, nVertRes));
  for (int nTop = 0; nTop < nVertRes; nTop += nRows) {
    CPrintDC dc(nHorzRes, nVertRes, nDpi, bPreview, nTop, nRows);
    if (dc.GetPage().IsEmpty()) return EPageBands::kFailed;
    const bool bDrawn = fnDraw(dc);
    if (dc.IsCancelled()) return EPageBands::kCancelled;
    if (!bDrawn || !fnBand(dc.GetPage(), nTop)) return EPageBands::kFailed;
  }
  return EPageBands::kDrawn;
}

int CPrintDC::GetDeviceCaps(int nIndex) const {
  switch (nIndex) {
    case HORZRES: return m_nHorzRes;
    case VERTRES: return m_nVertRes;
    case LOGPIXELSX:
    case LOGPIXELSY: return m_nDpi;
    default: return 0;
  }
}
