#pragma once
// The Overview palette's picture as the window tests read it: its navigator in the main window,
// its pixel on the screen at a drawing point, and whether it has nothing left to render or paint
// and the X server shows its bitmap.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/palettes/COverviewBar.h"
#include "app/shell/CMainFrame.h"
#include "ScreenCheck.h"

#include <vector>

// The navigator, or null before the main window has its palettes.
inline CNavigatorWnd* OverviewNavigator(CWinApp& app) {
  auto* pFrame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
  return pFrame && pFrame->GetOverviewBar() ? &pFrame->GetOverviewBar()->GetOverviewDlg().GetNavigator() : nullptr;
}

// The navigator's pixel on the screen at the drawing point; 0xFFFFFFFF outside its bitmap.
inline COLORREF OverviewOnScreen(CNavigatorWnd* pNav, double x, double y) {
  const std::vector<COLORREF> screen = ReadScreen(pNav);
  const POINT pt = pNav->GetMapping().WorldToScreen(x, y);
  CDib32* pDib = pNav->GetBackingDib();
  if (screen.empty() || !pDib || pt.x < 0 || pt.y < 0 || pt.x >= pDib->GetWidth() || pt.y >= pDib->GetHeight()) return 0xFFFFFFFF;
  return screen[size_t(pt.y) * size_t(pDib->GetWidth()) + size_t(pt.x)];
}

inline bool OverviewOnScreenSettled(CNavigatorWnd* pNav) {
  return !pNav->HasPendingArea() && !pNav->GetUpdateRect(nullptr) && CountScreenDifferences(pNav) == 0;
}
