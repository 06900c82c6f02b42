/*
 * Binds the text-rendering keyword table to the shared keyword value base and gives the result its
 * own interface, ids and constructor alias.
 */
#pragma once
// The keyword value of text-rendering: codes from 1, 0 for no keyword.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorTextRenderingMethodValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 96;
  virtual int GetValue() const = 0;
  // No table lookup guards the stored code, so readers must cope with unknown ones.
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorTextRenderingMethodValue final
    : public TVectorKeywordValue<CVectorTextRenderingMethodValue,
                                 VIVectorTextRenderingMethodValue> {
 public:
  static constexpr VectorValueType kTypeId = 101;
  // The table passed here decides which keywords this value knows.
  CVectorTextRenderingMethodValue() : TVectorKeywordValue(g_aTextRenderingMethodKeywords, 0) {}
};

using CVectorTextRenderingMethodValueConstructor =
    TVectorValueConstructor<CVectorTextRenderingMethodValue>;
