#pragma once
// Steps the timeline's window tests share: the timeline bar floated large enough for its ruler
// and rows, and the wait for it to have that room.

#include "app/shell/CMainFrame.h"
#include "app/timeline/CTimelineDlg2.h"

// Floats the main window's timeline bar at 760 x 260 and shows it; false when the window has
// no timeline bar.
inline bool FloatTimelineBar(CWnd* pMainWnd) {
  auto* pMain = dynamic_cast<CMainFrame*>(pMainWnd);
  CTimelineBar* pBar = pMain ? pMain->GetTimelineBar() : nullptr;
  if (!pBar || !pBar->m_hWnd) return false;
  pBar->MoveWindow(RECT{0, 0, 760, 260});
  pMain->FloatControlBar(pBar, POINT{40, 40});
  pMain->ShowControlBar(pBar, TRUE, FALSE);
  return true;
}

// Whether the timeline shows its ruler and has room for a few rows of tracks.
inline bool TimelineHasRoom() {
  CTimelineDlg2* pDlg = GetTimelineDlg();
  if (!pDlg || !pDlg->GetRuler().m_hWnd || !pDlg->GetTrack().m_hWnd) return false;
  RECT rc{};
  pDlg->GetTrack().GetClientRect(&rc);
  return rc.right > 300 && rc.bottom > 60;
}
