#pragma once
// A window model: a place in the window tree, a rectangle in its parent's client pixels, a
// title, an id, an invalid area kept as one rectangle (the union of what was invalidated), and
// for a self-painting window a backing 32-bit bitmap of its client size that paints draw into
// and the host copies to the screen. Messages arrive through WindowProc, which looks in the
// message tables first and then calls the standard virtual handlers.

#include <memory>
#include <string>
#include <vector>

#include "platform/dc/CDib32.h"
#include "platform/ui/core/CCmdTarget.h"
#include "platform/ui/core/VUiHost.h"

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
  std::string GetWindowText() const { return m_strText; }
  BOOL ShowWindow(int nCmdShow);
  BOOL IsWindowVisible() const { return m_bVisible; }
  // The last ShowWindow command (SW_HIDE before the first).
  int GetShowCmd() const { return m_nShowCmd; }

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

  CDib32* GetBackingDib() { return m_pDib ? m_pDib.get() : nullptr; }
  VWndPeer* GetPeer() const { return m_pPeer.get(); }

  LRESULT SendMessage(UINT nMsg, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT nMsg, WPARAM wParam = 0, LPARAM lParam = 0);

  // TRUE when the message was handled here and must not be dispatched.
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, SHandlerInfo* pHandlerInfo) override;

 protected:
  virtual LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam);
  // The base behaviour for the message being handled.
  LRESULT Default();

  virtual int OnCreate() { return 0; }
  virtual void OnDestroy() {}
  virtual void OnPaint() { Default(); }
  virtual void OnSize(UINT nType, int cx, int cy);
  virtual void OnClose() { Default(); }
  // The pointer moved over the client area (client pixels); nFlags are the MK_ button flags.
  virtual void OnMouseMove(UINT /*nFlags*/, POINT /*point*/) { Default(); }
  // The pointer left the window after TrackMouseEvent asked for it.
  virtual void OnMouseLeave() { Default(); }
  // Routes the command through OnCmdMsg; TRUE when something handled it.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);

  // The parent's record of this window's child.
  CWnd* m_pParent = nullptr;  // not retained: a parent destroys its children first
  std::vector<CWnd*> m_children;
  UINT m_nID = 0;
  std::string m_strText;
  RECT m_rcWindow{0, 0, 0, 0};
  RECT m_rcInvalid{0, 0, 0, 0};
  bool m_bVisible = false;
  int m_nShowCmd = 0;
  std::unique_ptr<CDib32> m_pDib;
  std::unique_ptr<VWndPeer> m_pPeer;

 private:
  void ResizeBackingDib();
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
