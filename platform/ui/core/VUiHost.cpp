/*
 * Keeps the process-wide host pointer behind its getter and setter, and hands program starts to
 * KStartProgram.
 */
#include "platform/ui/core/VUiHost.h"

#include "platform/files/KOpenInBrowser.h"

namespace {
VUiHost* g_pHost = nullptr;
}  // namespace

VUiHost* KGetUiHost() { return g_pHost; }
void KSetUiHost(VUiHost* pHost) { g_pHost = pHost; }

BOOL VUiHost::StartProgram(const std::vector<std::string>& argv) { return KStartProgram(argv) ? TRUE : FALSE; }
