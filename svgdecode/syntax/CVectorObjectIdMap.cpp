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
  for (const auto& item : m_items)
    if (item->GetId() == strId) return false;
  m_items.push_back(std::make_unique<CMapItem>(strId, pObject));
  return true;
}

TComPtr<VIVectorObject> CVectorObjectIdMap::Lookup(const CString& strId) const {
  TComPtr<VIVectorObject> found;
  for (const auto& item : m_items) {
    if (item->GetId() == strId) {
      found = item->GetObject();
      break;
    }
  }
  return found;
}

void CVectorObjectIdMap::RemoveAll() { m_items.clear(); }
