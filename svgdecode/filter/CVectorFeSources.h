#pragma once
// The source primitives, which make an image without reading one: feFlood (28, a plain
// colour), feTurbulence (43, noise) and feImage (34, a rendered element). feImage builds an
// empty image record; the render engine draws its reference into it (VFeImageSource). It also
// answers VIVectorFilter, so a filter property may name it.

#include "svgdecode/filter/CVectorFeSpatial.h"
#include "svgdecode/values/VIVectorFilter.h"

// "flood-color" (currentColor: the "color" in effect at the feFlood), "flood-opacity" clamped
// to 0..1 and rounded half to even into the alpha byte.
SORVALE_FILTER_PRIMITIVE(CVectorFeFlood, kTypeFeFlood)
// "baseFrequency" (a number pair), "numOctaves", "seed" (kept as a real), "stitchTiles", "type".
SORVALE_FILTER_PRIMITIVE(CVectorFeTurbulence, kTypeFeTurbulence)

class CVectorFeImage final : public CVectorFilterPrimitive, public virtual VIVectorFilter {
 public:
  static constexpr EVObjectType kTypeId = kTypeFeImage;
  EVObjectType GetType() override { return kTypeId; }
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
  // An image record with an empty picture.
  CKEffectRecord* CreateEffectRecord() override;
};
using CVectorFeImageConstructor = TVectorObjectConstructor<CVectorFeImage>;
