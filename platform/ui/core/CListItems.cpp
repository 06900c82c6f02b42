/*
 * Stores the strings and implements the insertion and search rules, comparing text without regard
 * to case. Failures are answered as -1 and leave the items unchanged.
 */
#include "platform/ui/core/CListItems.h"

#include <algorithm>
#include <strings.h>

namespace {

bool StartsWithNoCase(const std::string& strText, const std::string& strPrefix) {
  // An empty prefix matches every text.
  return strText.size() >= strPrefix.size() && strncasecmp(strText.c_str(), strPrefix.c_str(), strPrefix.size()) == 0;
}

}  // namespace

int CListItems::Add(const std::string& strText, bool bSorted) {
  auto it = m_items.end();
  // The binary search relies on the items already being in this order; Insert places text anywhere
  // without checking it.
  if (bSorted)
    it = std::upper_bound(m_items.begin(), m_items.end(), strText,
                          [](const std::string& s, const SItem& item) { return strcasecmp(s.c_str(), item.strText.c_str()) < 0; });
  // Taken before the insertion, which invalidates the iterator.
  const auto nIndex = it - m_items.begin();
  m_items.insert(it, SItem{strText, 0});
  return static_cast<int>(nIndex);
}

int CListItems::Insert(int nIndex, const std::string& strText) {
  if (nIndex < -1 || nIndex > GetCount()) return -1;
  if (nIndex == -1) nIndex = GetCount();
  m_items.insert(m_items.begin() + nIndex, SItem{strText, 0});
  return nIndex;
}

int CListItems::Delete(int nIndex) {
  if (!IsValid(nIndex)) return -1;
  m_items.erase(m_items.begin() + nIndex);
  return GetCount();
}

int CListItems::Find(int nStartAfter, const std::string& strText, bool bExact) const {
  const int nCount = GetCount();
  if (nStartAfter < -1 || nStartAfter >= nCount) nStartAfter = -1;
  // The start item itself is tried last: with three items and nStartAfter 1 the order is 2, 0, 1.
  // An empty list skips the loop, so the remainder never divides by zero.
  for (int n = 1; n <= nCount; ++n) {
    const int i = (nStartAfter + n) % nCount;
    const std::string& s = m_items[static_cast<size_t>(i)].strText;
    if (bExact ? strcasecmp(s.c_str(), strText.c_str()) == 0 : StartsWithNoCase(s, strText)) return i;
  }
  return -1;
}
