#pragma once
// feMerge (type 35) and its feMergeNode children (type 36). The merge has no parameters: it is
// added to an executor as a chain of "over" composites, one per merge node
// (AddMergePrimitives, FilterEffects.h), each built from the merge's own record. A merge node
// is read only through its parent and answers no filter interface.

#include "svgdecode/filter/CVectorFilterPrimitive.h"

class CVectorFeMerge final : public CVectorFilterPrimitive {
 public:
  static constexpr EVObjectType kTypeId = kTypeFeMerge;
  EVObjectType GetType() override { return kTypeId; }
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
  // A composite record of operator over with k1 to k4 at 0.
  CKEffectRecord* CreateEffectRecord() override;
};

class CVectorFeMergeNode final : public VVectorNodeObject {
 public:
  static constexpr EVObjectType kTypeId = kTypeFeMergeNode;
  EVObjectType GetType() override { return kTypeId; }
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

using CVectorFeMergeConstructor = TVectorObjectConstructor<CVectorFeMerge>;
using CVectorFeMergeNodeConstructor = TVectorObjectConstructor<CVectorFeMergeNode>;
