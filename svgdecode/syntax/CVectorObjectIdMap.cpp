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
  if (!pObject || m_index.count(std::string_view(strId))) return false;
  m_items.push_back(std::make_unique<CMapItem>(strId, pObject));
  m_index.emplace(std::string_view(m_items.back()->GetId()), m_items.size() - 1);
  return true;
}

TComPtr<VIVectorObject> CVectorObjectIdMap::Lookup(const CString& strId) const {
  TComPtr<VIVectorObject> found;
  const auto it = m_index.find(std::string_view(strId));
  if (it != m_index.end()) found = m_items[it->second]->GetObject();
  return found;
}

void CVectorObjectIdMap::RemoveAll() {
  m_index.clear();
  m_items.clear();
}
