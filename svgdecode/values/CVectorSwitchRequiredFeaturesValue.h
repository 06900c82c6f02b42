#pragma once
// The conditional-processing value of `requiredFeatures`: "org.w3c.svg.static" 2, the empty text 1, any other text 3.
// A new value holds code 0 and no text.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorSwitchTestValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorSwitchRequiredFeaturesValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 93;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // unchecked; the text stays
  virtual CString GetText() const = 0;
  virtual void SetText(const CString& strText) = 0;  // the code stays
};

class CVectorSwitchRequiredFeaturesValue final
    : public TVectorSwitchTestValue<CVectorSwitchRequiredFeaturesValue, VIVectorSwitchRequiredFeaturesValue> {
 public:
  static constexpr VectorValueType kTypeId = 91;
  static constexpr int kOtherTextCode = 3;
  CVectorSwitchRequiredFeaturesValue() : TVectorSwitchTestValue(g_aSwitchRequiredFeaturesKeywords, kOtherTextCode) {}
};

using CVectorSwitchRequiredFeaturesValueConstructor = TVectorValueConstructor<CVectorSwitchRequiredFeaturesValue>;
