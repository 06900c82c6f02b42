#pragma once
// A tab control whose tabs can be disabled. A 16-bit mask holds one bit per tab (all set at
// first); tabs from index 16 on have no bit and count as disabled. A disabled tab is drawn
// engraved and cannot be chosen with the mouse or the arrow keys, which skip to the nearest
// enabled tab without wrapping and are consumed even when there is none.

#include "platform/ui/controls/CTabCtrl.h"

class CBitmap;

class CTabCtrlWithDisable : public CTabCtrl {
  DECLARE_DYNAMIC(CTabCtrlWithDisable)
 public:
  // Takes the place of the dialog item; when tab 0 is disabled, selects the next enabled tab
  // searching from tab 1 with wrap-around.
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
  // The new tab is enabled; the bits of the tabs after it move up one place (bit 15 is lost).
  int InsertItem(int nItem, const TCITEM& item);
  int InsertItem(int nItem, const char* pszText) {
    TCITEM item;
    item.mask = TCIF_TEXT;
    item.strText = pszText ? pszText : "";
    return InsertItem(nItem, item);
  }
  // The tab shows the bitmap (as image nItem); light grey 0xC0C0C0 is transparent.
  void SetTabBitmap(int nItem, CBitmap* pBitmap);
  // Asks and notifies as a click does; FALSE when refused.
  BOOL SelectTab(int nItem);
  // Sets or clears the tab's bit and redraws.
  void EnableTab(int nItem, BOOL bEnable);

  virtual BOOL IsTabEnabled(int nItem) const;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // The nearest enabled tab that way.
  BOOL SelectNeighbour(bool bBack) override;
  WORD GetEnabledMask() const { return m_wEnabled; }

 protected:
  virtual void DrawTabText(CDC* pDC, const RECT& rc, const std::string& strText, bool bDisabled);
  virtual void DrawTabBitmap(CDC* pDC, const RECT& rc, const SCtlPicture& picture, bool bDisabled);
  // A disabled tab under the pointer is refused.
  BOOL OnSelChanging(int nItem) override;
  void DrawItem(CDC* pDC, int nItem, const RECT& rcItem, bool bSelected) override;

 private:
  // The nearest enabled tab from nFrom stepping by nStep, without wrapping; -1 when none.
  int FindEnabled(int nFrom, int nStep) const;
  WORD m_wEnabled = 0xFFFF;
};
