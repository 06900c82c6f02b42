/*
 * Implements one property: an id with a base value and an optional animated value. Register hands
 * CreateProperty to the property factory, which then serves Duplicate and the property sets, while
 * Clone constructs directly. Both copy through Assign, which clones the values so that the copy
 * shares none with its source.
 */
#include "svgdecode/core/CVectorProperty.h"

#include <new>

#include "svgdecode/core/CVectorPropertyFactory.h"

namespace {

// Null for a null value, for a failed clone or for a clone that is no VIVectorValue. The query
// holds its own reference, so the clone's first one is released.
TComPtr<VIVectorValue> CloneOf(VIVectorValue* pValue) {
  TComPtr<VIVectorValue> clone;
  if (pValue) {
    VIVectorUnknown* pClone = pValue->Clone();
    if (pClone) {
      clone.QueryFrom(pClone);
      pClone->Release();
    }
  }
  return clone;
}

}  // namespace

void CVectorProperty::Register() {
  CVectorPropertyFactory::RegisterPropertyClass(&CVectorProperty::CreateProperty);
}

VIVectorProperty* CVectorProperty::CreateProperty(int nAttributeId) {
  CVectorProperty* pNew = new (std::nothrow) CVectorProperty;
  // Null makes the factory throw.
  if (!pNew) return nullptr;
  // Handed out with the construction reference: the class is the interface, no query needed.
  pNew->SetId(nAttributeId);
  return pNew;
}

// With bFallBack the base value stands in for a missing animated one; without it, out ends up
// empty.
void CVectorProperty::GetAnimatedValue(TComPtr<VIVectorValue>& out, bool bFallBack) {
  if (m_pAnimatedValue)
    out = m_pAnimatedValue.Get();
  else if (bFallBack)
    out = m_pValue.Get();
  else
    out.Release();
}

void* CVectorProperty::QueryValue(const VectorInterfaceId& nId) {
  return m_pValue ? m_pValue->QueryInterfaceById(nId) : nullptr;
}

void* CVectorProperty::QueryAnimatedValue(const VectorInterfaceId& nId, bool bFallBack) {
  if (m_pAnimatedValue) return m_pAnimatedValue->QueryInterfaceById(nId);
  return bFallBack ? QueryValue(nId) : nullptr;
}

TComPtr<VIVectorProperty> CVectorProperty::Duplicate() {
  TComPtr<VIVectorProperty> copy;
  // Throws when the factory is missing or fails, whereas Clone answers null when memory runs out.
  CreateVectorProperty(copy, m_nId);
  if (copy) copy->Assign(this);
  return copy;
}

HRESULT CVectorProperty::QueryInterface(REFIID riid, void** ppv) {
  return KAnswerQuery<VIVectorProperty>(this, riid, ppv);
}

VIVectorUnknown* CVectorProperty::Assign(VIVectorUnknown* pOther) {
  TComPtr<VIVectorProperty> source;
  source.QueryFrom(pOther);
  if (source && source.Get() != static_cast<VIVectorProperty*>(this)) {
    TComPtr<VIVectorValue> value, animated;
    source->GetValue(value);
    // No fallback here: otherwise a source without an animated value would give the copy its base
    // value as one.
    source->GetAnimatedValue(animated, false);
    m_pValue = CloneOf(value.Get());
    m_pAnimatedValue = CloneOf(animated.Get());
    m_nId = source->GetId();
  }
  return this;
}

VIVectorUnknown* CVectorProperty::Clone() {
  CVectorProperty* pNew = new (std::nothrow) CVectorProperty;
  if (pNew) pNew->Assign(this);
  return pNew;
}

int CVectorProperty::Compare(VIVectorUnknown* pOther) {
  TComPtr<VIVectorProperty> other;
  other.QueryFrom(pOther);
  // A property without a base value equals nothing, not even itself.
  if (!other || other->GetId() != m_nId || !m_pValue) return -1;
  TComPtr<VIVectorValue> otherValue;
  other->GetValue(otherValue);
  if (!otherValue) return -1;
  return m_pValue->Compare(otherValue.Get()) == 0 ? 0 : -1;
}
