#pragma once
// A print job's state as the view's printing operations see it, and the printing device
// context: a white page bitmap of HORZRES x VERTRES pixels that the view draws into (in strips
// when printing, at once when previewing) and the host then sends to the printer or the
// preview.

#include "platform/dc/CDC.h"
#include "platform/dc/CDib32.h"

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

  // HORZRES, VERTRES, LOGPIXELSX and LOGPIXELSY; 0 for other indices.
  int GetDeviceCaps(int nIndex) const;
  bool IsPreview() const { return m_bPreview; }
  // The page's pixels.
  const CDib32& GetPage() const { return m_page; }
  CDib32& GetPage() { return m_page; }

 private:
  CDib32 m_page;
  int m_nDpi;
  bool m_bPreview;
};
