/*
 * Builds a colour-matrix record in which the type, read first, decides how many numbers of
 * "values" are taken.
 */
#include "svgdecode/filter/CVectorFeColorMatrix.h"

#include <new>

#include "raster/filter/EffectRecords.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/filter/FilterAttributes_p.h"
#include "svgdecode/values/CVectorFeColorMatrixModeValue.h"

CKEffectRecord* CVectorFeColorMatrix::CreateEffectRecord() {
  CKColorMatrixRecord* pRecord = new (std::nothrow) CKColorMatrixRecord;
  if (!pRecord) return nullptr;
  // Set before the reads so that the types and failures that store no numbers leave a count of 0.
  pRecord->m_nValueCount = 0;
  // Without a type the values are a matrix's.
  if (!filter_p::ReadCode<VIVectorFeColorMatrixModeValue>(this, kAttrType, pRecord->m_nType))
    pRecord->m_nType = keMatrixMatrix;
  switch (pRecord->m_nType) {
    case keMatrixMatrix:
    case -1: {
      const int nCount = filter_p::ReadNumbers(this, kAttrValues, pRecord->m_dValues, CKColorMatrixRecord::kMaxValues);
      if (nCount >= 0) pRecord->m_nValueCount = nCount;
      break;
    }
    case keMatrixSaturate:
    case keMatrixHueRotate:
      // The count is set to 1 instead of the returned one, so a list such as "0.5 2" still gives a
      // single value.
      if (filter_p::ReadNumbers(this, kAttrValues, pRecord->m_dValues, 1) >= 0) pRecord->m_nValueCount = 1;
      break;
    default:
      break;
  }
  return pRecord;
}
