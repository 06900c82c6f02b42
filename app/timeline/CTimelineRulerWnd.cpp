/*
 * Draws the timeline's ruler and lets a press or drag on it set the presentation time. The ruler
 * keeps no scale or time of its own: scale and scroll offset come from the track window m_pTrack
 * and the time from the active document, so the two windows stay in step. A paint fills the
 * background, draws three ranks of ticks with labels on the major ones, and ends with the time
 * marker. The marker is an XOR drawing, so drawing it twice at one place removes it; the track
 * window's SetCurrentTime relies on this to move it.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/doc/CSorvaleDoc.h"
#include "app/timeline/CTimelineDlg2.h"
#include "app/timeline/CTimelineWnd2.h"
#include "app/view/ViewSettings.h"
#include "platform/KeyState.h"
#include "platform/SysColors.h"
#include "platform/ui/controls/CMemDC.h"
#include "platform/ui/core/CClientDC.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/UiQueue.h"

IMPLEMENT_DYNAMIC(CTimelineRulerWnd, CWnd)

CTimelineRulerWnd::CTimelineRulerWnd() {
  m_pFont = new CFont;
  LOGFONTA lf{};
  lf.lfHeight = -10;
  lf.lfPitchAndFamily = FF_SWISS | VARIABLE_PITCH;
  m_pFont->CreateFontIndirect(&lf);
}

CTimelineRulerWnd::~CTimelineRulerWnd() { delete m_pFont; }

// With no track window the scale is taken as 100 pixels a second, where major ticks stand 1 s and
// minor ones 0.1 s apart.
void CTimelineRulerWnd::GetTickScale(double& dMajor, double& dMiddle, double& dMinor, const char*& pszFormat) const {
  const STimelineTickScale tick = KTimelineTickScale(m_pTrack ? m_pTrack->GetScale() : 100.0);
  dMajor = tick.dMajor;
  dMiddle = tick.dMiddle;
  dMinor = tick.dMinor;
  pszFormat = tick.pszFormat;
}

bool CTimelineRulerWnd::IsModeChecked() const {
  CTimelineDlg2* pDlg = m_pTrack ? m_pTrack->GetDialog() : nullptr;
  return pDlg && pDlg->IsAnimationModeChecked();
}

BOOL CTimelineRulerWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CTimelineRulerWnd::OnPaint() {
  try {
    CDCVirtual dc(this);
    if (dc.IsReady()) PaintRuler(dc);
  } catch (...) {
  }
  // Runs also after a failed paint: a window left invalid would be sent WM_PAINT again and again.
  ValidateRect(nullptr);
}

void CTimelineRulerWnd::PaintRuler(CDC& dc) {
  RECT rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, KSysColor(COLOR_BTNFACE));
  if (!m_pTrack) return;
  const COLORREF crText = KSysColor(KTimelineActiveDocument() ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  CAutoRestoreDCFont restoreFont(&dc);
  CAutoRestoreDCPen restorePen(&dc);
  CAutoRestoreDCBkMode restoreMode(&dc);
  CAutoRestoreDCBkColor restoreColor(&dc);
  CPen pen;
  pen.CreatePen(PS_SOLID, 1, crText);
  dc.SelectObject(&pen);
  if (m_pFont && m_pFont->IsCreated()) dc.SelectObject(m_pFont);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(crText);

  const double t0 = m_pTrack->XToTime(rc.left), t1 = m_pTrack->XToTime(rc.right);
  const STimelineTickScale tick = KTimelineTickScale(m_pTrack->GetScale());
  // Both ends lie on major ticks around the view: for a view from 7 s to 23 s with majors 5 s
  // apart, start is 5 and end is 25. The count leaves out end itself, so majors fall at 5, 10, 15
  // and 20.
  const double start = t0 - std::fmod(t0, tick.dMajor);
  const double end = t1 + tick.dMajor - std::fmod(t1, tick.dMajor);
  // Ticks by index, so that no sum of steps drifts.
  auto ticks = [&](double dStep, int nLength, bool bLabel) {
    const long long nCount = static_cast<long long>(std::ceil((end - start) / dStep - 1e-9));
    for (long long k = 0; k < nCount; ++k) {
      const double t = start + static_cast<double>(k) * dStep;
      // The small addition keeps a time that rounding left just under a whole pixel from being
      // truncated to the one before.
      const int x = m_pTrack->XOf(t + 1e-10);
      if (x < rc.left - 100 || x > rc.right + 100) continue;
      dc.MoveTo(x, rc.bottom);
      dc.LineTo(x, rc.bottom - nLength);
      if (!bLabel) continue;
      // A label stands centred over its tick, moved in to show whole at the ruler's ends; the
      // label of a tick outside the ruler is not drawn.
      if (x < rc.left || x >= rc.right) continue;
      const std::string strLabel = KTimelineLabel(tick.pszFormat, t + 1e-10);
      const SIZE size = dc.GetOutputTextExtent(strLabel.c_str(), static_cast<int>(strLabel.size()));
      const int nLeft = std::max<int>(rc.left + 1, std::min<int>(x - size.cx / 2, rc.right - 1 - size.cx));
      dc.TextOut(nLeft, rc.top + 1, strLabel.c_str(), static_cast<int>(strLabel.size()));
    }
  };
  ticks(tick.dMinor, 5, false);
  ticks(tick.dMiddle, 7, false);
  ticks(tick.dMajor, 10, true);
  const double dx = m_pTrack->TimeToX(GetActiveDocumentTime());
  if (dx >= rc.left - 6 && dx < rc.right + 6) DrawTimeMarker(&dc);
}

void CTimelineRulerWnd::DrawTimeMarker(CDC* pDC) {
  if (!m_hWnd || !m_pTrack) return;
  CClientDC* pOwn = nullptr;
  try {
    if (!pDC) pDC = pOwn = new CClientDC(this);
    const bool bDoc = KTimelineActiveDocument() != nullptr;
    COLORREF cr = KSysColor(bDoc ? COLOR_HIGHLIGHT : COLOR_GRAYTEXT);
    if (bDoc && !IsModeChecked()) cr = KSysColor(COLOR_BTNTEXT);
    CBrush brush;
    // XOR with the face colour makes the marker appear in cr over the ruler's background. The
    // black pen changes no pixel under XOR, so only the brush shows.
    brush.CreateSolidBrush((cr ^ KSysColor(COLOR_BTNFACE)) & 0x00FFFFFF);
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    CAutoRestoreDCROP2 restoreRop(pDC);
    CAutoRestoreDCPen restorePen(pDC);
    CAutoRestoreDCBrush restoreBrush(pDC);
    pDC->SelectObject(&brush);
    pDC->SelectObject(&pen);
    pDC->SetROP2(R2_XORPEN);
    RECT rc;
    GetClientRect(&rc);
    const int x = m_pTrack->XOf(GetActiveDocumentTime());
    const int bottom = rc.bottom;
    POINT pts[6] = {{x, bottom - 1}, {x - 6, bottom - 7}, {x - 6, bottom - 7}, {x + 7, bottom - 7}, {x + 7, bottom - 7}, {x + 1, bottom - 1}};
    // Cut at the edges along the slanted sides.
    if (x - 6 < 0) {
      // With x = 2 and bottom = 20 the left corner would be at (-4, 13). The slanted side up from
      // (2, 19) meets the edge at (0, 17), so the corner is replaced by (0, 17) and (0, 13).
      pts[1] = POINT{rc.left, rc.left + (bottom - 7) - (x - 6)};
      pts[2] = POINT{rc.left, bottom - 7};
    }
    if (x + 7 > rc.right) {
      pts[3] = POINT{rc.right, bottom - 7};
      pts[4] = POINT{rc.right, (bottom - 7) + (x + 7 - rc.right)};
    }
    pDC->Polygon(pts, 6);
  } catch (...) {
  }
  delete pOwn;
}

void CTimelineRulerWnd::OnLButtonDown(UINT nFlags, POINT pt) {
  if (!KTimelineActiveDocument() || !m_pTrack) return;
  const STimelineTickScale tick = KTimelineTickScale(m_pTrack->GetScale());
  // The press shows its time even when the drawing is at that time already: the canvas is drawn
  // again there. Moves show only new times.
  bool bPress = true;
  auto move = [&](POINT client, bool bShift, bool) {
    double t = std::max(0.0, m_pTrack->XToTime(client.x));
    if (!bShift) t = KTimelineSnap(t, tick.dMinor);
    // Cleared before the early return, so that only the first call counts as the press.
    const bool bWasPress = std::exchange(bPress, false);
    if ((t == GetActiveDocumentTime() && !bWasPress) || !m_pTrack->m_hWnd) return;
    m_pTrack->SetCurrentTime(t, true);
    const int x = m_pTrack->XOf(t);
    RECT rcTrack;
    m_pTrack->GetClientRect(&rcTrack);
    // Painted at once, since the drag loop is still running; handles standing at the new time get
    // a larger mark.
    const RECT strip{x - 4, rcTrack.top, x + 4, rcTrack.bottom};
    m_pTrack->InvalidateRect(&strip, FALSE);
    m_pTrack->UpdateWindow();
  };
  // The press sets the time first.
  move(pt, (nFlags & MK_SHIFT) || GetKeyState(VK_SHIFT) < 0, false);
  KTimelineDragLoop(this, move, true);
}
