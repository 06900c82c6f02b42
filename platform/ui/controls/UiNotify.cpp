/*
 * Sends a control's notifications to its parent and returns the parent's answer.
 */
#include "platform/ui/controls/UiNotify.h"

#include <cstdint>

#include "platform/ui/core/CWnd.h"

const char* const LPSTR_TEXTCALLBACK = reinterpret_cast<const char*>(static_cast<std::intptr_t>(-1));

LRESULT KSendNotify(CWnd* pFrom, UINT nCode) {
  NMHDR header;
  header.code = nCode;
  return KSendNotify(pFrom, &header);
}

LRESULT KSendNotify(CWnd* pFrom, NMHDR* pHeader) {
  if (!pFrom || !pFrom->GetParent()) return 0;
  // The sender fields are filled in here, so a caller sets only the code and any fields of its
  // own.
  pHeader->hwndFrom = pFrom;
  pHeader->idFrom = pFrom->GetDlgCtrlID();
  return pFrom->GetParent()->SendMessage(WM_NOTIFY, pFrom->GetDlgCtrlID(), reinterpret_cast<LPARAM>(pHeader));
}
