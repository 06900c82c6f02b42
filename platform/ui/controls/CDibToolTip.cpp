#include "platform/ui/controls/CDibToolTip.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/BitmapInfo.h"
#include "platform/SysColors.h"
#include "platform/ui/controls/CtlDraw.h"
#include "platform/ui/core/CPaintDC.h"

IMPLEMENT_DYNAMIC(CDibToolTip, CWnd)

namespace {
constexpr DWORD kBitFields = 3;

// The header of the packed bitmap and where its pixels start; null when it holds none.
const BITMAPINFOHEADER* HeaderOf(HGLOBAL hDib, const void** ppBits) {
  if (!hDib) return nullptr;
  auto* pHeader = static_cast<const BITMAPINFOHEADER*>(KML_GlobalLock(hDib, __FILE__, __LINE__));
  if (!pHeader || pHeader->biSize < sizeof(BITMAPINFOHEADER) || pHeader->biWidth <= 0 || pHeader->biHeight == 0) return nullptr;
  size_t nColours = pHeader->biClrUsed;
  if (nColours == 0 && pHeader->biBitCount <= 8) nColours = size_t{1} << pHeader->biBitCount;
  const size_t nOffset = pHeader->biSize + nColours * sizeof(RGBQUAD) + (pHeader->biCompression == kBitFields ? 12 : 0);
  *ppBits = reinterpret_cast<const BYTE*>(pHeader) + nOffset;
  return pHeader;
}
}  // namespace

CDibToolTip::~CDibToolTip() { SetDibHandle(nullptr); }

BOOL CDibToolTip::Create(CWnd* pOwner) {
  m_pOwner = pOwner;
  return CWnd::Create(nullptr, RECT{0, 0, 1, 1}, 0, "Preview", EPeerKind::kPopup);
}

void CDibToolTip::SetDibHandle(HGLOBAL hDib) {
  if (m_hDib && m_hDib != hDib) KML_GlobalFree(m_hDib, __FILE__, __LINE__);
  m_hDib = hDib;
  if (m_hWnd) Invalidate();
}

SIZE CDibToolTip::PictureSize() const {
  const void* pBits = nullptr;
  const BITMAPINFOHEADER* pHeader = HeaderOf(m_hDib, &pBits);
  return pHeader ? SIZE{pHeader->biWidth, std::abs(pHeader->biHeight)} : SIZE{0, 0};
}

RECT CDibToolTip::PlaceNear(POINT pt, SIZE sizePicture, int nTextHeight, const std::vector<RECT>& monitors) {
  // The nearest monitor: the one holding the point, else the least distance to its edge.
  RECT rcMonitor{0, 0, INT_MAX / 2, INT_MAX / 2};
  long long nBest = -1;
  for (const RECT& rc : monitors) {
    const long long dx = pt.x < rc.left ? rc.left - pt.x : pt.x >= rc.right ? pt.x - rc.right + 1 : 0;
    const long long dy = pt.y < rc.top ? rc.top - pt.y : pt.y >= rc.bottom ? pt.y - rc.bottom + 1 : 0;
    const long long nDistance = dx * dx + dy * dy;
    if (nBest < 0 || nDistance < nBest) {
      nBest = nDistance;
      rcMonitor = rc;
    }
  }
  const int cx = sizePicture.cx + kMargin;
  const int cy = nTextHeight + sizePicture.cy + kMargin;
  const int x = rcMonitor.right - pt.x < cx ? rcMonitor.right - cx : pt.x;
  const int y = pt.y + kBelowCursor + cy > rcMonitor.bottom ? pt.y - nTextHeight - kAboveCursor : pt.y + kBelowCursor;
  return RECT{x, y, x + cx, y + cy};
}

void CDibToolTip::ShowNear(POINT ptCursor) {
  if (!m_hWnd) return;
  VUiHost* pHost = KGetUiHost();
  const std::vector<RECT> monitors = pHost ? pHost->GetDisplayRects() : std::vector<RECT>{};
  const int nTextHeight = KMeasureControlText(m_strText.empty() ? std::string("Ag") : m_strText).cy;
  MoveWindow(PlaceNear(ptCursor, PictureSize(), nTextHeight, monitors));
  ShowWindow(SW_SHOW);  // popups never take the focus
  Invalidate();
  UpdateWindow();
}

void CDibToolTip::Hide() {
  if (m_hWnd && IsWindowVisible()) ShowWindow(SW_HIDE);
}

void CDibToolTip::OnPaint() {
  CPaintDC dc(this);
  RECT rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, GetSysColor(COLOR_INFOBK));
  dc.Draw3dRect(&rc, GetSysColor(COLOR_INFOTEXT), GetSysColor(COLOR_INFOTEXT));
  const void* pBits = nullptr;
  const BITMAPINFOHEADER* pHeader = HeaderOf(m_hDib, &pBits);
  const int nInset = kMargin / 2;
  int yText = nInset;
  if (pHeader) {
    const int cy = std::abs(pHeader->biHeight);
    dc.SetDIBitsToDevice(nInset, nInset, pHeader->biWidth, cy, 0, 0, pBits, pHeader);
    yText += cy;
  }
  KDrawTextCentred(&dc, m_strText, RECT{nInset, yText, rc.right - nInset, rc.bottom - nInset}, GetSysColor(COLOR_INFOTEXT));
}
