#pragma once
// A view: a self-painting child of a frame that shows one document. Painting draws into the
// backing bitmap through OnDraw; commands go to the view, then to its document.

#include "platform/ui/core/CWnd.h"

class CDC;
class CPrintDC;
struct CPrintInfo;
class CDocument;
class CFrameWnd;

// The printing commands: Print Setup, Print (with the print dialog), Print Direct (without),
// Print Preview.
enum : UINT { ID_FILE_PRINT_SETUP = 57606, ID_FILE_PRINT = 57607, ID_FILE_PRINT_DIRECT = 57608, ID_FILE_PRINT_PREVIEW = 57609 };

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

  // Printing. A job runs OnPreparePrinting (FALSE cancels it), OnBeginPrinting, then for each
  // page OnPrepareDC and OnPrint, and OnEndPrinting. The base OnPreparePrinting calls
  // DoPreparePrinting, which makes the job one page long; the base OnPrint draws the page
  // with OnDraw on the printing context.
  virtual BOOL OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }
  virtual void OnBeginPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}
  virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}
  BOOL DoPreparePrinting(CPrintInfo* pInfo);
  // Runs a whole job of one page into the context; FALSE when preparation refused it or the
  // page ended with m_bContinuePrinting cleared.
  BOOL PrintOnePage(CPrintDC* pDC, CPrintInfo* pInfo);
  // One page through the host, titled by the document: printed with or without the print
  // dialog, or shown in the preview. An EPrintResult.
  int DoFilePrint(bool bDialog);
  int DoFilePrintPreview();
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
