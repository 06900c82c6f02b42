#pragma once
// The keyword value of the `type` of the transfer functions feFuncR/G/B/A.
// Codes from 0, -1 for no keyword; the codes are the modes of the effect records.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorFeComponentTransferModeValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 50;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorFeComponentTransferModeValue final
    : public TVectorKeywordValue<CVectorFeComponentTransferModeValue, VIVectorFeComponentTransferModeValue> {
 public:
  static constexpr VectorValueType kTypeId = 45;
  CVectorFeComponentTransferModeValue() : TVectorKeywordValue(g_aFeComponentTransferModeKeywords, -1) {}
};

using CVectorFeComponentTransferModeValueConstructor = TVectorValueConstructor<CVectorFeComponentTransferModeValue>;
