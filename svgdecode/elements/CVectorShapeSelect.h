#pragma once
// The editor's selection object (type 109): a container whose child list holds the selected
// elements in selection order. It never sets the parent links of what it holds, is not part of
// any document tree and is never drawn or written.

#include "svgdecode/core/TVectorObjectConstructor.h"
#include "svgdecode/elements/VVectorNodeObject.h"

class CVectorShapeSelect final : public VVectorNodeObject {
 public:
  static constexpr EVObjectType kTypeId = kTypeShapeSelect;
  EVObjectType GetType() override { return kTypeId; }
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

using CVectorShapeSelectConstructor = TVectorObjectConstructor<CVectorShapeSelect>;
