/*
 * Edits, searches and shows a menu held by value as a tree: a menu owns its items, and an item
 * owns its sub-menu. MF_BYPOSITION picks an item of the menu called on, while a command id is
 * searched through the sub-menus too. Reading and changing an item's state goes through Locate;
 * inserting and removing by command use FindParent instead, as they need the list that holds the
 * item. Pointers to items and sub-menus point into vectors, so adding or removing neighbours can
 * leave them dangling.
 */
#include "platform/ui/core/CMenu.h"

#include "platform/ui/core/CWnd.h"
#include "platform/ui/core/Resources.h"
#include "platform/ui/core/VUiHost.h"

namespace {

constexpr UINT kStateMask = MF_GRAYED | MF_DISABLED | MF_CHECKED;

template <class TMenu, class TItem>
TItem* Find(TMenu& menu, UINT nID) {
  for (TItem& item : menu.GetItems()) {
    if (item.IsPopup()) {
      // A pop-up is searched but not matched by its own id, and among duplicate ids the first in
      // depth-first order wins.
      if (TItem* pFound = Find<TMenu, TItem>(item.subMenu, nID)) return pFound;
    } else if (!item.IsSeparator() && item.nID == nID) {
      return &item;
    }
  }
  return nullptr;
}

// The menu that holds the item with the command id, and its position there.
bool FindParent(CMenu& menu, UINT nID, CMenu** ppParent, size_t* pnPos) {
  std::vector<SMenuItem>& items = menu.GetItems();
  for (size_t n = 0; n < items.size(); ++n) {
    if (items[n].IsPopup()) {
      if (FindParent(items[n].subMenu, nID, ppParent, pnPos)) return true;
    } else if (!items[n].IsSeparator() && items[n].nID == nID) {
      *ppParent = &menu;
      *pnPos = n;
      return true;
    }
  }
  return false;
}

}  // namespace

BOOL CMenu::LoadMenu(UINT nIDResource) {
  const CMenu* pMenu = KFindResourceMenu(nIDResource);
  if (!pMenu) return FALSE;
  *this = *pMenu;
  return TRUE;
}

CMenu& CMenu::AppendPopup(const std::string& strText) {
  SMenuItem item;
  item.nFlags = MF_POPUP;
  item.strText = strText;
  m_items.push_back(std::move(item));
  // The reference points into m_items, so fill the pop-up before the next append to this menu,
  // which may move the items.
  return m_items.back().subMenu;
}

void CMenu::AppendItem(UINT nID, const std::string& strText, UINT nFlags) {
  SMenuItem item;
  item.nID = nID;
  // Only state bits pass, so a caller cannot turn the item into a pop-up: MF_CHECKED | MF_POPUP is
  // 0x0018, and masked with 0x000B it leaves 0x0008.
  item.nFlags = nFlags & kStateMask;
  item.strText = strText;
  m_items.push_back(std::move(item));
}

void CMenu::AppendSeparator() {
  SMenuItem item;
  item.nFlags = MF_SEPARATOR;
  m_items.push_back(std::move(item));
}

UINT CMenu::GetMenuItemID(int nPos) const {
  if (nPos < 0 || nPos >= GetMenuItemCount()) return static_cast<UINT>(-1);
  const SMenuItem& item = m_items[static_cast<size_t>(nPos)];
  if (item.IsPopup()) return static_cast<UINT>(-1);
  return item.IsSeparator() ? 0 : item.nID;
}

CMenu* CMenu::GetSubMenu(int nPos) {
  if (nPos < 0 || nPos >= GetMenuItemCount() || !m_items[static_cast<size_t>(nPos)].IsPopup()) return nullptr;
  return &m_items[static_cast<size_t>(nPos)].subMenu;
}

const CMenu* CMenu::GetSubMenu(int nPos) const { return const_cast<CMenu*>(this)->GetSubMenu(nPos); }

SMenuItem* CMenu::Locate(UINT nItem, UINT nFlags) {
  if (nFlags & MF_BYPOSITION) return nItem < m_items.size() ? &m_items[nItem] : nullptr;
  return FindItem(nItem);
}

std::string CMenu::GetMenuString(UINT nIDItem, UINT nFlags) const {
  const SMenuItem* pItem = const_cast<CMenu*>(this)->Locate(nIDItem, nFlags);
  return pItem ? pItem->strText : std::string();
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT nIDNewItem, const std::string& strText, const CMenu* pPopup) {
  SMenuItem item;
  item.strText = strText;
  if (nFlags & MF_SEPARATOR) {
    item.nFlags = MF_SEPARATOR;
    item.strText.clear();
  } else if (nFlags & MF_POPUP) {
    item.nFlags = MF_POPUP | (nFlags & kStateMask);
    // The items are copied, so later changes to pPopup do not show up here.
    if (pPopup) item.subMenu = *pPopup;
  } else {
    item.nID = nIDNewItem;
    item.nFlags = nFlags & kStateMask;
  }
  CMenu* pTarget = this;
  size_t nPos = 0;
  if (nFlags & MF_BYPOSITION) {
    // A position of -1 arrives as the largest UINT and is cut to the size: with 3 items it becomes
    // 3, the end.
    nPos = nPosition < m_items.size() ? nPosition : m_items.size();
  } else if (!FindParent(*this, nPosition, &pTarget, &nPos)) {
    return FALSE;
  }
  pTarget->m_items.insert(pTarget->m_items.begin() + static_cast<std::ptrdiff_t>(nPos), std::move(item));
  return TRUE;
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) {
  if (nFlags & MF_BYPOSITION) {
    if (nPosition >= m_items.size()) return FALSE;
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(nPosition));
    return TRUE;
  }
  CMenu* pParent = nullptr;
  size_t nPos = 0;
  if (!FindParent(*this, nPosition, &pParent, &nPos)) return FALSE;
  pParent->m_items.erase(pParent->m_items.begin() + static_cast<std::ptrdiff_t>(nPos));
  return TRUE;
}

UINT CMenu::EnableMenuItem(UINT nIDItem, UINT nEnable) {
  SMenuItem* pItem = Locate(nIDItem, nEnable);
  if (!pItem) return static_cast<UINT>(-1);
  const UINT nOld = pItem->nFlags & (MF_GRAYED | MF_DISABLED);
  // MF_ENABLED is 0, so passing it clears both bits and leaves the rest: 0x0009 becomes 0x0008,
  // and 0x0001 is returned.
  pItem->nFlags = (pItem->nFlags & ~(MF_GRAYED | MF_DISABLED)) | (nEnable & (MF_GRAYED | MF_DISABLED));
  return nOld;
}

UINT CMenu::CheckMenuItem(UINT nIDItem, UINT nCheck) {
  SMenuItem* pItem = Locate(nIDItem, nCheck);
  if (!pItem) return static_cast<UINT>(-1);
  const UINT nOld = pItem->nFlags & MF_CHECKED;
  pItem->nFlags = (pItem->nFlags & ~MF_CHECKED) | (nCheck & MF_CHECKED);
  // Set on unchecking too, so an item once given a check state keeps its check box.
  pItem->bCheckable = true;
  return nOld;
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
  const SMenuItem* pItem = const_cast<CMenu*>(this)->Locate(nID, nFlags);
  return pItem ? pItem->nFlags : static_cast<UINT>(-1);
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd) const {
  VUiHost* pHost = KGetUiHost();
  const UINT nCmd = pHost ? pHost->TrackPopupMenu(*this, x, y, pWnd) : 0;
  if (nFlags & TPM_RETURNCMD) return static_cast<BOOL>(nCmd);
  if (nCmd == 0 || !pWnd) return FALSE;
  // The command travels in the low word, so just its low 16 bits reach the window.
  pWnd->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nCmd), 0), 0);
  return TRUE;
}

const SMenuItem* CMenu::FindItem(UINT nID) const { return Find<const CMenu, const SMenuItem>(*this, nID); }

SMenuItem* CMenu::FindItem(UINT nID) { return Find<CMenu, SMenuItem>(*this, nID); }

namespace {
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

std::string KMnemonicLetters(const std::string& strLabel) {
  for (size_t n = 0; n + 1 < strLabel.size(); ++n) {
    if (strLabel[n] != '&') continue;
    if (strLabel[n + 1] != '&') return std::string(1, LowerAscii(strLabel[n + 1]));
    // Steps over the second half of "&&", so that it is not taken for a mark: "A && &B" gives "b".
    ++n;
  }
  return {};
}

std::string KDropMnemonics(const std::string& strLabel, const std::string& strLetters) {
  std::string strOut;
  strOut.reserve(strLabel.size());
  for (size_t n = 0; n < strLabel.size(); ++n) {
    if (strLabel[n] == '&' && n + 1 < strLabel.size()) {
      if (strLabel[n + 1] == '&') {
        // The pair is copied whole, or its second half would count as a mark: "A&&&B" without the
        // letter "b" becomes "A&&B".
        strOut += "&&";
        ++n;
        continue;
      }
      if (strLetters.find(LowerAscii(strLabel[n + 1])) != std::string::npos) continue;
    }
    strOut += strLabel[n];
  }
  return strOut;
}
