/*
 * Keeps elements by id in two containers that are filled and emptied together: m_items owns the
 * items, and m_index finds them through plain pointers.
 */
#include "svgdecode/syntax/CVectorObjectIdMap.h"

#include "svgdecode/core/VIVectorObject.h"

CVectorObjectIdMap::CMapItem::CMapItem(const CString& strId, VIVectorObject* pObject)
    : m_strId(strId) {
  m_pObject = pObject;
}

CVectorObjectIdMap::CMapItem::~CMapItem() = default;

CVectorObjectIdMap::CVectorObjectIdMap() = default;

CVectorObjectIdMap::~CVectorObjectIdMap() { RemoveAll(); }

bool CVectorObjectIdMap::Add(const CString& strId, VIVectorObject* pObject) {
  if (!pObject) return false;
  auto [it, bAdded] = m_index.try_emplace(static_cast<const std::string&>(strId), nullptr);
  if (!bAdded) return false;
  m_items.push_back(std::make_unique<CMapItem>(strId, pObject));
  // Each item is allocated by itself, so this pointer stays valid when m_items grows and moves its
  // entries.
  it->second = m_items.back().get();
  return true;
}

TComPtr<VIVectorObject> CVectorObjectIdMap::Lookup(const CString& strId) const {
  TComPtr<VIVectorObject> found;
  const auto it = m_index.find(static_cast<const std::string&>(strId));
  if (it != m_index.end()) found = it->second->GetObject();
  return found;
}

void CVectorObjectIdMap::RemoveAll() {
  // The index goes first because its pointers refer to the items destroyed next.
  m_index.clear();
  m_items.clear();
}
