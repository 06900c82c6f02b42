/*
 * Finds handlers by walking static tables from the object's own class to the root; OnCmdMsg then
 * calls the thunk found or only reports it.
 */
#include "platform/ui/core/CCmdTarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const SMsgMap* CCmdTarget::GetThisMessageMap() {
  static const SMsgMapEntry s_entries[] = {{0, 0, 0, 0, nullptr}};
  static const SMsgMap s_map = {nullptr, s_entries};
  return &s_map;
}

const SMsgMapEntry* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const {
  for (const SMsgMap* pMap = GetMessageMap(); pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
    // The first match wins, so a derived class's entry hides its base's.
    for (const SMsgMapEntry* p = pMap->lpEntries; p->nMessage != 0; ++p) {
      if (p->nMessage != nMessage) continue;
      const bool bCommand = nMessage == WM_COMMAND || nMessage == WM_REFLECT_COMMAND;
      // An entry for ids 100 to 110 takes 105 but not 111; other messages skip this test.
      if (bCommand && (p->nCode != nCode || nID < p->nID || nID > p->nLastID)) continue;
      return p;
    }
  }
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, SHandlerInfo* pHandlerInfo) {
  const SMsgMapEntry* pEntry = FindMessageEntry(WM_COMMAND, static_cast<UINT>(nCode), nID);
  if (!pEntry) return FALSE;
  if (pHandlerInfo) {
    pHandlerInfo->pTarget = this;
    pHandlerInfo->pfn = pEntry->pfn;
    return TRUE;
  }
  pEntry->pfn(this, nID, 0, reinterpret_cast<LPARAM>(pExtra));
  return TRUE;
}
