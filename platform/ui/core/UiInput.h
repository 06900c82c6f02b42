#pragma once
// Input state of the framework: the mouse capture, the keyboard focus, the pointer position in
// screen pixels, the window under a point, cursors and timers. Capture and focus changes send
// their messages at once (WM_CAPTURECHANGED, WM_KILLFOCUS, WM_SETFOCUS), also while a local
// loop runs. Timers run on the host's clock; the queue makes their WM_TIMER when nothing else
// is waiting, one at a time per timer however many periods have passed.

#include <vector>

#include "platform/ui/core/UiTypes.h"

// Cursors: a handle names a cursor id, a standard IDC_ one or an application resource.
struct SCursor {
  UINT nId;
};
using HCURSOR = const SCursor*;

enum : UINT {
  IDC_ARROW = 32512,
  IDC_IBEAM = 32513,
  IDC_WAIT = 32514,
  IDC_CROSS = 32515,
  IDC_SIZENWSE = 32642,
  IDC_SIZENESW = 32643,
  IDC_SIZEWE = 32644,
  IDC_SIZENS = 32645,
  IDC_SIZEALL = 32646,
  IDC_NO = 32648,
  IDC_HAND = 32649,
  IDC_HELP = 32651,
};

// The cursor of the id; the same handle for the same id. Null for id 0.
HCURSOR LoadCursor(UINT nId);
// Shows the cursor; answers the previous one.
HCURSOR SetCursor(HCURSOR hCursor);
HCURSOR GetCursor();

// The picture of one of the application's own cursors: cx x cy pixels 0xAARRGGBB with straight
// alpha, rows top to bottom, and the hot spot (the pixel that points) inside it.
struct SCursorImage {
  int cx = 0;
  int cy = 0;
  POINT hotSpot{0, 0};
  std::vector<DWORD> pixels;
};
// The application draws its cursors (the framework draws none): the source fills the picture
// of an id and answers false for an id it has none for.
using KCursorImageSource = bool (*)(UINT nId, SCursorImage& image);
void KSetCursorImageSource(KCursorImageSource pfnSource);
// The standard ids (IDC_ARROW ... IDC_HELP) that the host shows from its own cursors.
bool KIsStandardCursor(UINT nId);
// The picture of an application cursor id, asked of the source once per id and kept; null for
// standard ids, without a source, and when the source has none (or gave an empty or
// inconsistent picture). The host then shows a stock cursor.
const SCursorImage* KGetCursorImage(UINT nId);

// The capture: mouse input goes to the window. The window losing it gets WM_CAPTURECHANGED
// with the new owner in lParam. ReleaseCapture also lets paints that a local loop took out of
// the queue run again, and closes a frame whose close waited for the capture to end.
HWND SetCapture(HWND hWnd);
BOOL ReleaseCapture();
HWND GetCapture();

// The focus: keys go to the window. WM_KILLFOCUS goes to the old one, then WM_SETFOCUS to
// the new one (each with the other in wParam). Answers the previous focus.
HWND SetFocus(HWND hWnd);
HWND GetFocus();

// While an in-place text entry runs its own loop (the drawing's text editor), keys reach the
// focus as key and character messages and not through the frame's accelerators. Nested
// entries count: the last end lets accelerators through again.
void KBeginTextEntry();
void KEndTextEntry();
bool KIsTextEntryActive();

BOOL GetCursorPos(POINT* pPoint);
// The point GetCursorPos answered last, without asking the host again (which costs a round
// trip to the display): what a message that is not the pointer's own carries as its point.
POINT KLastCursorPos();
BOOL SetCursorPos(int x, int y);
short GetAsyncKeyState(int nVirtKey);
// The deepest visible window of the application's main window tree that holds the screen
// point; null when none does.
HWND WindowFromPoint(POINT pt);
void ClientToScreen(HWND hWnd, POINT* pPoint);
void ScreenToClient(HWND hWnd, POINT* pPoint);

// Timers: WM_TIMER with the id in wParam every period (milliseconds) after the call. Setting
// an id again restarts it. Answers the id; 0 for a null window.
UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT nElapse);
BOOL KillTimer(HWND hWnd, UINT_PTR nIDEvent);

// A frame that holds, or whose child holds, the capture asks here before it closes: TRUE
// means the close is put off until the capture ends (a WM_CLOSE is posted then).
BOOL KDeferCloseWhileCaptured(HWND hFrame);

// Queue bookkeeping. A due timer's WM_TIMER for the window (null: any); false when none.
// Taking it (bRemove) starts the timer's next period; looking does not.
bool KTakeDueTimer(MSG* pMsg, HWND hWnd, DWORD dwNow, bool bRemove);
// Drops the window's timers, capture and focus.
void KForgetInputOf(HWND hWnd);
void KResetInputState();

// Shows the wait cursor while it lives, then the cursor shown before.
class CWaitCursor {
 public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
  void Restore();

 private:
  HCURSOR m_hPrevious;
};
