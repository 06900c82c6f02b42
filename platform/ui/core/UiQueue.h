#pragma once
// The framework's message queue. PostMessage appends; SendMessage calls the window at once.
// When the queue holds nothing for the caller, GetMessage and PeekMessage make a WM_PAINT for
// the first window with an invalid area (one per window, however often it was invalidated);
// the paint stays due until the window validates itself; after paints come due timers.
// GetMessage then waits on the host. PeekMessage first lets the host deliver pending input and
// waits briefly when nothing came; a paint it takes out is not made again until the loop ends
// (the capture is released, GetMessage runs without capture, or the paint is dispatched).
// Messages carry the pointer's screen point.

#include "platform/ui/core/UiTypes.h"

BOOL PostMessage(HWND hWnd, UINT nMsg, WPARAM wParam = 0, LPARAM lParam = 0);
// Posts WM_QUIT; GetMessage answers FALSE when it reaches it.
void PostQuitMessage(int nExitCode);
LRESULT SendMessage(HWND hWnd, UINT nMsg, WPARAM wParam = 0, LPARAM lParam = 0);

// The next message for hWnd (null: any window) whose number lies in [nMin, nMax] (both 0:
// any). FALSE for WM_QUIT, -1 when the host has nothing more to give.
BOOL GetMessage(MSG* pMsg, HWND hWnd = nullptr, UINT nMin = 0, UINT nMax = 0);
// As GetMessage without waiting: FALSE when nothing matches. PM_REMOVE takes the message out;
// without PM_NOYIELD a miss lets the host wait briefly for input (a polling loop does not spin).
BOOL PeekMessage(MSG* pMsg, HWND hWnd, UINT nMin, UINT nMax, UINT nRemove);
LRESULT DispatchMessage(const MSG* pMsg);
// Whether the queue holds a posted message in [nMin, nMax] (for any window), without letting the
// host deliver anything: a task that runs inside a message's handling asks it to give way.
BOOL KHasPostedMessage(UINT nMin, UINT nMax);
// The next message for a local drag loop, waiting until there is one. Moves queued one after
// another come out as the latest alone. While nothing is queued the pointer is read: when it
// stands elsewhere than *pLast (screen), a WM_MOUSEMOVE to the capture window for where it
// stands comes out, so the drag follows the pointer even when the host delivers no moves of its
// own. *pLast follows each move handed out; a loop sets it to the press point before its first
// call. FALSE at WM_QUIT, which is posted again for the outer loop.
BOOL KNextDragMessage(MSG* pMsg, POINT* pLast);

// Queue bookkeeping for windows.
void KNoteInvalid(HWND hWnd);      // the window has an invalid area
void KForgetWindow(HWND hWnd);     // drops its posted messages and pending paint
// Paints that a local loop took out of the queue are made again (the loop has ended).
void KEndDeferredPaints();
// Empties the queue and the paint list (between tests).
void KResetMessageQueue();
