#pragma once
// Smart pointer to an object-model interface T: holds one reference and drops it on Release,
// reassignment and destruction. Raw pointers assigned to it gain a reference; Attach takes over
// a reference the caller already owns (what factories, queries and Clone hand out).

#include "svgdecode/base/VIVectorUnknown.h"

template <class T>
class TComPtr {
 public:
  TComPtr() = default;
  TComPtr(const TComPtr& other) : m_p(other.m_p) {
    if (m_p) m_p->AddRef();
  }
  TComPtr(TComPtr&& other) noexcept : m_p(other.m_p) { other.m_p = nullptr; }
  ~TComPtr() {
    if (m_p) m_p->Release();
  }

  // The new pointer gains its reference before the old one is dropped, so assigning a pointer
  // to itself keeps the object alive.
  TComPtr& operator=(T* p) {
    if (p) p->AddRef();
    Attach(p);
    return *this;
  }
  TComPtr& operator=(const TComPtr& other) { return *this = other.m_p; }
  TComPtr& operator=(TComPtr&& other) noexcept {
    if (this != &other) Attach(other.Detach());
    return *this;
  }

  // Drops the held reference and holds null.
  void Release() { Attach(nullptr); }
  // Holds p, whose reference the caller hands over; drops the old reference.
  void Attach(T* p) {
    T* pOld = m_p;
    m_p = p;
    if (pOld) pOld->Release();
  }
  // Lets go of the pointer without releasing it: its reference passes to the caller.
  T* Detach() {
    T* p = m_p;
    m_p = nullptr;
    return p;
  }
  // Asks pFrom for T and holds the answer (null when pFrom does not offer T).
  void QueryFrom(VIVectorUnknown* pFrom) { Attach(KQueryInterface<T>(pFrom)); }

  T* Get() const { return m_p; }
  // The held pointer with a new reference for the caller (null when empty).
  T* CopyOut() const {
    if (m_p) m_p->AddRef();
    return m_p;
  }
  T* operator->() const { return m_p; }
  explicit operator bool() const { return m_p != nullptr; }

 private:
  T* m_p = nullptr;
};
