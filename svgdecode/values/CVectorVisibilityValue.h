/*
 * Defines the visibility value by giving the shared keyword value template a type id, a keyword
 * table and the code for no keyword.
 */
#pragma once
// The keyword value of visibility: codes from 1, 0 for no keyword.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorVisibilityValue : public virtual VIVectorUnknown {
 public:
  // Interface ids and value type ids are numbered separately: 103 is also the type id of the
  // transform value.
  static constexpr VectorInterfaceId kInterfaceId = 103;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorVisibilityValue final
    : public TVectorKeywordValue<CVectorVisibilityValue, VIVectorVisibilityValue> {
 public:
  static constexpr VectorValueType kTypeId = 108;
  CVectorVisibilityValue() : TVectorKeywordValue(g_aVisibilityKeywords, 0) {}
};

using CVectorVisibilityValueConstructor = TVectorValueConstructor<CVectorVisibilityValue>;
