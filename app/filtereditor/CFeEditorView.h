#pragma once
// The filter-effect editor's canvas: a scroll view over the diagram of the editor document's
// working filter, built once from the document and then kept in step with its hints, painted
// into the window's backing bitmap; mouse gestures become the document's commands.

#include "app/filtereditor/CFeDiagram.h"
#include "platform/ui/controls/CDibToolTip.h"
#include "platform/ui/controls/CImageList.h"
#include "platform/ui/controls/CToolTipCtrl.h"
#include "platform/ui/core/CScrollView.h"

class CFeEditorDoc;

// The node icons (22, 18 x 18: the sixteen primitive kinds, then the six standard inputs) from
// data/icons/230.svg on; a missing picture leaves an empty place. The number of icons drawn.
int KLoadFeNodeIcons(CImageList& images);

// Cursors of the editor: a creation tool, a taken input, a link that may drop, a cycle.
enum : UINT { IDC_FE_CREATE = 10011, IDC_FE_TAKEN = 10012, IDC_FE_DROP = 10013, IDC_FE_CYCLE = 10014 };
// Edit > Properties...: the property sheet of the active node's primitive (as a double click).
enum : UINT { ID_FE_PROPERTIES = 32801 };

class CFeEditorView : public CScrollView {
  DECLARE_DYNCREATE(CFeEditorView)
  DECLARE_MESSAGE_MAP()
 public:
  CFeEditorDoc* GetEditorDoc() const;
  CFeDiagramSync& GetDiagram() { return m_diagram; }
  // The popup that shows the preview of the node under the resting pointer.
  CDibToolTip& GetPreviewTip() { return m_previewTip; }
  // Resting this long over a node shows its preview.
  static constexpr UINT kHoverTimer = 2, kHoverMs = 400;
  // While a drag rests near an edge the view scrolls a step this often.
  static constexpr UINT kAutoScrollTimer = 1, kAutoScrollMs = 200;
  // The tips naming nodes without a preview (one tool per node, over its body).
  CToolTipCtrl& GetNodeTips() { return m_nodeTips; }
  const CImageList& GetImages() const { return m_images; }

  void OnInitialUpdate() override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  void OnDraw(CDC* pDC) override;
  BOOL OnScrollBy(SIZE sizeScroll, BOOL bDoScroll = TRUE) override;

 protected:
  int OnCreate() override;
  BOOL OnEraseBkgnd(CDC*) override { return FALSE; }
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnMouseLeave() override;
  void OnLButtonDown(UINT nFlags, POINT pt) override;
  void OnMouseMove(UINT nFlags, POINT pt) override;
  void OnLButtonUp(UINT nFlags, POINT pt) override;
  void OnCaptureChanged(CWnd* pWnd) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnEditDelete();
  void OnUpdateEditDelete(CCmdUI* pCmdUI);
  void OnLButtonDblClk(UINT nFlags, POINT pt) override;
  void OnProperties();
  void OnUpdateProperties(CCmdUI* pCmdUI);
  void OnFilePrint();
  void OnFilePrintPreview();
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

 private:
  // The scroll sizes follow the diagram's extent.
  void SyncExtent();
  void EndHover();
  // One tip tool per node over its body at the present scroll position.
  void SyncNodeTips();
  void StopAutoScroll();
  // The primitive of the active node while no drag goes on, or null.
  VIVectorObject* GetActivePrimitive() const;

  CFeDiagramSync m_diagram;
  CImageList m_images;
  bool m_bCaptured = false;
  CDibToolTip m_previewTip;
  CDiagNodeWithPreview* m_pHover = nullptr;  // the node the pointer rests on
  CToolTipCtrl m_nodeTips;
  std::vector<int> m_tipIds;  // the node tooltip ids with a tool
  int m_nAutoScroll = 0;      // CFeDiagramSync::kScroll bits armed
};
