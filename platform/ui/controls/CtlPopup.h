#pragma once
// Popups of the framework's controls.

#include "platform/ui/core/CWnd.h"

// Runs a popup that was just created: shows it, gives it the focus and the capture (on the
// screen the host gives it the pointer and the keyboard), and dispatches messages until fnDone
// answers true, the popup is destroyed or the queue ends (WM_QUIT is posted again for the outer
// loop). Then releases the capture, destroys the popup and gives the focus back, unless a press
// on another window dismissed the popup (WM_CANCELMODE): that press goes on to its window,
// which takes the keyboard.
void KRunPopup(CWnd* pPopup, bool (*pfnDone)(CWnd* pPopup));

// The cell of a grid of nCount cells, nColumns to a row, that an arrow key (Home, End) moves
// nCell to: left and right step through the cells, up and down by a row; a step down from a
// row whose cells have none below goes to the last cell. -1 (no cell yet) goes to the first.
// Other keys, and steps past the ends, leave nCell.
int KMoveGridCell(int nCell, UINT nKey, int nColumns, int nCount);
