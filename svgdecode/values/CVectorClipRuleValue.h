/*
 * Binds the shared keyword logic of TVectorKeywordValue to the clip-rule table behind an interface
 * of its own; the class adds just its type number, its table and its starting code.
 */
#pragma once
// The keyword value of clip-rule: codes from 1, 0 for no keyword.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorClipRuleValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 36;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorClipRuleValue final
    : public TVectorKeywordValue<CVectorClipRuleValue, VIVectorClipRuleValue> {
 public:
  static constexpr VectorValueType kTypeId = 32;
  // A fresh value starts at 0, so it has no keyword until one is set.
  CVectorClipRuleValue() : TVectorKeywordValue(g_aClipRuleKeywords, 0) {}
};

using CVectorClipRuleValueConstructor = TVectorValueConstructor<CVectorClipRuleValue>;
