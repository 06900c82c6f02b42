#pragma once
// A view: a self-painting child of a frame that shows one document. Painting draws into the
// backing bitmap through OnDraw; commands go to the view, then to its document.

#include "platform/ui/core/CWnd.h"

class CDC;
class CDocument;
class CFrameWnd;

class CView : public CWnd {
  DECLARE_DYNAMIC(CView)
 public:
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }
  // The nearest frame above the view.
  CFrameWnd* GetParentFrame() const;

  virtual void OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
  // The base invalidates the whole view.
  virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
  virtual void OnPrepareDC(CDC* /*pDC*/) {}
  virtual void OnDraw(CDC* pDC) = 0;
  // The frame made this view active (bActivate) or another one; the base gives an activated
  // view the focus.
  virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, SHandlerInfo* pHandlerInfo) override;

  CDocument* m_pDocument = nullptr;  // not retained: the document outlives its views or detaches them

 protected:
  void OnPaint() override;
  void OnDestroy() override;
  // Views are made from their runtime class and delete themselves once destroyed.
  void PostNcDestroy() override { delete this; }
};
