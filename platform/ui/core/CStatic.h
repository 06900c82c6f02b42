#pragma once
// A static control: a text, a frame or a placeholder that a class is later made over. Its text
// is the window text. A static with SS_NOTIFY tells its parent STN_CLICKED when clicked.

#include "platform/ui/core/CWnd.h"

class CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)
 public:
  BOOL Create(const char* pszText, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID = 0xFFFF);
  EPeerKind GetControlPeerKind() const override { return EPeerKind::kNativeControl; }
  // The user clicked it (the peer calls this).
  void OnUserClick();
};
