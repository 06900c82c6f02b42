#pragma once
// Holder of an object-model interface T: the platform's counted-reference holder over
// AddRef/Release, plus QueryFrom, which asks another object for T.

#include "platform/TRefPtr.h"
#include "svgdecode/base/VIVectorUnknown.h"

template <class T>
class TComPtr : public TRefPtr<T> {
 public:
  using TRefPtr<T>::TRefPtr;
  using TRefPtr<T>::operator=;

  // Asks pFrom for T and holds the answer (null when pFrom does not offer T).
  void QueryFrom(VIVectorUnknown* pFrom) { this->Attach(KQueryInterface<T>(pFrom)); }
};
