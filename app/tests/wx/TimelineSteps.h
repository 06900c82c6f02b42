#pragma once
// Steps the timeline's window tests share: the timeline bar floated large enough for its ruler
// and rows, the wait for it to have that room, and a click on the ruler at a time.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/shell/CMainFrame.h"
#include "app/timeline/CTimelineDlg2.h"
#include "ScreenCheck.h"

// Floats the main window's timeline bar at 760 x 260, its top left corner at the screen point,
// and shows it; false when the window has no timeline bar.
inline bool FloatTimelineBar(CWnd* pMainWnd, POINT ptAt = POINT{40, 40}) {
  auto* pMain = dynamic_cast<CMainFrame*>(pMainWnd);
  CTimelineBar* pBar = pMain ? pMain->GetTimelineBar() : nullptr;
  if (!pBar || !pBar->m_hWnd) return false;
  pBar->MoveWindow(RECT{0, 0, 760, 260});
  pMain->FloatControlBar(pBar, ptAt);
  pMain->ShowControlBar(pBar, TRUE, FALSE);
  return true;
}

// The helper's words of a left click on the timeline's ruler at the time.
inline std::vector<std::string> RulerClickAt(double dSeconds) {
  CTimelineDlg2* pDlg = GetTimelineDlg();
  if (!pDlg) return {"wait", "1"};
  CTimelineRulerWnd& ruler = pDlg->GetRuler();
  RECT rc;
  ruler.GetClientRect(&rc);
  return std::vector<std::string>{"move"} + ScreenWords(&ruler, pDlg->GetTrack().XOf(dSeconds), rc.bottom / 2) +
         std::vector<std::string>{"click", "1"};
}

// Whether the timeline shows its ruler and has room for a few rows of tracks.
inline bool TimelineHasRoom() {
  CTimelineDlg2* pDlg = GetTimelineDlg();
  if (!pDlg || !pDlg->GetRuler().m_hWnd || !pDlg->GetTrack().m_hWnd) return false;
  RECT rc{};
  pDlg->GetTrack().GetClientRect(&rc);
  return rc.right > 300 && rc.bottom > 60;
}

// Writes the drawing both timeline tests open into the folder: a red square whose x is animated
// from 0 to 100 over two seconds, frozen at the end; answers the file's path.
inline std::string WriteMovingSquare(const std::filesystem::path& folder) {
  const std::string strSvg = (folder / "moving.svg").string();
  std::ofstream(strSvg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"100\">\n"
                           "<rect x=\"0\" y=\"0\" width=\"20\" height=\"20\" fill=\"#ff0000\">"
                           "<animate attributeName=\"x\" from=\"0\" to=\"100\" begin=\"0s\" dur=\"2s\" fill=\"freeze\"/>"
                           "</rect>\n</svg>\n";
  return strSvg;
}
