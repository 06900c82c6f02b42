#pragma once
// The clipboard, through the host: CF_TEXT in the classic open, empty, set, close order, or
// text in one call; whether text is offered is cached. The text is UTF-8; a CF_TEXT block holds it zero-terminated.

#include <string>

#include "platform/memory/KMemoryManager.h"
#include "platform/ui/core/UiTypes.h"

enum : UINT { CF_TEXT = 1 };

// FALSE while another caller has the clipboard open.
BOOL OpenClipboard(HWND hOwner);
BOOL CloseClipboard();
// Between open and close: clears what the clipboard held.
BOOL EmptyClipboard();
// Between open and close: the block's text (up to its first zero or its end) goes to the
// clipboard, which then owns the block and frees it. Null for any format but CF_TEXT, for a
// bad block, when the clipboard is not open, or when the host refuses the text.
HGLOBAL SetClipboardData(UINT nFormat, HGLOBAL hMem);
// Answered from a cache: the host is asked (without reading the text) only after
// KRefreshClipboardState, which menu opens and the host's change notices call, and after a
// change of host. Setting text through this file keeps the cache true.
BOOL IsClipboardFormatAvailable(UINT nFormat);
// The next availability query asks the host again.
void KRefreshClipboardState();
// The host's answer to an availability query it ran on its own (a change notice).
void KSetClipboardTextAvailable(bool bAvailable);

// The text at once; FALSE when the host refuses it.
BOOL KSetClipboardText(const std::string& strText);
// FALSE when the clipboard holds no text.
BOOL KGetClipboardText(std::string* pstrText);
