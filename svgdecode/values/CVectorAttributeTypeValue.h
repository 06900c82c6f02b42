#pragma once
// The keyword value of `attributeType`: "XML" 0, "CSS" 1, "auto" 2; a failed SetKeyword leaves
// 3, which has no keyword. A new value holds "auto".

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorAttributeTypeValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 33;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorAttributeTypeValue final
    : public TVectorKeywordValue<CVectorAttributeTypeValue, VIVectorAttributeTypeValue> {
 public:
  static constexpr VectorValueType kTypeId = 29;
  CVectorAttributeTypeValue() : TVectorKeywordValue(g_aAttributeTypeKeywords, 2) {}
};

using CVectorAttributeTypeValueConstructor = TVectorValueConstructor<CVectorAttributeTypeValue>;
