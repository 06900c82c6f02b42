#pragma once
// The paint value (type 78) of fill and stroke when they name a paint: a colour value for a
// solid colour, or the paint-server element of a url(#id) reference. Readers tell the two apart
// by the interfaces the held object answers. Copies are deep: a copy holds its own clone of the
// paint object, never the document's element itself.
// A url reference may carry a fallback ("url(#g) red"): a none, current-colour or colour value
// painted instead when the reference does not lead to a paint server. Such a reference whose
// element is missing holds no paint but the id it names.

#include "platform/CString.h"
#include "svgdecode/base/TComPtr.h"
#include "svgdecode/values/TVectorValueBase.h"
#include "svgdecode/values/VIVectorValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorPaintStyleValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 84;
  // The paint object or null; no reference is added for the caller.
  virtual VIVectorUnknown* GetPaint() const = 0;
  // Holds pPaint with a reference of its own (null empties the value) and drops the old one.
  virtual void SetPaint(VIVectorUnknown* pPaint) = 0;
  // The fallback after a url reference, or null; no reference is added for the caller.
  virtual VIVectorValue* GetFallback() const = 0;
  virtual void SetFallback(VIVectorValue* pFallback) = 0;
  // The id of a url reference that holds no paint server (its element is missing), or "".
  virtual CString GetReferenceId() const = 0;
  virtual void SetReferenceId(const CString& strId) = 0;
};

class CVectorPaintStyleValue final
    : public TVectorValueBase<CVectorPaintStyleValue, VIVectorPaintStyleValue> {
 public:
  static constexpr VectorValueType kTypeId = 78;

  VIVectorUnknown* GetPaint() const override { return m_pPaint.Get(); }
  void SetPaint(VIVectorUnknown* pPaint) override { m_pPaint = pPaint; }
  VIVectorValue* GetFallback() const override { return m_pFallback.Get(); }
  void SetFallback(VIVectorValue* pFallback) override { m_pFallback = pFallback; }
  CString GetReferenceId() const override { return m_strReferenceId; }
  void SetReferenceId(const CString& strId) override { m_strReferenceId = strId; }

  // Holds a clone of the source's paint object (none when the source has none, or when the
  // clone cannot be made).
  void CopyValue(const VIVectorUnknown* pSource) override;
  // -1 for another kind; two empty paints are equal and an empty one differs (-1) from a held
  // one; otherwise the held object's own comparison. Fallbacks and missing ids must be equal
  // too.
  int Compare(VIVectorUnknown* pOther) override;

 private:
  TComPtr<VIVectorUnknown> m_pPaint;
  TComPtr<VIVectorValue> m_pFallback;
  CString m_strReferenceId;
};

using CVectorPaintStyleValueConstructor = TVectorValueConstructor<CVectorPaintStyleValue>;
