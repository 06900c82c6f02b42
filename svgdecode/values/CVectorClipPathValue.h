#pragma once
// The clip-path value (type 31): holds one value object and gives every copy its own clone of
// it. Its interface has no setter: a clip-path value is filled only by copying another one.

#include "svgdecode/base/TComPtr.h"
#include "svgdecode/values/TVectorValueBase.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorClipPathValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 35;
};

class CVectorClipPathValue final
    : public TVectorValueBase<CVectorClipPathValue, VIVectorClipPathValue> {
 public:
  static constexpr VectorValueType kTypeId = 31;

  // Holds a clone of the source's value (none when it holds none or the clone fails).
  void CopyValue(const VIVectorUnknown* pSource) override;
  // -1 for another kind; two empty values are equal and an empty one differs (-1) from a full
  // one; otherwise the held values' own comparison.
  int Compare(VIVectorUnknown* pOther) override;

 private:
  TComPtr<VIVectorUnknown> m_pValue;
};

using CVectorClipPathValueConstructor = TVectorValueConstructor<CVectorClipPathValue>;
