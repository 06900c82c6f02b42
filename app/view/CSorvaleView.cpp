#include "app/view/CSorvaleView.h"

#include <cmath>
#include <cstdio>

#include "app/doc/CSorvaleDoc.h"
#include "app/notify/AppUIHints.h"
#include "app/shell/AppAccessors.h"
#include "platform/StringTable.h"
#include "platform/ui/core/CPaneStatusBar.h"
#include "svgdecode/base/CKLength.h"
#include "svgdecode/core/VIVectorViewportGroup.h"
#include "platform/SysColors.h"
#include "platform/dc/CDC.h"
#include "platform/ui/core/CFrameWnd.h"
#include "platform/ui/core/VUiHost.h"
#include "render/CVectorKGDIRenderEngine.h"

IMPLEMENT_DYNCREATE(CSorvaleView, CZScrollView2)

namespace {

constexpr int kRenderInterrupted = 100;
constexpr UINT kIdsImageSize = 135;       // " Image: %s %g x %g %s"
constexpr UINT kIdsImageSizeUnits = 138;  // "Image: %s %g %s x %g %s"

// Whether a view has shown the image information since the pointer last left a view.
bool g_bImageInfoShown = false;

// The pane with the id from the main status bar, added when missing.
VBaseStatusPane* AcquirePane(CPaneStatusBar* pBar, UINT nID, int nPosition) {
  if (!pBar) return nullptr;
  if (VBaseStatusPane* pPane = pBar->GetPane(nID)) return pPane;
  VBaseStatusPane* pPane = nID == kPanePosition ? static_cast<VBaseStatusPane*>(new CPositionPane(nID)) : new CImagePane(nID);
  pBar->AddPane(pPane, 0, 0, nPosition);
  pBar->RebuildIndicators();
  return pPane;
}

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

}  // namespace

CSorvaleView::CSorvaleView() : m_composite(keFormatBGR), m_renderSurface(keFormatBGR) {
  m_renderSurface.SetPixelFormat(KGetDefaultPixelFormat());
}

CSorvaleView::~CSorvaleView() = default;

int CSorvaleView::OnCreate() {
  if (CZScrollView2::OnCreate() == -1) return -1;
  CPaneStatusBar* pBar = GetMainFrame() ? GetMainStatusBar() : nullptr;
  m_pPositionPane = AcquirePane(pBar, kPanePosition, 0);
  m_pImagePane = AcquirePane(pBar, kPaneImage, 2);
  return 0;
}

void CSorvaleView::OnDestroy() {
  CPaneStatusBar* pBar = GetMainFrame() ? GetMainStatusBar() : nullptr;
  if (pBar && pBar->m_hWnd) {
    if (m_pPositionPane) pBar->RemovePane(m_pPositionPane);
    if (m_pImagePane) pBar->RemovePane(m_pImagePane);
  }
  m_pPositionPane = nullptr;
  m_pImagePane = nullptr;
  CZScrollView2::OnDestroy();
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
  if (auto* pPosition = dynamic_cast<CPositionPane*>(m_pPositionPane)) {
    pPosition->Dispatch(kPaneMsgPosition);
    pPosition->SetPosition(static_cast<int>(std::lround(m_viewPort.ScreenToWorldX(point.x))),
                           static_cast<int>(std::lround(m_viewPort.ScreenToWorldY(point.y))));
  }
  if (!g_bImageInfoShown && m_pImagePane) {
    m_pImagePane->Dispatch(kPaneMsgImage);
    m_pImagePane->SetText(GetImageText());
    m_pImagePane->Repaint();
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

void CSorvaleView::OnMouseLeave() {
  if (m_pPositionPane) m_pPositionPane->Dispatch(kPaneMsgNoPosition);
  if (m_pImagePane) {
    m_pImagePane->SetText(KLoadString(kIdsImageNone));
    m_pImagePane->Dispatch(kPaneMsgNoImage);
  }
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
}

// The child frames are tabs, always maximised, so the first display does not fit the frame to
// the drawing: the drawing shows at 100 %, centred when it is smaller than the view.
void CSorvaleView::Reset(bool /*bFirst*/) {
  m_bRedrawPending = true;
  SetRectEmpty(&m_pendingRect);
  double dWidth = 500, dHeight = 500;
  if (CSorvaleDoc* pDoc = GetDocument()) pDoc->GetDocumentSize(dWidth, dHeight);
  SetDocumentSize(dWidth, dHeight, nullptr);
  UpdateTitle();
  RecalcLayout(nullptr);
}

void CSorvaleView::OnUpdate(CView* /*pSender*/, LPARAM lHint, CObject* /*pHint*/) {
  if (lHint == -1) {
    Reset(false);
    return;
  }
  CSorvaleDoc* pDoc = GetDocument();
  if (pDoc && pDoc->IsDirty()) {
    const CKRect& dirty = pDoc->GetDirtyRect();
    const CKRect& world = m_viewPort.world;
    const double l = std::max(dirty.left, world.left), t = std::max(dirty.top, world.top);
    const double r = std::min(dirty.right, world.right), b = std::min(dirty.bottom, world.bottom);
    if (!(r >= l) || !(b >= t)) return;
    const RECT rc{m_viewPort.WorldToScreenX(l), m_viewPort.WorldToScreenY(t), m_viewPort.WorldToScreenX(r) + 1,
                  m_viewPort.WorldToScreenY(b) + 1};
    InvalidateViewRect(rc);
  }
  Invalidate(FALSE);
}

void CSorvaleView::InvalidateViewRect(const RECT& rc) {
  m_bRedrawPending = true;
  UnionRect(&m_pendingRect, &m_pendingRect, &rc);
}

void CSorvaleView::OnDraw(CDC* pDC) {
  m_dwLastPresent = Now();
  m_pCurrentDC = pDC;
  const RECT client = m_viewPort.client;
  if (m_bRedrawPending) {
    if (IsRectEmpty(&m_pendingRect)) m_drawRect = client;
    else IntersectRect(&m_drawRect, &m_pendingRect, &client);
  } else {
    const RECT rcPaint = pDC->GetClipBox();
    IntersectRect(&m_drawRect, &rcPaint, &client);
  }
  CSorvaleDoc* pDoc = GetDocument();
  if (!IsRectEmpty(&m_drawRect)) {
    const bool bRender = m_bRedrawPending || (pDoc && pDoc->IsDirty());
    if (bRender && m_composite.SetupSurface(m_renderSurface, m_drawRect, 1.0, -1)) {
      CVectorKGDIRenderEngine engine(&m_world, false, &m_renderSurface, false);
      engine.SetProgressListener(this);
      m_bRendering = true;
      m_composite.SetClipRect(&m_drawRect);
      CKMatrix3x3 toScreen;
      m_viewPort.GetWorldToScreenMatrix(toScreen);
      m_world.GetMatrixStack().Push(toScreen);
      const int nResult = pDoc && pDoc->GetRoot()
                              ? engine.RenderObjectInRect(ToKRect(m_drawRect), pDoc->GetRoot(), true, nullptr)
                              : 0;
      m_world.GetMatrixStack().Pop();
      ++m_nRenders;
      m_lastRenderRect = m_drawRect;
      if (nResult == kRenderInterrupted) {
        Invalidate(FALSE);
      } else {
        m_bRedrawPending = false;
        SetRectEmpty(&m_pendingRect);
      }
      Present();
      m_bRendering = false;
      m_renderSurface.SetBounds(0, 0, 1, 1, 1.0);
    } else {
      Present();
    }
  }
  m_pCurrentDC = nullptr;
  SetRectEmpty(&m_drawRect);
}

void CSorvaleView::Present() {
  VUiHost* pHost = KGetUiHost();
  if (m_bRendering) {
    m_composite.SetFillColorOpaque(pHost ? pHost->GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_BTNFACE));
    m_composite.FillClip();
    const RECT page = m_viewPort.GetDocumentScreenRect();
    m_composite.SetFillColorOpaque(RGB(255, 255, 255));
    if (!IsRectEmpty(&page)) m_composite.FillRect(&page);
    m_composite.BlendFrom(m_renderSurface, &m_drawRect, 0);
    m_composite.SetFill(KNullBrushRef);
  }
  if (m_pCurrentDC) m_composite.DrawToDC(m_pCurrentDC, m_viewPort.canvas);
}

int CSorvaleView::OnBroadcast(int /*nCode*/, int /*nData*/) {
  const DWORD dwNow = Now();
  if (m_bRendering && m_pCurrentDC && dwNow - m_dwLastPresent >= 1000) {
    Present();
    if (VUiHost* pHost = KGetUiHost()) pHost->Present(this, m_drawRect);
    m_dwLastPresent = dwNow;
  }
  return 1;
}

void CSorvaleView::RecalcLayout(const RECT* pClientRect) {
  if (!m_bLayoutEnabled) return;
  if (pClientRect && (pClientRect->right <= pClientRect->left || pClientRect->bottom <= pClientRect->top)) return;
  const ViewPort previous = m_viewPort;
  CZScrollView2::RecalcLayout(pClientRect);
  OnViewChanged(previous);
}

void CSorvaleView::OnViewChanged(const ViewPort& /*previous*/) {
  m_bRedrawPending = true;
  const RECT& canvas = m_viewPort.canvas;
  m_composite.SetOrigin(canvas.left, canvas.top);
  m_composite.SetSize(canvas.right - canvas.left, canvas.bottom - canvas.top);
  VUiHost* pHost = KGetUiHost();
  m_composite.SetFillColorOpaque(pHost ? pHost->GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_BTNFACE));
  m_composite.FillClip();
  m_composite.SetFill(KNullBrushRef);
  UpdateTitle();
  // Every change of the mapping (scroll, zoom, size) tells the listeners the zoom.
  BroadcastZoomChange(this, GetZoom());
  Invalidate();
}

void CSorvaleView::UpdateTitle() {
  CSorvaleDoc* pDoc = GetDocument();
  CFrameWnd* pFrame = GetParentFrame();
  if (!pDoc || !pFrame) return;
  char szZoom[32];
  std::snprintf(szZoom, sizeof(szZoom), " [%d%%]", static_cast<int>(std::lround(GetZoom() * 100)));
  const std::string strTitle = pDoc->GetTitle() + (pDoc->IsModified() ? "*" : "") + szZoom;
  if (pFrame->GetWindowText() != strTitle) pFrame->SetWindowText(strTitle.c_str());
}
