#pragma once
// A menu as a tree of items: an item with a command id sends WM_COMMAND with it; an item with
// a sub-menu is a pop-up; an item with neither is a separator. Items keep their state (grayed,
// checked), which update handlers set and the host mirrors. A menu can be loaded from the
// resources by id; the host mirrors a frame's menu into its menu bar.

#include <string>
#include <vector>

#include "platform/ui/core/UiTypes.h"

struct SMenuItem;

// Menu item flags: how an item is found, and its state.
enum : UINT {
  MF_BYCOMMAND = 0x0000,
  MF_ENABLED = 0x0000,
  MF_STRING = 0x0000,
  MF_UNCHECKED = 0x0000,
  MF_GRAYED = 0x0001,
  MF_DISABLED = 0x0002,
  MF_CHECKED = 0x0008,
  MF_POPUP = 0x0010,
  MF_BYPOSITION = 0x0400,
  MF_SEPARATOR = 0x0800,
};
// TrackPopupMenu: answer the chosen command instead of sending it.
enum : UINT { TPM_LEFTALIGN = 0x0000, TPM_RIGHTBUTTON = 0x0002, TPM_RETURNCMD = 0x0100 };

class CMenu {
 public:
  // Replaces the menu with the resource menu nIDResource; FALSE when there is none.
  BOOL LoadMenu(UINT nIDResource);

  // Appends a pop-up and answers it, to be filled with AppendItem.
  CMenu& AppendPopup(const std::string& strText);
  void AppendItem(UINT nID, const std::string& strText, UINT nFlags = MF_STRING);
  void AppendSeparator();

  int GetMenuItemCount() const { return static_cast<int>(m_items.size()); }
  // The command id of the item at nPos: 0 for a separator, -1 for a pop-up or no item.
  UINT GetMenuItemID(int nPos) const;
  // The pop-up at nPos, or null.
  CMenu* GetSubMenu(int nPos);
  const CMenu* GetSubMenu(int nPos) const;
  // The text of the item (MF_BYCOMMAND or MF_BYPOSITION); empty when there is none.
  std::string GetMenuString(UINT nIDItem, UINT nFlags) const;
  // Inserts before the item nPosition (MF_BYPOSITION; -1 or past the end appends) or before
  // the item with that command (MF_BYCOMMAND, searched in sub-menus too). With MF_POPUP,
  // pPopup's items become the new item's sub-menu.
  BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT nIDNewItem, const std::string& strText,
                  const CMenu* pPopup = nullptr);
  // Takes the item out (a pop-up's sub-menu goes with it).
  BOOL RemoveMenu(UINT nPosition, UINT nFlags);
  BOOL DeleteMenu(UINT nPosition, UINT nFlags) { return RemoveMenu(nPosition, nFlags); }
  // The previous state (MF_GRAYED, MF_CHECKED), or -1 when there is no such item.
  UINT EnableMenuItem(UINT nIDItem, UINT nEnable);
  UINT CheckMenuItem(UINT nIDItem, UINT nCheck);
  // The item's flags (state, MF_POPUP, MF_SEPARATOR), or -1 when there is no such item.
  UINT GetMenuState(UINT nID, UINT nFlags) const;

  // Shows the menu as a pop-up at screen point (x, y) through the host. With TPM_RETURNCMD
  // answers the chosen command (0: none); otherwise sends it to pWnd and answers TRUE when one
  // was chosen.
  BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd) const;

  const std::vector<SMenuItem>& GetItems() const { return m_items; }
  std::vector<SMenuItem>& GetItems() { return m_items; }
  // The item with the command id anywhere in the tree, or null.
  const SMenuItem* FindItem(UINT nID) const;
  SMenuItem* FindItem(UINT nID);

 private:
  SMenuItem* Locate(UINT nItem, UINT nFlags);
  std::vector<SMenuItem> m_items;
};

struct SMenuItem {
  UINT nID = 0;
  UINT nFlags = 0;      // MF_GRAYED, MF_CHECKED; MF_POPUP for a pop-up, MF_SEPARATOR for a separator
  std::string strText;  // "&" marks the mnemonic; "\t" starts the accelerator text
  CMenu subMenu;        // a pop-up's items
  bool bCheckable = false;  // it has a check state (set checked or unchecked): it shows a check box
  bool IsPopup() const { return (nFlags & MF_POPUP) != 0; }
  bool IsSeparator() const { return (nFlags & MF_SEPARATOR) != 0; }
};

// The mnemonic letter of a label ("&" before it; "&&" is an ampersand), lower case: "" without
// one.
std::string KMnemonicLetters(const std::string& strLabel);
// The label without the mnemonic marks of the letters given (lower case): those letters are
// another's, e.g. the menu bar's beside a palette, and the label gives them up.
std::string KDropMnemonics(const std::string& strLabel, const std::string& strLetters);
