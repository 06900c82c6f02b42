#pragma once
// The paint value (type 78) of fill and stroke when they name a paint: a colour value for a
// solid colour, or the paint-server element of a url(#id) reference. Readers tell the two apart
// by the interfaces the held object answers. Copies are deep: a copy holds its own clone of the
// paint object, never the document's element itself.

#include "svgdecode/base/TComPtr.h"
#include "svgdecode/values/TVectorValueBase.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorPaintStyleValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 84;
  // The paint object or null; no reference is added for the caller.
  virtual VIVectorUnknown* GetPaint() const = 0;
  // Holds pPaint with a reference of its own (null empties the value) and drops the old one.
  virtual void SetPaint(VIVectorUnknown* pPaint) = 0;
};

class CVectorPaintStyleValue final
    : public TVectorValueBase<CVectorPaintStyleValue, VIVectorPaintStyleValue> {
 public:
  static constexpr VectorValueType kTypeId = 78;

  VIVectorUnknown* GetPaint() const override { return m_pPaint.Get(); }
  void SetPaint(VIVectorUnknown* pPaint) override { m_pPaint = pPaint; }

  // Holds a clone of the source's paint object (none when the source has none, or when the
  // clone cannot be made).
  void CopyValue(const VIVectorUnknown* pSource) override;
  // -1 for another kind; two empty paints are equal and an empty one differs (-1) from a held
  // one; otherwise the held object's own comparison.
  int Compare(VIVectorUnknown* pOther) override;

 private:
  TComPtr<VIVectorUnknown> m_pPaint;
};

using CVectorPaintStyleValueConstructor = TVectorValueConstructor<CVectorPaintStyleValue>;
