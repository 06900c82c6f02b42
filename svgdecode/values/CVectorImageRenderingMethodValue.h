/*
 * Makes image-rendering a distinct value kind by pairing an interface with a keyword table; the
 * template base implements the two accessors.
 */
#pragma once
// The keyword value of image-rendering: codes from 1, 0 for no keyword.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorImageRenderingMethodValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 67;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorImageRenderingMethodValue final
    : public TVectorKeywordValue<CVectorImageRenderingMethodValue,
                                 VIVectorImageRenderingMethodValue> {
 public:
  static constexpr VectorValueType kTypeId = 60;
  // A code of 0 means no keyword here, unlike in the font values, whose codes start at 0 and where
  // it is the first keyword.
  CVectorImageRenderingMethodValue() : TVectorKeywordValue(g_aImageRenderingMethodKeywords, 0) {}
};

using CVectorImageRenderingMethodValueConstructor =
    TVectorValueConstructor<CVectorImageRenderingMethodValue>;
