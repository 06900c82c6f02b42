#include "platform/ui/core/VUiHost.h"

namespace {
VUiHost* g_pHost = nullptr;
}  // namespace

VUiHost* KGetUiHost() { return g_pHost; }
void KSetUiHost(VUiHost* pHost) { g_pHost = pHost; }
