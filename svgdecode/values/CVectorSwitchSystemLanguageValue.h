#pragma once
// The conditional-processing value of `systemLanguage`: "en" 2, the empty text 1, any other text 3.
// A new value holds code 0 and no text.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorSwitchTestValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorSwitchSystemLanguageValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 95;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // unchecked; the text stays
  virtual CString GetText() const = 0;
  virtual void SetText(const CString& strText) = 0;  // the code stays
};

class CVectorSwitchSystemLanguageValue final
    : public TVectorSwitchTestValue<CVectorSwitchSystemLanguageValue, VIVectorSwitchSystemLanguageValue> {
 public:
  static constexpr VectorValueType kTypeId = 92;
  static constexpr int kOtherTextCode = 3;
  CVectorSwitchSystemLanguageValue() : TVectorSwitchTestValue(g_aSwitchSystemLanguageKeywords, kOtherTextCode) {}
};

using CVectorSwitchSystemLanguageValueConstructor = TVectorValueConstructor<CVectorSwitchSystemLanguageValue>;
