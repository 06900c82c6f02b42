#pragma once
// The host over wxWidgets (GTK 3). A top-level frame is a wxFrame whose client is a tab
// notebook; a multiple-document child is a page of its main frame's notebook (label = title,
// its close button sends WM_CLOSE); a self-painting window is a wxWindow that only copies the
// model's backing bitmap to the screen. Input becomes messages in the framework's queue;
// WaitMessage runs the toolkit's event loop until something arrives.

#include <functional>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/ui/core/VUiHost.h"

class wxTimer;
class wxWindow;

class CWxHost : public VUiHost {
 public:
  // Installs itself as the host; the destructor restores the previous one.
  CWxHost();
  ~CWxHost() override;

  VWndPeer* CreatePeer(CWnd* pWnd, EPeerKind kind) override;
  void Present(CWnd* pWnd, const RECT& rc) override;
  BOOL WaitMessage() override;
  BOOL RunDeferredWork() override;
  DWORD GetTickCount() override;
  short GetKeyState(int nVirtKey) override;
  int GetSystemMetrics(int nIndex) override;
  int GetDpi() override;
  COLORREF GetSysColor(int nIndex) override;
  int MessageBox(CWnd* pOwner, const std::string& strText, const std::string& strCaption, UINT nType) override;
  BOOL FileDialog(const SFileDialogRequest& request, std::vector<std::string>& paths) override;
  // Input state (CWxInput.cpp).
  void PollInput(bool bWaitBriefly) override;
  bool HasWaitingInput() override;
  POINT GetCursorPos() override;
  void SetCursorPos(int x, int y) override;
  short GetAsyncKeyState(int nVirtKey) override;
  void SetCursor(UINT nCursorId) override;
  void SetCapture(CWnd* pWnd) override;
  void SetFocus(CWnd* pWnd) override;
  void ArmTimer(DWORD dwDeadline) override;
  UINT TrackPopupMenu(const CMenu& menu, int x, int y, CWnd* pOwner) override;
  BOOL IsTextControlFocused() override;
  BOOL OpenInBrowser(const std::string& strAddress) override;
  // The colour dialog and the clipboard (CWxHostControls.cpp).
  BOOL ChooseColor(CWnd* pOwner, COLORREF* pColor) override;
  BOOL SetClipboardText(const std::string& strText) override;
  BOOL GetClipboardText(std::string* pstrText) override;
  BOOL HasClipboardText() override;
  std::vector<RECT> GetDisplayRects() override;
  // Printing (CWxPrint.cpp): one page through the toolkit's printing, its preview frame
  // (modal to the application, so the view stays while it shows) and page setup dialog.
  int PrintPage(CWnd* pOwner, const std::string& strTitle, bool bDialog, const FnDrawPage& fnDraw) override;
  int PrintPreview(CWnd* pOwner, const std::string& strTitle, const FnDrawPage& fnDraw) override;
  BOOL PrintSetup(CWnd* pOwner) override;
  // Dialogs (CWxDialogPeer.cpp).
  BOOL BeginModalDialog(CWnd* pDialog) override;
  void EndModalDialog(CWnd* pDialog) override;

  // The toolkit window that shows the model window, or null.
  static wxWindow* GetNativeWindow(CWnd* pWnd);
  // Makes the peer of a kNativeView window whose GetNativePeerName is the name, inside the
  // parent's toolkit window; null when it cannot. A later registration of a name replaces
  // the earlier one.
  using FNativeViewFactory = VWndPeer* (*)(CWnd* pView, wxWindow* pParent);
  static void RegisterNativeView(const std::string& strName, FNativeViewFactory pfnCreate);
  // Called after every present has reached the toolkit, by whichever host runs (tests read
  // the screen back here); empty to stop.
  static void SetPresentObserver(std::function<void(CWnd*, const RECT&)> fn);

 private:
  VUiHost* m_pPrevious;
  int m_nWaiting = 0;  // WaitMessage is running
  // Wakes the toolkit's loop at the earliest timer deadline; made on first use, gone with the
  // host (before the toolkit shuts down).
  std::unique_ptr<wxTimer> m_pWakeTimer;
  bool (*m_pfnPreviousMeasurer)(const char*, size_t, SIZE*) = nullptr;
};
