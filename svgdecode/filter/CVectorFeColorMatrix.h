#pragma once
// feColorMatrix (type 21): a 4 x 5 matrix given whole, or as saturate, hueRotate or
// luminanceToAlpha; its record carries the type and the values as given.

#include "svgdecode/filter/CVectorFilterPrimitive.h"

class CVectorFeColorMatrix final : public CVectorFilterPrimitive {
 public:
  static constexpr EVObjectType kTypeId = kTypeFeColorMatrix;
  EVObjectType GetType() override { return kTypeId; }
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
  // A colour-matrix record with "type" (matrix when it is not there) and "values": a matrix
  // (or an unknown type) takes the count of numbers and at most the first 20 of them (a longer
  // list is then refused by the record), saturate and hueRotate one number, luminanceToAlpha
  // none. Without "values" the count is 0, which the record takes as the type's default.
  CKEffectRecord* CreateEffectRecord() override;
};

using CVectorFeColorMatrixConstructor = TVectorObjectConstructor<CVectorFeColorMatrix>;
