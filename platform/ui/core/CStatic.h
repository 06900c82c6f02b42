#pragma once
// A static control: a text, a frame, an icon (SS_ICON) or a placeholder that a class is later
// made over. Its text is the window text. A static with SS_NOTIFY tells its parent STN_CLICKED
// when clicked. An icon static shows the icon STM_SETICON gave it at its top-left corner.

#include "platform/ui/core/CWnd.h"
#include "platform/ui/core/UiIcon.h"

// The icon of a static: wParam the new icon (HICON), answering the previous one; STM_GETICON
// answers the current one.
enum : UINT { STM_SETICON = 0x0170, STM_GETICON = 0x0171 };

class CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)
 public:
  BOOL Create(const char* pszText, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID = 0xFFFF);
  EPeerKind GetControlPeerKind() const override { return EPeerKind::kNativeControl; }
  // The user clicked it (the peer calls this).
  void OnUserClick();
  // Sends STM_SETICON: answers the previous icon.
  HICON SetIcon(HICON hIcon);
  HICON GetIcon() const { return m_hIcon; }

 protected:
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

 private:
  HICON m_hIcon = nullptr;
};
