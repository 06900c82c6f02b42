#pragma once
// Frames: a window holding a view (the pane with id AFX_IDW_PANE_FIRST fills its client area)
// and passing commands to the active view first, then to itself, then to the application.
// Frames made from a runtime class delete themselves once destroyed. Closing a frame closes
// the document when it is the document's last frame, after asking whether to save changes; the
// application's main frame closes every document and ends the message loop.

#include "platform/ui/core/CMenu.h"
#include "platform/ui/core/CWnd.h"

class CDocument;
class CView;
struct CCreateContext;

enum : UINT { AFX_IDW_PANE_FIRST = 0xE900 };

class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)
 public:
  // Creates the frame under pParent, with its view when the context names one.
  virtual BOOL LoadFrame(UINT nIDResource, CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
  // A view of the context's class as the pane child, added to the context's document.
  CView* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

  virtual CView* GetActiveView() const { return m_pViewActive; }
  virtual void SetActiveView(CView* pViewNew);
  virtual CDocument* GetActiveDocument();
  // Initial update of the frame's views, then the view becomes active and the frame is shown.
  void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
  virtual void ActivateFrame(int nCmdShow = -1);
  // Takes the title from the active document.
  virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
  // Gives the pane child the whole client area.
  virtual void RecalcLayout(BOOL bNotify = TRUE);

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, SHandlerInfo* pHandlerInfo) override;

  // The frame's menu, mirrored by its peer.
  void SetMenu(const CMenu& menu);
  const CMenu& GetMenu() const { return m_menu; }

  UINT m_nIDHelp = 0;  // the resource id the frame was loaded with

  // Help mode (CFrameHelp.cpp): the help cursor shows and the mouse is captured until a click,
  // which asks the application for help on the clicked window's frame (HID_BASE_RESOURCE plus
  // its m_nIDHelp), or Escape or a right click, which leave without help. Other messages are
  // dispatched meanwhile. Nothing happens while help mode runs already.
  void OnContextHelp();
  bool IsInHelpMode() const { return m_bHelpMode; }

 protected:
  virtual BOOL OnCreateClient(CCreateContext* pContext);
  int OnCreate() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnClose() override;
  void OnDestroy() override;
  void PostNcDestroy() override { delete this; }

  CView* m_pViewActive = nullptr;  // not retained: a child view
  CCreateContext* m_pContext = nullptr;  // from LoadFrame to OnCreate only
  CMenu m_menu;
  bool m_bHelpMode = false;
};
