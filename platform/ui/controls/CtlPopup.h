#pragma once
// Popups of the framework's controls.

#include "platform/ui/core/CWnd.h"

// Runs a popup that was just created: shows it, gives it the focus and the capture, and
// dispatches messages until fnDone answers true, the popup is destroyed or the queue ends
// (WM_QUIT is posted again for the outer loop). Then releases the capture, destroys the popup
// and gives the focus back.
void KRunPopup(CWnd* pPopup, bool (*pfnDone)(CWnd* pPopup));
