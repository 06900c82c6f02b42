/*
 * Writes the layout of control bars as text, reads it back and checks it against a frame.
 * KParseBarState judges the numbers alone and needs no frame; KBarStateFitsFrame then tests
 * whether the bars exist and accept their sides, so a stored layout has to pass both before it is
 * applied.
 */
#include "platform/ui/core/CDockState.h"

#include <charconv>
#include <set>
#include <sstream>

#include "platform/ui/core/CControlBar.h"
#include "platform/ui/core/CFrameWnd.h"

DWORD KDockSideFlag(UINT nDockBarID) {
  switch (nDockBarID) {
    case AFX_IDW_DOCKBAR_TOP: return CBRS_ALIGN_TOP;
    case AFX_IDW_DOCKBAR_LEFT: return CBRS_ALIGN_LEFT;
    case AFX_IDW_DOCKBAR_RIGHT: return CBRS_ALIGN_RIGHT;
    case AFX_IDW_DOCKBAR_BOTTOM: return CBRS_ALIGN_BOTTOM;
    default: return 0;
  }
}

// The field order must match the indexes 0 to 9 in KParseBarState. Bar 5, docked first in the
// first top row and shown, becomes 5 59419 0 0 0 0 0 0 0 1.
std::string KFormatBarState(const std::vector<SBarPlace>& places) {
  std::ostringstream out;
  for (const SBarPlace& p : places)
    out << p.nID << ' ' << p.nSide << ' ' << p.nRow << ' ' << p.nPos << ' ' << (p.bFloating ? 1 : 0) << ' '
        << p.rcFloat.left << ' ' << p.rcFloat.top << ' ' << p.rcFloat.right << ' ' << p.rcFloat.bottom << ' '
        << (p.bShown ? 1 : 0) << '\n';
  return out.str();
}

namespace {

constexpr int kMaxRowOrPos = 999;
// Coordinates within this limit convert to int without loss.
constexpr long long kMaxCoordinate = 1000000;

// The line's blank-separated numbers; false for anything else in it.
bool SplitNumbers(const std::string& strLine, std::vector<long long>& numbers) {
  numbers.clear();
  const char* p = strLine.data();
  const char* pEnd = p + strLine.size();
  while (p < pEnd) {
    if (*p == ' ' || *p == '\t' || *p == '\r') {
      ++p;
      continue;
    }
    long long n = 0;
    const auto [pNext, ec] = std::from_chars(p, pEnd, n);
    if (ec != std::errc() || pNext == p) return false;
    // A number must end at a blank or at the end of the line, so 12x is refused rather than read
    // as 12.
    if (pNext < pEnd && *pNext != ' ' && *pNext != '\t' && *pNext != '\r') return false;
    numbers.push_back(n);
    p = pNext;
  }
  return true;
}

bool InRange(long long n, long long lo, long long hi) { return n >= lo && n <= hi; }

}  // namespace

BOOL KParseBarState(const std::string& strText, std::vector<SBarPlace>& places) {
  places.clear();
  std::istringstream in(strText);
  std::string strLine;
  std::vector<long long> n;
  while (std::getline(in, strLine)) {
    if (strLine.find_first_not_of(" \t\r") == std::string::npos) continue;
    // The comma expression empties places and then yields FALSE, so lines accepted earlier do not
    // remain.
    if (!SplitNumbers(strLine, n) || n.size() != 10) return places.clear(), FALSE;
    SBarPlace place;
    const bool bFloating = n[4] == 1;
    // A side outside 16 bits becomes 0, which is no dock id, before the cast could wrap it:
    // 4295026715 would otherwise turn into 59419, the top side. A docked bar with the float id
    // fails too, as KDockSideFlag gives 0 for it.
    const bool bSideKnown = bFloating ? n[1] == AFX_IDW_DOCKBAR_FLOAT : KDockSideFlag(static_cast<UINT>(InRange(n[1], 0, 0xFFFF) ? n[1] : 0)) != 0;
    if (!InRange(n[0], 1, 0xFFFFFFFFLL) || !bSideKnown || !InRange(n[2], 0, kMaxRowOrPos) || !InRange(n[3], 0, kMaxRowOrPos) ||
        !InRange(n[4], 0, 1) || !InRange(n[9], 0, 1))
      return places.clear(), FALSE;
    for (int k = 5; k < 9; ++k)
      if (!InRange(n[static_cast<size_t>(k)], -kMaxCoordinate, kMaxCoordinate)) return places.clear(), FALSE;
    // Equal edges pass, which lets in the 0 0 0 0 of a bar never floated.
    if (n[7] < n[5] || n[8] < n[6]) return places.clear(), FALSE;
    place.nID = static_cast<UINT>(n[0]);
    place.nSide = static_cast<UINT>(n[1]);
    place.nRow = static_cast<int>(n[2]);
    place.nPos = static_cast<int>(n[3]);
    place.bFloating = bFloating;
    place.rcFloat = RECT{static_cast<int>(n[5]), static_cast<int>(n[6]), static_cast<int>(n[7]), static_cast<int>(n[8])};
    place.bShown = n[9] == 1;
    places.push_back(place);
  }
  return places.empty() ? FALSE : TRUE;
}

BOOL KBarStateFitsFrame(const std::vector<SBarPlace>& places, const CFrameWnd& frame) {
  std::set<UINT> seen;
  for (const SBarPlace& place : places) {
    const UINT nID = place.nID & 0xFFFF;
    const CControlBar* pBar = frame.GetControlBar(nID);
    // Duplicates are judged on the reduced id: 65541 and 5 both become 5, so the second is
    // refused.
    if (!pBar || !seen.insert(nID).second) return FALSE;
    if (!place.bFloating && (pBar->GetDockStyle() & KDockSideFlag(place.nSide)) == 0) return FALSE;
  }
  return TRUE;
}
