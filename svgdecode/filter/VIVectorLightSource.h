#pragma once
// The interface of the light sources feDistantLight, fePointLight and feSpotLight (id 124):
// asked by its lighting primitive, a light writes its kind and its attributes into the record.

#include "svgdecode/base/VIVectorUnknown.h"

class CKLightingRecord;

class VIVectorLightSource : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 124;
  virtual void FillLightingParams(CKLightingRecord& record) = 0;
};
