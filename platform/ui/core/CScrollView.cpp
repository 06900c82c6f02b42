/*
 * Keeps a scroll position inside a pixel-sized document area and keeps the window's two scroll
 * bars in step with it. Bar messages and the wheel become a signed distance in Step, which
 * OnScrollBy adds to m_pos, clamps to Limit and shows by moving the thumbs and repainting. A new
 * total size or a resized window goes through UpdateBars instead, which decides which bars show
 * before it clamps the position. Painting picks the position up in OnPrepareDC.
 */
#include "platform/ui/core/CScrollView.h"

#include <algorithm>

#include "platform/dc/CDC.h"
#include "platform/ui/core/UiTypes.h"

IMPLEMENT_DYNAMIC(CScrollView, CView)

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, SIZE sizePage, SIZE sizeLine) {
  m_nMapMode = nMapMode;
  // Only the total is clamped here; Step replaces page and line sizes that are not positive.
  m_totalDev = SIZE{std::max<LONG>(0, sizeTotal.cx), std::max<LONG>(0, sizeTotal.cy)};
  m_pageDev = sizePage;
  m_lineDev = sizeLine;
  UpdateBars();
}

// The furthest position on each axis: a total of 1000 in a client of 300 gives 700, and a document
// that fits gives 0. It depends on the client area, so it changes when a bar appears.
SIZE CScrollView::Limit() const {
  RECT client;
  GetClientRect(&client);
  return SIZE{std::max<LONG>(0, m_totalDev.cx - (client.right - client.left)),
              std::max<LONG>(0, m_totalDev.cy - (client.bottom - client.top))};
}

void CScrollView::UpdateBars() {
  // Showing or hiding a bar can resize the client area and come back here through OnSize; the flag
  // stops that recursion.
  if (m_bInUpdate || !m_hWnd) return;
  m_bInUpdate = true;
  // Showing one bar narrows the client area, which may call for the other: two rounds settle it.
  for (int nRound = 0; nRound < 2; ++nRound) {
    RECT client;
    GetClientRect(&client);
    const int cx = client.right - client.left, cy = client.bottom - client.top;
    EnableScrollBarCtrl(SB_HORZ, m_totalDev.cx > cx);
    EnableScrollBarCtrl(SB_VERT, m_totalDev.cy > cy);
  }
  // Read after the bars have settled, as an earlier limit would miss the strip a bar takes. A
  // position left beyond a shrunken total is pulled back.
  const SIZE limit = Limit();
  m_pos.x = std::clamp<LONG>(m_pos.x, 0, limit.cx);
  m_pos.y = std::clamp<LONG>(m_pos.y, 0, limit.cy);
  RECT client;
  GetClientRect(&client);
  const int extents[2] = {client.right - client.left, client.bottom - client.top};
  const int totals[2] = {m_totalDev.cx, m_totalDev.cy};
  const int positions[2] = {m_pos.x, m_pos.y};
  for (int nBar = SB_HORZ; nBar <= SB_VERT; ++nBar) {
    // The range's maximum is inclusive. With a total of 1000 and a client of 300, the thumb stops
    // at 999 - 300 + 1 = 700, the same end as Limit.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, std::max(0, totals[nBar] - 1),
                    static_cast<UINT>(std::max(0, extents[nBar])), positions[nBar], 0};
    SetScrollInfo(nBar, &info, TRUE);
  }
  m_bInUpdate = false;
}

void CScrollView::ScrollToPosition(POINT pt) { OnScrollBy(SIZE{pt.x - m_pos.x, pt.y - m_pos.y}, TRUE); }

BOOL CScrollView::OnScrollBy(SIZE sizeScroll, BOOL bDoScroll) {
  const SIZE limit = Limit();
  const POINT pos{std::clamp<LONG>(m_pos.x + sizeScroll.cx, 0, limit.cx), std::clamp<LONG>(m_pos.y + sizeScroll.cy, 0, limit.cy)};
  if (pos.x == m_pos.x && pos.y == m_pos.y) return FALSE;
  // With bDoScroll FALSE the call just answers whether the scroll would move anything.
  if (!bDoScroll) return TRUE;
  m_pos = pos;
  SetScrollPos(SB_HORZ, m_pos.x);
  SetScrollPos(SB_VERT, m_pos.y);
  Invalidate(FALSE);
  return TRUE;
}

void CScrollView::OnPrepareDC(CDC* pDC) {
  // The negative origin puts the document point m_pos at the client's top-left corner.
  if (pDC) pDC->SetViewportOrg(-m_pos.x, -m_pos.y);
}

// Turns a scroll code into a signed distance from the current position, not yet clamped;
// OnScrollBy does that.
int CScrollView::Step(int nBar, UINT nSBCode, UINT nPos) const {
  RECT client;
  GetClientRect(&client);
  const int nExtent = nBar == SB_HORZ ? client.right - client.left : client.bottom - client.top;
  const bool bHorz = nBar == SB_HORZ;
  const int nLineSet = bHorz ? m_lineDev.cx : m_lineDev.cy, nPageSet = bHorz ? m_pageDev.cx : m_pageDev.cy;
  const int nLine = nLineSet > 0 ? nLineSet : std::max(1, nExtent / 10);
  const int nPage = nPageSet > 0 ? nPageSet : std::max(1, nExtent);
  const int nCurrent = nBar == SB_HORZ ? m_pos.x : m_pos.y;
  const int nTotal = nBar == SB_HORZ ? m_totalDev.cx : m_totalDev.cy;
  switch (nSBCode) {
    case SB_LINEUP: return -nLine;
    case SB_LINEDOWN: return nLine;
    case SB_PAGEUP: return -nPage;
    case SB_PAGEDOWN: return nPage;
    case SB_THUMBPOSITION:
    // The thumb reports an absolute position, so the current one is subtracted: 250 from 100 gives
    // 150.
    case SB_THUMBTRACK: return static_cast<int>(nPos) - nCurrent;
    case SB_TOP: return -nCurrent;
    // This overshoots the last position by the client's extent, and the clamp in OnScrollBy cuts
    // it back.
    case SB_BOTTOM: return nTotal - nCurrent;
    default: return 0;
  }
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CWnd*) { OnScrollBy(SIZE{Step(SB_HORZ, nSBCode, nPos), 0}, TRUE); }
void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CWnd*) { OnScrollBy(SIZE{0, Step(SB_VERT, nSBCode, nPos)}, TRUE); }

BOOL CScrollView::OnMouseWheel(UINT, short zDelta, POINT) {
  // A turn away from the user is positive and scrolls up: 120 gives -3 lines, -240 gives 6.
  const int nLines = -zDelta / 120 * 3;
  return OnScrollBy(SIZE{0, nLines * std::max(1, Step(SB_VERT, SB_LINEDOWN, 0))}, TRUE);
}

void CScrollView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  UpdateBars();
}
