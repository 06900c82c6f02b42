#pragma once
// Docking bars that host windows: CSizingControlBar is a control bar shown as a pane of its
// frame (a caption, docking on the sides it allows, floating, resizable), whose first child
// fills its client area; the CF and CFG variants differ only in how the toolkit draws the
// caption. cdxCDynamicBar hosts one child dialog (a CDynamicDialog of a template) that it
// creates as that child, and starts at the dialog's size.

#include "platform/ui/core/CControlBar.h"
#include "platform/ui/core/CDynamicDialog.h"

class CSizingControlBar : public CControlBar {
  DECLARE_DYNAMIC(CSizingControlBar)
 public:
  // Creates the bar under the frame with its title, control id and window style; it is shown
  // when the style has WS_VISIBLE (0x10000000). FALSE when the host refuses its pane.
  virtual BOOL Create(const char* pszTitle, CWnd* pParentWnd, UINT nID, DWORD dwStyle);
  void OnUpdateCmdUI(CFrameWnd* /*pTarget*/, BOOL /*bDisableIfNoHandler*/) override {}

  // The six minimum extents: docked on the top or bottom, on the left or right, and floating.
  SIZE m_szMinHorz{32, 32};
  SIZE m_szMinVert{32, 32};
  SIZE m_szMinFloat{32, 32};

 protected:
  void OnSize(UINT nType, int cx, int cy) override;
};

class CSizingControlBarCF : public CSizingControlBar {
  DECLARE_DYNAMIC(CSizingControlBarCF)
};

class CSizingControlBarCFG : public CSizingControlBarCF {
  DECLARE_DYNAMIC(CSizingControlBarCFG)
};

// A sizing bar hosting one dialog.
class cdxCDynamicBar : public CSizingControlBarCFG {
  DECLARE_DYNAMIC(cdxCDynamicBar)
 public:
  // The dialog the bar hosts (not owned), made by Create from the child dialog template.
  void SetDialog(CDynamicDialog* pDialog, UINT nIDTemplate) {
    m_pDialog = pDialog;
    m_nIDTemplate = nIDTemplate;
  }
  CDynamicDialog* GetDialog() const { return m_pDialog; }
  BOOL Create(const char* pszTitle, CWnd* pParentWnd, UINT nID, DWORD dwStyle) override;

 protected:
  void OnDestroy() override;
  CDynamicDialog* m_pDialog = nullptr;
  UINT m_nIDTemplate = 0;
};
