#pragma once
// The filter input value (type 49) of the in and in2 attributes: one of the six standard
// inputs by keyword (codes 2 to 7), or the result name of an earlier primitive (code 1, the
// name kept). Every text is a valid input, so SetKeyword never fails: a misspelt keyword is
// held as a result name.

#include "platform/CString.h"
#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorFeInputTypeValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 54;
  virtual int GetValue() const = 0;
  // Stores the code; the name stays.
  virtual void SetValue(int nCode) = 0;
  virtual CString GetName() const = 0;
  // Stores the name; the code stays.
  virtual void SetName(const CString& strName) = 0;
};

class CVectorFeInputTypeValue final
    : public TVectorKeywordValue<CVectorFeInputTypeValue, VIVectorFeInputTypeValue> {
 public:
  static constexpr VectorValueType kTypeId = 49;
  enum : int { kNoInput = 0, kNamedResult = 1 };

  CVectorFeInputTypeValue() : TVectorKeywordValue(g_aFeInputTypeKeywords, kNoInput) {}

  CString GetName() const override { return m_strName; }
  void SetName(const CString& strName) override { m_strName = strName; }

  // The name for a named result; otherwise the keyword of the code (empty without one).
  CString GetKeyword() const override;
  // A keyword sets its code and empties the name; any other text becomes the name with code
  // 1. Always true.
  bool SetKeyword(const CString& strText) override;

  void CopyValue(const VIVectorUnknown* pSource) override;
  // -1 for another kind; 0 for equal codes and names; otherwise by name when either has one,
  // else by code.
  int Compare(VIVectorUnknown* pOther) override;

 private:
  CString m_strName;  // the result name when the code is 1
};

using CVectorFeInputTypeValueConstructor = TVectorValueConstructor<CVectorFeInputTypeValue>;
