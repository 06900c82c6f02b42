#pragma once
// Smart pointer to a reference-counted object without interfaces (the decoder's open XML
// elements). Same rules as TComPtr, through VReferenceCountedObject's Retain and Release.

#include "svgdecode/base/VReferenceCountedObject.h"

template <class T>
class TTempRefPtr {
 public:
  TTempRefPtr() = default;
  TTempRefPtr(const TTempRefPtr& other) : m_p(other.m_p) {
    if (m_p) m_p->Retain();
  }
  TTempRefPtr(TTempRefPtr&& other) noexcept : m_p(other.m_p) { other.m_p = nullptr; }
  ~TTempRefPtr() {
    if (m_p) m_p->Release();
  }

  TTempRefPtr& operator=(T* p) {
    if (p) p->Retain();
    Attach(p);
    return *this;
  }
  TTempRefPtr& operator=(const TTempRefPtr& other) { return *this = other.m_p; }
  TTempRefPtr& operator=(TTempRefPtr&& other) noexcept {
    if (this != &other) Attach(other.Detach());
    return *this;
  }

  void Release() { Attach(nullptr); }
  // Holds p, whose reference the caller hands over; drops the old reference.
  void Attach(T* p) {
    T* pOld = m_p;
    m_p = p;
    if (pOld) pOld->Release();
  }
  T* Detach() {
    T* p = m_p;
    m_p = nullptr;
    return p;
  }

  T* Get() const { return m_p; }
  T* operator->() const { return m_p; }
  explicit operator bool() const { return m_p != nullptr; }

 private:
  T* m_p = nullptr;
};
