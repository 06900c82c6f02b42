/*
 * Turns the element's "mode" into a newly allocated blend record, which is returned as a plain
 * pointer, or null when the allocation fails.
 */
#include "svgdecode/filter/CVectorFeBlend.h"

#include <new>

#include "raster/filter/EffectRecords.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/filter/FilterAttributes_p.h"
#include "svgdecode/values/CVectorFeBlendModeValue.h"

CKEffectRecord* CVectorFeBlend::CreateEffectRecord() {
  CKBlendRecord* pRecord = new (std::nothrow) CKBlendRecord;
  if (!pRecord) return nullptr;
  filter_p::ReadCode<VIVectorFeBlendModeValue>(this, kAttrMode, pRecord->m_nMode);
  return pRecord;
}
