/*
 * Makes the record of a merge an ordinary composite, with the operator and factors set here
 * instead of read from attributes.
 */
#include "svgdecode/filter/CVectorFeMerge.h"

#include <new>

#include "raster/filter/EffectRecords.h"

CKEffectRecord* CVectorFeMerge::CreateEffectRecord() {
  CKCompositeRecord* pRecord = new (std::nothrow) CKCompositeRecord;
  if (!pRecord) return nullptr;
  pRecord->m_nOperator = keCompositeOver;
  pRecord->m_dK1 = pRecord->m_dK2 = pRecord->m_dK3 = pRecord->m_dK4 = 0.0;
  return pRecord;
}
