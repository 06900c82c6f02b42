#pragma once
// The tool options bar's dialog (417): the tool selector (the current tool's picture; a click
// opens a menu of every tool), the lock that makes the creating tools share one paint style,
// and the area where the current tool's own dialog shows. The tool's dialog is made when the
// tool becomes current and destroyed when another takes its place; the controls are enabled
// only while a drawing has the focus.

#include <memory>

#include "app/notify/AppUIHints.h"
#include "app/palettes/CDOMDlg.h"
#include "app/tools/ToolDialogs.h"
#include "platform/ui/core/CDynamicDialog.h"
#include "platform/ui/core/CMenu.h"

class CTool2;

enum : UINT { IDD_TOOL_OPTIONS = 417, IDC_TOOL_PLACEHOLDER = 1279, IDC_TOOL_SELECTOR = 3304, IDC_TOOL_LOCK = 3307 };

class CToolOptionsDlg : public CDynamicDialog, public VAppUIListener {
  DECLARE_DYNAMIC(CToolOptionsDlg)
 public:
  CToolOptionsDlg();
  ~CToolOptionsDlg() override;

  // Shows the dialog of the tool id (none for an id without one); nothing for the id shown.
  void SelectToolDialog(int nToolId, CTool2* pTool);
  // The dialog shown, or null.
  CToolDlg2* GetToolDialog() const { return m_pToolDlg.get(); }
  int GetShownToolId() const { return m_nShownId; }
  // Every control of this dialog and of the tool's dialog.
  void EnableControls(bool bEnable);
  const CMenu& GetToolMenu() const { return m_menu; }
  // Where the tool's dialog shows (client pixels), as large as the largest one.
  const RECT& GetPlaceholder() const { return m_rcPlaceholder; }

  void OnNewTool(const CUIHintNewTool& hint) override;
  void OnZoomChange(const CUIHintZoomChange& hint) override;
  void OnDocFocusChange(const CUIHintDocFocusChange& hint) override;

 protected:
  BOOL OnInitDialog() override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

 private:
  static constexpr UINT kRefreshZoomMessage = WM_APP + 0x177;
  void DestroyToolDialog();
  void OnLock();
  void OnSelector();

  CKelmBitmapButton m_lock, m_selector;
  std::unique_ptr<CToolDlg2> m_pToolDlg;
  int m_nShownId = 0;
  CTool2* m_pShownTool = nullptr;
  RECT m_rcPlaceholder{0, 0, 0, 0};
  CMenu m_menu;
  bool m_bEnabled = false;
  bool m_bZoomRefreshPosted = false;
};

// The pictures of the tool options bar and the tools' dialogs, from the data folder's icons;
// how many were registered.
int KRegisterToolOptionIcons(KSvgPictureRenderer pfnRender);
// The largest window any tool's dialog takes (the bar's area for them), from their templates.
SIZE KLargestToolDialogSize();
