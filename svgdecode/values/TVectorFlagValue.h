#pragma once
// The shape shared by the inherit, none and bool values: one flag, true in a new value. Flags
// compare as unsigned bytes, so false orders before true.

#include "svgdecode/values/TVectorValueBase.h"

template <class TSelf, class TInterface>
class TVectorFlagValue : public TVectorValueBase<TSelf, TInterface> {
 public:
  bool GetValue() const override { return m_bFlag; }

  void CopyValue(const VIVectorUnknown* pSource) override {
    if (const TSelf* pOther = this->template AsSameKind<TSelf>(pSource)) m_bFlag = pOther->m_bFlag;
  }
  int Compare(VIVectorUnknown* pOther) override {
    const TSelf* pValue = this->template AsSameKind<TSelf>(pOther);
    if (!pValue) return -1;
    if (m_bFlag == pValue->m_bFlag) return 0;
    return m_bFlag ? 1 : -1;
  }

 protected:
  bool m_bFlag = true;
};
