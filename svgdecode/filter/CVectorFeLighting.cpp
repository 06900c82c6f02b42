/*
 * Builds the records of the two lighting primitives and lets the light-source elements write their
 * part. A primitive allocates the record, hands it to a light child through VIVectorLightSource,
 * and then adds its own surface attributes. Both sides write into the same LightingParams, but
 * into different fields. Without a light child the record is still returned, with the light as it
 * was constructed.
 */
#include "svgdecode/filter/CVectorFeLighting.h"

#include <new>

#include "raster/filter/EffectRecords.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/filter/FilterAttributes_p.h"

namespace {

// The light source of child i, or null.
TComPtr<VIVectorLightSource> LightAt(VIVectorObject* pParent, int i) {
  TComPtr<VIVectorObject> child;
  pParent->GetChildAt(child, i);
  TComPtr<VIVectorLightSource> light;
  if (child) light.QueryFrom(child.Get());
  return light;
}

// Shared by both primitives; nConstantId names the attribute that holds the constant, diffuse or
// specular, and both end in the same field.
void ReadSurface(VIVectorObject* pElement, CKLightingRecord& record, int nConstantId) {
  LightingParams& lp = record.m_lighting;
  std::uint32_t nColor = 0;
  if (filter_p::ReadColor(pElement, kAttrLightingColor, nColor)) {
    // The colour is unpacked from the lowest byte up: 0x00332211 is stored as 0x11, 0x22, 0x33.
    // The top byte is not used.
    lp.m_lightingColor[0] = static_cast<std::uint8_t>(nColor);
    lp.m_lightingColor[1] = static_cast<std::uint8_t>(nColor >> 8);
    lp.m_lightingColor[2] = static_cast<std::uint8_t>(nColor >> 16);
  }
  filter_p::ReadNumber(pElement, kAttrSurfaceScale, lp.m_dSurfaceScale);
  filter_p::ReadNumber(pElement, nConstantId, lp.m_dLightingConstant);
}

}  // namespace

CKEffectRecord* CVectorFeDiffuseLighting::CreateEffectRecord() {
  CKDiffuseLightingRecord* pRecord = new (std::nothrow) CKDiffuseLightingRecord;
  if (!pRecord) return nullptr;
  for (int i = 0, n = GetChildCount(); i < n; ++i) {
    // Children that are not lights are passed over, and the loop ends at the first light so that a
    // second one cannot overwrite it.
    if (TComPtr<VIVectorLightSource> light = LightAt(this, i)) {
      light->FillLightingParams(*pRecord);
      break;
    }
  }
  ReadSurface(this, *pRecord, kAttrDiffuseConstant);
  return pRecord;
}

CKEffectRecord* CVectorFeSpecularLighting::CreateEffectRecord() {
  CKSpecularLightingRecord* pRecord = new (std::nothrow) CKSpecularLightingRecord;
  if (!pRecord) return nullptr;
  // Unlike the diffuse primitive, this one does not search on: with a title element before the
  // light, no light is filled in.
  if (GetChildCount() > 0)
    if (TComPtr<VIVectorLightSource> light = LightAt(this, 0)) light->FillLightingParams(*pRecord);
  ReadSurface(this, *pRecord, kAttrSpecularConstant);
  // On the primitive this attribute is the surface's exponent; the same attribute on a spot light
  // goes to m_dSpotExponent instead.
  filter_p::ReadNumber(this, kAttrSpecularExponent, pRecord->m_lighting.m_dSpecularExponent);
  return pRecord;
}

HRESULT CVectorLightSource::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorObject::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorLightSource>(this, riid, ppv);
}

void CVectorDistantLight::FillLightingParams(CKLightingRecord& record) {
  LightingParams& lp = record.m_lighting;
  // The kind is set before any attribute is read and does not depend on them, so a light element
  // without attributes still selects its kind.
  lp.m_nLightKind = keLightDistant;
  filter_p::ReadNumber(this, kAttrAzimuth, lp.m_dAzimuth);
  filter_p::ReadNumber(this, kAttrElevation, lp.m_dElevation);
}

void CVectorPointLight::FillLightingParams(CKLightingRecord& record) {
  LightingParams& lp = record.m_lighting;
  lp.m_nLightKind = keLightPoint;
  filter_p::ReadNumber(this, kAttrX, lp.m_dX);
  filter_p::ReadNumber(this, kAttrY, lp.m_dY);
  filter_p::ReadNumber(this, kAttrZ, lp.m_dZ);
}

void CVectorSpotLight::FillLightingParams(CKLightingRecord& record) {
  LightingParams& lp = record.m_lighting;
  lp.m_nLightKind = keLightSpot;
  filter_p::ReadNumber(this, kAttrX, lp.m_dX);
  filter_p::ReadNumber(this, kAttrY, lp.m_dY);
  filter_p::ReadNumber(this, kAttrZ, lp.m_dZ);
  filter_p::ReadNumber(this, kAttrPointsAtX, lp.m_dPointsAtX);
  filter_p::ReadNumber(this, kAttrPointsAtY, lp.m_dPointsAtY);
  filter_p::ReadNumber(this, kAttrPointsAtZ, lp.m_dPointsAtZ);
  filter_p::ReadNumber(this, kAttrSpecularExponent, lp.m_dSpotExponent);
  // The flag tells a missing cone angle from a given one, which the number alone could not do, for
  // example when the angle is 0.
  if (filter_p::ReadNumber(this, kAttrLimitingConeAngle, lp.m_dLimitingConeAngle)) lp.m_bHasLimitingConeAngle = true;
}
