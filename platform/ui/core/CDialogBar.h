#pragma once
// A control bar made from a child dialog template: the template's controls are the bar's
// children, WM_INITDIALOG runs OnInitDialog (whose base fills them through DoDataExchange),
// and what the controls tell the bar (WM_COMMAND the bar does not handle itself, WM_NOTIFY)
// goes on to the frame that owns it. The bar keeps the template's height; aligned on the top
// or bottom (its bar style), its frame lays it out over the frame's width (RepositionBars).

#include "platform/ui/core/CControlBar.h"

class CDataExchange;

class CDialogBar : public CControlBar {
  DECLARE_DYNAMIC(CDialogBar)
 public:
  // Creates the bar under pParentWnd from the template, with the bar style and the control id,
  // and shows it. FALSE when there is no such template or the window exists.
  virtual BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, DWORD dwBarStyle, UINT nID);
  // bSaveAndValidate: controls to members; else members to controls. FALSE when the exchange
  // failed.
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
  // The template's size in pixels.
  SIZE GetDefaultSize() const { return m_sizeDefault; }

  // The template's height and one pixel for each top or bottom border; as wide as the frame
  // when stretched, else the template's width.
  SIZE CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void OnUpdateCmdUI(CFrameWnd* /*pTarget*/, BOOL /*bDisableIfNoHandler*/) override {}

 protected:
  // The base fills the controls (UpdateData(FALSE)).
  virtual BOOL OnInitDialog();
  virtual void DoDataExchange(CDataExchange* /*pDX*/) {}
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

  SIZE m_sizeDefault{0, 0};
};
