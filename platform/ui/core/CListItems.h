#pragma once
// The strings of a list or combo box with their item data, kept sorted when asked; the search
// rules both controls share.

#include <cstdint>
#include <string>
#include <vector>

class CListItems {
 public:
  struct SItem {
    std::string strText;
    std::uintptr_t dwData = 0;
  };

  int GetCount() const { return static_cast<int>(m_items.size()); }
  bool IsValid(int nIndex) const { return nIndex >= 0 && nIndex < GetCount(); }
  const SItem& operator[](int nIndex) const { return m_items[static_cast<size_t>(nIndex)]; }
  SItem& operator[](int nIndex) { return m_items[static_cast<size_t>(nIndex)]; }
  // The new item's index: at the end, or in case-insensitive order when bSorted (after equal
  // ones).
  int Add(const std::string& strText, bool bSorted);
  // At nIndex (-1: the end); -1 when nIndex is past the end.
  int Insert(int nIndex, const std::string& strText);
  // The count left; -1 for an index out of range.
  int Delete(int nIndex);
  void Clear() { m_items.clear(); }
  // The first item after nStartAfter (-1: from the start), wrapping around, whose text begins
  // with (bExact: equals) the text, ignoring case; -1 when none does.
  int Find(int nStartAfter, const std::string& strText, bool bExact) const;

 private:
  std::vector<SItem> m_items;
};
