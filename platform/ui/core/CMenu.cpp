#include "platform/ui/core/CMenu.h"

namespace {

const SMenuItem* Find(const std::vector<SMenuItem>& items, UINT nID) {
  for (const SMenuItem& item : items) {
    if (item.nID == nID && item.subItems.empty() && nID != 0) return &item;
    if (const SMenuItem* pFound = Find(item.subItems, nID)) return pFound;
  }
  return nullptr;
}

}  // namespace

SMenuItem& CMenu::AppendPopup(const std::string& strText) {
  m_items.push_back(SMenuItem{0, strText, {}});
  return m_items.back();
}

void CMenu::AppendItem(SMenuItem& popup, UINT nID, const std::string& strText) {
  popup.subItems.push_back(SMenuItem{nID, strText, {}});
}

const SMenuItem* CMenu::FindItem(UINT nID) const { return Find(m_items, nID); }
