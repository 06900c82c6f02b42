#pragma once
// The name of something the schema does not know (id 2): an unknown attribute kept by a stub
// value, or an unknown element kept by the stub element.

#include "platform/CString.h"
#include "svgdecode/base/VIVectorUnknown.h"

class VIVectorName : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 2;
  virtual CString GetName() const = 0;
  virtual void SetName(const CString& strName) = 0;
};
