// CFrameWnd and CWinApp - Context help

#include "platform/KeyState.h"
#include "platform/ui/core/CFrameWnd.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/UiQueue.h"

namespace {

// The help context of a window: that of the nearest frame at or above it.
UINT HelpContextOf(CWnd* pWnd) {
  // A frame whose m_nIDHelp is 0 is passed over in favour of one further up; a null window gives
  // 0.
  for (CWnd* p = pWnd; p; p = p->GetParent())
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(p); pFrame && pFrame->m_nIDHelp) return HID_BASE_RESOURCE + pFrame->m_nIDHelp;
  return 0;
}

}  // namespace

void CWinApp::WinHelp(std::uintptr_t /*dwData*/, UINT /*nCmd*/) {}

void CWinApp::OnContextHelp() {
  if (auto* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd)) pFrame->OnContextHelp();
}

void CFrameWnd::OnContextHelp() {
  // The loop below dispatches messages, which could lead back here; the flag keeps a second loop
  // from starting inside the first.
  if (m_bHelpMode || !m_hWnd) return;
  m_bHelpMode = true;
  HCURSOR hHelp = LoadCursor(IDC_HELP);
  const HCURSOR hPrevious = SetCursor(hHelp);
  SetCapture();
  UINT nContext = 0;
  for (;;) {
    MSG msg;
    if (GetMessage(&msg) <= 0) {
      // This loop has taken WM_QUIT off the queue, so it is posted again for the outer loop to end
      // as well.
      if (msg.message == WM_QUIT) PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (msg.message == WM_LBUTTONDOWN) {
      // The click is not dispatched, so the window under it does not act on it.
      nContext = HelpContextOf(WindowFromPoint(msg.pt));
      break;
    }
    if (msg.message == WM_RBUTTONDOWN || (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)) break;
    if (msg.message == WM_CAPTURECHANGED && GetCapture() != this) break;
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_SETCURSOR) {
      // Not dispatched either, so no window can replace the help cursor.
      SetCursor(hHelp);
      continue;
    }
    DispatchMessage(&msg);
  }
  ReleaseCapture();
  SetCursor(hPrevious);
  m_bHelpMode = false;
  // Help is called only after capture, cursor and mode are restored; a cancelled loop leaves the
  // context at 0 and calls nothing.
  if (nContext) {
    if (CWinApp* pApp = AfxGetApp()) pApp->WinHelp(nContext, HELP_CONTEXT);
  }
}
