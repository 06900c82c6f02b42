/*
 * Gives stroke-linejoin a value class of its own, whose behaviour comes from the keyword template
 * and the table handed to it.
 */
#pragma once
// The keyword value of stroke-linejoin: codes from 1, 0 for no keyword.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorJoinTypeValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 70;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

// The class passes itself to the template, so that the shared code can work with the concrete
// type.
class CVectorJoinTypeValue final
    : public TVectorKeywordValue<CVectorJoinTypeValue, VIVectorJoinTypeValue> {
 public:
  static constexpr VectorValueType kTypeId = 63;
  CVectorJoinTypeValue() : TVectorKeywordValue(g_aJoinTypeKeywords, 0) {}
};

using CVectorJoinTypeValueConstructor = TVectorValueConstructor<CVectorJoinTypeValue>;
