#pragma once
// An ordered list of wide strings with an archive form: the decoder queues the names and texts
// of attributes that wait for a second pass in it.

#include <list>

#include "svgdecode/base/CKWString.h"

class CArchive;

class CKWStringList {
 public:
  void AddTail(const CKWString& strText) { m_items.push_back(strText); }
  // The first string, removed from the list. The list must not be empty.
  CKWString RemoveHead();
  void RemoveAll() { m_items.clear(); }
  int GetCount() const { return static_cast<int>(m_items.size()); }
  bool IsEmpty() const { return m_items.empty(); }
  // Storing: the count, then each string; loading appends what was stored.
  void Serialize(CArchive& ar);

 private:
  std::list<CKWString> m_items;
};
