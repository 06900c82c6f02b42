#pragma once
// The filter-effect editor's canvas: a scroll view over the diagram of the editor document's
// working filter, built once from the document and then kept in step with its hints, painted
// into the window's backing bitmap; mouse gestures become the document's commands.

#include "app/filtereditor/CFeDiagram.h"
#include "platform/ui/controls/CImageList.h"
#include "platform/ui/core/CScrollView.h"

class CFeEditorDoc;

// Cursors of the editor: a creation tool, a taken input, a link that may drop, a cycle.
enum : UINT { IDC_FE_CREATE = 10011, IDC_FE_TAKEN = 10012, IDC_FE_DROP = 10013, IDC_FE_CYCLE = 10014 };

class CFeEditorView : public CScrollView {
  DECLARE_DYNCREATE(CFeEditorView)
  DECLARE_MESSAGE_MAP()
 public:
  CFeEditorDoc* GetEditorDoc() const;
  CFeDiagramSync& GetDiagram() { return m_diagram; }

  void OnInitialUpdate() override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  void OnDraw(CDC* pDC) override;
  BOOL OnScrollBy(SIZE sizeScroll, BOOL bDoScroll = TRUE) override;

 protected:
  BOOL OnEraseBkgnd(CDC*) override { return FALSE; }
  void OnLButtonDown(UINT nFlags, POINT pt) override;
  void OnMouseMove(UINT nFlags, POINT pt) override;
  void OnLButtonUp(UINT nFlags, POINT pt) override;
  void OnCaptureChanged(CWnd* pWnd) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnEditDelete();
  void OnUpdateEditDelete(CCmdUI* pCmdUI);
  void OnFilePrint();
  void OnFilePrintPreview();

 private:
  // The scroll sizes follow the diagram's extent.
  void SyncExtent();

  CFeDiagramSync m_diagram;
  CImageList m_images;
  bool m_bCaptured = false;
};
