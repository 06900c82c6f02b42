#pragma once
// The canvas of a drawing document. It renders the document's object model through the render
// engine into an off-screen surface, only for the area that needs it, composes the result over
// the canvas background (button face outside the page, white on it) and copies it to the
// window. A paint with nothing pending only copies the composed image again. While a render
// runs, the engine's progress calls present what is done at most once a second. A scroll by
// whole pixels moves the composed image and renders only the band it uncovers. Widgets draw
// behind (pass -1) and over (pass 1) the drawing, the tools' annotations between them.

#include <functional>
#include <memory>
#include <string>

#include "app/view/CToolView2.h"
#include "kgdi/CKGdiContext.h"
#include "render/CShapeBoundsCache.h"
#include "platform/memory/KMemoryManager.h"
#include "svgdecode/core/CVectorKelmWorld.h"
#include "svgdecode/core/VListener.h"

class CSorvaleDoc;
class CVectorKGDIRenderEngine;
class VBaseStatusPane;

// The grid and guide settings a drawing view was last given (the main frame hands them to
// every view); the grid and guide widgets draw them.
struct SViewGridSettings {
  bool bGridShown = false;
  int nGridUnits = 2;
  int nGridSpaceX = 50;
  int nGridSpaceY = 50;
  COLORREF crGrid = 0x808080;
  bool bGuidesShown = false;
  COLORREF crGuide = 0;
};

class CSorvaleView : public CToolView2, public VListener {
  DECLARE_DYNCREATE(CSorvaleView)
 public:
  CSorvaleView();
  ~CSorvaleView() override;

  CSorvaleDoc* GetDocument() const;
  // The image pane names this view's drawing and its size: the active drawing window's, from
  // its activation on (and as its title or size changes), whatever the pointer does.
  void ShowImageInfo();
  // " Image: None" when the pane names this view's drawing (its window is left or closes).
  void HideImageInfo();

  // Enables layout and shows the document at 100 %.
  void OnInitialUpdate() override;
  // Hint -1: the document was reloaded; anything else repaints the view.
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  // A printing context (CPrintDC) gets the page instead of the canvas: see PrintPage.
  void OnDraw(CDC* pDC) override;
  // Prints the page and clears m_bContinuePrinting when the printer refused it.
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
  // The drawing fitted into the printing context's page and centred on white, drawn into the
  // context's band of rows; sent in strips to a printer, drawn whole for the preview. False
  // when a strip was refused, the band could not be made or the user stopped the job with
  // Escape (the context is then cancelled). Progress shows, as for a render, once the job has
  // run a second.
  bool PrintPage(CPrintDC* pDC);
  // Renders the drawing fitted into a w x h page and centred, the nRows rows from nTop, into
  // the page context over transparent pixels (the screen's premultiplied format). False when
  // the band cannot be made.
  bool RenderPage(int w, int h, int nTop, int nRows, CKGdiContext& page);
  void RecalcLayout(const RECT* pClientRect) override;
  void OnViewChanged(const ViewPort& previous) override;
  // The render's progress: presents when a second has passed since the last present. Once a
  // render has run a second, the status bar shows its progress and a held Escape stops it:
  // then 0 (stop), and the paint keeps what was drawn and says so. Otherwise 1 (go on).
  int OnBroadcast(int nCode, int nData) override;
  // Whether the render under way is to stop: stopped by Escape, or, on the screen, interrupted
  // by input waiting in the queue (ShouldInterruptDrawing); an interrupted render leaves its
  // area pending for the paint after that input. A look at the queue polls the display, so it
  // is taken at the first question and then at every kInterruptPoll-th question on which at
  // least kInterruptLookSeconds of m_interruptClock have passed since the last look: a render
  // of a small area of a large drawing asks between each of its elements.
  bool ShouldStopRender();
  static constexpr unsigned kInterruptPoll = 32;
  static constexpr double kInterruptLookSeconds = 0.004;
  // Seconds of a steady clock for those looks (a test may set another); apart from the tick
  // count that times progress and presents.
  std::function<double()> m_interruptClock;
  // How long a render runs before it shows progress and listens for Escape, in milliseconds.
  static constexpr DWORD kSlowRender = 1000;

  // The client area will be rendered again at the next paint (it does not invalidate). A caller
  // that changed the drawing without the document announcing where (bPlaced false) makes the
  // partial renders find every shape's extent afresh.
  void InvalidateViewRect(const RECT& rc, bool bPlaced = false);
  // While set, an update of a drawing with no pending area paints only where the selection's
  // overlay was and is (a gesture that changes the selection alone).
  void LimitUpdatesToOverlay(bool bLimit) { m_bOverlayUpdate = bLimit; }
  // How many shapes' extents the view keeps between renders.
  size_t GetKnownShapeCount() const { return m_shapeBounds.GetCount(); }
  // How many elements it holds an entry for, known or forgotten.
  size_t GetHeldShapeCount() const { return m_shapeBounds.GetHeldCount(); }
  // The frame's title: the document title, "*" when modified, and the zoom " [100%]".
  void UpdateTitle();

  // Grid (widget 2) and guide (widget 3) settings; each is kept, reaches its widget and lays
  // the view out again (the widget part does nothing without the widget).
  void ShowGrid(bool bShow);
  void SetGridUnits(int nUnit);
  void SetGridSpacingX(int nSpacing);
  void SetGridSpacingY(int nSpacing);
  void SetGridColor(int r, int g, int b);
  void ShowGuides(bool bShow);
  void SetGuideColor(int r, int g, int b);
  // The main frame's View settings, applied to this view and to every drawing view.
  void ApplyViewSettings();
  static void ApplyViewSettingsToAll();
  // Draws a packed DIB (header, colour table, rows, in one memory-manager block) unscaled at
  // (x, y); true when every row was drawn. False for a null handle, a failed lock, or a header,
  // colour table or rows that do not fit in the block.
  static bool DrawDibToDC(CDC* pDC, HGLOBAL hDib, int x, int y);
  // The engine lent to tools for hit tests and bounds.
  CVectorKGDIRenderEngine* GetToolEngine() const { return m_pToolEngine.get(); }
  const SViewGridSettings& GetGridSettings() const { return m_gridSettings; }

  // The drawing's area that the view shows, in user units (what Paste centres on).
  CKRect GetVisibleWorldRect() const;

  // A failed print (kPrintFailed) reported in a box; other results say nothing.
  static void ReportPrint(int nResult);

  // The image pane's text for the document: its title and size with units.
  std::string GetImageText() const;

  // What the last paint rendered, and how many paints rendered at all.
  int GetRenderCount() const { return m_nRenders; }
  const RECT& GetLastRenderRect() const { return m_lastRenderRect; }
  // True while part of the canvas waits to be rendered (a paint to come, or one interrupted).
  bool IsRedrawPending() const { return m_bRedrawPending; }

  // "Fit Window to Image" and "Fit Image to Window".
  static constexpr UINT kCmdFitWindowToImage = 32857;
  static constexpr UINT kCmdFitImageToWindow = 32916;

 protected:
  int OnCreate() override;
  void OnDestroy() override;
  // The cursor's world position in the position pane, the image in the image pane (once for
  // the application), and a request for WM_MOUSELEAVE.
  void OnMouseMove(UINT nFlags, POINT point) override;
  // The position pane goes back to the help text; the image pane keeps the active drawing.
  void OnMouseLeave() override;

 private:
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void NudgeSelection(UINT nChar);
  static constexpr int kToolSelect = 3002;
  void Reset(bool bFirst);
  void DrawAnnotations(CDC* pDC);
  // The client rectangle the selection's overlay covers (its box, handles and outlines); false
  // while another overlay shows or it cannot be told.
  bool OverlayRect(RECT& rc);
  void OnFitWindowToImage() { FitWindowToImage(m_viewPort.documentRect); }
  void OnFitImageToWindow() { FitImageToWindow(); }
  // Tabs are always maximised: the window cannot fit the drawing.
  void OnUpdateFitWindowToImage(CCmdUI* pCmdUI);
  void OnUpdateFitImageToWindow(CCmdUI* pCmdUI);
  // Print, Print Direct and Print Preview, one page each; a failure is reported in a box.
  void OnFilePrint() { ReportPrint(DoFilePrint(true)); }
  void OnFilePrintDirect() { ReportPrint(DoFilePrint(false)); }
  void OnFilePrintPreview() { ReportPrint(DoFilePrintPreview()); }
  LRESULT OnShowRenderLimits(WPARAM wParam, LPARAM lParam);
  LRESULT OnShowRenderStopped(WPARAM wParam, LPARAM lParam);
  // The share of the drawing's elements rendered so far, in per cent (at most 99).
  int RenderPercent();
  // The commands on the selection (SelectionCommands).
  void OnSelectionCommand(UINT nId);
  void OnUpdateSelectionCommand(CCmdUI* pCmdUI);
  void Present();
  static DWORD Now();
  // The sample grid every render of the view draws on: the world-to-screen transform of the
  // mapping the view last changed to other than by whole pixels, and where the grid's origin
  // lies in the client now. Renders of the same scale hand the drawing the very same
  // coordinates wherever the view was scrolled, only the surface lies elsewhere on the grid, so
  // moved pixels are those a new render would give (the rasteriser's rounding and curve
  // flattening depend on where a shape lies, not on the clip).
  // The grid is cut into tiles of the client's size when it was made, the first one where the
  // client then lay; each part of a render in one tile is drawn on a surface whose origin is
  // the tile's, so every pixel is drawn at the same device place by every render.
  struct SRenderGrid {
    CKMatrix3x3 transform;
    int x = 0, y = 0;
    int tileLeft = 0, tileTop = 0, tileWidth = 64, tileHeight = 64;
  };
  // A grid of the current mapping, its tiles the client.
  void MakeGrid();
  // Makes the grid rectangle of the render surface transparent.
  void ClearRenderSurface(const RECT& rc);
  // Whether the mapping is the grid's transform moved by whole pixels (x, y), to within what
  // no pixel shows.
  static bool GridOffset(const SRenderGrid& grid, const ViewPort& port, int& x, int& y);
  // Makes the composed image at the canvas's size.
  void SizeCompositeToCanvas();
  // Moves the composed image by whole pixels; false when it holds no image of the canvas.
  bool ShiftComposite(int dx, int dy);

  CDC* m_pCurrentDC = nullptr;
  RECT m_drawRect{0, 0, 0, 0};
  DWORD m_dwLastPresent = 0;
  CKGdiContext m_composite;
  // The canvas changed size while the view was hidden: the composite takes it at the next
  // paint. (A view laid out before its frame is shown is laid out again at its shown size.)
  bool m_bCompositeSizePending = false;
  ViewPort m_composedMapping;  // the mapping of the composed image, with the pending area still to render
  SRenderGrid m_grid;
  RECT m_passRect{0, 0, 0, 0};  // the part of the client the render under way draws
  CKGdiContext m_renderSurface;
  CVectorKelmWorld m_world;
  std::unique_ptr<CVectorKGDIRenderEngine> m_pToolEngine;
  // What the renders' skip test found of each shape: read by partial renders, forgotten where
  // the document announces a change.
  CShapeBoundsCache m_shapeBounds;

  bool m_bRendering = false;
  // The render under way: when it began, the elements it has done and the drawing's count
  // (counted once it runs long), when Escape was last looked at, and whether it shows
  // progress or was stopped.
  DWORD m_dwRenderStart = 0;
  DWORD m_dwLastKeyPoll = 0;
  long long m_nRenderedChildren = 0;
  long long m_nDrawingElements = -1;
  bool m_bProgressShown = false;
  bool m_bRenderStopped = false;
  // Whether the render may be interrupted by input (a paint's, not a print's), was, and how
  // often it has asked, and when it last looked at the queue.
  bool m_bInterruptible = false;
  bool m_bRenderInterrupted = false;
  unsigned m_nInterruptQuestions = 0;
  double m_dLastInterruptLook = 0;
  // The band of the page being printed (none: no print under way), and when the job began.
  struct SPrintBand {
    int nTop = 0, nRows = 0, nPageRows = 0;
  };
  SPrintBand m_printBand;
  DWORD m_dwPrintStart = 0;
  bool m_bRedrawPending = true;
  RECT m_pendingRect{0, 0, 0, 0};
  // Where the overlay was drawn at the last paint (known: it could be told).
  RECT m_overlayRect{0, 0, 0, 0};
  bool m_bOverlayKnown = false;
  bool m_bOverlayUpdate = false;
  int m_nRenders = 0;
  VBaseStatusPane* m_pPositionPane = nullptr;  // one reference, given back at destruction
  VBaseStatusPane* m_pImagePane = nullptr;
  bool m_bMouseTracked = false;
  SViewGridSettings m_gridSettings;
  RECT m_lastRenderRect{0, 0, 0, 0};

  DECLARE_MESSAGE_MAP()
};
