#include "platform/ui/controls/UiClipboard.h"

#include <cstring>

#include "platform/ui/core/VUiHost.h"

namespace {
bool g_bOpen = false;
}  // namespace

BOOL OpenClipboard(HWND /*hOwner*/) {
  if (g_bOpen) return FALSE;
  g_bOpen = true;
  return TRUE;
}

BOOL CloseClipboard() {
  if (!g_bOpen) return FALSE;
  g_bOpen = false;
  return TRUE;
}

BOOL EmptyClipboard() {
  if (!g_bOpen) return FALSE;
  return KSetClipboardText("");
}

HGLOBAL SetClipboardData(UINT nFormat, HGLOBAL hMem) {
  if (!g_bOpen || nFormat != CF_TEXT || !hMem) return nullptr;
  const std::uint32_t nSize = KML_GlobalSize(hMem, __FILE__, __LINE__);
  const char* pText = static_cast<const char*>(KML_GlobalLock(hMem, __FILE__, __LINE__));
  if (!pText) return nullptr;
  const std::string strText(pText, strnlen(pText, nSize));
  KML_GlobalUnlock(hMem, __FILE__, __LINE__);
  if (!KSetClipboardText(strText)) return nullptr;
  KML_GlobalFree(hMem, __FILE__, __LINE__);
  return hMem;
}

BOOL IsClipboardFormatAvailable(UINT nFormat) {
  std::string strText;
  return nFormat == CF_TEXT && KGetClipboardText(&strText);
}

BOOL KSetClipboardText(const std::string& strText) {
  VUiHost* pHost = KGetUiHost();
  return pHost ? pHost->SetClipboardText(strText) : FALSE;
}

BOOL KGetClipboardText(std::string* pstrText) {
  VUiHost* pHost = KGetUiHost();
  return pHost && pstrText ? pHost->GetClipboardText(pstrText) : FALSE;
}
