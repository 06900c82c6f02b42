#pragma once
// The window a popup opens from (its anchor), set before the popup is created or moved. The
// host measures the popup's rectangle through the anchor as the anchor shows on the screen,
// opens the popup over the anchor when the screen has no room below, and keeps it on the
// screen. Either window's destruction ends the pairing.

class CWnd;

void KSetPopupAnchor(CWnd* pPopup, CWnd* pAnchor);
// Null without one.
CWnd* KGetPopupAnchor(const CWnd* pPopup);
