#pragma once
// Docking bars that host windows: CSizingControlBar is a control bar shown as a pane of its
// frame (a caption, docking on the sides it allows, floating, resizable), whose first child
// fills its client area; the CF and CFG variants differ only in how the toolkit draws the
// caption. cdxCDynamicBar hosts one dialog window that it creates as that child.
// CDynamicDialog lays its controls out by anchors: each control keeps the rectangle it had when
// added and moves by percentages of how much the dialog has grown since then, so sizes never
// drift however often the dialog is resized.

#include <vector>

#include "platform/ui/core/CControlBar.h"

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

// A window whose controls follow its size by anchors.
class CDynamicDialog : public CWnd {
  DECLARE_DYNAMIC(CDynamicDialog)
 public:
  // The control keeps its rectangle now; when the dialog has grown by (dx, dy) since the
  // control was added, its left moves by dx * nLeft / 100, its top by dy * nTop / 100, its right
  // by dx * nRight / 100 and its bottom by dy * nBottom / 100.
  void AddSzControl(CWnd* pControl, int nLeft, int nTop, int nRight, int nBottom);
  // Forgets a control (before it is destroyed).
  void RemoveSzControl(CWnd* pControl);

 protected:
  void OnSize(UINT nType, int cx, int cy) override;

 private:
  struct SAnchor {
    CWnd* pControl;
    RECT rcFirst;
    SIZE szDialogFirst;
    int nLeft, nTop, nRight, nBottom;
  };
  std::vector<SAnchor> m_anchors;
};

// A sizing bar hosting one dialog.
class cdxCDynamicBar : public CSizingControlBarCFG {
  DECLARE_DYNAMIC(cdxCDynamicBar)
 public:
  // The dialog the bar hosts (not owned); created by Create as the bar's child, over the
  // bar's client area, with the given id.
  void SetDialog(CDynamicDialog* pDialog, UINT nDialogID) {
    m_pDialog = pDialog;
    m_nDialogID = nDialogID;
  }
  CDynamicDialog* GetDialog() const { return m_pDialog; }
  BOOL Create(const char* pszTitle, CWnd* pParentWnd, UINT nID, DWORD dwStyle) override;

 protected:
  void OnDestroy() override;
  CDynamicDialog* m_pDialog = nullptr;
  UINT m_nDialogID = 0;
};
