#pragma once
// The state of a command's item (a menu item, a toolbar button, a probe) while its update
// handler runs. DoUpdate asks the target chain for the command's update handler: a handler
// that decides nothing leaves the item as it was; with no update handler, the item is enabled
// exactly when a command handler exists.

#include "platform/ui/core/CCmdTarget.h"

class CMenu;

class CCmdUI {
 public:
  virtual ~CCmdUI() = default;

  virtual void Enable(BOOL bOn = TRUE);
  // 0 unchecked, 1 checked, 2 indeterminate.
  virtual void SetCheck(int nCheck = 1);
  virtual void SetRadio(BOOL bOn = TRUE) { SetCheck(bOn ? 1 : 0); }
  virtual void SetText(const char* pszText);

  // Runs the update; TRUE when an update handler ran.
  BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);

  UINT m_nID = 0;
  UINT m_nIndex = 0;           // the item's position in its menu or bar
  CMenu* m_pMenu = nullptr;    // the menu holding the item, or null
  CObject* m_pOther = nullptr; // the bar holding the item, or null
  bool m_bEnableChanged = false;
};

// A CCmdUI for a command without an item: it starts in a given state and records what the
// update sets. The command gate asks one before a command runs.
class CCmdStateProbe : public CCmdUI {
 public:
  CCmdStateProbe(UINT nID, bool bEnabled, int nCheck = 0) : m_bEnabled(bEnabled), m_nCheck(nCheck) { m_nID = nID; }
  void Enable(BOOL bOn = TRUE) override;
  void SetCheck(int nCheck = 1) override { m_nCheck = nCheck; }
  void SetText(const char* /*pszText*/) override {}
  bool m_bEnabled;
  int m_nCheck;
};

// Updates every command item of the menu and its sub-menus through the target's chain, the
// clipboard's cached state asked again first.
void KUpdateMenuItems(CMenu& menu, CCmdTarget* pTarget);
