#pragma once
// A top-level window's placement: its show state and its normal (restored) rectangle in screen
// pixels, as the host knows them; and the dropped-file list a window receives.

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
// Sets the normal rectangle, moved onto the primary display when it lies on none of the host's
// displays, then shows the window with showCmd unless it is SW_HIDE.
BOOL SetWindowPlacement(CWnd* pWnd, const WINDOWPLACEMENT* pPlacement);
// The rectangle kept on the displays at a usable size: its width and height brought between
// 200 x 150 (or the displays' extent when smaller) and the extent of all displays together;
// left where it stands when it then overlaps a display, otherwise moved (and shrunk to fit) to
// the first display's top-left corner. No displays: unchanged.
RECT KPlaceOnDisplays(const RECT& rc, const std::vector<RECT>& displays);

// Files dropped on a window: WM_DROPFILES carries a pointer to the paths (wParam), in the order
// dropped; the window answers 0.
enum : UINT { WM_DROPFILES = 0x0233 };
using HDROP = const std::vector<std::string>*;
// Accepts dropped files on the window (the host's drop target) or stops.
void DragAcceptFiles(CWnd* pWnd, BOOL bAccept);
BOOL KAcceptsDroppedFiles(const CWnd* pWnd);
