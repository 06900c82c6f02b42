#pragma once
// The base of the three conditional-processing values (requiredFeatures, requiredExtensions,
// systemLanguage). The whole attribute text is classified by a code: the supported text and
// the empty text are keywords of the kind's table; any other text is kept verbatim under the
// kind's other-text code, so the writer gives it back unchanged and SetKeyword never fails.

#include <new>

#include "platform/CString.h"
#include "svgdecode/base/SKeywordEntry.h"
#include "svgdecode/values/VIVectorEnumValue.h"
#include "svgdecode/values/VVectorValue.h"

class VVectorSwitchTestValue : public VVectorValue, public virtual VIVectorEnumValue {
 public:
  // The kept text under the other-text code; otherwise the keyword of the code (empty for 0).
  CString GetKeyword() const override;
  // Always true: a keyword sets its code and empties the kept text; any other text is kept.
  bool SetKeyword(const CString& strText) override;
  // Copies code and text from a value of the same kind; nothing from another kind.
  void CopyValue(const VIVectorUnknown* pSource) override;
  // 0 when code and text agree; else by text (byte order) when either holds one; else by code.
  int Compare(VIVectorUnknown* pOther) override;

  int GetCode() const { return m_nCode; }
  const SKeywordEntry* GetKeywordTable() const { return m_pKeywords; }

 protected:
  VVectorSwitchTestValue(const SKeywordEntry* pKeywords, int nOtherCode)
      : m_pKeywords(pKeywords), m_nOtherCode(nOtherCode) {}

  int m_nCode = 0;
  CString m_strText;

 private:
  const SKeywordEntry* m_pKeywords;
  int m_nOtherCode;
};

// TInterface: the kind's own interface with GetValue, SetValue, GetText and SetText.
template <class TSelf, class TInterface>
class TVectorSwitchTestValue : public VVectorSwitchTestValue, public virtual TInterface {
 public:
  VectorValueType GetTypeId() const override { return TSelf::kTypeId; }
  int GetValue() const override { return m_nCode; }
  void SetValue(int nCode) override { m_nCode = nCode; }
  CString GetText() const override { return m_strText; }
  void SetText(const CString& strText) override { m_strText = strText; }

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
  using VVectorSwitchTestValue::VVectorSwitchTestValue;
};
