#include "app/res/AppStrings.h"

#include "platform/ui/core/Resources.h"

// The resource texts (res/*.rc.txt, joined in name order), embedded by the build.
extern const char g_szSorvaleResources[];

bool KRegisterAppStrings(std::string* pstrError) { return KLoadResourceText(g_szSorvaleResources, pstrError); }
