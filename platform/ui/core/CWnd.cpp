/*
 * Carries a window through its life and routes its messages. Create links the window into its
 * parent's list, obtains a peer from the host and sends WM_CREATE and WM_SIZE; DestroyWindow
 * undoes this, children first. Every message, sent or posted, is meant to arrive at WindowProc,
 * where SendMessage records it so that Default can replay it to DefWindowProc. Size changes and
 * InvalidateRect enlarge one invalid rectangle, which a WM_PAINT handler or DefWindowProc has to
 * validate. Handlers may delete the window, so code that runs after one must not assume that the
 * object still exists.
 */
#include "platform/ui/core/CWnd.h"

#include <algorithm>

#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/UiQueue.h"

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

CWnd::CWnd() = default;

// The alive flag is cleared first because a SendMessage further up the stack may be waiting to
// read its own copy. Children lose their parent pointer so that their later destruction does not
// reach into this window's freed list.
CWnd::~CWnd() {
  *m_pAlive = false;
  if (m_hWnd) {
    // Destroyed without DestroyWindow: detach without calling back into a half-destroyed object.
    for (CWnd* pChild : std::vector<CWnd*>(m_children)) pChild->m_pParent = nullptr;
    if (m_pParent) std::erase(m_pParent->m_children, this);
    KForgetWindow(this);
  }
}

BOOL CWnd::Create(CWnd* pParent, const RECT& rect, UINT nID, const char* pszTitle, EPeerKind kind) {
  if (m_hWnd) return FALSE;
  // The handle is the object's own address, so a non-null m_hWnd also serves as the "created" test
  // throughout.
  m_hWnd = this;
  m_pParent = pParent;
  if (pParent) pParent->m_children.push_back(this);
  m_nID = nID;
  m_strText = pszTitle ? pszTitle : "";
  m_rcWindow = rect;
  VUiHost* pHost = KGetUiHost();
  if (kind == EPeerKind::kNativeView && pHost) m_pPeer.reset(pHost->CreatePeer(this, kind));
  // A native view the host cannot show paints itself.
  if (kind == EPeerKind::kNativeView && !m_pPeer) kind = EPeerKind::kSelfPainted;
  // This has to follow the fallback above: a native view without a peer has become self-painted by
  // now and needs a bitmap, and the next line asks the host again with the new kind.
  if (kind == EPeerKind::kSelfPainted || kind == EPeerKind::kPopup) m_pDib = std::make_unique<CDib32>();
  if (pHost && !m_pPeer) m_pPeer.reset(pHost->CreatePeer(this, kind));
  if (m_pPeer) {
    m_pPeer->SetTitle(m_strText);
    m_pPeer->SetRect(m_rcWindow);
  }
  ResizeBackingDib();
  // A refused creation runs the full DestroyWindow, including PostNcDestroy, which may delete the
  // object. After FALSE a caller can rely on the object only if its class does not delete itself
  // there.
  if (SendMessage(WM_CREATE) == -1) {
    DestroyWindow();
    return FALSE;
  }
  RECT rc;
  GetClientRect(&rc);
  SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(rc.right), static_cast<WORD>(rc.bottom)));
  return TRUE;
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  while (!m_children.empty()) {
    CWnd* pChild = m_children.back();
    // A child that is destroyed removes itself from m_children. One that answers FALSE has not
    // done so and is erased here, otherwise the loop would never end.
    if (!pChild->DestroyWindow()) std::erase(m_children, pChild);
  }
  // Handlers of WM_DESTROY still find the handle, parent, peer and bitmap in place, but the
  // children are already gone.
  SendMessage(WM_DESTROY);
  if (m_pParent) std::erase(m_pParent->m_children, this);
  m_pParent = nullptr;
  KForgetWindow(this);
  m_pPeer.reset();
  m_pDib.reset();
  // Cleared before PostNcDestroy, so that a delete there skips the destructor's detaching.
  m_hWnd = nullptr;
  SetRectEmpty(&m_rcInvalid);
  PostNcDestroy();  // may delete this
  return TRUE;
}

CWnd* CWnd::GetDlgItem(UINT nID) const {
  for (CWnd* pChild : m_children)
    if (pChild->m_nID == nID) return pChild;
  return nullptr;
}

void CWnd::GetClientRect(RECT* pRect) const {
  LONG cx = m_rcWindow.right - m_rcWindow.left, cy = m_rcWindow.bottom - m_rcWindow.top;
  // Each shown bar narrows the client area: with no host, a window 200 wide with WS_VSCROLL has a
  // client width of 183. The result is clamped at 0 for windows smaller than their bars.
  if (m_dwStyle & (WS_VSCROLL | WS_HSCROLL)) {
    VUiHost* pHost = KGetUiHost();
    if (m_dwStyle & WS_VSCROLL) cx -= pHost ? pHost->GetSystemMetrics(SM_CXVSCROLL) : 17;
    if (m_dwStyle & WS_HSCROLL) cy -= pHost ? pHost->GetSystemMetrics(SM_CYHSCROLL) : 17;
  }
  SetRect(pRect, 0, 0, std::max<LONG>(0, cx), std::max<LONG>(0, cy));
}

void CWnd::MoveWindow(const RECT& rect, BOOL bRepaint) {
  const bool bResized = rect.right - rect.left != m_rcWindow.right - m_rcWindow.left ||
                        rect.bottom - rect.top != m_rcWindow.bottom - m_rcWindow.top;
  m_rcWindow = rect;
  if (m_pPeer) m_pPeer->SetRect(rect);
  if (!bResized || !m_hWnd) return;
  ResizeBackingDib();
  RECT rc;
  GetClientRect(&rc);
  // A backing bitmap's resize has just united the new client area with the old invalid one, which
  // may be larger. Shrinking a wholly invalid 100x100 window to 60x60 leaves 100x100 until this
  // cuts it to 60x60.
  IntersectRect(&m_rcInvalid, &m_rcInvalid, &rc);
  SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(rc.right), static_cast<WORD>(rc.bottom)));
  if (bRepaint) Invalidate();
}

// A new client size: the old pixels are gone, so all of it is invalid.
void CWnd::ResizeBackingDib() {
  if (!m_pDib) return;
  m_pDib->Destroy();
  m_bDibStale = true;
  Invalidate();
}

// A window passes through several sizes while its frame lays out before it is first shown: only
// the size it has when it draws or is drawn costs a bitmap.
CDib32* CWnd::GetBackingDib() {
  if (!m_pDib) return nullptr;
  if (m_bDibStale) {
    // Cleared before the attempt, so a failed Create leaves an empty bitmap and is not retried
    // until the next resize.
    m_bDibStale = false;
    RECT rc;
    GetClientRect(&rc);
    if (rc.right > 0 && rc.bottom > 0 && m_pDib->Create(rc.right, rc.bottom) != 0) m_pDib->Destroy();
  }
  return m_pDib.get();
}

// Through WM_SETTEXT once created, so that controls can tell their parent (an edit's EN_CHANGE).
void CWnd::SetWindowText(const char* pszText) {
  if (m_hWnd) {
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(pszText ? pszText : ""));
    return;
  }
  m_strText = pszText ? pszText : "";
}

BOOL CWnd::ShowWindow(int nCmdShow) {
  const BOOL bWasVisible = m_bVisible;
  m_bVisible = nCmdShow != SW_HIDE;
  m_nShowCmd = nCmdShow;
  m_bHidden = nCmdShow == SW_HIDE;
  if (m_pPeer) m_pPeer->ShowCmd(nCmdShow);
  return bWasVisible;
}

void CWnd::InvalidateRect(const RECT* pRect, BOOL /*bErase*/) {
  if (!m_hWnd) return;
  RECT rcClient, rc;
  GetClientRect(&rcClient);
  if (!pRect) {
    rc = rcClient;
  } else if (!IntersectRect(&rc, pRect, &rcClient)) {
    return;
  }
  UnionRect(&m_rcInvalid, &m_rcInvalid, &rc);
  if (HasInvalidArea()) KNoteInvalid(this);
}

// The invalid area stays one rectangle: validating part of it leaves the rectangle unless the
// part covers it whole or one full side strip of it.
void CWnd::ValidateRect(const RECT* pRect) {
  if (!pRect) {
    SetRectEmpty(&m_rcInvalid);
    return;
  }
  // With 0,0,100,100 invalid, validating 0,0,100,30 leaves 0,30,100,100. Validating the middle
  // band 0,40,100,60 changes nothing, since the remainder would be two rectangles.
  RECT& r = m_rcInvalid;
  if (pRect->left <= r.left && pRect->right >= r.right) {
    if (pRect->top <= r.top && pRect->bottom > r.top) r.top = std::min(r.bottom, pRect->bottom);
    else if (pRect->bottom >= r.bottom && pRect->top < r.bottom) r.bottom = std::max(r.top, pRect->top);
  }
  if (pRect->top <= r.top && pRect->bottom >= r.bottom) {
    if (pRect->left <= r.left && pRect->right > r.left) r.left = std::min(r.right, pRect->right);
    else if (pRect->right >= r.right && pRect->left < r.right) r.right = std::max(r.left, pRect->left);
  }
  if (IsRectEmpty(&r)) SetRectEmpty(&r);
}

BOOL CWnd::GetUpdateRect(RECT* pRect) const {
  if (pRect) *pRect = m_rcInvalid;
  return HasInvalidArea() ? TRUE : FALSE;
}

void CWnd::UpdateWindow() {
  if (m_hWnd && HasInvalidArea()) SendMessage(WM_PAINT);
}

LRESULT CWnd::SendMessage(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  const MSG msg{this, nMsg, wParam, lParam, 0, {0, 0}};
  // Messages nest when a handler sends another one, so the outer message is put back afterwards;
  // msg lives on this stack frame and must not stay referenced.
  const MSG* pOuter = m_pCurrentMsg;
  m_pCurrentMsg = &msg;
  // A copy of the shared pointer keeps the flag readable after the window itself is deleted.
  const std::shared_ptr<bool> pAlive = m_pAlive;
  const LRESULT lResult = WindowProc(nMsg, wParam, lParam);
  if (*pAlive) m_pCurrentMsg = pOuter;
  return lResult;
}

BOOL CWnd::PostMessage(UINT nMsg, WPARAM wParam, LPARAM lParam) { return ::PostMessage(this, nMsg, wParam, lParam); }

BOOL CWnd::PreTranslateMessage(MSG* /*pMsg*/) { return FALSE; }

BOOL CWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, SHandlerInfo* pHandlerInfo) {
  return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CWnd::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  // Commands skip this lookup and go through OnCommand to OnCmdMsg, which matches them by id and
  // code. For other messages a table entry takes precedence over the virtual handler.
  if (nMsg != WM_COMMAND) {
    if (const SMsgMapEntry* pEntry = FindMessageEntry(nMsg, 0, 0)) return pEntry->pfn(this, 0, wParam, lParam);
  }
  if (LRESULT lResult = 0; DispatchInput(nMsg, wParam, lParam, &lResult)) return lResult;
  switch (nMsg) {
    case WM_CREATE: return OnCreate();
    case WM_DESTROY: OnDestroy(); return 0;
    case WM_PAINT: OnPaint(); return 0;
    case WM_SIZE: OnSize(static_cast<UINT>(wParam), LOWORD(static_cast<WPARAM>(lParam)), HIWORD(static_cast<WPARAM>(lParam))); return 0;
    case WM_CLOSE: OnClose(); return 0;
    case WM_ENABLE: OnEnable(static_cast<BOOL>(wParam)); return 0;
    case WM_MOUSEMOVE: {
      // The casts to short restore the sign: an x of -5 travels as 65531 and would otherwise land
      // far to the right.
      const POINT pt{static_cast<short>(LOWORD(static_cast<WPARAM>(lParam))), static_cast<short>(HIWORD(static_cast<WPARAM>(lParam)))};
      OnMouseMove(static_cast<UINT>(wParam), pt);
      return 0;
    }
    // Tracking ends before the handler runs, so the handler can ask for it again.
    case WM_MOUSELEAVE: m_bTrackingLeave = false; OnMouseLeave(); return 0;
    case WM_COMMAND: return OnCommand(wParam, lParam) ? 0 : DefWindowProc(nMsg, wParam, lParam);
    default: return DefWindowProc(nMsg, wParam, lParam);
  }
}

// Painting validates the whole invalid area (so a window that draws nothing is not painted
// again and again); closing destroys the window; WM_CANCELMODE lets go of the capture.
LRESULT CWnd::DefWindowProc(UINT nMsg, WPARAM /*wParam*/, LPARAM lParam) {
  switch (nMsg) {
    case WM_PAINT: ValidateRect(nullptr); return 0;
    case WM_CANCELMODE:
      if (GetCapture() == this) ReleaseCapture();
      return 0;
    case WM_SETTEXT:
      // lParam must point to a string, never null; SetWindowText substitutes an empty one.
      m_strText = reinterpret_cast<const char*>(lParam);
      if (m_pPeer) m_pPeer->SetTitle(m_strText);
      return TRUE;
    case WM_CLOSE: DestroyWindow(); return 0;
    default: return 0;
  }
}

// Replays the message with its original parameters, so changes a handler made to its own arguments
// have no effect here. Outside a message it answers 0.
LRESULT CWnd::Default() {
  if (!m_pCurrentMsg) return 0;
  return DefWindowProc(m_pCurrentMsg->message, m_pCurrentMsg->wParam, m_pCurrentMsg->lParam);
}

void CWnd::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/) {}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM /*lParam*/) {
  // The low word is the command id and the high word the notification code: 0x00020064 means id
  // 100, code 2.
  return OnCmdMsg(LOWORD(wParam), HIWORD(wParam), nullptr, nullptr);
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* pEvent) {
  if (!pEvent || !pEvent->hwndTrack) return FALSE;
  // TME_LEAVE with TME_CANCEL withdraws the request. Without TME_LEAVE nothing changes, though the
  // answer is still TRUE.
  if (pEvent->dwFlags & TME_LEAVE) pEvent->hwndTrack->m_bTrackingLeave = (pEvent->dwFlags & TME_CANCEL) == 0;
  return TRUE;
}

void KNotifyMouseLeft(CWnd* pWnd) {
  if (!pWnd || !pWnd->m_bTrackingLeave) return;
  // Cleared before posting, so repeated notices from the host post only one message per request.
  pWnd->m_bTrackingLeave = false;
  pWnd->PostMessage(WM_MOUSELEAVE);
}
