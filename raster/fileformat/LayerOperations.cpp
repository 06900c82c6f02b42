#include "raster/fileformat/LayerOperations.h"

#include "platform/KResult.h"

// The layer library (merge, flattening, stamp) is not linked in yet: until it is, each
// operation answers that it is not handled, so a layered file or a picture with transparency
// fails to read instead of coming back wrong.
namespace {

int CombineMasksNotLinked(HGLOBAL, HGLOBAL, HGLOBAL* phResult, const RECT*, const RECT*, bool, bool) {
  if (phResult) *phResult = nullptr;
  return KMakeError(kResultNotHandled);
}

int MergeLayerNotLinked(HGLOBAL, HGLOBAL, HGLOBAL, HGLOBAL, int, int, const RECT*, const BYTE*) {
  return KMakeError(kResultNotHandled);
}

int FlattenNotLinked(HGLOBAL, HGLOBAL) { return KMakeError(kResultNotHandled); }

int StampNotLinked(HGLOBAL, HGLOBAL* phStamp, WORD*, WORD*, WORD*, HGLOBAL, const RGBQUAD*) {
  if (phStamp) *phStamp = nullptr;
  return KMakeError(kResultNotHandled);
}

const SLayerOperations kBuiltIn = {CombineMasksNotLinked, MergeLayerNotLinked, FlattenNotLinked, StampNotLinked};

const SLayerOperations* g_pOperations = &kBuiltIn;

}  // namespace

const SLayerOperations& GetLayerOperations() { return *g_pOperations; }

void SetLayerOperations(const SLayerOperations* pOperations) { g_pOperations = pOperations ? pOperations : &kBuiltIn; }
