#pragma once
// The list of integers value (type 70). Indices outside the list are ignored (reads answer 0).

#include <vector>

#include "svgdecode/values/TVectorValueBase.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorListOfIntegersValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 77;
  virtual int GetCount() const = 0;
  virtual void SetSize(int nCount) = 0;
  virtual int GetAt(int nIndex) const = 0;
  virtual void SetAt(int nIndex, int nValue) = 0;
};

class CVectorListOfIntegersValue final
    : public TVectorValueBase<CVectorListOfIntegersValue, VIVectorListOfIntegersValue> {
 public:
  static constexpr VectorValueType kTypeId = 70;

  int GetCount() const override { return static_cast<int>(m_aItems.size()); }
  void SetSize(int nCount) override;
  int GetAt(int nIndex) const override;
  void SetAt(int nIndex, int nValue) override;

  void CopyValue(const VIVectorUnknown* pSource) override;
  // -1 for another kind; the shorter list is smaller; then integers exactly.
  int Compare(VIVectorUnknown* pOther) override;

 private:
  std::vector<int> m_aItems;
};

using CVectorListOfIntegersValueConstructor = TVectorValueConstructor<CVectorListOfIntegersValue>;
