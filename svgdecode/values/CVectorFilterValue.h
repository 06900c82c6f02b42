#pragma once
// The filter reference value (type 54): the filter element that a filter property's url(#id)
// names, held with one reference once the reference is resolved. "none" and "inherit" are
// other values. Copies are deep: a copy holds its own clone of the element.

#include "svgdecode/base/TComPtr.h"
#include "svgdecode/values/TVectorValueBase.h"
#include "svgdecode/values/VIVectorFilter.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorFilterValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 59;
  // The held element or null; no reference is added: the caller must not release it.
  virtual VIVectorFilter* GetFilter() const = 0;
  // Holds pFilter with a reference of its own and drops the old one; null clears the value.
  virtual void SetFilter(VIVectorFilter* pFilter) = 0;
};

class CVectorFilterValue final : public TVectorValueBase<CVectorFilterValue, VIVectorFilterValue> {
 public:
  static constexpr VectorValueType kTypeId = 54;

  VIVectorFilter* GetFilter() const override { return m_pFilter.Get(); }
  void SetFilter(VIVectorFilter* pFilter) override { m_pFilter = pFilter; }

  // Holds a clone of the source's element (none when the source holds none or the clone fails).
  void CopyValue(const VIVectorUnknown* pSource) override;
  // -1 for another kind; two values without filter are equal and one without differs (-1);
  // otherwise the elements' own comparison.
  int Compare(VIVectorUnknown* pOther) override;

 private:
  TComPtr<VIVectorFilter> m_pFilter;
};

using CVectorFilterValueConstructor = TVectorValueConstructor<CVectorFilterValue>;
