#pragma once
// Where a frame's control bars are: docked on a side (in a row, at a position in the row),
// floating at a screen rectangle, shown or hidden, and the sides each bar may take. The frame
// docks, floats and shows its bars (CFrameWnd's docking calls); the bar state is that layout as
// text, one line per bar, which the frame stores in its profile and reads back at the next
// start. The text is parsed without a toolkit; a state that does not parse, that names a bar
// the frame does not have, or that puts a bar on a side the bar may not take, is refused whole.
//
// Line format (decimal numbers separated by blanks):
//   id side row position floating left top right bottom shown
// side is one of the dock ids below (AFX_IDW_DOCKBAR_FLOAT for a floating bar); the rectangle
// is the floating place in screen pixels (0 0 0 0 for a bar never floated).

#include <string>
#include <vector>

#include "platform/ui/core/UiTypes.h"

class CControlBar;
class CFrameWnd;

// The frame's dock areas.
enum : UINT {
  AFX_IDW_DOCKBAR_TOP = 59419,
  AFX_IDW_DOCKBAR_LEFT = 59420,
  AFX_IDW_DOCKBAR_RIGHT = 59421,
  AFX_IDW_DOCKBAR_BOTTOM = 59422,
  AFX_IDW_DOCKBAR_FLOAT = 59423,
};

// The sides a bar or frame allows.
enum : DWORD {
  CBRS_ALIGN_LEFT = 0x1000,
  CBRS_ALIGN_TOP = 0x2000,
  CBRS_ALIGN_RIGHT = 0x4000,
  CBRS_ALIGN_BOTTOM = 0x8000,
  CBRS_ALIGN_ANY = 0xF000,
};

// The allowed-side flag of a dock id; 0 for anything else.
DWORD KDockSideFlag(UINT nDockBarID);

// One bar's place.
struct SBarPlace {
  UINT nID = 0;
  UINT nSide = 0;  // a dock id; 0: not docked yet
  int nRow = 0;
  int nPos = 0;
  bool bFloating = false;
  RECT rcFloat{0, 0, 0, 0};
  bool bShown = true;

  bool operator==(const SBarPlace& o) const {
    return nID == o.nID && nSide == o.nSide && nRow == o.nRow && nPos == o.nPos && bFloating == o.bFloating &&
           EqualRect(&rcFloat, &o.rcFloat) && bShown == o.bShown;
  }
};

// The text of the places, one line each, in order.
std::string KFormatBarState(const std::vector<SBarPlace>& places);
// FALSE (places emptied) unless every line is a well-formed place: ten numbers, a known side
// (the float side exactly when floating), a row and position from 0 to 999, a floating
// rectangle with its right and bottom not before its left and top. An empty text is no state.
BOOL KParseBarState(const std::string& strText, std::vector<SBarPlace>& places);
// Every place names a bar of the frame (ids reduced to their low 16 bits) on a side that bar
// allows, and no bar twice.
BOOL KBarStateFitsFrame(const std::vector<SBarPlace>& places, const CFrameWnd& frame);
