#pragma once
// A processing instruction's text (id 136): the target, one space and the data, kept as the
// string value of property 283 (an attribute id without a name).

#include "platform/CString.h"
#include "svgdecode/base/VIVectorUnknown.h"

class VIVectorProcessingInstruction : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 136;
  virtual void GetData(CString& out) = 0;
  virtual void SetData(const CString& strText) = 0;
};
