// The frame's docking calls and its bar state.
#include <algorithm>

#include "platform/ui/core/CControlBar.h"
#include "platform/ui/core/CFrameWnd.h"

namespace {

constexpr SIZE kDefaultFloatSize{200, 200};
constexpr UINT kDefaultSideOrder[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT};

}  // namespace

CControlBar* CFrameWnd::GetControlBar(UINT nID) const {
  for (CWnd* pChild : GetChildren())
    if (auto* pBar = dynamic_cast<CControlBar*>(pChild); pBar && pBar->GetDlgCtrlID() == nID) return pBar;
  return nullptr;
}

std::vector<CControlBar*> CFrameWnd::GetControlBars() const {
  std::vector<CControlBar*> bars;
  for (CWnd* pChild : GetChildren())
    if (auto* pBar = dynamic_cast<CControlBar*>(pChild)) bars.push_back(pBar);
  return bars;
}

BOOL CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID) {
  if (!pBar) return FALSE;
  // A side must be allowed by both the bar and the frame.
  const DWORD dwAllowed = pBar->GetDockStyle() & m_dwDockSides;
  if (nDockBarID == 0) {
    // With no side given, the first allowed one in this order is taken, so a bar allowed at the
    // left and the bottom goes to the bottom.
    for (UINT nSide : kDefaultSideOrder)
      if (dwAllowed & KDockSideFlag(nSide)) {
        nDockBarID = nSide;
        break;
      }
  }
  if ((dwAllowed & KDockSideFlag(nDockBarID)) == 0) return FALSE;
  // The bar gets a row of its own past the highest one in use: rows 0 and 2 give row 3, an empty
  // side gives row 0. Hidden bars count too, but the bar itself does not, so docking it again on
  // the same side does not push it outward.
  int nRow = 0;
  for (CControlBar* pOther : GetControlBars()) {
    const SBarPlace other = pOther->GetPlace();
    if (pOther != pBar && !other.bFloating && other.nSide == nDockBarID) nRow = std::max(nRow, other.nRow + 1);
  }
  // Starting from the present place keeps the floating rectangle, whose size FloatControlBar uses
  // again later.
  SBarPlace place = pBar->GetPlace();
  place.nSide = nDockBarID;
  place.nRow = nRow;
  place.nPos = 0;
  place.bFloating = false;
  pBar->SetPlace(place);
  return TRUE;
}

BOOL CFrameWnd::DockControlBarAfter(CControlBar* pBar, CControlBar* pNeighbour) {
  if (!pBar || !pNeighbour || pBar == pNeighbour) return FALSE;
  // A copy taken before anything moves, so every comparison below uses the same position.
  const SBarPlace beside = pNeighbour->GetPlace();
  if (beside.bFloating || (pBar->GetDockStyle() & m_dwDockSides & KDockSideFlag(beside.nSide)) == 0) return FALSE;
  for (CControlBar* pOther : GetControlBars()) {
    SBarPlace other = pOther->GetPlace();
    if (pOther == pBar || other.bFloating || other.nSide != beside.nSide || other.nRow != beside.nRow || other.nPos <= beside.nPos)
      continue;
    // Makes a gap after the neighbour: docking after position 0 in a row holding 0, 1 and 2 moves
    // the last two to 2 and 3, and the bar takes 1.
    ++other.nPos;
    pOther->SetPlace(other);
  }
  SBarPlace place = pBar->GetPlace();
  place.nSide = beside.nSide;
  place.nRow = beside.nRow;
  place.nPos = beside.nPos + 1;
  place.bFloating = false;
  pBar->SetPlace(place);
  return TRUE;
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, POINT point) {
  if (!pBar) return;
  SBarPlace place = pBar->GetPlace();
  SIZE size{place.rcFloat.right - place.rcFloat.left, place.rcFloat.bottom - place.rcFloat.top};
  // Without a usable earlier floating size the bar keeps its present window size, and the default
  // serves only when that is empty too.
  if (size.cx <= 0 || size.cy <= 0) {
    RECT rc;
    pBar->GetWindowRect(&rc);
    size = SIZE{rc.right - rc.left, rc.bottom - rc.top};
  }
  if (size.cx <= 0 || size.cy <= 0) size = kDefaultFloatSize;
  place.bFloating = true;
  place.nSide = AFX_IDW_DOCKBAR_FLOAT;
  place.rcFloat = RECT{point.x, point.y, point.x + size.cx, point.y + size.cy};
  pBar->SetPlace(place);
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay) {
  if (!pBar) return;
  pBar->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
  // A caller changing several bars can delay the layout and run it once at the end.
  if (!bDelay) RecalcLayout();
}

std::string CFrameWnd::SaveBarState() const {
  std::vector<SBarPlace> places;
  for (CControlBar* pBar : GetControlBars()) {
    // Must come before the place is read, so that the saved state includes what this update brings
    // in.
    pBar->UpdatePlaceFromPeer();
    // Bars with side 0 are left out; RepositionBars places those itself.
    if (pBar->GetPlace().nSide != 0) places.push_back(pBar->GetPlace());
  }
  return KFormatBarState(places);
}

BOOL CFrameWnd::LoadBarState(const std::string& strState) {
  std::vector<SBarPlace> places;
  // Both checks come before the first SetPlace, so a refused state leaves the bars as they were.
  if (!KParseBarState(strState, places) || !KBarStateFitsFrame(places, *this)) return FALSE;
  for (const SBarPlace& place : places) {
    CControlBar* pBar = GetControlBar(place.nID & 0xFFFF);
    pBar->SetPlace(place);
    pBar->ShowWindow(place.bShown ? SW_SHOW : SW_HIDE);
  }
  // One layout after the loop serves all the bars placed in it.
  RecalcLayout();
  return TRUE;
}
