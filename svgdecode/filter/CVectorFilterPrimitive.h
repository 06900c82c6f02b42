#pragma once
// The base of the image-producing filter primitives: an element of the document tree that
// is never drawn, whose attributes live in its property set, answering
// VIVectorFilterPrimitive. The bare primitive (type 101, made only when that id is asked for)
// builds no record.

#include "svgdecode/elements/TVectorObjectConstructor.h"
#include "svgdecode/elements/VVectorNodeObject.h"
#include "svgdecode/filter/VIVectorFilterPrimitive.h"

class CVectorFilterPrimitive : public VVectorNodeObject, public virtual VIVectorFilterPrimitive {
 public:
  static constexpr EVObjectType kTypeId = kTypeFilterPrimitive;
  EVObjectType GetType() override { return kTypeId; }
  // The element's own interfaces, then VIVectorFilterPrimitive.
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
  CKEffectRecord* CreateEffectRecord() override { return nullptr; }
};

using CVectorFilterPrimitiveConstructor = TVectorObjectConstructor<CVectorFilterPrimitive>;
