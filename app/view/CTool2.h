#pragma once
// The base of every tool, and the state all tools share: the current tool, the tool view that
// was last activated (the active view) and the one the mouse or keys last reached (the hover
// view), each with its document, whether a tool view is active, and the cursor settings.

#include "platform/ui/core/UiInput.h"

class CDocument;
class CToolView2;
class CWnd;

// What a tool holds of a view: the view itself.
struct CToolViewHandle {
  CToolView2* pView = nullptr;
  CToolView2* GetView() const { return pView; }
};

class CTool2 {
 public:
  // The precise flag: 1 when the tool may show the precise cross-hair (cursor 298).
  explicit CTool2(int nPreciseCursor = 0);
  // The shared pointers to the tool (current, configured) are cleared.
  virtual ~CTool2();
  CTool2(const CTool2&) = delete;
  CTool2& operator=(const CTool2&) = delete;

  virtual void OnActivateView(bool /*bActivate*/) {}
  virtual bool Activate() { return true; }
  // True when no operation is in progress.
  virtual bool Deactivate() { return m_pBusyOperation == nullptr; }
  // Over the client area (hit-test HTCLIENT): the precise cross-hair when the tool allows it
  // and General\PreciseCursors is 1, else the tool's cursor; TRUE. False elsewhere.
  virtual bool OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  virtual void OnMouseMove(UINT /*nFlags*/, int /*x*/, int /*y*/) {}
  virtual int OnMouseWheel(UINT /*nFlags*/, short /*zDelta*/, int /*x*/, int /*y*/) { return 0; }
  virtual void OnLButtonDown(UINT /*nFlags*/, int /*x*/, int /*y*/) {}
  virtual void OnLButtonDblClk(UINT /*nFlags*/, int /*x*/, int /*y*/) {}
  virtual void OnLButtonUp(UINT /*nFlags*/, int /*x*/, int /*y*/) {}
  virtual void OnRButtonDown(UINT /*nFlags*/, int /*x*/, int /*y*/) {}
  virtual void OnRButtonDblClk(UINT /*nFlags*/, int /*x*/, int /*y*/) {}
  virtual void OnRButtonUp(UINT /*nFlags*/, int /*x*/, int /*y*/) {}
  virtual void OnKeyDown(UINT /*nChar*/, UINT /*nRepCnt*/, UINT /*nFlags*/) {}
  virtual void OnChar(UINT /*nChar*/, UINT /*nRepCnt*/, UINT /*nFlags*/) {}
  virtual void OnKeyUp(UINT /*nChar*/, UINT /*nRepCnt*/, UINT /*nFlags*/) {}
  virtual void Configure() {}
  virtual void Reserved() {}
  // Reads General\PreciseCursors (default 0) into the shared setting.
  virtual void ReloadSettings();
  virtual void OnBeforePaint(CToolViewHandle* /*pView*/) {}
  virtual void OnAfterPaint(CToolViewHandle* /*pView*/) {}
  virtual void Suspend(bool /*bSuspend*/) {}

  int GetToolId() const { return m_nToolId; }

  static CTool2* GetCurrentTool() { return s_pCurrentTool; }
  static void SetCurrentTool(CTool2* pTool) { s_pCurrentTool = pTool; }
  // The tool the shown options dialog configures; null while none is shown or once that tool
  // is destroyed.
  static CTool2* GetConfiguredTool() { return s_pConfiguredTool; }
  static void SetConfiguredTool(CTool2* pTool) { s_pConfiguredTool = pTool; }
  static CToolViewHandle* GetActiveViewHandle() { return s_pActiveView; }
  static CToolViewHandle* GetHoverViewHandle() { return s_pHoverView; }
  static CToolView2* GetActiveView() { return s_pActiveView ? s_pActiveView->GetView() : nullptr; }
  static CToolView2* GetHoverView() { return s_pHoverView ? s_pHoverView->GetView() : nullptr; }
  static CDocument* GetActiveDocument() { return s_pActiveDocument; }
  static CDocument* GetHoverDocument() { return s_pHoverDocument; }
  static void SetActiveView(CToolViewHandle* pView, CDocument* pDoc) {
    s_pActiveView = pView;
    s_pActiveDocument = pDoc;
  }
  static void SetHoverView(CToolViewHandle* pView, CDocument* pDoc) {
    s_pHoverView = pView;
    s_pHoverDocument = pDoc;
  }
  static bool IsDrawingViewActive() { return s_bDrawingViewActive; }
  static void SetDrawingViewActive(bool b) { s_bDrawingViewActive = b; }
  static int GetPreciseCursorsSetting() { return s_nPreciseCursors; }
  // The tool manager's tool, through the function the manager registers; null without one.
  static CTool2* GetManagedTool() { return s_pfnManagedTool ? s_pfnManagedTool() : nullptr; }
  static void SetManagedToolSource(CTool2* (*pfn)()) { s_pfnManagedTool = pfn; }

 protected:
  void* m_pBusyOperation = nullptr;  // not null while an operation must not be cut off
  int m_nPreciseCursor;
  HCURSOR m_hCursor;
  int m_nToolId = -1;

 private:
  static CTool2* s_pCurrentTool;
  static CTool2* s_pConfiguredTool;
  static CToolViewHandle* s_pActiveView;
  static CDocument* s_pActiveDocument;
  static CToolViewHandle* s_pHoverView;
  static CDocument* s_pHoverDocument;
  static bool s_bDrawingViewActive;
  static HCURSOR s_hPreciseCursor;
  static int s_nPreciseCursors;
  static CTool2* (*s_pfnManagedTool)();
};

enum : UINT { IDC_PRECISE_CROSS = 298 };
