#pragma once
// Stand-ins for the elements that values hold (filter, marker, paint server) and for an
// element with an id: each compares by a tag, clones with its tag, and counts live instances
// so tests can see what a value releases.

#include <new>

#include "svgdecode/base/TComPtr.h"
#include "svgdecode/values/CVectorStringValue.h"

template <class TInterface>
class TTestElement final : public virtual TInterface {
 public:
  explicit TTestElement(int nTag = 0) : m_nTag(nTag) { ++s_nAlive; }
  ~TTestElement() override { --s_nAlive; }

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    return KAnswerQuery<TInterface>(this, riid, ppv);
  }
  VIVectorUnknown* Assign(VIVectorUnknown* pOther) override {
    if (auto* p = dynamic_cast<TTestElement*>(pOther)) m_nTag = p->m_nTag;
    return this;
  }
  VIVectorUnknown* Clone() override { return new (std::nothrow) TTestElement(m_nTag); }
  int Compare(VIVectorUnknown* pOther) override {
    auto* p = dynamic_cast<TTestElement*>(pOther);
    if (!p) return -1;
    return m_nTag == p->m_nTag ? 0 : (m_nTag < p->m_nTag ? -1 : 1);
  }

  int m_nTag;
  // The string value of the element's id, or null for an element without one.
  TComPtr<VIVectorStringValue> m_pId;
  static inline int s_nAlive = 0;
};

// A new test element with one reference held by the pointer.
template <class TInterface>
TComPtr<TTestElement<TInterface>> KMakeTestElement(int nTag = 0) {
  TComPtr<TTestElement<TInterface>> p;
  p.Attach(new TTestElement<TInterface>(nTag));
  return p;
}

// A new value of class T with one reference held by the pointer.
template <class T>
TComPtr<T> KMakeValue() {
  TComPtr<T> p;
  p.Attach(new T);
  return p;
}
