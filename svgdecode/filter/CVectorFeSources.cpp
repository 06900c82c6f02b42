/*
 * Builds the records of the primitives that produce an image of their own. Flood and turbulence
 * copy their attributes into the record, where a missing one leaves the constructed value, while
 * the image record is returned without reading any attribute.
 */
#include "svgdecode/filter/CVectorFeSources.h"

#include <cmath>
#include <new>

#include "raster/filter/EffectRecords.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/filter/FilterAttributes_p.h"
#include "svgdecode/values/CVectorFeTurbulenceStitchTilesValue.h"
#include "svgdecode/values/CVectorFeTurbulenceTypeValue.h"

CKEffectRecord* CVectorFeFlood::CreateEffectRecord() {
  CKFloodRecord* pRecord = new (std::nothrow) CKFloodRecord;
  if (!pRecord) return nullptr;
  std::uint32_t nColor = 0;
  // Only the three colour bytes are written here, lowest byte first; the fourth belongs to the
  // opacity below.
  if (filter_p::ReadColor(this, kAttrFloodColor, nColor)) {
    pRecord->m_floodColor[0] = static_cast<std::uint8_t>(nColor);
    pRecord->m_floodColor[1] = static_cast<std::uint8_t>(nColor >> 8);
    pRecord->m_floodColor[2] = static_cast<std::uint8_t>(nColor >> 16);
  }
  double dOpacity = 1.0;
  if (filter_p::ReadReal(this, kAttrFloodOpacity, dOpacity)) {
    // Clamping comes before the scaling, so the result fits a byte: 1.5 gives 255, and 0.5 gives
    // 127.5, which rounds to 128. A NaN fails the first comparison and gives 0.
    const double a = std::nearbyint(255.0 * (dOpacity > 0.0 ? (dOpacity < 1.0 ? dOpacity : 1.0) : 0.0));
    pRecord->m_floodColor[3] = static_cast<std::uint8_t>(a);
  }
  return pRecord;
}

CKEffectRecord* CVectorFeTurbulence::CreateEffectRecord() {
  CKTurbulenceRecord* pRecord = new (std::nothrow) CKTurbulenceRecord;
  if (!pRecord) return nullptr;
  filter_p::ReadPair(this, kAttrBaseFrequency, pRecord->m_dBaseFrequencyX, pRecord->m_dBaseFrequencyY);
  filter_p::ReadInteger(this, kAttrNumOctaves, pRecord->m_nNumOctaves);
  filter_p::ReadNumber(this, kAttrSeed, pRecord->m_dSeed);
  filter_p::ReadCode<VIVectorFeTurbulenceStitchTilesValue>(this, kAttrStitchTiles, pRecord->m_nStitchTiles);
  filter_p::ReadCode<VIVectorFeTurbulenceTypeValue>(this, kAttrType, pRecord->m_nType);
  return pRecord;
}

// The primitive's interfaces are tried first, then VIVectorFilter.
HRESULT CVectorFeImage::QueryInterface(REFIID riid, void** ppv) {
  if (CVectorFilterPrimitive::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorFilter>(this, riid, ppv);
}

CKEffectRecord* CVectorFeImage::CreateEffectRecord() { return new (std::nothrow) CKImageRecord; }
