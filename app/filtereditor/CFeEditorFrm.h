#pragma once
// The filter-effect editor's tab: the canvas view under a bar of primitive buttons ("Primitives:"
// and one button per primitive kind), laid out by the frame like the drawing tab's bars.

#include "platform/ui/core/CDialogBar.h"
#include "platform/ui/core/CMDIFrameWnd.h"

enum : UINT { IDR_FEEDITOR = 134, IDD_FE_PRIMITIVES = 300 };

class CFeEditorFrm : public CMDIChildWnd {
  DECLARE_DYNCREATE(CFeEditorFrm)
 public:
  CDialogBar& GetPrimitiveBar() { return m_wndPrimitives; }

 protected:
  BOOL OnCreateClient(CCreateContext* pContext) override;
  int OnCreate() override;

 private:
  CDialogBar m_wndPrimitives;
};
