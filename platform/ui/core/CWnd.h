#pragma once
// A window model: a place in the window tree, a rectangle in its parent's client pixels, a
// title, an id, an invalid area kept as one rectangle (the union of what was invalidated), and
// for a self-painting window a backing 32-bit bitmap of its client size that paints draw into
// and the host copies to the screen. Messages arrive through WindowProc, which looks in the
// message tables first and then calls the standard virtual handlers.

#include <memory>
#include <string>
#include <vector>

#include "platform/CString.h"
#include "platform/dc/CDib32.h"
#include "platform/ui/core/CCmdTarget.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/VUiHost.h"

class CDC;

// Window styles the framework reads.
enum : DWORD { WS_VSCROLL = 0x00200000, WS_HSCROLL = 0x00100000 };

// A scroll bar's state; the mask says which fields a call sets or reads.
enum : UINT { SIF_RANGE = 0x1, SIF_PAGE = 0x2, SIF_POS = 0x4, SIF_TRACKPOS = 0x10, SIF_ALL = 0x17 };
struct SCROLLINFO {
  UINT cbSize;
  UINT fMask;
  int nMin;
  int nMax;
  UINT nPage;
  int nPos;
  int nTrackPos;
};
// TrackMouseEvent: ask for WM_MOUSELEAVE when the pointer leaves the window.
enum : DWORD { TME_LEAVE = 0x00000002, TME_CANCEL = 0x80000000 };
struct TRACKMOUSEEVENT {
  DWORD cbSize = sizeof(TRACKMOUSEEVENT);
  DWORD dwFlags = 0;
  HWND hwndTrack = nullptr;
  DWORD dwHoverTime = 0;
};
// Once the pointer has left the tracked window, it gets one WM_MOUSELEAVE (posted by the host
// through KNotifyMouseLeft) and tracking ends. FALSE for a request without a window.
BOOL TrackMouseEvent(TRACKMOUSEEVENT* pEvent);

class CWnd : public CCmdTarget {
  DECLARE_DYNAMIC(CWnd)
 public:
  CWnd();
  ~CWnd() override;

  HWND m_hWnd = nullptr;  // this window once created

  // Creates the window under pParent (null: top level) with its rectangle in the parent's
  // client pixels. A self-painting window gets a backing bitmap. Sends WM_CREATE, then WM_SIZE.
  // FALSE when already created or when OnCreate answers -1.
  virtual BOOL Create(CWnd* pParent, const RECT& rect, UINT nID, const char* pszTitle,
                      EPeerKind kind = EPeerKind::kSelfPainted);
  // Destroys the children first, then sends WM_DESTROY and forgets the window's messages.
  virtual BOOL DestroyWindow();
  // Called after the window is destroyed; the framework's frames delete themselves here.
  virtual void PostNcDestroy() {}

  CWnd* GetParent() const { return m_pParent; }
  const std::vector<CWnd*>& GetChildren() const { return m_children; }
  CWnd* GetDlgItem(UINT nID) const;
  UINT GetDlgCtrlID() const { return m_nID; }
  void SetDlgCtrlID(UINT nID) { m_nID = nID; }

  void GetWindowRect(RECT* pRect) const { *pRect = m_rcWindow; }
  void GetClientRect(RECT* pRect) const;
  // Moves and sizes the window; a size change resizes the backing bitmap and sends WM_SIZE.
  void MoveWindow(const RECT& rect, BOOL bRepaint = TRUE);
  void SetWindowText(const char* pszText);
  // The tooltip the host shows when the pointer rests on the window (empty: none); for a
  // window that has its peer.
  void SetToolTipText(const std::string& strTip) {
    if (m_pPeer) m_pPeer->SetToolTip(strTip);
  }
  std::string GetWindowText() const { return m_strText; }
  BOOL ShowWindow(int nCmdShow);
  BOOL IsWindowVisible() const { return m_bVisible; }
  // The last ShowWindow command (SW_HIDE before the first).
  int GetShowCmd() const { return m_nShowCmd; }
  // Whether ShowWindow(SW_HIDE) hid the window with no show since: the queue makes no paint for
  // it until it is shown (a window never shown or hidden paints as before).
  bool IsHidden() const { return m_bHidden; }

  // The invalid area grows by the rectangle (client pixels; null: the whole client area),
  // clipped to the client area. bErase is accepted and ignored: nothing is erased.
  void InvalidateRect(const RECT* pRect, BOOL bErase = TRUE);
  void Invalidate(BOOL bErase = TRUE) { InvalidateRect(nullptr, bErase); }
  void ValidateRect(const RECT* pRect);
  // The invalid rectangle; FALSE when nothing is invalid.
  BOOL GetUpdateRect(RECT* pRect) const;
  bool HasInvalidArea() const { return !IsRectEmpty(&m_rcInvalid); }
  // Sends WM_PAINT now when something is invalid.
  void UpdateWindow();

  // TRUE while a WM_MOUSELEAVE is asked for.
  bool IsTrackingMouseLeave() const { return m_bTrackingLeave; }

  // The backing bitmap at the client size, made when first asked for after a resize (empty for
  // an empty client area); null for a window drawn by its peer.
  CDib32* GetBackingDib();
  VWndPeer* GetPeer() const { return m_pPeer.get(); }

  LRESULT SendMessage(UINT nMsg, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT nMsg, WPARAM wParam = 0, LPARAM lParam = 0);

  // TRUE when the message was handled here and must not be dispatched.
  virtual BOOL PreTranslateMessage(MSG* pMsg);

  // Scroll bars, input and timers (CWndInput.cpp)
  // ==========================================================================================
  // A shown bar (WS_HSCROLL, WS_VSCROLL) is the window's own: it takes SM_CYHSCROLL off the
  // bottom or SM_CXVSCROLL off the right of the client area, and showing or hiding it sends
  // WM_SIZE at once. Positions are clamped to min .. max - page + 1.
  DWORD GetStyle() const { return m_dwStyle; }
  BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd);
  void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);
  // The bar is shown while enabled and hidden otherwise.
  void EnableScrollBarCtrl(int nBar, BOOL bEnable = TRUE);
  BOOL SetScrollInfo(int nBar, const SCROLLINFO* pInfo, BOOL bRedraw = TRUE);
  BOOL GetScrollInfo(int nBar, SCROLLINFO* pInfo, UINT nMask = SIF_ALL) const;
  int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
  int GetScrollPos(int nBar) const;
  void GetScrollRange(int nBar, int* pMin, int* pMax) const;
  // The largest position: max - page + 1, not below min.
  int GetScrollLimit(int nBar) const;

  // Enabled state and dialog items (CWndDialog.cpp)
  // ==========================================================================================
  // A change of state sends WM_ENABLE and reaches the peer. TRUE when the window was disabled.
  BOOL EnableWindow(BOOL bEnable = TRUE);
  BOOL IsWindowEnabled() const { return m_bEnabled ? TRUE : FALSE; }
  // The child with the id: its text, as a number (C locale; *pTranslated says whether the text
  // held one), its check state (buttons; 0 for other windows).
  void SetDlgItemText(int nID, const char* pszText);
  int GetDlgItemText(int nID, CString& strText) const;
  void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
  UINT GetDlgItemInt(int nID, BOOL* pTranslated = nullptr, BOOL bSigned = TRUE) const;
  void CheckDlgButton(int nID, UINT nCheck);
  UINT IsDlgButtonChecked(int nID) const;
  // Checks nCheck and unchecks the other buttons with ids in [nFirst, nLast].
  void CheckRadioButton(int nFirst, int nLast, int nCheck);
  // The first checked button with an id in [nFirst, nLast]; 0 when none is.
  int GetCheckedRadioButton(int nFirst, int nLast) const;
  // This (not yet created) window takes the place of pParent's child nID: its id, rectangle,
  // text, styles, enabled and shown state and its place in the tab order, with the peer kind
  // GetControlPeerKind asks for. The old child is destroyed. FALSE when there is no such child
  // or this window exists already.
  virtual BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
  // Moves the window in its parent's list of children, which is the tab order, to just after
  // the sibling pInsertAfter (null, or not a sibling: to the front).
  void PlaceInTabOrderAfter(const CWnd* pInsertAfter);
  // Centres the window over pAlternateOwner, else over its parent's client area, else over
  // the screen (a top-level window's rectangle is in screen pixels).
  void CenterWindow(CWnd* pAlternateOwner = nullptr);
  // The kind of peer a control of this class gets when made over a template control.
  virtual EPeerKind GetControlPeerKind() const { return EPeerKind::kSelfPainted; }
  // The name of the toolkit widget a window created as kNativeView asks for (the host's
  // own list); null for none.
  virtual const char* GetNativePeerName() const { return nullptr; }
  // The next child after pCtl (null: the first) with WS_TABSTOP that is shown and enabled,
  // backwards with bPrevious; wraps around; null when none is. pCtl may also be a window inside
  // a child. A child without WS_TABSTOP made of windows that have it (a numeric edit's field),
  // other than a dialog, is answered by the first such window.
  CWnd* GetNextDlgTabItem(CWnd* pCtl, BOOL bPrevious = FALSE) const;

  CWnd* SetFocus() { return ::SetFocus(this); }
  CWnd* SetCapture() { return ::SetCapture(this); }
  void ClientToScreen(POINT* pPoint) const { ::ClientToScreen(const_cast<CWnd*>(this), pPoint); }
  void ScreenToClient(POINT* pPoint) const { ::ScreenToClient(const_cast<CWnd*>(this), pPoint); }
  UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse) { return ::SetTimer(this, nIDEvent, nElapse); }
  BOOL KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(this, nIDEvent); }
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, SHandlerInfo* pHandlerInfo) override;

 protected:
  virtual LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam);
  // The base behaviour for the message being handled.
  LRESULT Default();
  // Creates a control: the styles are kept, WS_DISABLED disables it and WS_VISIBLE shows it;
  // the peer is the kind GetControlPeerKind asks for.
  BOOL CreateControl(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID, const char* pszText);

  virtual int OnCreate() { return 0; }
  virtual void OnDestroy() {}
  virtual void OnPaint() { Default(); }
  virtual void OnSize(UINT nType, int cx, int cy);
  virtual void OnClose() { Default(); }
  virtual void OnEnable(BOOL /*bEnable*/) {}
  // The pointer moved over the client area (client pixels); nFlags are the MK_ button flags.
  virtual void OnMouseMove(UINT /*nFlags*/, POINT /*point*/) { Default(); }
  // The pointer left the window after TrackMouseEvent asked for it.
  virtual void OnMouseLeave() { Default(); }
  // Routes the command through OnCmdMsg; TRUE when something handled it.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);

  // Input handlers; the base behaviour is Default(). Points are client pixels, except the
  // wheel's, which is in screen pixels.
  virtual void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
  virtual void OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
  virtual void OnLButtonDown(UINT nFlags, POINT pt);
  virtual void OnLButtonUp(UINT nFlags, POINT pt);
  virtual void OnLButtonDblClk(UINT nFlags, POINT pt);
  virtual void OnRButtonDown(UINT nFlags, POINT pt);
  virtual void OnRButtonUp(UINT nFlags, POINT pt);
  virtual void OnRButtonDblClk(UINT nFlags, POINT pt);
  virtual BOOL OnMouseWheel(UINT nFlags, short zDelta, POINT pt);
  virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnSetFocus(CWnd* pOldWnd);
  virtual void OnKillFocus(CWnd* pNewWnd);
  virtual void OnTimer(UINT_PTR nIDEvent);
  virtual void OnCaptureChanged(CWnd* pWnd);
  // The base shows the arrow over the client area; TRUE when the cursor was set.
  virtual BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  // TRUE: the background counts as erased (self-painting windows paint every pixel).
  virtual BOOL OnEraseBkgnd(CDC* pDC);

  // The parent's record of this window's child.
  CWnd* m_pParent = nullptr;  // not retained: a parent destroys its children first
  std::vector<CWnd*> m_children;
  UINT m_nID = 0;
  std::string m_strText;
  RECT m_rcWindow{0, 0, 0, 0};
  RECT m_rcInvalid{0, 0, 0, 0};
  bool m_bVisible = false;
  bool m_bEnabled = true;
  int m_nShowCmd = 0;
  bool m_bHidden = false;
  std::unique_ptr<CDib32> m_pDib;
  std::unique_ptr<VWndPeer> m_pPeer;
  DWORD m_dwStyle = 0;

 private:
  // Calls the input handler of a message; false for a message that is not an input one.
  bool DispatchInput(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  void ApplyScrollBar(int nBar);
  SCROLLINFO m_scroll[2]{};  // SB_HORZ, SB_VERT
  void ResizeBackingDib();
  bool m_bDibStale = false;  // the bitmap is made again at the client size when next asked for
  const MSG* m_pCurrentMsg = nullptr;  // the message WindowProc is handling
  bool m_bTrackingLeave = false;       // TrackMouseEvent asked for WM_MOUSELEAVE
  friend BOOL TrackMouseEvent(TRACKMOUSEEVENT* pEvent);
  friend void KNotifyMouseLeft(CWnd* pWnd);
  // Cleared by the destructor, so that a handler that destroys and deletes its window returns
  // through SendMessage without touching it.
  std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);
};

// The host tells that the pointer left the window: a tracked window gets WM_MOUSELEAVE posted
// and stops tracking.
void KNotifyMouseLeft(CWnd* pWnd);
