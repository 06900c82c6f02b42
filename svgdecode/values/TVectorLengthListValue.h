#pragma once
// What the list of coordinates and the list of lengths share: an array of element values, one
// reference held per non-null slot. Elements compare by content, so a list equals its copy;
// copies clone every element.

#include <cstddef>
#include <vector>

#include "svgdecode/base/CKLength.h"
#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/values/TVectorValueBase.h"

// TSelf: the list class (kTypeId); TList: its own interface; TElement: the element interface
// (VIVectorCoordinateValue or VIVectorLengthValue); nElementType: the element's value type.
template <class TSelf, class TList, class TElement, VectorValueType nElementType>
class TVectorLengthListValue : public TVectorValueBase<TSelf, TList> {
 public:
  ~TVectorLengthListValue() override { Clear(); }

  int GetCount() const override { return static_cast<int>(m_aItems.size()); }
  // Elements cut off are released; new slots are null.
  void SetSize(int nCount) override {
    const std::size_t n = nCount > 0 ? static_cast<std::size_t>(nCount) : 0;
    for (std::size_t i = n; i < m_aItems.size(); ++i)
      if (m_aItems[i]) m_aItems[i]->Release();
    m_aItems.resize(n, nullptr);
  }
  // With a reference for the caller; null outside the list or for an empty slot.
  TElement* GetAt(int nIndex) const override {
    if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_aItems.size()) return nullptr;
    TElement* p = m_aItems[nIndex];
    if (p) p->AddRef();
    return p;
  }
  // The list takes a reference to the new element and releases the one it replaces.
  void SetAt(int nIndex, TElement* pElement) override {
    if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_aItems.size()) return;
    if (pElement) pElement->AddRef();
    TElement* pOld = m_aItems[nIndex];
    m_aItems[nIndex] = pElement;
    if (pOld) pOld->Release();
  }
  // A new element value set to length; its index, or -1 when it cannot be created.
  int AppendLength(const CKLength& length) override {
    CVectorValueFactory* pFactory = GetVectorValueFactory();
    if (!pFactory) return -1;
    VIVectorValue* pValue = pFactory->CreateValue(nElementType);
    if (!pValue) return -1;
    TElement* pElement = KQueryInterface<TElement>(pValue);
    pValue->Release();
    if (!pElement) return -1;
    pElement->SetLength(length);
    m_aItems.push_back(pElement);  // keeps the query's reference
    return static_cast<int>(m_aItems.size()) - 1;
  }
  // Null is refused with -1.
  int Add(TElement* pElement) override {
    if (!pElement) return -1;
    pElement->AddRef();
    m_aItems.push_back(pElement);
    return static_cast<int>(m_aItems.size()) - 1;
  }
  void RemoveAt(int nIndex) override {
    if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_aItems.size()) return;
    TElement* p = m_aItems[nIndex];
    m_aItems.erase(m_aItems.begin() + nIndex);
    if (p) p->Release();
  }

  void CopyValue(const VIVectorUnknown* pSource) override {
    const TSelf* pOther = this->template AsSameKind<TSelf>(pSource);
    if (!pOther || pOther == this) return;
    Clear();
    m_aItems.resize(pOther->m_aItems.size(), nullptr);
    for (std::size_t i = 0; i < m_aItems.size(); ++i) {
      TElement* pSourceItem = pOther->m_aItems[i];
      if (!pSourceItem) continue;
      VIVectorUnknown* pClone = pSourceItem->Clone();
      if (!pClone) continue;
      m_aItems[i] = KQueryInterface<TElement>(pClone);
      pClone->Release();
    }
  }
  // -1 for another kind; the shorter list is smaller; then the first pair of elements that
  // differ in content (an empty slot equals only an empty slot and is smaller than an element).
  int Compare(VIVectorUnknown* pOther) override {
    const TSelf* p = this->template AsSameKind<TSelf>(pOther);
    if (!p) return -1;
    if (m_aItems.size() != p->m_aItems.size()) return m_aItems.size() < p->m_aItems.size() ? -1 : 1;
    for (std::size_t i = 0; i < m_aItems.size(); ++i) {
      TElement* pMine = m_aItems[i];
      TElement* pTheirs = p->m_aItems[i];
      if (pMine == pTheirs) continue;
      if (!pMine || !pTheirs) return pMine ? 1 : -1;
      if (const int n = pMine->Compare(pTheirs)) return n;
    }
    return 0;
  }

 protected:
  TVectorLengthListValue() = default;

 private:
  void Clear() {
    for (TElement* p : m_aItems)
      if (p) p->Release();
    m_aItems.clear();
  }

  std::vector<TElement*> m_aItems;
};
