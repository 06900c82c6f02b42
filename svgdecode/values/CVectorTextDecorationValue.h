#pragma once
// The keyword value of `text-decoration`.
// Codes from 0: a failed SetKeyword leaves code 0, the first keyword.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorTextDecorationValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 153;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorTextDecorationValue final
    : public TVectorKeywordValue<CVectorTextDecorationValue, VIVectorTextDecorationValue> {
 public:
  static constexpr VectorValueType kTypeId = 97;
  CVectorTextDecorationValue() : TVectorKeywordValue(g_aTextDecorationKeywords, 0) {}
};

using CVectorTextDecorationValueConstructor = TVectorValueConstructor<CVectorTextDecorationValue>;
