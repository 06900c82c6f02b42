#pragma once
// Helpers the animation classes share: values made through the value factory, copies of
// values, properties holding a value, and the one funnel that turns whatever an operation
// throws into its result code.

#include <new>
#include <stdexcept>

#include "platform/KResult.h"
#include "svgdecode/base/TComPtr.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/values/CVectorValueFactory.h"

// A new value of the type, or null.
inline TComPtr<VIVectorValue> KNewValue(VectorValueType nType) {
  TComPtr<VIVectorValue> value;
  CreateVectorValue(value, nType);
  return value;
}

// A new value of the type asked for TInterface; both null when either step fails.
template <class TInterface>
TComPtr<TInterface> KNewValueAs(VectorValueType nType, TComPtr<VIVectorValue>& value) {
  value = KNewValue(nType);
  TComPtr<TInterface> typed;
  typed.QueryFrom(value.Get());
  if (!typed) value.Release();
  return typed;
}

// A deep copy of the value, or null (no value, no memory).
inline TComPtr<VIVectorValue> KCloneValue(VIVectorValue* pValue) {
  TComPtr<VIVectorValue> clone;
  if (!pValue) return clone;
  TComPtr<VIVectorUnknown> copy;
  copy.Attach(pValue->Clone());
  clone.QueryFrom(copy.Get());
  return clone;
}

// A new property of the attribute holding the value (which may be null). Throws KelmErrorCode
// 102 when the property factory gives none.
inline TComPtr<VIVectorProperty> KNewValueProperty(int nAttributeId, VIVectorValue* pValue) {
  TComPtr<VIVectorProperty> property;
  try {
    CreateVectorProperty(property, nAttributeId);
  } catch (const CKException&) {
  }
  if (!property) throw KelmErrorCode(kResultOutOfMemory);
  property->SetValue(pValue);
  return property;
}

// Runs fn and answers its result; anything thrown becomes a code: the code of an object-model
// error, 102 for exhausted memory, 110 for everything else.
template <class TFunction>
int KRunGuarded(TFunction fn) {
  try {
    return fn();
  } catch (const CKException& e) {
    return e.GetErrorCode();
  } catch (KelmErrorCode nCode) {
    return nCode;
  } catch (const std::bad_alloc&) {
    return KMakeError(kResultOutOfMemory);
  } catch (...) {
    return KMakeError(kResultFailed);
  }
}
