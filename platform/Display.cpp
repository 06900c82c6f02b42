/*
 * Keeps one process-wide resolution; zero or negative input puts back the default.
 */
#include "platform/Display.h"

namespace {
constexpr int kDefaultDpi = 96;
int g_nScreenDpi = kDefaultDpi;
}  // namespace

int KGetScreenDpi() { return g_nScreenDpi; }

void KSetScreenDpi(int nDpi) { g_nScreenDpi = nDpi > 0 ? nDpi : kDefaultDpi; }
