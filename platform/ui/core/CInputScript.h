#pragma once
// Scripted input for headless runs: each call appends one step to the host's script, which
// runs when the queue runs dry (GetMessage's wait or a local loop's poll). A mouse step moves
// the pointer to the window's client point (in screen pixels), sets the key table from the
// flags (MK_SHIFT, MK_CONTROL and the buttons), sends WM_SETCURSOR first when nothing holds the
// capture (as the system does on mouse input) and posts the message to the capture window or
// to the window. Clock steps advance the host's clock; checkpoints run test code between
// messages. Run pumps until the script is used up and the queue is empty.

#include <functional>

#include "platform/ui/core/CHeadlessHost.h"

class CInputScript {
 public:
  explicit CInputScript(CHeadlessHost& host) : m_host(host) {}

  CInputScript& Move(CWnd* pWnd, int x, int y, UINT nFlags = 0) { return Mouse(pWnd, WM_MOUSEMOVE, x, y, nFlags); }
  CInputScript& LDown(CWnd* pWnd, int x, int y, UINT nFlags = 0) { return Mouse(pWnd, WM_LBUTTONDOWN, x, y, nFlags | MK_LBUTTON); }
  CInputScript& LUp(CWnd* pWnd, int x, int y, UINT nFlags = 0) { return Mouse(pWnd, WM_LBUTTONUP, x, y, nFlags); }
  CInputScript& LDblClk(CWnd* pWnd, int x, int y, UINT nFlags = 0) { return Mouse(pWnd, WM_LBUTTONDBLCLK, x, y, nFlags | MK_LBUTTON); }
  CInputScript& RDown(CWnd* pWnd, int x, int y, UINT nFlags = 0) { return Mouse(pWnd, WM_RBUTTONDOWN, x, y, nFlags | MK_RBUTTON); }
  CInputScript& RUp(CWnd* pWnd, int x, int y, UINT nFlags = 0) { return Mouse(pWnd, WM_RBUTTONUP, x, y, nFlags); }
  // Any mouse message at a client point with the flags as they stand.
  CInputScript& Mouse(CWnd* pWnd, UINT nMsg, int x, int y, UINT nFlags);
  // WM_MOUSEWHEEL at a client point (the message carries it in screen pixels).
  CInputScript& Wheel(CWnd* pWnd, int x, int y, short nDelta, UINT nFlags = 0);
  // The key goes down (WM_KEYDOWN) or up (WM_KEYUP) to the focus, or to the window when no
  // window has the focus; the key table follows.
  CInputScript& Key(CWnd* pWnd, int nVirtKey, bool bDown = true);
  CInputScript& Post(CWnd* pWnd, UINT nMsg, WPARAM wParam = 0, LPARAM lParam = 0);
  CInputScript& Clock(DWORD dwMilliseconds);
  CInputScript& Check(std::function<void()> fn);

  // Dispatches until the script is used up and nothing is queued (paints and due timers
  // included). A step that is missing fails with CUiScriptError.
  void Run();

 private:
  CHeadlessHost& m_host;
};
