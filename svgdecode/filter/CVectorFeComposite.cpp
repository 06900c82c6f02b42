/*
 * Builds a composite record from the operator and the four arithmetic factors.
 */
#include "svgdecode/filter/CVectorFeComposite.h"

#include <new>

#include "raster/filter/EffectRecords.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/filter/FilterAttributes_p.h"
#include "svgdecode/values/CVectorFeCompositeOpValue.h"

CKEffectRecord* CVectorFeComposite::CreateEffectRecord() {
  CKCompositeRecord* pRecord = new (std::nothrow) CKCompositeRecord;
  if (!pRecord) return nullptr;
  filter_p::ReadCode<VIVectorFeCompositeOpValue>(this, kAttrOperator, pRecord->m_nOperator);
  // The factors are read whatever the operator is, so the record can carry them even when the
  // operator is not the arithmetic one.
  filter_p::ReadReal(this, kAttrK1, pRecord->m_dK1);
  filter_p::ReadReal(this, kAttrK2, pRecord->m_dK2);
  filter_p::ReadReal(this, kAttrK3, pRecord->m_dK3);
  filter_p::ReadReal(this, kAttrK4, pRecord->m_dK4);
  return pRecord;
}
