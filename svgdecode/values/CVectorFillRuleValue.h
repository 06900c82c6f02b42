/*
 * Supplies fill-rule with its own interface, type id and keyword table, and leaves storing and
 * matching the code to the keyword template.
 */
#pragma once
// The keyword value of fill-rule: codes from 1, 0 for no keyword.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorFillRuleValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 58;
  // Callers must expect 0 here, and also codes outside the table, since SetValue does not check.
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorFillRuleValue final
    : public TVectorKeywordValue<CVectorFillRuleValue, VIVectorFillRuleValue> {
 public:
  static constexpr VectorValueType kTypeId = 53;
  CVectorFillRuleValue() : TVectorKeywordValue(g_aFillRuleKeywords, 0) {}
};

using CVectorFillRuleValueConstructor = TVectorValueConstructor<CVectorFillRuleValue>;
