#pragma once
// One run of character data (id 3), kept as the wide-string value of property 195 (an
// attribute id without a name), and whether it came from a CDATA section.

#include "svgdecode/base/CKWString.h"
#include "svgdecode/base/VIVectorUnknown.h"

class VIVectorSourceText : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 3;
  virtual void AppendText(const CKWString& strText) = 0;
  // Empty when the property or its value is missing.
  virtual void GetText(CKWString& out) = 0;
  virtual void SetText(const CKWString& strText) = 0;
  virtual bool IsCData() = 0;
  virtual void SetCData(bool bCData) = 0;
};
