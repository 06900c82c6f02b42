#pragma once
// The list of numbers value (type 72), also the storage of stroke-dasharray. Indices outside
// the list are ignored (reads answer 0).

#include <vector>

#include "svgdecode/values/TVectorValueBase.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorListOfNumbersValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 78;
  virtual int GetCount() const = 0;
  // New elements are 0; a negative count empties the list.
  virtual void SetSize(int nCount) = 0;
  virtual double GetAt(int nIndex) const = 0;
  virtual void SetAt(int nIndex, double dValue) = 0;
  // Before the element at nIndex; an index at or past the end first grows the list with zeros.
  virtual void InsertAt(int nIndex, double dValue) = 0;
  // The removed number.
  virtual double RemoveAt(int nIndex) = 0;
};

class CVectorListOfNumbersValue final
    : public TVectorValueBase<CVectorListOfNumbersValue, VIVectorListOfNumbersValue> {
 public:
  static constexpr VectorValueType kTypeId = 72;

  int GetCount() const override { return static_cast<int>(m_aItems.size()); }
  void SetSize(int nCount) override;
  double GetAt(int nIndex) const override;
  void SetAt(int nIndex, double dValue) override;
  void InsertAt(int nIndex, double dValue) override;
  double RemoveAt(int nIndex) override;

  void CopyValue(const VIVectorUnknown* pSource) override;
  // -1 for another kind; the shorter list is smaller; then numbers equal within 1e-6.
  int Compare(VIVectorUnknown* pOther) override;

 private:
  std::vector<double> m_aItems;
};

using CVectorListOfNumbersValueConstructor = TVectorValueConstructor<CVectorListOfNumbersValue>;
