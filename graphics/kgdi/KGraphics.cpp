/*
 * Starts and stops the drawing library and holds the process-wide fill rule, beside the fixed
 * defaults for subsamples and mask extents.
 */
#include "graphics/kgdi/KGraphics.h"

#include <initializer_list>

#include "graphics/kgdi/KEdgeTable.h"
#include "graphics/pixel/PixelFormat.h"
#include "platform/KResult.h"

namespace {
int g_nDefaultFillRule = 0;
double g_dSmallMaskExtent = 0.0;
}  // namespace

int KGraphicsStartup(KGraphicsCallback pfnCallback) {
  if (!pfnCallback) return KMakeError(kResultBadArgument);
  // The ids go out in this fixed order; the first zero answer ends startup with an error.
  for (int id : {3, 1, 2, 0})
    if (pfnCallback(id) == 0) return KMakeError(kResultBadArgument);
  GetUnpremultiplyTable();
  return kResultOk;
}

int KGraphicsShutdown() {
  KScanConverterShutdown();
  return kResultOk;
}

// Returns the rule it replaces, so a caller can put it back later.
int KSetDefaultFillRule(int rule) {
  const int previous = g_nDefaultFillRule;
  g_nDefaultFillRule = rule;
  return previous;
}

int KGetDefaultFillRule() { return g_nDefaultFillRule; }
int KGetDefaultSubsamples() { return 3; }
double KGetMinimumMaskExtent() { return 0.25; }
double KGetSmallMaskExtent() { return g_dSmallMaskExtent; }
