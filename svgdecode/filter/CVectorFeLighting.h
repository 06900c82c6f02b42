#pragma once
// The lighting primitives feDiffuseLighting (25) and feSpecularLighting (40), and the light
// sources: the base (88, fills nothing), feDistantLight (27), fePointLight (39) and
// feSpotLight (41). A lighting primitive asks its light child to fill the record's light, then
// reads its own attributes; "kernelUnitLength" is kept but not read.

#include "svgdecode/elements/TVectorObjectConstructor.h"
#include "svgdecode/elements/VVectorNodeObject.h"
#include "svgdecode/filter/CVectorFeSpatial.h"
#include "svgdecode/filter/VIVectorLightSource.h"

// The first child that is a light source fills the light; then "lighting-color",
// "surfaceScale", "diffuseConstant".
SORVALE_FILTER_PRIMITIVE(CVectorFeDiffuseLighting, kTypeFeDiffuseLighting)
// Only the first child may be the light source; then "lighting-color", "surfaceScale",
// "specularConstant", "specularExponent".
SORVALE_FILTER_PRIMITIVE(CVectorFeSpecularLighting, kTypeFeSpecularLighting)

class CVectorLightSource : public VVectorNodeObject, public virtual VIVectorLightSource {
 public:
  static constexpr EVObjectType kTypeId = kTypeLightSource;
  EVObjectType GetType() override { return kTypeId; }
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
  void FillLightingParams(CKLightingRecord&) override {}
};

// Kind 1, then "azimuth" and "elevation" when present.
class CVectorDistantLight final : public CVectorLightSource {
 public:
  static constexpr EVObjectType kTypeId = kTypeFeDistantLight;
  EVObjectType GetType() override { return kTypeId; }
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
  void FillLightingParams(CKLightingRecord& record) override;
};

// Kind 2, then "x", "y", "z".
class CVectorPointLight final : public CVectorLightSource {
 public:
  static constexpr EVObjectType kTypeId = kTypeFePointLight;
  EVObjectType GetType() override { return kTypeId; }
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
  void FillLightingParams(CKLightingRecord& record) override;
};

// Kind 3, then "x", "y", "z", "pointsAtX", "pointsAtY", "pointsAtZ", "specularExponent" (the
// spot exponent) and "limitingConeAngle".
class CVectorSpotLight final : public CVectorLightSource {
 public:
  static constexpr EVObjectType kTypeId = kTypeFeSpotLight;
  EVObjectType GetType() override { return kTypeId; }
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
  void FillLightingParams(CKLightingRecord& record) override;
};

using CVectorLightSourceConstructor = TVectorObjectConstructor<CVectorLightSource>;
using CVectorDistantLightConstructor = TVectorObjectConstructor<CVectorDistantLight>;
using CVectorPointLightConstructor = TVectorObjectConstructor<CVectorPointLight>;
using CVectorSpotLightConstructor = TVectorObjectConstructor<CVectorSpotLight>;
