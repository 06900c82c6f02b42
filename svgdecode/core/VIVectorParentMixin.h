#pragma once
// An element's link to its parent (interface id 133), held without a reference.

#include "svgdecode/base/TComPtr.h"

class VIVectorObject;

class VIVectorParentMixin : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 133;

  // The parent with a reference added, or null for a root.
  virtual void GetParent(TComPtr<VIVectorObject>& out) = 0;
  // Stores the pointer without a reference and returns it.
  virtual VIVectorObject* SetParent(VIVectorObject* pParent) = 0;
};
