/*
 * Builds one record and passes it through the child elements in turn, letting each transfer
 * function write its own channel.
 */
#include "svgdecode/filter/CVectorFeComponentTransfer.h"

#include <new>

#include "raster/filter/EffectRecords.h"
#include "svgdecode/filter/VIVectorCompTransferFunc.h"

CKEffectRecord* CVectorFeComponentTransfer::CreateEffectRecord() {
  CKComponentTransferRecord* pRecord = new (std::nothrow) CKComponentTransferRecord;
  if (!pRecord) return nullptr;
  const int nCount = GetChildCount();
  for (int i = 0; i < nCount; ++i) {
    TComPtr<VIVectorObject> child;
    GetChildAt(child, i);
    TComPtr<VIVectorCompTransferFunc> function;
    function.QueryFrom(child.Get());
    // Children of another kind do not answer the interface and are skipped.
    if (function) function->FillTransferFunction(*pRecord);
  }
  return pRecord;
}
