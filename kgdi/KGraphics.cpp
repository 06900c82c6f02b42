/*
 * Holds the process-wide fill rule and ties start-up and shutdown to the row operations and the
 * scan converter.
 */
#include "kgdi/KGraphics.h"

#include "kgdi/KEdgeTable.h"
#include "pixel/PixelFormat.h"
#include "platform/KResult.h"
#include "pixel/rowops/CKRowOp.h"

namespace {
int g_nDefaultFillRule = 0;
double g_dSmallMaskExtent = 0.0;
}  // namespace

int KGraphicsStartup(KGraphicsCallback pfnCallback) {
  // The null test comes first, so RowOpInitCallbacks never gets a missing callback; after either
  // failure the table is not requested.
  if (!pfnCallback || !RowOpInitCallbacks(pfnCallback)) return KMakeError(kResultBadArgument);
  GetUnpremultiplyTable();
  return kResultOk;
}

int KGraphicsShutdown() {
  KScanConverterShutdown();
  return kResultOk;
}

int KSetDefaultFillRule(int rule) {
  const int previous = g_nDefaultFillRule;
  g_nDefaultFillRule = rule;
  return previous;
}

int KGetDefaultFillRule() { return g_nDefaultFillRule; }
int KGetDefaultSubsamples() { return 3; }
double KGetMinimumMaskExtent() { return 0.25; }
double KGetSmallMaskExtent() { return g_dSmallMaskExtent; }
