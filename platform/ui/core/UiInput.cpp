/*
 * Keeps the capture, focus, cursor, timers and popup anchors in file-level variables and passes
 * capture, focus, cursor and timer changes on to the host when there is one. Windows change this
 * state through the Win32-style calls, and the message queue reads it back through KTakeDueTimer
 * and KLastCursorPos. New state is stored before the host is told and messages are sent, because a
 * handler may call straight back in here. Windows are held as bare pointers, so KForgetInputOf has
 * to run before one goes away.
 */
#include "platform/ui/core/UiInput.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "platform/KeyState.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/CWnd.h"
#include "platform/ui/core/PopupAnchor.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/core/VUiHost.h"

namespace {

struct STimer {
  HWND hWnd;
  UINT_PTR nId;
  DWORD dwPeriod;
  DWORD dwDeadline;
};

HWND g_hCapture = nullptr;
HWND g_hFocus = nullptr;
HCURSOR g_hCursor = nullptr;
std::vector<STimer> g_timers;
std::vector<HWND> g_closesWaiting;  // frames whose close waits for the capture to end

std::map<UINT, std::unique_ptr<SCursor>>& Cursors() {
  static std::map<UINT, std::unique_ptr<SCursor>> s_cursors;
  return s_cursors;
}

KCursorImageSource g_pfnCursorSource = nullptr;

// Pictures by id; a null entry remembers that the source had none.
std::map<UINT, std::unique_ptr<SCursorImage>>& CursorImages() {
  static std::map<UINT, std::unique_ptr<SCursorImage>> s_images;
  return s_images;
}

DWORD Now() {
  VUiHost* pHost = KGetUiHost();
  return pHost ? pHost->GetTickCount() : 0;
}

void ArmEarliest() {
  VUiHost* pHost = KGetUiHost();
  if (!pHost) return;
  DWORD dwEarliest = 0;
  bool bAny = false;
  for (const STimer& t : g_timers) {
    // The signed difference keeps the order right when the tick count wraps: against an earliest
    // of 0xFFFFFFF0, a deadline of 5 gives +21 and counts as later, though the plain number is
    // smaller.
    if (!bAny || static_cast<int>(t.dwDeadline - dwEarliest) < 0) dwEarliest = t.dwDeadline;
    bAny = true;
  }
  // 0 stands for no timer here, so a deadline that falls exactly on 0 is passed as 1.
  pHost->ArmTimer(bAny ? (dwEarliest ? dwEarliest : 1) : 0);
}

bool IsAncestorOrSelf(HWND hAncestor, HWND hWnd) {
  for (HWND h = hWnd; h; h = h->GetParent())
    if (h == hAncestor) return true;
  return false;
}

// Walks the children from last to first, so the later sibling wins where two overlap. Child
// rectangles are relative to the parent, so the point is shifted at each level: (50, 40) in a
// child at (30, 10) becomes (20, 30).
HWND ChildFromPoint(HWND hWnd, POINT ptClient) {
  const auto& children = hWnd->GetChildren();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    CWnd* pChild = *it;
    if (!pChild->IsWindowVisible()) continue;
    RECT rc;
    pChild->GetWindowRect(&rc);
    if (!PtInRect(&rc, ptClient)) continue;
    return ChildFromPoint(pChild, POINT{ptClient.x - rc.left, ptClient.y - rc.top});
  }
  return hWnd;
}

}  // namespace

HCURSOR LoadCursor(UINT nId) {
  if (nId == 0) return nullptr;
  auto& slot = Cursors()[nId];
  if (!slot) slot = std::make_unique<SCursor>(SCursor{nId});
  return slot.get();
}

HCURSOR SetCursor(HCURSOR hCursor) {
  const HCURSOR hOld = g_hCursor;
  g_hCursor = hCursor;
  // The host hears only of a real change, so setting the same cursor on each mouse move costs no
  // call; a null cursor goes out as id 0.
  if (VUiHost* pHost = KGetUiHost(); pHost && hCursor != hOld) pHost->SetCursor(hCursor ? hCursor->nId : 0);
  return hOld;
}

HCURSOR GetCursor() { return g_hCursor; }

void KSetCursorImageSource(KCursorImageSource pfnSource) {
  g_pfnCursorSource = pfnSource;
  // Drops the remembered misses too, so the new source is asked afresh. The cache owns the
  // pictures, so pointers KGetCursorImage gave out earlier end here.
  CursorImages().clear();
}

bool KIsStandardCursor(UINT nId) {
  switch (nId) {
    case IDC_ARROW: case IDC_IBEAM: case IDC_WAIT: case IDC_CROSS: case IDC_SIZENWSE: case IDC_SIZENESW:
    case IDC_SIZEWE: case IDC_SIZENS: case IDC_SIZEALL: case IDC_NO: case IDC_HAND: case IDC_HELP:
      return true;
    default:
      return false;
  }
}

const SCursorImage* KGetCursorImage(UINT nId) {
  if (nId == 0 || KIsStandardCursor(nId) || !g_pfnCursorSource) return nullptr;
  // The null entry goes in before the source is asked, so a refused or rejected picture is not
  // asked for again.
  auto [it, bNew] = CursorImages().try_emplace(nId);
  if (bNew) {
    auto pImage = std::make_unique<SCursorImage>();
    // The signs are tested before the sizes are converted and multiplied. A 32 x 32 picture needs
    // exactly 1024 pixels and a hot spot from 0 to 31 each way.
    const bool bMade = g_pfnCursorSource(nId, *pImage) && pImage->cx > 0 && pImage->cy > 0 &&
                       pImage->pixels.size() == size_t(pImage->cx) * size_t(pImage->cy) && pImage->hotSpot.x >= 0 &&
                       pImage->hotSpot.y >= 0 && pImage->hotSpot.x < pImage->cx && pImage->hotSpot.y < pImage->cy;
    if (bMade) it->second = std::move(pImage);
  }
  return it->second.get();
}

HWND SetCapture(HWND hWnd) {
  const HWND hOld = g_hCapture;
  if (hOld == hWnd) return hOld;
  g_hCapture = hWnd;
  if (VUiHost* pHost = KGetUiHost()) pHost->SetCapture(hWnd);
  // By now GetCapture already answers the new owner, so the handler sees the finished change.
  if (hOld) hOld->SendMessage(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
  return hOld;
}

BOOL ReleaseCapture() {
  const HWND hOld = g_hCapture;
  if (hOld) {
    g_hCapture = nullptr;
    if (VUiHost* pHost = KGetUiHost()) pHost->SetCapture(nullptr);
    hOld->SendMessage(WM_CAPTURECHANGED, 0, 0);
  }
  KEndDeferredPaints();
  // The WM_CAPTURECHANGED handler may have taken the capture again; the closes then go on waiting.
  if (!g_hCapture) {
    std::vector<HWND> frames;
    frames.swap(g_closesWaiting);
    for (HWND hFrame : frames) ::PostMessage(hFrame, WM_CLOSE);
  }
  return TRUE;
}

HWND GetCapture() { return g_hCapture; }

HWND SetFocus(HWND hWnd) {
  const HWND hOld = g_hFocus;
  if (hOld == hWnd) return hOld;
  g_hFocus = hWnd;
  if (VUiHost* pHost = KGetUiHost()) pHost->SetFocus(hWnd);
  if (hOld) hOld->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
  // The WM_KILLFOCUS handler may have moved the focus elsewhere; this window must not then be told
  // it has it.
  if (hWnd && g_hFocus == hWnd) hWnd->SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(hOld), 0);
  return hOld;
}

HWND GetFocus() { return g_hFocus; }

namespace {
POINT g_ptLastCursor{0, 0};
}  // namespace

BOOL GetCursorPos(POINT* pPoint) {
  if (!pPoint) return FALSE;
  VUiHost* pHost = KGetUiHost();
  *pPoint = pHost ? pHost->GetCursorPos() : POINT{0, 0};
  g_ptLastCursor = *pPoint;
  return TRUE;
}

POINT KLastCursorPos() { return g_ptLastCursor; }

BOOL SetCursorPos(int x, int y) {
  VUiHost* pHost = KGetUiHost();
  if (!pHost) return FALSE;
  pHost->SetCursorPos(x, y);
  return TRUE;
}

short GetAsyncKeyState(int nVirtKey) {
  VUiHost* pHost = KGetUiHost();
  return pHost ? pHost->GetAsyncKeyState(nVirtKey) : GetKeyState(nVirtKey);
}

// Adds up the parent-relative origins as far as the top window: client point (5, 5) of a child at
// (10, 20) in a frame at (100, 80) gives (115, 105).
void ClientToScreen(HWND hWnd, POINT* pPoint) {
  for (HWND h = hWnd; h; h = h->GetParent()) {
    RECT rc;
    h->GetWindowRect(&rc);
    pPoint->x += rc.left;
    pPoint->y += rc.top;
  }
}

void ScreenToClient(HWND hWnd, POINT* pPoint) {
  POINT origin{0, 0};
  ClientToScreen(hWnd, &origin);
  pPoint->x -= origin.x;
  pPoint->y -= origin.y;
}

HWND WindowFromPoint(POINT pt) {
  CWinApp* pApp = AfxGetApp();
  HWND hMain = pApp ? pApp->m_pMainWnd : nullptr;
  if (!hMain || !hMain->m_hWnd) return nullptr;
  RECT rc;
  hMain->GetWindowRect(&rc);
  if (!PtInRect(&rc, pt)) return nullptr;
  return ChildFromPoint(hMain, POINT{pt.x - rc.left, pt.y - rc.top});
}

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT nElapse) {
  if (!hWnd) return 0;
  // A period of 0 would leave the timer due again the moment it was taken.
  const DWORD dwPeriod = std::max<UINT>(nElapse, 1);
  const DWORD dwDeadline = Now() + dwPeriod;
  auto it = std::find_if(g_timers.begin(), g_timers.end(),
                         [&](const STimer& t) { return t.hWnd == hWnd && t.nId == nIDEvent; });
  if (it != g_timers.end()) *it = STimer{hWnd, nIDEvent, dwPeriod, dwDeadline};
  else g_timers.push_back(STimer{hWnd, nIDEvent, dwPeriod, dwDeadline});
  // A restart can move the earliest deadline either way, so the host is armed again from the whole
  // list.
  ArmEarliest();
  return nIDEvent;
}

BOOL KillTimer(HWND hWnd, UINT_PTR nIDEvent) {
  const auto n = std::erase_if(g_timers, [&](const STimer& t) { return t.hWnd == hWnd && t.nId == nIDEvent; });
  ArmEarliest();
  return n ? TRUE : FALSE;
}

// Takes the first due timer in list order, not the most overdue one.
bool KTakeDueTimer(MSG* pMsg, HWND hWnd, DWORD dwNow, bool bRemove) {
  for (STimer& t : g_timers) {
    if (hWnd && t.hWnd != hWnd) continue;
    if (static_cast<int>(dwNow - t.dwDeadline) < 0) continue;
    // However many periods passed, one message; the next falls a whole period from now.
    *pMsg = MSG{t.hWnd, WM_TIMER, t.nId, 0, dwNow, KLastCursorPos()};
    if (!bRemove) return true;
    // With a period of 100, due at 1000 and taken at 1350, the next deadline is 1450, not 1400.
    t.dwDeadline = dwNow + t.dwPeriod;
    ArmEarliest();
    return true;
  }
  return false;
}

BOOL KDeferCloseWhileCaptured(HWND hFrame) {
  // Only a capture inside this frame's own tree holds its close back.
  if (!g_hCapture || !IsAncestorOrSelf(hFrame, g_hCapture)) return FALSE;
  // A frame that asks several times is listed once and so gets a single WM_CLOSE.
  if (std::find(g_closesWaiting.begin(), g_closesWaiting.end(), hFrame) == g_closesWaiting.end())
    g_closesWaiting.push_back(hFrame);
  return TRUE;
}

namespace {

std::map<const CWnd*, CWnd*> g_anchors;  // popup -> the window it opens from

}  // namespace

void KSetPopupAnchor(CWnd* pPopup, CWnd* pAnchor) {
  if (!pPopup) return;
  if (pAnchor) g_anchors[pPopup] = pAnchor;
  else g_anchors.erase(pPopup);
}

CWnd* KGetPopupAnchor(const CWnd* pPopup) {
  const auto it = g_anchors.find(pPopup);
  return it == g_anchors.end() ? nullptr : it->second;
}

// Clears the state without sending WM_CAPTURECHANGED or WM_KILLFOCUS to the window. Anchors go
// whether it was the popup or the window it opened from.
void KForgetInputOf(HWND hWnd) {
  std::erase_if(g_anchors, [hWnd](const auto& entry) { return entry.first == hWnd || entry.second == hWnd; });
  std::erase_if(g_timers, [hWnd](const STimer& t) { return t.hWnd == hWnd; });
  std::erase(g_closesWaiting, hWnd);
  if (g_hCapture == hWnd) {
    g_hCapture = nullptr;
    if (VUiHost* pHost = KGetUiHost()) pHost->SetCapture(nullptr);
  }
  if (g_hFocus == hWnd) g_hFocus = nullptr;
}

void KResetInputState() {
  g_hCapture = nullptr;
  g_hFocus = nullptr;
  g_hCursor = nullptr;
  g_timers.clear();
  g_closesWaiting.clear();
}

CWaitCursor::CWaitCursor() : m_hPrevious(SetCursor(LoadCursor(IDC_WAIT))) {}

// After an earlier Restore this sets the same cursor again, which reaches the host only if another
// was set in between.
CWaitCursor::~CWaitCursor() { Restore(); }

void CWaitCursor::Restore() { SetCursor(m_hPrevious); }

namespace {
int g_nTextEntries = 0;
}

void KBeginTextEntry() { ++g_nTextEntries; }
void KEndTextEntry() {
  // Stopping at 0 keeps an unmatched end from cancelling the next begin.
  if (g_nTextEntries > 0) --g_nTextEntries;
}
bool KIsTextEntryActive() { return g_nTextEntries > 0; }
