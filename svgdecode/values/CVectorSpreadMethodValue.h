/*
 * Binds the spreadMethod keyword table to the shared keyword value base, adding only an interface,
 * ids and a constructor alias.
 */
#pragma once
// The keyword value of spreadMethod: codes from 1, 0 for no keyword.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorSpreadMethodValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 90;
  virtual int GetValue() const = 0;
  // A code stored here need not have a keyword in the table.
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

// The base template receives the interface and implements its two methods.
class CVectorSpreadMethodValue final
    : public TVectorKeywordValue<CVectorSpreadMethodValue, VIVectorSpreadMethodValue> {
 public:
  static constexpr VectorValueType kTypeId = 86;
  CVectorSpreadMethodValue() : TVectorKeywordValue(g_aSpreadMethodKeywords, 0) {}
};

using CVectorSpreadMethodValueConstructor = TVectorValueConstructor<CVectorSpreadMethodValue>;
