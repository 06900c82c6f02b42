/*
 * Splits a page into horizontal bands, each drawn on a white bitmap of its own, and works out the
 * shift that lines a page up with its sheet. KDrawPageInBands makes a fresh CPrintDC for each
 * band, lets fnDraw paint it, then hands the pixels to fnBand before the next band exists. Each
 * band's context reports the whole page's size, so the drawing code repeats the same page for
 * every band and the bitmap keeps just its own rows.
 */
#include "platform/ui/core/CPrintInfo.h"

#include <algorithm>
#include <cmath>

CPrintDC::CPrintDC(int nHorzRes, int nVertRes, int nDpi, bool bPreview) : CPrintDC(nHorzRes, nVertRes, nDpi, bPreview, 0, nVertRes) {}

CPrintDC::CPrintDC(int nHorzRes, int nVertRes, int nDpi, bool bPreview, int nBandTop, int nBandRows)
    : CDC(&m_page), m_nHorzRes(std::max(nHorzRes, 0)), m_nVertRes(std::max(nVertRes, 0)), m_nDpi(nDpi), m_bPreview(bPreview) {
  m_nBandTop = std::clamp(nBandTop, 0, m_nVertRes);
  // The last band is cut at the page's end: 40 rows asked from row 80 of a 100-row page give 20.
  const int nRows = std::clamp(nBandRows, 0, m_nVertRes - m_nBandTop);
  if (m_nHorzRes > 0 && nRows > 0 && m_page.Create(m_nHorzRes, nRows) == 0) m_page.Fill(RGB(255, 255, 255));
  SetViewportOrg(0, -m_nBandTop);
}

EPageBands KDrawPageInBands(int nHorzRes, int nVertRes, int nDpi, bool bPreview,
                            const std::function<bool(CPrintDC& dc)>& fnDraw,
                            const std::function<bool(const CDib32& band, int nTop)>& fnBand, long long nBandPixels) {
  if (nHorzRes < 1 || nVertRes < 1 || !fnDraw || !fnBand) return EPageBands::kFailed;
  // A page 5000 pixels wide gets 4194304 / 5000 = 838 rows a band; a row wider than the budget
  // still gets one row, so the loop advances.
  const int nRows = static_cast<int>(std::clamp<long long>(nBandPixels / nHorzRes, 1, nVertRes));
  for (int nTop = 0; nTop < nVertRes; nTop += nRows) {
    CPrintDC dc(nHorzRes, nVertRes, nDpi, bPreview, nTop, nRows);
    if (dc.GetPage().IsEmpty()) return EPageBands::kFailed;
    const bool bDrawn = fnDraw(dc);
    // Tested before bDrawn, so a drawing that stops with false after a cancel counts as cancelled,
    // not failed.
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

void KSheetAlignment(const double m[6], int nWidth, int nHeight, double& dx, double& dy) {
  dx = dy = 0;
  // The page's corners on the sheet: their least coordinates are where its corner stands.
  double dLeft = 0, dTop = 0;
  // All four corners are compared because a rotated page may have its least coordinates at a
  // corner other than (0, 0).
  bool bFirst = true;
  for (const double x : {0.0, static_cast<double>(nWidth)})
    for (const double y : {0.0, static_cast<double>(nHeight)}) {
      const double sx = m[0] * x + m[2] * y + m[4], sy = m[1] * x + m[3] * y + m[5];
      dLeft = bFirst ? sx : std::min(dLeft, sx);
      dTop = bFirst ? sy : std::min(dTop, sy);
      bFirst = false;
    }
  // That corner moved to the sheet's, as a shift of the page's own pixels.
  const double dDet = m[0] * m[3] - m[1] * m[2];
  if (dDet == 0 || !std::isfinite(dDet)) return;
  // The sheet shift (-dLeft, -dTop) goes through the inverse of the matrix's linear part. With a
  // scale of 2 and an offset of (10, 20), dDet is 4 and the shift is (-5, -10) page pixels.
  dx = (-m[3] * dLeft + m[2] * dTop) / dDet;
  dy = (m[1] * dLeft - m[0] * dTop) / dDet;
}
