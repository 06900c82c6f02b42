#pragma once
// The filter-effect editor's tab: the canvas view under a bar of primitive buttons ("Primitives:"
// and one picture button per primitive kind, the chosen tool shown pressed, each named by its
// tip), laid out by the frame like the drawing tab's bars.

#include <array>

#include "platform/ui/controls/CToolTipCtrl.h"
#include "platform/ui/controls/CtlButtons.h"
#include "platform/ui/core/CDialogBar.h"
#include "platform/ui/core/CMDIFrameWnd.h"

enum : UINT { IDR_FEEDITOR = 134, IDD_FE_PRIMITIVES = 300 };

// The bar of primitive tools: the template's label and buttons become a row of 16 x 15
// pictures (data/icons/<command>.svg) in flat buttons; the buttons follow their commands'
// states (the creation tool checked) when the program is idle.
class CFePrimitiveBar : public CDialogBar {
  DECLARE_DYNAMIC(CFePrimitiveBar)
 public:
  static constexpr int kButtons = 16;
  static constexpr int kButtonWidth = 23, kButtonHeight = 22;
  CKelmBitmapButton& GetButton(int nIndex) { return m_buttons[static_cast<size_t>(nIndex)]; }
  CToolTipCtrl& GetTips() { return m_tips; }
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  BOOL OnInitDialog() override;

 private:
  std::array<CKelmBitmapButton, kButtons> m_buttons;
  CToolTipCtrl m_tips;
};

class CFeEditorFrm : public CMDIChildWnd {
  DECLARE_DYNCREATE(CFeEditorFrm)
 public:
  CFePrimitiveBar& GetPrimitiveBar() { return m_wndPrimitives; }
  // The editor's title, with "*" while it holds changes the drawing has not taken.
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;

 protected:
  BOOL OnCreateClient(CCreateContext* pContext) override;
  int OnCreate() override;

 private:
  CFePrimitiveBar m_wndPrimitives;
};
