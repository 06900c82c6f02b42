#pragma once
// The pattern editing window: a drawing document under a generated name that is never saved,
// and a child frame split into the drawing view above and the tiled pattern view below (at
// height 0 until the user drags the bar). No document template names them; they are made by
// runtime class.

#include "app/doc/CSorvaleDoc.h"
#include "platform/ui/controls/CSplitterWnd.h"
#include "platform/ui/core/CMDIFrameWnd.h"
#include "platform/ui/core/CView.h"

class CPatternDoc : public CSorvaleDoc {
  DECLARE_DYNCREATE(CPatternDoc)
 public:
  // Named "Pattern_" and the calendar time in whole seconds.
  CPatternDoc();
  const CString& GetPatternName() const { return m_strPatternName; }
  // Saving writes nothing and fails.
  BOOL DoSave(const char* pszPathName, BOOL bReplace) override;
  BOOL OnSaveDocument(const char* pszPathName) override;

 private:
  CString m_strPatternName;
};

class CPatternChildFrame : public CMDIChildWnd {
  DECLARE_DYNCREATE(CPatternChildFrame)
 public:
  CSplitterWnd& Splitter() { return m_wndSplitter; }
  // Updates the main frame's title only; the child's caption stays.
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;

 protected:
  // A static splitter of two rows: the drawing view at half the client height above, the
  // tiled pattern view at height 0 below; FALSE when any step fails.
  BOOL OnCreateClient(CCreateContext* pContext) override;

 private:
  CSplitterWnd m_wndSplitter;
};

// The view a pattern template would name: prints through the framework and draws nothing.
class CPatternView : public CView {
  DECLARE_DYNCREATE(CPatternView)
 public:
  void OnDraw(CDC* /*pDC*/) override {}

 protected:
  void OnFilePrint() { DoFilePrint(true); }
  void OnFilePrintDirect() { DoFilePrint(false); }
  void OnFilePrintPreview() { DoFilePrintPreview(); }
  DECLARE_MESSAGE_MAP()
};
