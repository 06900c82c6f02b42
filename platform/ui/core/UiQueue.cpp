#include "platform/ui/core/UiQueue.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "platform/KeyState.h"
#include "platform/ui/core/CWnd.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/VUiHost.h"

namespace {

std::deque<MSG> g_queue;
std::vector<HWND> g_invalid;  // windows with an invalid area, in the order they became invalid
std::vector<HWND> g_deferred;  // windows whose paint a local loop took out: not made again until it ends

bool Matches(const MSG& msg, HWND hWnd, UINT nMin, UINT nMax) {
  if (msg.message == WM_QUIT) return true;
  if (hWnd && msg.hwnd != hWnd) return false;
  if (nMin == 0 && nMax == 0) return true;
  return msg.message >= nMin && msg.message <= nMax;
}

DWORD Now() {
  VUiHost* pHost = KGetUiHost();
  return pHost ? pHost->GetTickCount() : 0;
}

POINT CursorPoint() {
  POINT pt{0, 0};
  GetCursorPos(&pt);
  return pt;
}

// The point a message carries: the pointer's own messages ask where it is now; the others
// (paints, timers, keys, the program's own) carry where it last was, which costs no round
// trip to the display between an input and its paint.
POINT MessagePoint(UINT nMsg) {
  const bool bPointer = (nMsg >= WM_MOUSEFIRST && nMsg <= WM_MOUSELAST) || (nMsg >= 0x00A0 && nMsg <= 0x00AD);
  return bPointer ? CursorPoint() : KLastCursorPos();
}

bool SynthesiseTimer(MSG* pMsg, HWND hWnd, UINT nMin, UINT nMax, bool bRemove) {
  if (!(nMin == 0 && nMax == 0) && (WM_TIMER < nMin || WM_TIMER > nMax)) return false;
  return KTakeDueTimer(pMsg, hWnd, Now(), bRemove);
}

// A WM_PAINT for the first matching window that is still invalid and not hidden (a hidden
// window keeps its invalid area and paints once shown).
bool SynthesisePaint(MSG* pMsg, HWND hWnd, UINT nMin, UINT nMax) {
  if (!(nMin == 0 && nMax == 0) && (WM_PAINT < nMin || WM_PAINT > nMax)) return false;
  for (HWND h : g_invalid) {
    if (hWnd && h != hWnd) continue;
    if (!h->HasInvalidArea() || h->IsHidden()) continue;
    if (std::find(g_deferred.begin(), g_deferred.end(), h) != g_deferred.end()) continue;
    *pMsg = MSG{h, WM_PAINT, 0, 0, Now(), KLastCursorPos()};
    return true;
  }
  return false;
}

}  // namespace

BOOL PostMessage(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  g_queue.push_back(MSG{hWnd, nMsg, wParam, lParam, Now(), MessagePoint(nMsg)});
  return TRUE;
}

void PostQuitMessage(int nExitCode) { PostMessage(nullptr, WM_QUIT, static_cast<WPARAM>(nExitCode), 0); }

LRESULT SendMessage(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (!hWnd) return 0;
  return hWnd->SendMessage(nMsg, wParam, lParam);
}

namespace {

// Posted messages first, then a paint, then a due timer.
BOOL PeekQueued(MSG* pMsg, HWND hWnd, UINT nMin, UINT nMax, UINT nRemove) {
  g_invalid.erase(std::remove_if(g_invalid.begin(), g_invalid.end(), [](HWND h) { return !h->HasInvalidArea(); }),
                  g_invalid.end());
  for (auto it = g_queue.begin(); it != g_queue.end(); ++it) {
    if (!Matches(*it, hWnd, nMin, nMax)) continue;
    *pMsg = *it;
    if (nRemove & PM_REMOVE) g_queue.erase(it);
    return TRUE;
  }
  if (SynthesisePaint(pMsg, hWnd, nMin, nMax)) {
    // Taken out but not necessarily dispatched: made again only after the loop.
    if (nRemove & PM_REMOVE) g_deferred.push_back(pMsg->hwnd);
    return TRUE;
  }
  return SynthesiseTimer(pMsg, hWnd, nMin, nMax, (nRemove & PM_REMOVE) != 0) ? TRUE : FALSE;
}

}  // namespace

BOOL PeekMessage(MSG* pMsg, HWND hWnd, UINT nMin, UINT nMax, UINT nRemove) {
  VUiHost* pHost = KGetUiHost();
  if (pHost) pHost->PollInput(false);
  if (PeekQueued(pMsg, hWnd, nMin, nMax, nRemove)) return TRUE;
  if (pHost && !(nRemove & PM_NOYIELD)) pHost->PollInput(true);
  return FALSE;
}

BOOL KHasPostedMessage(UINT nMin, UINT nMax) {
  return std::any_of(g_queue.begin(), g_queue.end(), [&](const MSG& msg) { return Matches(msg, nullptr, nMin, nMax); }) ? TRUE
                                                                                                                      : FALSE;
}

BOOL KNextDragMessage(MSG* pMsg, POINT* pLast) {
  VUiHost* pHost = KGetUiHost();
  for (;;) {
    if (pHost) pHost->PollInput(false);
    if (PeekQueued(pMsg, nullptr, 0, 0, PM_REMOVE)) {
      if (pMsg->message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(pMsg->wParam));
        return FALSE;
      }
      while (pMsg->message == WM_MOUSEMOVE && !g_queue.empty() && g_queue.front().message == WM_MOUSEMOVE &&
             g_queue.front().hwnd == pMsg->hwnd) {
        *pMsg = g_queue.front();
        g_queue.pop_front();
      }
      if (pMsg->message == WM_MOUSEMOVE) *pLast = pMsg->pt;
      return TRUE;
    }
    const POINT pt = CursorPoint();
    HWND hCapture = GetCapture();
    if (hCapture && (pt.x != pLast->x || pt.y != pLast->y)) {
      POINT client = pt;
      ScreenToClient(hCapture, &client);
      WPARAM nFlags = 0;
      if (GetAsyncKeyState(VK_LBUTTON) < 0) nFlags |= MK_LBUTTON;
      if (GetAsyncKeyState(VK_RBUTTON) < 0) nFlags |= MK_RBUTTON;
      if (GetAsyncKeyState(VK_SHIFT) < 0) nFlags |= MK_SHIFT;
      if (GetAsyncKeyState(VK_CONTROL) < 0) nFlags |= MK_CONTROL;
      *pMsg = MSG{hCapture, WM_MOUSEMOVE, nFlags, KPointToLParam(client.x, client.y), Now(), pt};
      *pLast = pt;
      return TRUE;
    }
    if (pHost) pHost->PollInput(true);
  }
}

BOOL GetMessage(MSG* pMsg, HWND hWnd, UINT nMin, UINT nMax) {
  // Posted messages come first; the toolkit's deferred work (a window's new size) comes
  // before a paint or a timer, so that a paint does not render at a size about to change.
  // Once a call: work that defers more work does not hold the queue up.
  bool bDeferredRun = false;
  for (;;) {
    if (!GetCapture()) KEndDeferredPaints();
    if (VUiHost* pHost = KGetUiHost(); pHost && !bDeferredRun && !KHasPostedMessage(nMin, nMax)) {
      bDeferredRun = true;
      pHost->RunDeferredWork();
    }
    if (PeekQueued(pMsg, hWnd, nMin, nMax, PM_REMOVE)) {
      std::erase(g_deferred, pMsg->hwnd);  // a paint GetMessage hands out is dispatched
      return pMsg->message == WM_QUIT ? FALSE : TRUE;
    }
    VUiHost* pHost = KGetUiHost();
    if (!pHost || !pHost->WaitMessage()) return -1;
  }
}

LRESULT DispatchMessage(const MSG* pMsg) {
  if (!pMsg || !pMsg->hwnd) return 0;
  if (pMsg->message == WM_PAINT) std::erase(g_deferred, pMsg->hwnd);
  return pMsg->hwnd->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
}

void KNoteInvalid(HWND hWnd) {
  if (std::find(g_invalid.begin(), g_invalid.end(), hWnd) == g_invalid.end()) g_invalid.push_back(hWnd);
}

void KEndDeferredPaints() { g_deferred.clear(); }

void KForgetWindow(HWND hWnd) {
  KForgetInputOf(hWnd);
  std::erase(g_deferred, hWnd);
  g_invalid.erase(std::remove(g_invalid.begin(), g_invalid.end(), hWnd), g_invalid.end());
  g_queue.erase(std::remove_if(g_queue.begin(), g_queue.end(), [hWnd](const MSG& m) { return m.hwnd == hWnd; }),
                g_queue.end());
}

void KResetMessageQueue() {
  g_queue.clear();
  g_invalid.clear();
  g_deferred.clear();
  KResetInputState();
}
