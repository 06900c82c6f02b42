/*
 * Builds a chain of deferred input steps and then pumps messages until they are spent. The chained
 * calls touch no window themselves: they hand lambdas or messages to the host, so capture, focus
 * and window positions are looked up when a step runs and can depend on what earlier steps caused.
 * Run drives everything through its message calls, so it comes after the chain is built. Steps
 * keep raw window and host pointers, which must stay valid until the steps have run.
 */
#include "platform/ui/core/CInputScript.h"

#include "platform/KeyState.h"
#include "platform/ui/core/CWnd.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/UiQueue.h"

namespace {

void SetKeysFromFlags(UINT nFlags) {
  KSetKeyState(VK_SHIFT, (nFlags & MK_SHIFT) != 0);
  KSetKeyState(VK_CONTROL, (nFlags & MK_CONTROL) != 0);
  KSetKeyState(VK_LBUTTON, (nFlags & MK_LBUTTON) != 0);
  KSetKeyState(VK_RBUTTON, (nFlags & MK_RBUTTON) != 0);
}

// The pointer goes to the window's client point (in screen pixels, answered) with the keys.
POINT MovePointer(CHeadlessHost* pHost, CWnd* pWnd, int x, int y, UINT nFlags) {
  POINT pt{x, y};
  ClientToScreen(pWnd, &pt);
  pHost->SetCursorPoint(pt);
  SetKeysFromFlags(nFlags);
  return pt;
}

}  // namespace

CInputScript& CInputScript::Mouse(CWnd* pWnd, UINT nMsg, int x, int y, UINT nFlags) {
  // The step copies this pointer instead of capturing the script object, so it depends only on the
  // host being alive.
  CHeadlessHost* pHost = &m_host;
  m_host.ScriptStep([=] {
    POINT pt = MovePointer(pHost, pWnd, x, y, nFlags);
    CWnd* pTarget = pWnd;
    if (CWnd* pCapture = GetCapture()) {
      // Captured input goes to the capture window at its own client point.
      pTarget = pCapture;
      ScreenToClient(pCapture, &pt);
    } else {
      // MovePointer changed pt to screen pixels, but mouse messages carry client coordinates.
      pt = POINT{x, y};
      pWnd->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(pWnd), MAKELPARAM(HTCLIENT, static_cast<WORD>(nMsg)));
    }
    ::PostMessage(pTarget, nMsg, nFlags, KPointToLParam(pt.x, pt.y));
  });
  return *this;
}

CInputScript& CInputScript::Wheel(CWnd* pWnd, int x, int y, short nDelta, UINT nFlags) {
  CHeadlessHost* pHost = &m_host;
  m_host.ScriptStep([=] {
    // The capture is not consulted here, and pt stays in screen pixels.
    const POINT pt = MovePointer(pHost, pWnd, x, y, nFlags);
    ::PostMessage(pWnd, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<WORD>(nFlags), static_cast<WORD>(nDelta)),
                  KPointToLParam(pt.x, pt.y));
  });
  return *this;
}

CInputScript& CInputScript::Key(CWnd* pWnd, int nVirtKey, bool bDown) {
  m_host.ScriptStep([=] {
    KSetKeyState(nVirtKey, bDown);
    // The focus is read when the step runs, so an earlier click may have moved it.
    CWnd* pTarget = GetFocus() ? GetFocus() : pWnd;
    ::PostMessage(pTarget, bDown ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(nVirtKey), bDown ? 1 : 0xC0000001);
  });
  return *this;
}

CInputScript& CInputScript::Post(CWnd* pWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  m_host.ScriptPost(pWnd, nMsg, wParam, lParam);
  return *this;
}

CInputScript& CInputScript::Clock(DWORD dwMilliseconds) {
  CHeadlessHost* pHost = &m_host;
  m_host.ScriptStep([=] { pHost->AdvanceClock(dwMilliseconds); });
  return *this;
}

CInputScript& CInputScript::Check(std::function<void()> fn) {
  m_host.ScriptStep(std::move(fn));
  return *this;
}

void CInputScript::Run() {
  for (;;) {
    MSG msg;
    if (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // WM_QUIT ends the run at once, even with steps left.
      if (msg.message == WM_QUIT) return;
      ::DispatchMessage(&msg);
      continue;
    }
    // The failed peek above may itself have run the last step, and that step may have posted a
    // message. The second peek leaves such a message in the queue for the next pass.
    if (m_host.GetScriptLeft() == 0 && !::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) return;
  }
}
