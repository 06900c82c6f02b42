#pragma once
// The conditional-processing value of `requiredExtensions`: the empty text 1, any other text 2.
// A new value holds code 0 and no text.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorSwitchTestValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorSwitchRequiredExtensionsValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 94;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // unchecked; the text stays
  virtual CString GetText() const = 0;
  virtual void SetText(const CString& strText) = 0;  // the code stays
};

class CVectorSwitchRequiredExtensionsValue final
    : public TVectorSwitchTestValue<CVectorSwitchRequiredExtensionsValue, VIVectorSwitchRequiredExtensionsValue> {
 public:
  static constexpr VectorValueType kTypeId = 90;
  static constexpr int kOtherTextCode = 2;
  CVectorSwitchRequiredExtensionsValue() : TVectorSwitchTestValue(g_aSwitchRequiredExtensionsKeywords, kOtherTextCode) {}
};

using CVectorSwitchRequiredExtensionsValueConstructor = TVectorValueConstructor<CVectorSwitchRequiredExtensionsValue>;
