#include "app/view/CSorvaleView.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "app/commands/CCmdVectorDeform.h"
#include "app/view/SelectionCommands.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/notify/AppUIHints.h"
#include "app/view/CKGrid.h"
#include "app/view/CLinkURIDlg.h"
#include "app/view/CKGuideWidget.h"
#include "app/view/DisplayAnnotations.h"
#include "app/view/RenderLimitsReport.h"
#include "app/view/ViewSettings.h"
#include "app/view/PagePrinting.h"
#include "app/view/ViewPortUserSpace.h"
#include "geometry/KDRect.h"
#include "platform/KeyState.h"
#include "platform/StringTable.h"
#include "platform/SysColors.h"
#include "platform/dc/CDC.h"
#include "platform/ui/core/CCmdUI.h"
#include "platform/ui/core/CFrameWnd.h"
#include "platform/ui/core/CPaneStatusBar.h"
#include "platform/ui/core/CPrintInfo.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/core/VUiHost.h"
#include "kgdi/KOutlineBudget.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "pixel/rowops/CKRowOp.h"
#include "pixel/rowops/ImageRoutines.h"
#include "svgdecode/base/CKLength.h"
#include "svgdecode/core/CVectorRenderGuard.h"
#include "svgdecode/core/VIVectorRender.h"
#include "svgdecode/core/VIVectorViewportGroup.h"
#include "svgdecode/elements/VIVectorShapeSelect.h"
#include "svgdecode/text/GlyphLayout.h"

IMPLEMENT_DYNCREATE(CSorvaleView, CToolView2)

BEGIN_MESSAGE_MAP(CSorvaleView, CToolView2)
  ON_COMMAND(CSorvaleView::kCmdFitWindowToImage, OnFitWindowToImage)
  ON_COMMAND(CSorvaleView::kCmdFitImageToWindow, OnFitImageToWindow)
  ON_UPDATE_COMMAND_UI(CSorvaleView::kCmdFitWindowToImage, OnUpdateFitWindowToImage)
  ON_UPDATE_COMMAND_UI(CSorvaleView::kCmdFitImageToWindow, OnUpdateFitImageToWindow)
  ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrintDirect)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
  ON_MESSAGE(WM_SHOWRENDERLIMITS, OnShowRenderLimits)
  ON_MESSAGE(WM_SHOWRENDERSTOPPED, OnShowRenderStopped)
  ON_COMMAND_RANGE(32782, 32783, OnSelectionCommand)
  ON_UPDATE_COMMAND_UI_RANGE(32782, 32783, OnUpdateSelectionCommand)
  ON_COMMAND_RANGE(32790, 32793, OnSelectionCommand)
  ON_UPDATE_COMMAND_UI_RANGE(32790, 32793, OnUpdateSelectionCommand)
  ON_COMMAND_RANGE(32825, 32825, OnSelectionCommand)
  ON_UPDATE_COMMAND_UI_RANGE(32825, 32825, OnUpdateSelectionCommand)
  ON_COMMAND_RANGE(32858, 32858, OnSelectionCommand)
  ON_UPDATE_COMMAND_UI_RANGE(32858, 32858, OnUpdateSelectionCommand)
  ON_COMMAND_RANGE(32862, 32865, OnSelectionCommand)
  ON_UPDATE_COMMAND_UI_RANGE(32862, 32865, OnUpdateSelectionCommand)
  ON_COMMAND_RANGE(32873, 32879, OnSelectionCommand)
  ON_UPDATE_COMMAND_UI_RANGE(32873, 32879, OnUpdateSelectionCommand)
  ON_COMMAND_RANGE(32883, 32883, OnSelectionCommand)
  ON_UPDATE_COMMAND_UI_RANGE(32883, 32883, OnUpdateSelectionCommand)
  ON_COMMAND_RANGE(32885, 32885, OnSelectionCommand)
  ON_UPDATE_COMMAND_UI_RANGE(32885, 32885, OnUpdateSelectionCommand)
  ON_COMMAND_RANGE(32911, 32911, OnSelectionCommand)
  ON_UPDATE_COMMAND_UI_RANGE(32911, 32911, OnUpdateSelectionCommand)
  ON_COMMAND_RANGE(33918, 33932, OnSelectionCommand)
  ON_UPDATE_COMMAND_UI_RANGE(33918, 33932, OnUpdateSelectionCommand)
  ON_COMMAND_RANGE(57632, 57632, OnSelectionCommand)
  ON_UPDATE_COMMAND_UI_RANGE(57632, 57632, OnUpdateSelectionCommand)
  ON_COMMAND_RANGE(57634, 57635, OnSelectionCommand)
  ON_UPDATE_COMMAND_UI_RANGE(57634, 57635, OnUpdateSelectionCommand)
  ON_COMMAND_RANGE(57637, 57637, OnSelectionCommand)
  ON_UPDATE_COMMAND_UI_RANGE(57637, 57637, OnUpdateSelectionCommand)
  ON_UPDATE_COMMAND_UI_RANGE(57648, 57648, OnUpdateSelectionCommand)
  ON_COMMAND_RANGE(32799, 32799, OnSelectionCommand)
  ON_UPDATE_COMMAND_UI_RANGE(32799, 32799, OnUpdateSelectionCommand)
  ON_COMMAND_RANGE(32823, 32824, OnSelectionCommand)
  ON_UPDATE_COMMAND_UI_RANGE(32823, 32824, OnUpdateSelectionCommand)
  ON_COMMAND_RANGE(32910, 32910, OnSelectionCommand)
  ON_UPDATE_COMMAND_UI_RANGE(32910, 32910, OnUpdateSelectionCommand)
END_MESSAGE_MAP()

namespace {

constexpr UINT kIdsImageSize = 135;       // " Image: %s %g x %g %s"
constexpr UINT kIdsImageSizeUnits = 138;  // "Image: %s %g %s x %g %s"
constexpr UINT kIdsPrintFailed = 23991;    // "The drawing could not be printed."

// Whether a view has shown the image information since the pointer last left a view.
bool g_bImageInfoShown = false;
// The view whose drawing the image pane names: the active drawing window's.
CSorvaleView* g_pImageShown = nullptr;

// The pane with the id from the main status bar, added when missing.
// printf with one format: the string's conversions are %s and %g only.
std::string FormatImageText(UINT nFormat, const char* pszTitle, double w, const char* pszWUnit, double h,
                            const char* pszHUnit, bool bSameUnits) {
  const std::string strFormat = KLoadString(nFormat);
  char sz[1024];
  if (bSameUnits) std::snprintf(sz, sizeof sz, strFormat.c_str(), pszTitle, w, h, pszWUnit);
  else std::snprintf(sz, sizeof sz, strFormat.c_str(), pszTitle, w, pszWUnit, h, pszHUnit);
  return sz;
}

CKRect ToKRect(const RECT& r) { return KMakeRect(r.left, r.top, r.right, r.bottom); }

std::vector<CSorvaleView*>& LiveViews() {
  static std::vector<CSorvaleView*> s_views;
  return s_views;
}

// The selection the annotations draw: the document's selection element.
VIVectorObject* GetDocumentSelection(CSorvaleDoc* pDoc) { return pDoc ? pDoc->GetSelection() : nullptr; }

}  // namespace

CSorvaleView::CSorvaleView()
    : m_interruptClock([] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
      }),
      m_composite(keFormatBGR),
      m_renderSurface(keFormatBGR) {
  m_pToolEngine = std::make_unique<CVectorKGDIRenderEngine>(&m_world, false, &m_composite, false);
  m_renderSurface.SetPixelFormat(KGetDefaultPixelFormat());
  auto* pGrid = new CKGrid(kWidgetGrid, &m_viewPort);
  pGrid->SetVisible(KViewSettings().bGrid);
  if (!m_widgets.Add(pGrid)) delete pGrid;
  auto* pGuides = new CKGuideWidget(kWidgetGuides, &m_viewPort);
  pGuides->SetVisible(true);
  if (!m_widgets.Add(pGuides)) delete pGuides;
  m_widgets.AttachAll(this);
  LiveViews().push_back(this);
}

CSorvaleView::~CSorvaleView() { std::erase(LiveViews(), this); }

int CSorvaleView::OnCreate() {
  if (CToolView2::OnCreate() == -1) return -1;
  m_pPositionPane = KAcquireStatusPane(kPanePosition, 0);
  m_pImagePane = KAcquireStatusPane(kPaneImage, 2);
  return 0;
}

void CSorvaleView::OnDestroy() {
  // The pane names no drawing that has gone; the next window activated names its own.
  HideImageInfo();
  KReleaseStatusPane(m_pPositionPane);
  KReleaseStatusPane(m_pImagePane);
  m_pPositionPane = nullptr;
  m_pImagePane = nullptr;
  // A view that goes while the pointer is over it hears no leaving: the next view the pointer
  // moves over shows its image again.
  if (m_bMouseTracked) g_bImageInfoShown = false;
  m_bMouseTracked = false;
  CToolView2::OnDestroy();
}

std::string CSorvaleView::GetImageText() const {
  CSorvaleDoc* pDoc = GetDocument();
  CKLength width(500, kUnitNone), height(500, kUnitNone);
  TComPtr<VIVectorViewportGroup> viewport;
  if (pDoc && pDoc->GetRoot()) viewport.QueryFrom(pDoc->GetRoot());
  if (viewport) {
    CKLength length;
    if (viewport->GetWidth(length)) width = length;
    if (viewport->GetHeight(length)) height = length;
  }
  const std::string strTitle = pDoc ? pDoc->GetTitle() : std::string();
  const bool bSame = width.Unit() == height.Unit();
  return FormatImageText(bSame ? kIdsImageSize : kIdsImageSizeUnits, strTitle.c_str(), width.Value(),
                         GetUnitSuffix(width.Unit()), height.Value(), GetUnitSuffix(height.Unit()), bSame);
}

void CSorvaleView::OnMouseMove(UINT /*nFlags*/, POINT point) {
  if (m_pPositionPane) {
    // In the drawing's user units, as its elements are placed.
    const CKPoint user = KScreenToUser(m_viewPort, GetDrawingRoot(), point.x, point.y);
    const POINT ptUser{static_cast<LONG>(std::lround(user.x)), static_cast<LONG>(std::lround(user.y))};
    KShowCursorPosition(&ptUser);
  }
  if (!g_bImageInfoShown && m_pImagePane) {
    ShowImageInfo();
    g_bImageInfoShown = true;
  }
  if (!m_bMouseTracked) {
    m_bMouseTracked = true;
    TRACKMOUSEEVENT tme;
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = this;
    TrackMouseEvent(&tme);
  }
}

void CSorvaleView::ShowImageInfo() {
  if (!m_pImagePane) return;
  g_pImageShown = this;
  m_pImagePane->Dispatch(kPaneMsgImage);
  m_pImagePane->SetText(GetImageText());
  m_pImagePane->Repaint();
}

void CSorvaleView::HideImageInfo() {
  if (g_pImageShown != this) return;
  g_pImageShown = nullptr;
  if (!m_pImagePane) return;
  m_pImagePane->SetText(KLoadString(kIdsImageNone));
  m_pImagePane->Dispatch(kPaneMsgNoImage);
}

void CSorvaleView::OnMouseLeave() {
  if (m_pPositionPane) m_pPositionPane->Dispatch(kPaneMsgNoPosition);
  m_bMouseTracked = false;
  g_bImageInfoShown = false;
}

CSorvaleDoc* CSorvaleView::GetDocument() const { return dynamic_cast<CSorvaleDoc*>(CView::GetDocument()); }

DWORD CSorvaleView::Now() {
  VUiHost* pHost = KGetUiHost();
  return pHost ? pHost->GetTickCount() : 0;
}

void CSorvaleView::OnInitialUpdate() {
  m_bLayoutEnabled = true;
  Reset(true);
  ApplyViewSettings();
  RecordManagedTool();
}

void CSorvaleView::ApplyViewSettings() {
  const SViewSettings& settings = KViewSettings();
  if (settings.bRulers) SetRulerUnits(settings.nRulerUnits);
  ShowRulers(settings.bRulers);
  ShowGrid(settings.bGrid);
  SetGridUnits(settings.nGridUnits);
  SetGridSpacingX(settings.nGridSpaceX);
  SetGridSpacingY(settings.nGridSpaceY);
  SetGridColor(GetRValue(settings.crGrid), GetGValue(settings.crGrid), GetBValue(settings.crGrid));
  ShowGuides(settings.bGuides);
  SetGuideColor(GetRValue(settings.crGuide), GetGValue(settings.crGuide), GetBValue(settings.crGuide));
}

void CSorvaleView::ApplyViewSettingsToAll() {
  for (CSorvaleView* pView : std::vector<CSorvaleView*>(LiveViews()))
    if (pView->m_hWnd) pView->ApplyViewSettings();
}

void CSorvaleView::ShowGrid(bool bShow) {
  m_gridSettings.bGridShown = bShow;
  CKWidget* pGrid = m_widgets.FindById(kWidgetGrid);
  if (!pGrid) return;
  pGrid->SetVisible(bShow);
  RecalcLayout(nullptr);
}

void CSorvaleView::SetGridUnits(int nUnit) {
  m_gridSettings.nGridUnits = nUnit;
  auto* pGrid = dynamic_cast<CKGrid*>(m_widgets.FindById(kWidgetGrid));
  if (!pGrid) return;
  pGrid->SetUnits(nUnit);
  RecalcLayout(nullptr);
}

void CSorvaleView::SetGridSpacingX(int nSpacing) {
  m_gridSettings.nGridSpaceX = nSpacing;
  auto* pGrid = dynamic_cast<CKGrid*>(m_widgets.FindById(kWidgetGrid));
  if (!pGrid) return;
  pGrid->SetSpacingX(nSpacing);
  RecalcLayout(nullptr);
}

void CSorvaleView::SetGridSpacingY(int nSpacing) {
  m_gridSettings.nGridSpaceY = nSpacing;
  auto* pGrid = dynamic_cast<CKGrid*>(m_widgets.FindById(kWidgetGrid));
  if (!pGrid) return;
  pGrid->SetSpacingY(nSpacing);
  RecalcLayout(nullptr);
}

void CSorvaleView::SetGridColor(int r, int g, int b) {
  m_gridSettings.crGrid = RGB(static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b));
  auto* pGrid = dynamic_cast<CKGrid*>(m_widgets.FindById(kWidgetGrid));
  if (!pGrid) return;
  pGrid->SetColor(RGB(static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b)));
  RecalcLayout(nullptr);
}

void CSorvaleView::ShowGuides(bool bShow) {
  m_gridSettings.bGuidesShown = bShow;
  auto* pGuides = dynamic_cast<CKGuideWidget*>(m_widgets.FindById(kWidgetGuides));
  if (!pGuides) return;
  pGuides->ShowGuides(bShow);
  RecalcLayout(nullptr);
}

void CSorvaleView::SetGuideColor(int r, int g, int b) {
  m_gridSettings.crGuide = RGB(static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b));
  auto* pGuides = dynamic_cast<CKGuideWidget*>(m_widgets.FindById(kWidgetGuides));
  if (!pGuides) return;
  pGuides->SetGuideColor(RGB(static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b)));
  RecalcLayout(nullptr);
}

void CSorvaleView::OnUpdateFitWindowToImage(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
void CSorvaleView::OnUpdateFitImageToWindow(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

// Paging keys scroll by a visible extent; the keypad's plus and minus zoom. The tool has had
// the key first.
void CSorvaleView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CToolView2::OnKeyDown(nChar, nRepCnt, nFlags);
  auto canScroll = [this](int nBar, bool bForward) {
    if (!(GetStyle() & (nBar == SB_VERT ? WS_VSCROLL : WS_HSCROLL))) return false;
    int nMin = 0, nMax = 0;
    GetScrollRange(nBar, &nMin, &nMax);
    const int nPos = GetScrollPos(nBar);
    return bForward ? nPos < GetScrollLimit(nBar) : nPos > nMin;
  };
  switch (nChar) {
    case VK_PRIOR: if (canScroll(SB_VERT, false)) SendMessage(WM_VSCROLL, SB_PAGEUP); break;
    case VK_NEXT: if (canScroll(SB_VERT, true)) SendMessage(WM_VSCROLL, SB_PAGEDOWN); break;
    case VK_HOME: if (canScroll(SB_HORZ, false)) SendMessage(WM_HSCROLL, SB_PAGELEFT); break;
    case VK_END: if (canScroll(SB_HORZ, true)) SendMessage(WM_HSCROLL, SB_PAGERIGHT); break;
    case VK_ADD: ZoomIn(); break;
    case VK_SUBTRACT: ZoomOut(); break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: NudgeSelection(nChar); break;
    default: break;
  }
}

// Under the selection tool the arrows move the selection by a unit (Shift: ten), or with Ctrl
// turn it about its centre by a degree (Shift: ten), as one undoable step a press.
void CSorvaleView::NudgeSelection(UINT nChar) {
  CTool2* pTool = CTool2::GetCurrentTool();
  CSorvaleDoc* pDoc = GetDocument();
  VIVectorObject* pSelection = pDoc ? pDoc->GetSelection() : nullptr;
  if (!pTool || pTool->GetToolId() != kToolSelect || !pSelection || pSelection->GetChildCount() == 0) return;
  const double dStep = GetKeyState(VK_SHIFT) < 0 ? 10 : 1;
  const double dSign = nChar == VK_LEFT || nChar == VK_UP ? -1 : 1;
  auto* pCommand = new CCmdVectorDeform(ID_CMD_MIRROR);
  if (GetKeyState(VK_CONTROL) < 0) {
    CKRect bounds;
    TComPtr<VIVectorRender> render;
    render.QueryFrom(pSelection);
    if (!render || !render->GetBounds(bounds, nullptr, 2, 0)) {
      delete pCommand;
      return;
    }
    pCommand->m_op.SetRotate(CKPoint{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2}, dSign * dStep);
  } else {
    if (nChar == VK_LEFT || nChar == VK_RIGHT) pCommand->m_op.SetTranslate(dSign * dStep, 0);
    else pCommand->m_op.SetTranslate(0, dSign * dStep);
    // Moves by the arrows in a row add up in one translate, still one step a press.
    CHistory& history = pDoc->GetHistory();
    const auto* pLast = dynamic_cast<const CCmdVectorDeform*>(history.GetCommand(history.GetCurrentIndex()));
    pCommand->m_bAddToLastTranslate = pLast && pLast->IsNudgeOf(pSelection);
  }
  pCommand->m_bNudge = true;
  pCommand->AddSelection(pSelection);
  pDoc->DoCommand(pCommand, true);
}

void CSorvaleView::OnSelectionCommand(UINT nId) {
  CSorvaleDoc* pDoc = GetDocument();
  if (!pDoc) return;
  if (nId == kCmdEditPaste) {
    KPasteClipboard(*pDoc, GetVisibleWorldRect());
  } else if (nId == kCmdLink) {
    bool bEnabled = false;
    if (!KSelectionCommandState(*pDoc, nId, bEnabled) || !bEnabled) return;
    CLinkURIDlg dialog(this);
    if (dialog.DoModal() == IDOK) KLinkSelection(*pDoc, std::string(dialog.m_strLink), std::string(dialog.m_strTarget));
  } else {
    KRunSelectionCommand(*pDoc, nId);
  }
}

CKRect CSorvaleView::GetVisibleWorldRect() const {
  const ViewPort& port = GetViewPort();
  return KMakeRect(port.ScreenToWorldX(port.client.left), port.ScreenToWorldY(port.client.top),
                   port.ScreenToWorldX(port.client.right), port.ScreenToWorldY(port.client.bottom));
}

void CSorvaleView::OnUpdateSelectionCommand(CCmdUI* pCmdUI) {
  CSorvaleDoc* pDoc = GetDocument();
  bool bEnabled = false;
  if (!pDoc || !KSelectionCommandState(*pDoc, pCmdUI->m_nID, bEnabled)) return pCmdUI->Enable(FALSE);
  // Remove Effect keeps its state while nothing is selected.
  if (pCmdUI->m_nID == 32883 && pDoc->GetSelectionCount() == 0) return;
  pCmdUI->Enable(bEnabled);
}

namespace {

// The elements under an element, at every depth.
long long CountDescendants(VIVectorObject* pObject) {
  long long nCount = -1;  // the element itself is not under it
  KVisitSubtree(pObject, [&nCount](VIVectorObject*) { ++nCount; });
  return nCount;
}

}  // namespace

// The child frames are tabs, always maximised, so the first display does not fit the frame to
// the drawing: the drawing shows at 100 %, centred when it is smaller than the view.
void CSorvaleView::Reset(bool /*bFirst*/) {
  m_bRedrawPending = true;
  SetRectEmpty(&m_pendingRect);
  m_shapeBounds.Clear();
  double dWidth = 500, dHeight = 500;
  if (CSorvaleDoc* pDoc = GetDocument()) pDoc->GetDocumentSize(dWidth, dHeight);
  SetDocumentSize(dWidth, dHeight, nullptr);
  UpdateTitle();
  RecalcLayout(nullptr);
}

void CSorvaleView::OnUpdate(CView* /*pSender*/, LPARAM lHint, CObject* pHint) {
  const bool bOverlayOnly = m_bOverlayUpdate;
  if (lHint == -1) {
    // Another tree replaced the drawing (its source text applied, or that undone): the view
    // keeps its zoom and its place.
    const ViewPort previous = m_viewPort;
    Reset(false);
    KeepZoomAndScroll(previous);
    UpdateTitle();
    return;
  }
  if (lHint == kHintElementPlaced) {
    // What earlier renders found of an element put in or taken out, and of everything under
    // it, no longer holds: one taken out may be freed and its address given to another.
    if (const auto* pPlaced = dynamic_cast<const CElementPlacedHint*>(pHint))
      KVisitSubtree(pPlaced->m_pElement, [this](VIVectorObject* pElement) { m_shapeBounds.Forget(pElement); });
    return;
  }
  CSorvaleDoc* pDoc = GetDocument();
  if (pDoc && pDoc->IsDirty()) {
    const CKRect& dirty = pDoc->GetDirtyRect();
    // Shapes outside the view change too: each one in the area is found afresh wherever it
    // is next rendered.
    m_shapeBounds.ForgetArea(dirty);
    // Whole pixels around the area, and one more for the anti-aliased edges of shapes whose
    // bounds fall between pixels (a turned square), then what of it the client shows: an area
    // just outside the view can reach into it by those edges. A change wholly outside renders
    // nothing, yet the view is still painted: the change may have altered the selection, whose
    // handles reach into the view from shapes outside it.
    const RECT padded = m_viewPort.WorldRectToScreenPadded(dirty);
    RECT shown;
    if (IntersectRect(&shown, &padded, &m_viewPort.client)) InvalidateViewRect(shown, true);
  }
  RECT now;
  // A change with its area, or a gesture that changes the selection alone, paints the area
  // and where the selection's overlay was and is; the rest of the screen still shows what the
  // composed image holds there. A change of the whole client, or one whose overlay cannot be
  // placed (text or node editing), paints it all.
  const bool bAreaOnly = pDoc && pDoc->IsDirty() && (!m_bRedrawPending || !IsRectEmpty(&m_pendingRect));
  const bool bOverlayAlone = bOverlayOnly && !(pDoc && pDoc->IsDirty()) && !m_bRedrawPending;
  if ((bAreaOnly || bOverlayAlone) && m_bOverlayKnown && OverlayRect(now)) {
    RECT area;
    UnionRect(&area, &m_overlayRect, &now);
    if (m_bRedrawPending) UnionRect(&area, &area, &m_pendingRect);
    if (!IsRectEmpty(&area)) InvalidateRect(&area, FALSE);
    return;
  }
  Invalidate(FALSE);
}

void CSorvaleView::InvalidateViewRect(const RECT& rc, bool bPlaced) {
  if (!bPlaced) m_shapeBounds.Clear();
  m_bRedrawPending = true;
  UnionRect(&m_pendingRect, &m_pendingRect, &rc);
}

LRESULT CSorvaleView::OnShowRenderLimits(WPARAM wParam, LPARAM /*lParam*/) {
  CSorvaleDoc* pDoc = GetDocument();
  KShowRenderLimits(pDoc ? pDoc->GetPathName() : std::string(), static_cast<int>(wParam));
  return 0;
}

LRESULT CSorvaleView::OnShowRenderStopped(WPARAM /*wParam*/, LPARAM /*lParam*/) {
  KShowRenderStopped();
  return 0;
}

int CSorvaleView::RenderPercent() {
  if (m_nDrawingElements < 0) {
    CSorvaleDoc* pDoc = GetDocument();
    m_nDrawingElements = pDoc && pDoc->GetRoot() ? CountDescendants(pDoc->GetRoot()) : 0;
  }
  if (m_nDrawingElements <= 0) return 0;
  // References draw elements more than once: the share stops short of done.
  const long long nShare = std::min<long long>(99, m_nRenderedChildren * 100 / m_nDrawingElements);
  // A printed band is its part of the page.
  if (m_printBand.nPageRows > 0)
    return static_cast<int>(std::min<long long>(
        99, (static_cast<long long>(m_printBand.nTop) * 100 + m_printBand.nRows * nShare) / m_printBand.nPageRows));
  return static_cast<int>(nShare);
}

void CSorvaleView::OnDraw(CDC* pDC) {
  if (auto* pPrint = dynamic_cast<CPrintDC*>(pDC)) {
    PrintPage(pPrint);
    return;
  }
  m_dwLastPresent = Now();
  m_pCurrentDC = pDC;
  const RECT client = m_viewPort.client;
  if (m_bCompositeSizePending) SizeCompositeToCanvas();
  int nGridX = 0, nGridY = 0;
  if (!GridOffset(m_grid, m_viewPort, nGridX, nGridY) || nGridX != m_grid.x || nGridY != m_grid.y) {
    // The mapping changed without telling OnViewChanged: nothing composed can be kept.
    MakeGrid();
    m_bRedrawPending = true;
    SetRectEmpty(&m_pendingRect);
  }
  if (m_bRedrawPending) {
    if (IsRectEmpty(&m_pendingRect)) m_drawRect = client;
    else IntersectRect(&m_drawRect, &m_pendingRect, &client);
  } else {
    const RECT rcPaint = pDC->GetClipBox();
    IntersectRect(&m_drawRect, &rcPaint, &client);
  }
  CSorvaleDoc* pDoc = GetDocument();
  m_widgets.SetZoom(GetZoom());
  m_widgets.Draw(pDC, -1);
  if (!IsRectEmpty(&m_drawRect)) {
    const bool bRender = m_bRedrawPending || (pDoc && pDoc->IsDirty());
    if (bRender) {
      CVectorKGDIRenderEngine engine(&m_world, false, &m_renderSurface, false);
      engine.SetProgressListener(this);
      engine.SetBoundsCache(&m_shapeBounds);
      m_bRendering = true;
      m_dwRenderStart = m_dwLastKeyPoll = m_dwLastPresent;  // the paint began just now
      m_nRenderedChildren = 0;
      m_nDrawingElements = -1;
      m_bProgressShown = m_bRenderStopped = m_bRenderInterrupted = false;
      m_nInterruptQuestions = 0;
      // A render of part of the client after announced changes reads what earlier renders
      // found; a whole one finds everything afresh, so it mends what nobody announced.
      bool bRead = m_bRedrawPending && !IsRectEmpty(&m_pendingRect) && !EqualRect(&m_drawRect, &client);
      // Input that waits (a scroll, a pan, a press) stops the render between elements and inside
      // long outlines; the paint after that input renders at the new place.
      m_bInterruptible = true;
      CKRenderStopScope stopScope([this] { return ShouldStopRender(); });
      // The area in grid pixels, cut by the tiles, each part rendered on its tile's surface.
      RECT area = m_drawRect;
      OffsetRect(&area, -m_grid.x, -m_grid.y);
      const int nTileW = m_grid.tileWidth, nTileH = m_grid.tileHeight;
      auto tileStart = [](int v, int origin, int size) {
        const long long n = (static_cast<long long>(v) - origin) / size - ((static_cast<long long>(v) - origin) % size < 0);
        return static_cast<long long>(origin) + n * size;
      };
      for (long long ty = tileStart(area.top, m_grid.tileTop, nTileH); ty < area.bottom && !ShouldStopRender(); ty += nTileH) {
        for (long long tx = tileStart(area.left, m_grid.tileLeft, nTileW); tx < area.right && !ShouldStopRender();
             tx += nTileW) {
          const RECT tile{static_cast<LONG>(tx), static_cast<LONG>(ty), static_cast<LONG>(tx + nTileW),
                          static_cast<LONG>(ty + nTileH)};
          RECT part;
          if (!IntersectRect(&part, &tile, &area)) continue;
          if (!m_composite.SetupSurface(m_renderSurface, tile, 1.0, -1)) continue;
          m_passRect = part;
          OffsetRect(&m_passRect, m_grid.x, m_grid.y);
          ClearRenderSurface(part);
          m_composite.SetClipRect(&m_passRect);
          m_shapeBounds.BeginRender(m_grid.transform, bRead);
          m_world.GetMatrixStack().Push(m_grid.transform);
          if (pDoc && pDoc->GetRoot()) engine.RenderObjectInRect(ToKRect(tile), pDoc->GetRoot(), true, nullptr, &part);
          m_world.GetMatrixStack().Pop();
          // What the first part found afresh holds for the next ones.
          bRead = true;
          Present();
        }
      }
      m_bInterruptible = false;
      m_composite.SetClipRect(&m_drawRect);
      SetRectEmpty(&m_passRect);
      // A limit the drawing reached is reported once, after this paint.
      if (const int nNew = pDoc ? pDoc->NoteRenderLimits(CVectorRenderGuard::GetLimitsReached()) : 0)
        ::PostMessage(this, WM_SHOWRENDERLIMITS, static_cast<WPARAM>(nNew));
      ++m_nRenders;
      m_lastRenderRect = m_drawRect;
      if (m_bProgressShown) KShowViewProgress(-1);
      if (m_bRenderStopped) {
        // The user stopped it: what was drawn stays on the screen until the next change,
        // scroll or zoom asks for a render, and the user is told so after this paint.
        m_bRedrawPending = false;
        SetRectEmpty(&m_pendingRect);
        ::PostMessage(this, WM_SHOWRENDERSTOPPED, 0);
      } else if (m_bRenderInterrupted) {
        // The area stays pending: the input is handled first, then the paint it brings.
        Invalidate(FALSE);
      } else {
        m_bRedrawPending = false;
        SetRectEmpty(&m_pendingRect);
      }
      m_bRendering = false;
      Present();
    } else {
      Present();
    }
    DrawAnnotations(pDC);
  }
  m_widgets.Draw(pDC, 1);
  m_pCurrentDC = nullptr;
  SetRectEmpty(&m_drawRect);
}

void CSorvaleView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
  auto* pPrint = dynamic_cast<CPrintDC*>(pDC);
  const bool bOk = pPrint && PrintPage(pPrint);
  if (pInfo && !bOk) pInfo->m_bContinuePrinting = FALSE;
}

void CSorvaleView::ReportPrint(int nResult) {
  if (nResult == kPrintFailed) AfxMessageBox(kIdsPrintFailed, MB_OK | MB_ICONEXCLAMATION);
}

bool CSorvaleView::RenderPage(int w, int h, int nTop, int nRows, CKGdiContext& page) {
  CSorvaleDoc* pDoc = GetDocument();
  if (w < 1 || h < 1 || nRows < 1 || page.SetBounds(0, 0, w, nRows, 1.0) != 0 || !page.GetDibSurface()) return false;
  if (!pDoc || !pDoc->GetRoot()) return true;
  // The drawing's own rectangle (not the scroll range, which takes in the margins of a view
  // wider than the drawing), scaled uniformly to fit the page and centred on it.
  ViewPort mapping = m_viewPort;
  mapping.world = mapping.documentRect;
  SKRECT fitted = mapping.documentRect;
  SKRECT target;
  KDRectSet(target, 0, 0, w, h);
  KDRectFitCentered(fitted, target);
  KRectFromDRect(mapping.client, fitted);
  CKMatrix3x3 toPage;
  mapping.GetWorldToScreenMatrix(toPage);
  // The band's rows: the page moved up by its top, so every band samples the page's grid.
  CKMatrix3x3 toBand;
  toBand.Translate(0, -nTop);
  toBand.Multiply(toPage);
  // Rendered with alpha over a transparent page, as on the screen: what blends with the
  // backdrop sees the same backdrop.
  CVectorKGDIRenderEngine engine(&m_world, false, &page, false);
  engine.SetProgressListener(this);
  // The band is a part of the page: filters draw in it what a render of the whole page does.
  const RECT frame{0, -nTop, w, h - nTop};
  engine.SetRenderFrame(&frame);
  m_world.GetMatrixStack().Push(toBand);
  engine.RenderObjectInRect(KMakeRect(0, 0, w, nRows), pDoc->GetRoot(), true, nullptr);
  m_world.GetMatrixStack().Pop();
  return true;
}

bool CSorvaleView::PrintPage(CPrintDC* pDC) {
  if (!pDC) return false;
  CWaitCursor wait;
  CDC* pPrevious = m_pCurrentDC;
  m_pCurrentDC = pDC;
  const int w = pDC->GetDeviceCaps(HORZRES), h = pDC->GetDeviceCaps(VERTRES);
  const int nTop = pDC->GetBandTop(), nRows = pDC->GetPage().GetHeight();
  // A page goes out in bands, each drawn by its own call: the job's progress and Escape span
  // them all, from the first band on.
  const DWORD dwNow = Now();
  if (nTop == 0) {
    m_dwPrintStart = m_dwLastKeyPoll = dwNow;
    m_bProgressShown = m_bRenderStopped = false;
    m_nDrawingElements = -1;
  }
  m_printBand = SPrintBand{nTop, nRows, h};
  m_bRendering = true;
  m_dwRenderStart = m_dwPrintStart;
  m_nRenderedChildren = 0;
  // The band's image: rendered, then laid over white where it lies.
  CKGdiContext page(keFormatBGRxA);
  KBlitInfo info;
  bool bOk = RenderPage(w, h, nTop, nRows, page) && !m_bRenderStopped && page.GetDibSurface()->GetImage() &&
             KFlattenOntoWhite(*page.GetDibSurface()->GetImage(), info);
  m_bRendering = false;
  m_printBand = SPrintBand{};
  if (bOk) {
    // The band's image covers the context's own rows.
    const POINT ptOrigin = pDC->SetViewportOrg(0, 0);
    bOk = pDC->IsPreview() ? pDC->StretchDIBits(0, 0, w, nRows, 0, 0, w, nRows, info.pBits, &info.header) != 0
                           : KPrintInStrips(pDC, w, nRows, info);
    pDC->SetViewportOrg(ptOrigin.x, ptOrigin.y);
  }
  if (m_bRenderStopped) pDC->Cancel();
  if (m_bProgressShown && (!bOk || nTop + nRows >= h)) {
    KShowViewProgress(-1);
    m_bProgressShown = false;
  }
  m_pCurrentDC = pPrevious;
  return bOk;
}

bool CSorvaleView::DrawDibToDC(CDC* pDC, HGLOBAL hDib, int x, int y) {
  if (!pDC || !hDib) return false;
  const std::uint64_t nBlock = KML_GlobalSize(hDib, __FILE__, __LINE__);
  const auto* pBlock = static_cast<const BYTE*>(KML_GlobalLock(hDib, __FILE__, __LINE__));
  if (!pBlock) return false;
  bool bDrawn = false;
  BITMAPINFOHEADER header{};
  if (nBlock >= sizeof(BITMAPINFOHEADER)) {
    std::memcpy(&header, pBlock, sizeof(header));
    const std::int64_t nWidth = header.biWidth;
    const std::int64_t nHeight = header.biHeight < 0 ? -static_cast<std::int64_t>(header.biHeight) : header.biHeight;
    const int nBits = header.biBitCount;
    std::uint64_t nColors = header.biClrUsed;
    if (nColors == 0 && nBits >= 1 && nBits <= 8) nColors = 1u << nBits;
    const std::uint64_t nStride = nWidth > 0 && nBits > 0 ? ((static_cast<std::uint64_t>(nWidth) * nBits + 31) / 32) * 4 : 0;
    const std::uint64_t nBitsOffset = static_cast<std::uint64_t>(header.biSize) + nColors * sizeof(RGBQUAD);
    // Everything the header promises must lie inside the block.
    const bool bFits = header.biSize >= sizeof(BITMAPINFOHEADER) && nWidth > 0 && nHeight > 0 && nStride > 0 &&
                       nColors <= 256 && nBitsOffset <= nBlock && nStride * static_cast<std::uint64_t>(nHeight) <= nBlock - nBitsOffset &&
                       nWidth <= std::numeric_limits<int>::max() && nHeight <= std::numeric_limits<int>::max();
    if (bFits) {
      const int nRows = pDC->SetDIBitsToDevice(x, y, static_cast<int>(nWidth), static_cast<int>(nHeight), 0, 0,
                                               pBlock + nBitsOffset, reinterpret_cast<const BITMAPINFOHEADER*>(pBlock));
      bDrawn = nRows == nHeight;
    }
  }
  KML_GlobalUnlock(hDib, __FILE__, __LINE__);
  return bDrawn;
}

bool CSorvaleView::OverlayRect(RECT& rc) {
  SetRectEmpty(&rc);
  if (CAnnotationSlots::GetTextEditAnnotation() || CAnnotationSlots::GetNodeEditAnnotation()) return false;
  VIVectorObject* pSelection = GetDocumentSelection(GetDocument());
  if (!pSelection || pSelection->GetChildCount() == 0 || !CAnnotationSlots::GetSelectionAnnotation()) return true;
  TComPtr<VIVectorRender> render;
  render.QueryFrom(pSelection);
  CKRect bounds;
  if (!render || !render->GetBounds(bounds, m_pToolEngine.get(), 2, 0)) return false;
  // The rotation centre may stand outside the box.
  TComPtr<VIVectorShapeSelect> select;
  select.QueryFrom(pSelection);
  if (select) {
    CKPoint centre;
    select->GetReferencePoint(centre);
    bounds.left = std::min(bounds.left, centre.x);
    bounds.top = std::min(bounds.top, centre.y);
    bounds.right = std::max(bounds.right, centre.x);
    bounds.bottom = std::max(bounds.bottom, centre.y);
  }
  if (!std::isfinite(bounds.left) || !std::isfinite(bounds.top) || !std::isfinite(bounds.right) || !std::isfinite(bounds.bottom))
    return false;
  // The handles reach at most 25 pixels past the box (the skew arrows).
  constexpr int kHandleReach = 32;
  rc = m_viewPort.WorldRectToScreenPadded(bounds);
  InflateRect(&rc, kHandleReach, kHandleReach);
  RECT shown;
  IntersectRect(&shown, &rc, &m_viewPort.client);
  rc = shown;
  return true;
}

void CSorvaleView::DrawAnnotations(CDC* pDC) {
  VIVectorObject* pSelection = GetDocumentSelection(GetDocument());
  if (VSelectedShapeAnnotation* p = CAnnotationSlots::GetSelectionAnnotation()) {
    // The outline measures each run of a selected text on its own; the drawing holds still.
    const CTextLayoutPass pass;
    p->Draw(this, m_pToolEngine.get(), pDC, pSelection);
  }
  m_bOverlayKnown = OverlayRect(m_overlayRect);
  if (VTextEditAnnotation* p = CAnnotationSlots::GetTextEditAnnotation()) {
    // The caret inverts the drawing itself: its column shows the composed drawing again first.
    // The selection's dotted box, drawn above, has its side on the caret's column when the last
    // letter's ink reaches its advance, and the two inversions would leave the caret only above
    // the box.
    const RECT line = p->GetCaretLine();
    if (!IsRectEmpty(&line)) {
      const RECT clip = pDC->GetClipBox();
      const POINT origin = pDC->GetViewportOrg();
      pDC->IntersectClipRect(line.left, line.top, line.right, line.bottom);
      m_composite.DrawToDC(pDC, m_viewPort.canvas);
      const RECT device{clip.left + origin.x, clip.top + origin.y, clip.right + origin.x, clip.bottom + origin.y};
      pDC->SelectClipRect(&device);
    }
    p->Draw(this, m_pToolEngine.get(), pDC);
  }
  if (VNodeEditAnnotation* p = CAnnotationSlots::GetNodeEditAnnotation()) {
    CKMatrix3x3 toScreen;
    m_viewPort.GetWorldToScreenMatrix(toScreen);
    m_world.GetMatrixStack().Push(toScreen);
    p->Draw(m_pToolEngine.get(), pDC, pSelection);
    m_world.GetMatrixStack().Pop();
  }
}

void CSorvaleView::Present() {
  VUiHost* pHost = KGetUiHost();
  CKDibSurface* pComposite = m_composite.GetDibSurface();
  CKDibSurface* pRendered = m_renderSurface.GetDibSurface();
  if (m_bRendering && !IsRectEmpty(&m_passRect) && pComposite && pRendered && pComposite->GetImage() &&
      pRendered->GetImage()) {
    // The part under way over the canvas background, the composite clipped to it.
    m_composite.SetFillColorOpaque(pHost ? pHost->GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_BTNFACE));
    m_composite.FillClip();
    const RECT page = m_viewPort.GetDocumentScreenRect();
    m_composite.SetFillColorOpaque(RGB(255, 255, 255));
    if (!IsRectEmpty(&page)) m_composite.FillRect(&page);
    m_composite.SetFill(KNullBrushRef);
    RECT target = m_passRect, source = m_passRect;
    const RECT composed = m_composite.GetBounds(true), tile = m_renderSurface.GetBounds(true);
    OffsetRect(&target, -composed.left, -composed.top);
    OffsetRect(&source, -m_grid.x - tile.left, -m_grid.y - tile.top);
    CKRowOpBlend blend(0);
    ApplyRowOpImageToImage(blend, *pComposite->GetImage(), *pRendered->GetImage(), &target, &source);
  }
  if (m_pCurrentDC) m_composite.DrawToDC(m_pCurrentDC, m_viewPort.canvas);
}

void CSorvaleView::ClearRenderSurface(const RECT& rc) {
  CKDibSurface* pDib = m_renderSurface.GetDibSurface();
  CRowIterator* pImage = pDib ? pDib->GetImage() : nullptr;
  if (!pImage || !pImage->GetFirstRow()) return;
  const RECT bounds = m_renderSurface.GetBounds(true);
  RECT area;
  if (!IntersectRect(&area, &rc, &bounds)) return;
  const std::ptrdiff_t nPixel = pImage->GetBitsPerPixel() / 8;
  const size_t nBytes = static_cast<size_t>((area.right - area.left) * nPixel);
  for (int y = area.top; y < area.bottom; ++y)
    std::memset(pImage->GetFirstRow() + pImage->GetStride() * (y - bounds.top) + (area.left - bounds.left) * nPixel, 0,
                nBytes);
}

bool CSorvaleView::ShouldStopRender() {
  if (m_bRenderStopped || m_bRenderInterrupted) return true;
  if (!m_bInterruptible) return false;
  // The queue is looked at when the render begins and then, now and then, at every
  // kInterruptPoll-th question: a look polls the display.
  const unsigned nQuestion = m_nInterruptQuestions++;
  if (nQuestion % kInterruptPoll != 0) return false;
  const double dNow = m_interruptClock ? m_interruptClock() : 0;
  if (nQuestion > 0 && dNow - m_dLastInterruptLook < kInterruptLookSeconds) return false;
  m_dLastInterruptLook = dNow;
  m_bRenderInterrupted = ShouldInterruptDrawing();
  return m_bRenderInterrupted;
}

int CSorvaleView::OnBroadcast(int /*nCode*/, int /*nData*/) {
  if (ShouldStopRender()) return 0;
  ++m_nRenderedChildren;
  const DWORD dwNow = Now();
  if (m_bRendering && dwNow - m_dwRenderStart >= kSlowRender) {
    // Escape is looked at a few times a second: asking for the keyboard's state costs a round
    // trip to the display.
    if (!m_bProgressShown || dwNow - m_dwLastKeyPoll >= 50) {
      m_dwLastKeyPoll = dwNow;
      if (GetAsyncKeyState(VK_ESCAPE) < 0) {
        m_bRenderStopped = true;
        return 0;
      }
      KShowViewProgress(RenderPercent());
      m_bProgressShown = true;
    }
  }
  if (m_bRendering && m_pCurrentDC && m_printBand.nPageRows == 0 && dwNow - m_dwLastPresent >= 1000) {
    Present();
    if (VUiHost* pHost = KGetUiHost()) pHost->Present(this, m_drawRect);
    m_dwLastPresent = dwNow;
  }
  return 1;
}

namespace {
// Whether the window and every window it stands in are shown.
bool ShownWithAncestors(const CWnd* pWnd) {
  for (; pWnd; pWnd = pWnd->GetParent())
    if (!pWnd->IsWindowVisible()) return false;
  return true;
}
}  // namespace

void CSorvaleView::RecalcLayout(const RECT* pClientRect) {
  if (!m_bLayoutEnabled) return;
  if (pClientRect && (pClientRect->right <= pClientRect->left || pClientRect->bottom <= pClientRect->top)) return;
  // A bar shown or hidden inside a layout sends WM_SIZE: the nested layout is dropped whole.
  if (m_bLayoutInProgress) return;
  const ViewPort previous = m_viewPort;
  CToolView2::RecalcLayout(pClientRect);
  OnViewChanged(previous);
}

// A scroll by whole pixels moves the composed image and leaves only the band it uncovered to
// render; any other change of the mapping renders the whole client at the next paint, on a
// sample grid made for the new mapping.
void CSorvaleView::OnViewChanged(const ViewPort& /*previous*/) {
  int x = 0, y = 0;
  const bool bWholePending = m_bRedrawPending && IsRectEmpty(&m_pendingRect);
  const RECT& client = m_viewPort.client;
  // Compared with the mapping the composed image was made at: a zoom changes the mapping
  // before the layout that calls here.
  const bool bSameClient =
      EqualRect(&m_composedMapping.client, &client) && EqualRect(&m_composedMapping.canvas, &m_viewPort.canvas);
  const bool bOnGrid = bSameClient && GridOffset(m_grid, m_viewPort, x, y);
  const int dx = x - m_grid.x, dy = y - m_grid.y;
  if (!bWholePending && bOnGrid && std::abs(dx) < client.right - client.left &&
      std::abs(dy) < client.bottom - client.top && ShiftComposite(dx, dy)) {
    m_grid.x = x;
    m_grid.y = y;
    if (m_bRedrawPending) OffsetRect(&m_pendingRect, dx, dy);
    RECT band = client;
    if (dx > 0) band.right = client.left + dx;
    else if (dx < 0) band.left = client.right + dx;
    else band.right = band.left;
    if (!IsRectEmpty(&band)) InvalidateViewRect(band, true);
    band = client;
    if (dy > 0) band.bottom = client.top + dy;
    else if (dy < 0) band.top = client.bottom + dy;
    else band.bottom = band.top;
    if (!IsRectEmpty(&band)) InvalidateViewRect(band, true);
  } else {
    m_bRedrawPending = true;
    SetRectEmpty(&m_pendingRect);
    // Everything is rendered again, on a grid of its own.
    MakeGrid();
    const RECT& canvas = m_viewPort.canvas;
    m_composite.SetOrigin(canvas.left, canvas.top);
    if (ShownWithAncestors(this)) SizeCompositeToCanvas();
    else m_bCompositeSizePending = true;
  }
  m_composedMapping = m_viewPort;
  UpdateTitle();
  // Every change of the mapping (scroll, zoom, size) tells the listeners the zoom.
  BroadcastZoomChange(this, GetZoom());
  Invalidate();
}

void CSorvaleView::SizeCompositeToCanvas() {
  const RECT& canvas = m_viewPort.canvas;
  m_composite.SetSize(canvas.right - canvas.left, canvas.bottom - canvas.top);
  m_bCompositeSizePending = false;
}

void CSorvaleView::MakeGrid() {
  m_viewPort.GetWorldToScreenMatrix(m_grid.transform);
  m_grid.x = m_grid.y = 0;
  const RECT& client = m_viewPort.client;
  m_grid.tileLeft = client.left;
  m_grid.tileTop = client.top;
  m_grid.tileWidth = std::max<int>(64, client.right - client.left);
  m_grid.tileHeight = std::max<int>(64, client.bottom - client.top);
}

bool CSorvaleView::GridOffset(const SRenderGrid& grid, const ViewPort& port, int& x, int& y) {
  CKMatrix3x3 now;
  port.GetWorldToScreenMatrix(now);
  const double* pGrid = grid.transform.GetElements();
  const double* pNow = now.GetElements();
  // Scales a scroll leaves apart by rounding alone, and offsets a whole number of pixels
  // apart within what no pixel shows.
  auto sameScale = [](double a, double b) { return std::fabs(a - b) <= 1e-12 * std::fabs(b); };
  if (!sameScale(pGrid[0], pNow[0]) || !sameScale(pGrid[4], pNow[4]) || pGrid[1] != pNow[1] || pGrid[3] != pNow[3])
    return false;
  const double fx = pNow[2] - pGrid[2], fy = pNow[5] - pGrid[5];
  if (!(std::fabs(fx) < 1e9) || !(std::fabs(fy) < 1e9)) return false;
  const double rx = std::round(fx), ry = std::round(fy);
  if (std::fabs(fx - rx) > 1e-6 || std::fabs(fy - ry) > 1e-6) return false;
  x = static_cast<int>(rx);
  y = static_cast<int>(ry);
  return true;
}

bool CSorvaleView::ShiftComposite(int dx, int dy) {
  CKDibSurface* pDib = m_composite.GetDibSurface();
  CRowIterator* pImage = pDib ? pDib->GetImage() : nullptr;
  if (!pImage || !pImage->GetFirstRow() || pImage->GetBitsPerPixel() % 8 != 0) return false;
  const int nWidth = pImage->GetWidth(), nHeight = pImage->GetHeight();
  const RECT& canvas = m_viewPort.canvas;
  if (nWidth != canvas.right - canvas.left || nHeight != canvas.bottom - canvas.top) return false;
  if (std::abs(dx) >= nWidth || std::abs(dy) >= nHeight) return false;
  const std::ptrdiff_t nPixel = pImage->GetBitsPerPixel() / 8;
  const std::ptrdiff_t nStride = pImage->GetStride();
  std::uint8_t* pFirst = pImage->GetFirstRow();
  const size_t nBytes = static_cast<size_t>((nWidth - std::abs(dx)) * nPixel);
  auto moveRow = [&](int yTo, int yFrom) {
    std::uint8_t* pTo = pFirst + nStride * yTo + (dx > 0 ? dx * nPixel : 0);
    const std::uint8_t* pFrom = pFirst + nStride * yFrom + (dx < 0 ? -dx * nPixel : 0);
    std::memmove(pTo, pFrom, nBytes);
  };
  if (dy > 0) {
    for (int y = nHeight - 1; y >= dy; --y) moveRow(y, y - dy);
  } else {
    for (int y = 0; y < nHeight + dy; ++y) moveRow(y, y - dy);
  }
  return true;
}

void CSorvaleView::UpdateTitle() {
  CSorvaleDoc* pDoc = GetDocument();
  CFrameWnd* pFrame = GetParentFrame();
  if (!pDoc || !pFrame) return;
  char szZoom[32];
  std::snprintf(szZoom, sizeof(szZoom), " [%d%%]", static_cast<int>(std::lround(GetZoom() * 100)));
  const std::string strTitle = pDoc->GetTitle() + (pDoc->IsModified() ? "*" : "") + szZoom;
  if (pFrame->GetWindowText() != strTitle) pFrame->SetWindowText(strTitle.c_str());
  // A new name (Save As) or size (a reload) shows in the image pane at once.
  if (g_pImageShown == this) ShowImageInfo();
}
