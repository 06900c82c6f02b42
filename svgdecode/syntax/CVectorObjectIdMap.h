#pragma once
// The ids of one svg (or effect) element's subtree: an ordered, case-sensitive map from id
// text to element. References by fragment identifier are resolved through it; a duplicate id
// is refused.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/CString.h"
#include "svgdecode/base/TComPtr.h"

class VIVectorObject;

class CVectorObjectIdMap {
 public:
  class CMapItem {
   public:
    CMapItem(const CString& strId, VIVectorObject* pObject);
    ~CMapItem();
    CMapItem(const CMapItem&) = delete;
    CMapItem& operator=(const CMapItem&) = delete;

    const CString& GetId() const { return m_strId; }
    VIVectorObject* GetObject() const { return m_pObject.Get(); }

   private:
    CString m_strId;
    TComPtr<VIVectorObject> m_pObject;  // one reference while the map holds the item
  };

  CVectorObjectIdMap();
  ~CVectorObjectIdMap();
  CVectorObjectIdMap(const CVectorObjectIdMap&) = delete;
  CVectorObjectIdMap& operator=(const CVectorObjectIdMap&) = delete;

  // Appends the pair and takes a reference to the element; false, and nothing changes, when
  // the id is already present (compared byte for byte) or the element is null.
  bool Add(const CString& strId, VIVectorObject* pObject);
  // The element of the id with a reference the caller owns, or null.
  TComPtr<VIVectorObject> Lookup(const CString& strId) const;
  // Empties the map, releasing every element.
  void RemoveAll();

  int GetCount() const { return static_cast<int>(m_items.size()); }

 private:
  std::vector<std::unique_ptr<CMapItem>> m_items;
  // The items by id, so that adding and looking up take the same time however many there are.
  std::unordered_map<std::string, const CMapItem*> m_index;
};
