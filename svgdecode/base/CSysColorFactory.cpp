/*
 * Holds the one shared instance behind a file-local pointer and passes its colour, name and
 * keyword queries straight on to the system colour functions, keeping no colour data itself.
 */
#include "svgdecode/base/CSysColorFactory.h"

#include <new>

#include "platform/KResult.h"
#include "svgdecode/base/CSystemColor.h"

namespace {

CSysColorFactory* g_pSysColorFactory = nullptr;

}  // namespace

int CSysColorFactory::Create() {
  // A repeated call keeps the existing instance, so pointers already handed out stay valid.
  if (g_pSysColorFactory) return kResultOk;
  g_pSysColorFactory = new (std::nothrow) CSysColorFactory;
  return g_pSysColorFactory ? kResultOk : KMakeError(kResultOutOfMemory);
}

void CSysColorFactory::Destroy() {
  delete g_pSysColorFactory;
  g_pSysColorFactory = nullptr;
}

CSysColorFactory* GetSysColorFactory() { return g_pSysColorFactory; }

COLORREF CSysColorFactory::GetColor(int nIndex) const { return GetSystemColorValue(nIndex); }

CString& CSysColorFactory::GetName(int nIndex, CString& out) const {
  out = GetSystemColorName(nIndex);
  return out;
}

bool CSysColorFactory::Lookup(const char* pszKeyword, int& nIndex) const {
  return LookupSystemColor(pszKeyword, nIndex);
}
