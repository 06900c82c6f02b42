#pragma once
// A menu as a tree of items: an item with a command id sends WM_COMMAND with it; an item with
// sub-items is a pop-up; an item with neither is a separator. The host mirrors a frame's menu
// into its menu bar.

#include <string>
#include <vector>

#include "platform/ui/core/UiTypes.h"

struct SMenuItem {
  UINT nID = 0;
  std::string strText;  // "&" marks the mnemonic; "\t" starts the accelerator text
  std::vector<SMenuItem> subItems;
};

class CMenu {
 public:
  // Appends a pop-up and answers it, to be filled with AppendItem.
  SMenuItem& AppendPopup(const std::string& strText);
  static void AppendItem(SMenuItem& popup, UINT nID, const std::string& strText);
  static void AppendSeparator(SMenuItem& popup) { popup.subItems.emplace_back(); }
  const std::vector<SMenuItem>& GetItems() const { return m_items; }
  // The item with the command id anywhere in the tree, or null.
  const SMenuItem* FindItem(UINT nID) const;

 private:
  std::vector<SMenuItem> m_items;
};
