#pragma once
// The interface of the filter primitives that produce an image (id 119): the primitive's
// current attributes as an effect record, the parameter block the filter executor builds the
// primitive's operator from.

#include "svgdecode/base/VIVectorUnknown.h"

class CKEffectRecord;

class VIVectorFilterPrimitive : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 119;
  // A new record owned by the caller (deleted through its virtual destructor), filled from the
  // element's attributes; null when it cannot be allocated, and always for the bare primitive.
  virtual CKEffectRecord* CreateEffectRecord() = 0;
};
