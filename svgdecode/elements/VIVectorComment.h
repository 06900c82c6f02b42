#pragma once
// A comment node's text (id 109), kept as the string value of its "#comment" property.

#include "platform/CString.h"
#include "svgdecode/base/VIVectorUnknown.h"

class VIVectorComment : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 109;
  // Empty when the property or its value is missing.
  virtual void GetText(CString& out) = 0;
  // Creates the property and its value when missing.
  virtual void SetText(const CString& strText) = 0;
};
