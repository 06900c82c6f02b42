#pragma once
// Putting a framework control in the place of a dialog's placeholder child.

#include "platform/ui/core/CWnd.h"

// Creates pNew (self-painted) as pParent's child with the rectangle, id and title of the child
// with the id, which is destroyed first. FALSE without a parent, without such a child, or when
// the creation fails.
BOOL KReplaceDlgItem(CWnd* pNew, UINT nID, CWnd* pParent, EPeerKind kind = EPeerKind::kSelfPainted);
