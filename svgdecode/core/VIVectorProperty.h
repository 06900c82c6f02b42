#pragma once
// One attribute of an element (interface id 104): its attribute id, its base value and, while an
// animation runs, an animated value that takes precedence.

#include "svgdecode/base/TComPtr.h"
#include "svgdecode/values/VIVectorValue.h"

class VIVectorProperty : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 104;

  // The base value with a reference (null for none).
  virtual void GetValue(TComPtr<VIVectorValue>& out) = 0;
  // Holds pValue (may be null) and drops the old value.
  virtual void SetValue(VIVectorValue* pValue) = 0;
  // The animated value; without one the base value when bFallBack is set, else null.
  virtual void GetAnimatedValue(TComPtr<VIVectorValue>& out, bool bFallBack) = 0;
  // Null ends the animation of this property.
  virtual void SetAnimatedValue(VIVectorValue* pValue) = 0;
  // The base value asked for interface nId (a new reference), or null.
  virtual void* QueryValue(const VectorInterfaceId& nId) = 0;
  // The animated value asked for nId when there is one; otherwise QueryValue when bFallBack is
  // set; otherwise null.
  virtual void* QueryAnimatedValue(const VectorInterfaceId& nId, bool bFallBack) = 0;
  virtual int GetId() const = 0;
  virtual int SetId(int nId) = 0;
  // A deep copy made through the property factory, with one reference for the caller.
  virtual TComPtr<VIVectorProperty> Duplicate() = 0;
};

// The base value of p as TValue, or null (no property, no value, another kind).
template <class TValue>
TComPtr<TValue> KQueryPropertyValue(VIVectorProperty* p) {
  TComPtr<TValue> value;
  if (p) value.Attach(static_cast<TValue*>(p->QueryValue(TValue::kInterfaceId)));
  return value;
}

// The current value of p (animated first, then the base value) as TValue, or null.
template <class TValue>
TComPtr<TValue> KQueryCurrentValue(VIVectorProperty* p) {
  TComPtr<TValue> value;
  if (p) value.Attach(static_cast<TValue*>(p->QueryAnimatedValue(TValue::kInterfaceId, true)));
  return value;
}
