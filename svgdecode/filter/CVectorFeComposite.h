#pragma once
// feComposite (type 23): one of the Porter-Duff operators or the arithmetic combination of in
// and in2; its record carries the operator and k1 to k4.

#include "svgdecode/filter/CVectorFilterPrimitive.h"

class CVectorFeComposite final : public CVectorFilterPrimitive {
 public:
  static constexpr EVObjectType kTypeId = kTypeFeComposite;
  EVObjectType GetType() override { return kTypeId; }
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
  // A composite record; "operator", then "k1" to "k4" (each missing one keeps 0).
  CKEffectRecord* CreateEffectRecord() override;
};

using CVectorFeCompositeConstructor = TVectorObjectConstructor<CVectorFeComposite>;
