/*
 * Ties stroke-linecap to the shared keyword template, which holds the code and does the lookup;
 * only the ids, table and no-keyword code are chosen here.
 */
#pragma once
// The keyword value of stroke-linecap: codes from 1, 0 for no keyword.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorEndCapTypeValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 46;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorEndCapTypeValue final
    : public TVectorKeywordValue<CVectorEndCapTypeValue, VIVectorEndCapTypeValue> {
 public:
  static constexpr VectorValueType kTypeId = 42;
  // The 0 must stay outside the table's codes, or a value without a keyword would read as one.
  CVectorEndCapTypeValue() : TVectorKeywordValue(g_aEndCapTypeKeywords, 0) {}
};

using CVectorEndCapTypeValueConstructor = TVectorValueConstructor<CVectorEndCapTypeValue>;
