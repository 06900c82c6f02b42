/*
 * Passes clipboard text to and from the host and remembers whether text is on offer. The open flag
 * only guards the classic calls; the one-call text functions work without it. Each successful set,
 * and each answer from the host, updates the cache together with the host it belongs to.
 */
#include "platform/ui/controls/UiClipboard.h"

#include <cstring>

#include "platform/ui/core/VUiHost.h"

namespace {
bool g_bOpen = false;
// Whether text is offered (-1: ask), and the host that answered.
int g_nTextAvailable = -1;
VUiHost* g_pAnsweringHost = nullptr;
}  // namespace

void KRefreshClipboardState() { g_nTextAvailable = -1; }

void KSetClipboardTextAvailable(bool bAvailable) {
  g_pAnsweringHost = KGetUiHost();
  g_nTextAvailable = bAvailable ? 1 : 0;
}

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

// On success the block is freed here, so the returned handle only signals success. On null the
// block still belongs to the caller.
HGLOBAL SetClipboardData(UINT nFormat, HGLOBAL hMem) {
  if (!g_bOpen || nFormat != CF_TEXT || !hMem) return nullptr;
  const std::uint32_t nSize = KML_GlobalSize(hMem, __FILE__, __LINE__);
  const char* pText = static_cast<const char*>(KML_GlobalLock(hMem, __FILE__, __LINE__));
  if (!pText) return nullptr;
  // The length is bounded by the block size, so a block without a terminating zero is not read
  // past its end.
  const std::string strText(pText, strnlen(pText, nSize));
  KML_GlobalUnlock(hMem, __FILE__, __LINE__);
  if (!KSetClipboardText(strText)) return nullptr;
  KML_GlobalFree(hMem, __FILE__, __LINE__);
  return hMem;
}

BOOL IsClipboardFormatAvailable(UINT nFormat) {
  if (nFormat != CF_TEXT) return FALSE;
  VUiHost* pHost = KGetUiHost();
  if (!pHost) return FALSE;
  if (g_nTextAvailable < 0 || g_pAnsweringHost != pHost) KSetClipboardTextAvailable(pHost->HasClipboardText() != FALSE);
  return g_nTextAvailable > 0 ? TRUE : FALSE;
}

BOOL KSetClipboardText(const std::string& strText) {
  VUiHost* pHost = KGetUiHost();
  if (!pHost) return FALSE;
  if (!pHost->SetClipboardText(strText)) {
    // After a refusal the cached answer may no longer hold, so the next query asks the host.
    KRefreshClipboardState();
    return FALSE;
  }
  KSetClipboardTextAvailable(true);
  return TRUE;
}

BOOL KGetClipboardText(std::string* pstrText) {
  VUiHost* pHost = KGetUiHost();
  return pHost && pstrText ? pHost->GetClipboardText(pstrText) : FALSE;
}
