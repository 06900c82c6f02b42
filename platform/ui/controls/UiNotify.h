#pragma once
// Notifications a control sends its parent as WM_NOTIFY: the header every notification starts
// with, and the codes of the framework's own controls (tabs and tooltips).

#include "platform/ui/core/UiTypes.h"

enum : UINT { WM_NOTIFY = 0x004E };

// A text asked of the window each time it is needed (tools, tree items).
extern const char* const LPSTR_TEXTCALLBACK;

struct NMHDR {
  HWND hwndFrom = nullptr;
  UINT_PTR idFrom = 0;
  UINT code = 0;
};

enum : UINT {
  TCN_SELCHANGE = static_cast<UINT>(-551),
  TCN_SELCHANGING = static_cast<UINT>(-552),  // answer non-zero to keep the selection
  TTN_NEEDTEXT = static_cast<UINT>(-520),
  TTN_SHOW = static_cast<UINT>(-521),
  TTN_POP = static_cast<UINT>(-522),
};

// Sends WM_NOTIFY with the code from the window to its parent; the parent's answer (0 without
// a parent).
LRESULT KSendNotify(CWnd* pFrom, UINT nCode);
LRESULT KSendNotify(CWnd* pFrom, NMHDR* pHeader);
