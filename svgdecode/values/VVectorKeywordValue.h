#pragma once
// The keyword-value base: one signed code from a static keyword table, read and written as
// keyword text through VIVectorEnumValue. Any integer may be stored; only the table's codes have
// a keyword. TVectorKeywordValue adds what depends on the kind (type id, own interface, query,
// clone), so a keyword kind is a few lines:
//
//   class VIVectorVisibilityValue : public virtual VIVectorUnknown { ... GetValue, SetValue };
//   class CVectorVisibilityValue final
//       : public TVectorKeywordValue<CVectorVisibilityValue, VIVectorVisibilityValue> {
//    public:
//     static constexpr VectorValueType kTypeId = 108;
//     CVectorVisibilityValue() : TVectorKeywordValue(g_aVisibilityKeywords, 0) {}
//   };
//   using CVectorVisibilityValueConstructor = TVectorValueConstructor<CVectorVisibilityValue>;

#include <new>

#include "svgdecode/base/SKeywordEntry.h"
#include "svgdecode/values/VIVectorEnumValue.h"
#include "svgdecode/values/VVectorValue.h"

class VVectorKeywordValue : public VVectorValue, public virtual VIVectorEnumValue {
 public:
  CString GetKeyword() const override;
  bool SetKeyword(const CString& strText) override;
  // Copies the code of a keyword value of the same kind; nothing from another kind.
  void CopyValue(const VIVectorUnknown* pSource) override;
  // -1 for another kind; otherwise the codes compared as signed integers (the order of the
  // codes, not of the meanings).
  int Compare(VIVectorUnknown* pOther) override;

  // The code, for code that handles every keyword kind alike (the kind's own GetValue).
  int GetCode() const { return m_nCode; }
  // The kind's keyword handle: the first row of its table.
  const SKeywordEntry* GetKeywordTable() const { return m_pKeywords; }

 protected:
  VVectorKeywordValue(const SKeywordEntry* pKeywords, int nInitialCode)
      : m_nCode(nInitialCode), m_pKeywords(pKeywords) {}

  int m_nCode;

 private:
  const SKeywordEntry* m_pKeywords;
};

// TSelf: the value class (with kTypeId and a default constructor); TInterface: the kind's own
// interface with GetValue () const and SetValue (int). Answers VIVectorValue, TInterface and
// VIVectorEnumValue, in this order; a kind with more interfaces overrides QueryInterface.
template <class TSelf, class TInterface>
class TVectorKeywordValue : public VVectorKeywordValue, public virtual TInterface {
 public:
  VectorValueType GetTypeId() const override { return TSelf::kTypeId; }
  int GetValue() const override { return m_nCode; }
  void SetValue(int nCode) override { m_nCode = nCode; }

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    return KAnswerQuery<VIVectorValue, TInterface, VIVectorEnumValue>(this, riid, ppv);
  }

  VIVectorUnknown* Clone() override {
    TSelf* pClone = new (std::nothrow) TSelf;
    if (!pClone) return nullptr;
    pClone->Assign(this);
    return pClone;
  }

 protected:
  using VVectorKeywordValue::VVectorKeywordValue;
};
