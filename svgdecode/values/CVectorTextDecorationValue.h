#pragma once
// The keyword value of `text-decoration`.
// Codes from 0: a failed SetKeyword leaves code 0, the first keyword. One keyword keeps its
// table code; two or more of underline, overline, line-through and blink ("underline
// overline", each at most once, any order, blanks between) are kDecorationSet with one bit per
// line, written back in that order.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorTextDecorationValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 153;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

enum : int {
  kDecorationSet = 0x100,
  kDecorationUnderline = 1,
  kDecorationOverline = 2,
  kDecorationLineThrough = 4,
  kDecorationBlink = 8,
};

// Whether a text-decoration code draws a line under the text (the keyword or a set with it).
bool KDecorationHasUnderline(int nCode);

class CVectorTextDecorationValue final
    : public TVectorKeywordValue<CVectorTextDecorationValue, VIVectorTextDecorationValue> {
 public:
  static constexpr VectorValueType kTypeId = 97;
  CVectorTextDecorationValue() : TVectorKeywordValue(g_aTextDecorationKeywords, 0) {}

  CString GetKeyword() const override;
  bool SetKeyword(const CString& strText) override;
};

using CVectorTextDecorationValueConstructor = TVectorValueConstructor<CVectorTextDecorationValue>;
