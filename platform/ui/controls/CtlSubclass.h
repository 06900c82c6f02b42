#pragma once
// Putting a framework control in the place of a dialog's placeholder child.

#include "platform/ui/core/CWnd.h"

// Creates pNew (self-painted) as pParent's child with the rectangle, id and title of the child
// with the id, which is destroyed first. FALSE without a parent, without such a child, or when
// the creation fails.
BOOL KReplaceDlgItem(CWnd* pNew, UINT nID, CWnd* pParent, EPeerKind kind = EPeerKind::kSelfPainted);

// Runs a popup that was just created: shows it, gives it the focus and the capture, and
// dispatches messages until fnDone answers true, the popup is destroyed or the queue ends
// (WM_QUIT is posted again for the outer loop). Then releases the capture, destroys the popup
// and gives the focus back.
void KRunPopup(CWnd* pPopup, bool (*pfnDone)(CWnd* pPopup));
