#pragma once
// A print job's state as the view's printing operations see it, and the printing device
// context: a white bitmap of a band of rows of the HORZRES x VERTRES page that the view draws
// into, and the host then sends to the printer or the preview. A page goes out band by band,
// so a page at a printer's resolution never lies in memory whole.

#include "platform/dc/CDC.h"
#include "platform/dc/CDib32.h"

#include <functional>

enum : int { HORZRES = 8, VERTRES = 10, LOGPIXELSX = 88, LOGPIXELSY = 90 };

struct CPrintInfo {
  BOOL m_bPreview = FALSE;   // drawn for the preview, not for the printer
  BOOL m_bDirect = FALSE;    // printed without the print dialog
  BOOL m_bContinuePrinting = TRUE;
  UINT m_nCurPage = 1;
  RECT m_rectDraw{0, 0, 0, 0};  // the page's printable area in device pixels
  void SetMinPage(UINT nPage) { m_nMinPage = nPage; }
  void SetMaxPage(UINT nPage) { m_nMaxPage = nPage; }
  UINT GetMinPage() const { return m_nMinPage; }
  UINT GetMaxPage() const { return m_nMaxPage; }

 private:
  UINT m_nMinPage = 1;
  UINT m_nMaxPage = 0xFFFF;
};

class CPrintDC : public CDC {
 public:
  // A white page of the size (a side below 1 gives an empty page) at the resolution in dots
  // per inch; bPreview marks a context that draws for the preview.
  CPrintDC(int nHorzRes, int nVertRes, int nDpi = 72, bool bPreview = false);
  // The band of nBandRows rows from nBandTop of such a page: drawing takes page coordinates
  // (the viewport origin lifts the band's top to row 0 of its bitmap). Rows outside the page
  // are cut off.
  CPrintDC(int nHorzRes, int nVertRes, int nDpi, bool bPreview, int nBandTop, int nBandRows);

  // HORZRES, VERTRES (the whole page), LOGPIXELSX and LOGPIXELSY; 0 for other indices.
  int GetDeviceCaps(int nIndex) const;
  bool IsPreview() const { return m_bPreview; }
  // The band's pixels: its first row is page row GetBandTop().
  const CDib32& GetPage() const { return m_page; }
  CDib32& GetPage() { return m_page; }
  int GetBandTop() const { return m_nBandTop; }
  // The user stopped the job while this band was drawn: the page is not printed.
  void Cancel() { m_bCancelled = true; }
  bool IsCancelled() const { return m_bCancelled; }

 private:
  CDib32 m_page;
  int m_nHorzRes, m_nVertRes, m_nDpi;
  bool m_bPreview;
  int m_nBandTop = 0;
  bool m_bCancelled = false;
};

// How a page drawn in bands ended.
enum class EPageBands { kDrawn, kFailed, kCancelled };

// Draws the nHorzRes x nVertRes page band by band, each band at most nBandPixels pixels (and
// at least one row), top to bottom: fnDraw fills each band's context and fnBand then takes
// its pixels. The first band that fails (fnDraw or fnBand false, or an empty page) or that the
// user cancels ends the page.
constexpr long long kPrintBandPixels = 4 << 20;
EPageBands KDrawPageInBands(int nHorzRes, int nVertRes, int nDpi, bool bPreview,
                            const std::function<bool(CPrintDC& dc)>& fnDraw,
                            const std::function<bool(const CDib32& band, int nTop)>& fnBand,
                            long long nBandPixels = kPrintBandPixels);

// Where a page goes on the sheet. The printer's context maps the page's pixels to the sheet by
// an affine transform m (x' = m[0] x + m[2] y + m[4], y' = m[1] x + m[3] y + m[5], the sheet's
// units from its top-left corner); the page, nWidth x nHeight pixels, is the whole sheet. The
// shift (dx, dy), in page pixels, that brings the page's corners onto the sheet's: the toolkit
// moves a landscape page into its margins by other margins than it names, which left the page
// off-centre by their difference. (0, 0) where the page already lies on the sheet.
void KSheetAlignment(const double m[6], int nWidth, int nHeight, double& dx, double& dy);
