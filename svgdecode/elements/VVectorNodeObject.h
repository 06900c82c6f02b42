#pragma once
// The base of the tree nodes that are never drawn (document, comments, processing
// instructions, character data, document type, kept unknown elements, title, desc). Assign
// copies the property set directly, so AssignProperties is free to copy only what a class
// keeps outside it (nothing here).

#include "svgdecode/core/VVectorObject.h"

class VVectorNodeObject : public VVectorObject {
 public:
  void AssignProperties(VIVectorObject*) override {}
  // The parent link, clones of the children, this class's AssignProperties and a copy of
  // every property. Another kind of object copies nothing.
  VIVectorUnknown* Assign(VIVectorUnknown* pOther) override;

 protected:
  VVectorNodeObject() = default;
  ~VVectorNodeObject() override = default;
};
