#pragma once
// A top-level window's placement: its show state and its normal (restored) rectangle in screen
// pixels, as the host knows them; and the dropped-file list a window receives.

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/core/UiTypes.h"

class CWnd;

struct WINDOWPLACEMENT {
  UINT length = sizeof(WINDOWPLACEMENT);
  UINT flags = 0;
  UINT showCmd = 1;
  POINT ptMinPosition{-1, -1};
  POINT ptMaxPosition{-1, -1};
  RECT rcNormalPosition{0, 0, 0, 0};
};

// The window's show state (its last ShowWindow command, or the host's) and normal rectangle.
BOOL GetWindowPlacement(CWnd* pWnd, WINDOWPLACEMENT* pPlacement);
// Sets the normal rectangle, then shows the window with showCmd unless it is SW_HIDE. A rectangle
// that is no usable placement on the host's displays changes nothing (FALSE): the window keeps
// the size, place and show state it has.
BOOL SetWindowPlacement(CWnd* pWnd, const WINDOWPLACEMENT* pPlacement);
// The rectangle as a window may take it on the displays: no wider or taller than all the displays
// together, where it stands. None for a rectangle that is empty, smaller than 200 x 150 (or the
// displays' extent when smaller), or that then overlaps no display: the caller keeps its default.
// No displays: unchanged.
std::optional<RECT> KPlaceOnDisplays(const RECT& rc, const std::vector<RECT>& displays);

// Files dropped on a window: WM_DROPFILES carries a pointer to the paths (wParam), in the order
// dropped; the window answers 0.
enum : UINT { WM_DROPFILES = 0x0233 };
using HDROP = const std::vector<std::string>*;
// Accepts dropped files on the window (the host's drop target) or stops.
void DragAcceptFiles(CWnd* pWnd, BOOL bAccept);
BOOL KAcceptsDroppedFiles(const CWnd* pWnd);
