#pragma once
// feComponentTransfer (type 22): four channel functions given by its feFuncR, feFuncG,
// feFuncB and feFuncA children (CVectorCompTransferFunc.h).

#include "svgdecode/filter/CVectorFilterPrimitive.h"

class CVectorFeComponentTransfer final : public CVectorFilterPrimitive {
 public:
  static constexpr EVObjectType kTypeId = kTypeFeComponentTransfer;
  EVObjectType GetType() override { return kTypeId; }
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
  // A component-transfer record filled by the function children in document order, a later
  // function of a channel replacing an earlier one; a channel without one stays identity.
  CKEffectRecord* CreateEffectRecord() override;
};

using CVectorFeComponentTransferConstructor = TVectorObjectConstructor<CVectorFeComponentTransfer>;
