#pragma once
// The filter element (type 44): the container that a filter property refers to. It draws
// nothing; its x, y, width, height and filterUnits give the filter region and its primitive
// children the effect (FilterEffects.h).

#include "svgdecode/elements/TVectorObjectConstructor.h"
#include "svgdecode/elements/VVectorNodeObject.h"
#include "svgdecode/values/VIVectorFilter.h"

class CVectorFilter final : public VVectorNodeObject, public virtual VIVectorFilter {
 public:
  static constexpr EVObjectType kTypeId = kTypeFilter;
  EVObjectType GetType() override { return kTypeId; }
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

using CVectorFilterConstructor = TVectorObjectConstructor<CVectorFilter>;
