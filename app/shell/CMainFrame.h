#pragma once
// The main window: a multiple-document frame whose children are tabs, with the File menu.

#include "app/doc/CCoordinatedDocument.h"
#include "platform/ui/core/CMDIFrameWnd.h"

class CMainFrame : public CMDIFrameWnd {
  DECLARE_DYNCREATE(CMainFrame)
 public:
  // Creates the frame, titled with string 128, with its menu.
  BOOL LoadFrame(UINT nIDResource, CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
  // The menu the frame shows: File with Open and Exit.
  static CMenu BuildMenu();
};

// A drawing's tab: the frame of one file, which keeps the file's documents in step.
class CChildFrame : public CMDIChildWnd, public CDocCoordinator {
  DECLARE_DYNCREATE(CChildFrame)
 public:
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;

 protected:
  BOOL OnCreateClient(CCreateContext* pContext) override;
  // A file that opened as an empty drawing: the source tab would show its text and problems.
  LRESULT OnShowSourceErrors(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};
