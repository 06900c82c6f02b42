#pragma once
// The marker value (type 73): a marker element held with one reference. Every copy holds its
// own clone of the element.

#include "svgdecode/base/TComPtr.h"
#include "svgdecode/values/TVectorValueBase.h"
#include "svgdecode/values/VIVectorMarker.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorMarkerValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 79;
  // The held marker or null; no reference is added.
  virtual VIVectorMarker* GetMarker() const = 0;
  // Takes over the one reference the caller hands over with pMarker and releases the marker
  // held before.
  virtual void SetMarker(VIVectorMarker* pMarker) = 0;
};

class CVectorMarkerValue final : public TVectorValueBase<CVectorMarkerValue, VIVectorMarkerValue> {
 public:
  static constexpr VectorValueType kTypeId = 73;

  VIVectorMarker* GetMarker() const override { return m_pMarker.Get(); }
  void SetMarker(VIVectorMarker* pMarker) override { m_pMarker.Attach(pMarker); }

  // Holds a clone of the source's marker (none when it holds none or the clone fails).
  void CopyValue(const VIVectorUnknown* pSource) override;
  // -1 for another kind; two empty values are equal and an empty one differs (-1) from a full
  // one; otherwise the markers' own comparison.
  int Compare(VIVectorUnknown* pOther) override;

 private:
  TComPtr<VIVectorMarker> m_pMarker;
};

using CVectorMarkerValueConstructor = TVectorValueConstructor<CVectorMarkerValue>;
