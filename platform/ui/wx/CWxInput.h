#pragma once
// Input of self-painting windows under the toolkit: mouse moves (after WM_SETCURSOR unless
// captured), buttons, double clicks, the wheel, keys, focus and a lost capture become messages in the framework's queue, and a window's own
// scroll bars are toolkit scroll bars whose events become WM_HSCROLL and WM_VSCROLL.

class CWnd;
class wxPoint;
class wxWindow;

// Binds the canvas's input events; *ppWnd is read at each event (null once the model is gone).
void KBindCanvasInput(wxWindow* pCanvas, CWnd* const* ppWnd);
// Shows, hides and sets the canvas's own bar (SB_HORZ or SB_VERT) at its right or bottom edge.
void KSetCanvasScrollBar(wxWindow* pCanvas, CWnd* const* ppWnd, int nBar, bool bShown, int nMin, int nMax, int nPage, int nPos);
// Places the shown bars again after the canvas changed size.
void KPlaceCanvasScrollBars(wxWindow* pCanvas);
// The toolkit's screen point of a framework screen point (the framework measures its screen
// through the canvas that last had input, as GetCursorPos does).
wxPoint KToolkitScreenPoint(int x, int y);
