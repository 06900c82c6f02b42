#pragma once
// feBlend (type 20): lays in over in2 in one of five blend modes; its record carries the mode.

#include "svgdecode/filter/CVectorFilterPrimitive.h"

class CVectorFeBlend final : public CVectorFilterPrimitive {
 public:
  static constexpr EVObjectType kTypeId = kTypeFeBlend;
  EVObjectType GetType() override { return kTypeId; }
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
  // A blend record; "mode" (a missing or foreign value keeps mode 0, normal).
  CKEffectRecord* CreateEffectRecord() override;
};

using CVectorFeBlendConstructor = TVectorObjectConstructor<CVectorFeBlend>;
