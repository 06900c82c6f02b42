/*
 * Draws a document into an off-screen surface first and fills the display picture only after the
 * render has finished. While RenderObjectInRect runs, the engine calls back into OnBroadcast,
 * which compares clock readings and may call ShowProgress to put a separate composition on the
 * window. Start, the callback and ShowProgress share the member rectangles and contexts, which are
 * valid only until Stop clears them at the end of Start.
 */
#include "app/palettes/CTimedRenderer.h"

#include <chrono>

#include "app/doc/CSorvaleDoc.h"
#include "app/view/ViewPort.h"
#include "kgdi/CKGdiContext.h"
#include "kgdi/KOutlineBudget.h"
#include "platform/SysColors.h"
#include "platform/ui/core/CClientDC.h"
#include "platform/ui/core/CWnd.h"
#include "platform/ui/core/VUiHost.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/core/CVectorKelmWorld.h"

double GetPerformanceSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

namespace {

// Every draw call of the off-screen context paints: enable on, next call 0, calls 0 to
// 0x40000000.
constexpr int kDrawOptionsMask = 0x29;
constexpr int kLastDrawCall = 0x40000000;

COLORREF ButtonFace() {
  VUiHost* pHost = KGetUiHost();
  return pHost ? pHost->GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_BTNFACE);
}

}  // namespace

CTimedRenderer::CTimedRenderer() : m_clock(&GetPerformanceSeconds) {}

CTimedRenderer::~CTimedRenderer() { Stop(); }

void CTimedRenderer::Stop() {
  // The engine goes first because it was built on a raw pointer to the off-screen context.
  m_pEngine.reset();
  m_pOffscreen.reset();
  m_pProgress.reset();
  m_pWnd = nullptr;
  m_pDoc = nullptr;
  m_pDisplay = nullptr;
  m_rcClient = m_rcPage = m_rcTarget = RECT{0, 0, 0, 0};
}

bool CTimedRenderer::Start(CWnd* pWnd, const ViewPort& mapping, CDocument* pDoc, CKGdiContext* pDisplay,
                           CVectorKelmWorld* pWorld, const CKMatrix3x3& transform, const RECT& rcTarget,
                           const RECT* pArea) {
  Stop();
  // Nothing to draw on counts as done: false is kept for a render that was stopped.
  if (!pDisplay || !pWorld) return true;
  m_pDisplay = pDisplay;
  m_pOffscreen = std::make_unique<CKGdiContext>(keFormatBGR);
  m_pEngine = std::make_unique<CVectorKGDIRenderEngine>(pWorld, false, m_pOffscreen.get(), false);
  m_pWnd = pWnd;
  m_rcClient = mapping.client;
  // Client 0,0,400,300 with area 350,250,500,400 leaves 350,250,400,300; without overlap the
  // rectangle is empty and the drawing is skipped.
  if (pArea && !IntersectRect(&m_rcClient, &mapping.client, pArea)) m_rcClient = RECT{0, 0, 0, 0};
  m_rcPage = mapping.GetDocumentScreenRect();
  if (!IntersectRect(&m_rcPage, &m_rcPage, &m_rcClient)) m_rcPage = RECT{0, 0, 0, 0};
  m_rcTarget = rcTarget;
  m_pDoc = pDoc;
  m_transform = transform;
  m_dLastProgress = m_clock();
  m_bStopped = false;
  // An empty picture renders nothing: there is nothing to scale it into.
  if (!IsRectEmpty(&m_rcClient) && m_pDisplay->SetupSurface(*m_pOffscreen, m_rcClient, 1.0, -1)) {
    // FillClip below paints the whole clip, so this limit is what keeps the picture outside the
    // area unchanged.
    m_pDisplay->SetClipRect(&m_rcClient);
    KDrawOptions options;
    options.mask = kDrawOptionsMask;
    options.enable = 1;
    options.counter = 0;
    options.first = 0;
    options.last = kLastDrawCall;
    m_pOffscreen->ExchangeDrawOptions(options);
    m_pEngine->SetProgressListener(this);
    pWorld->GetMatrixStack().Push(m_transform);
    auto* pDrawing = dynamic_cast<CSorvaleDoc*>(pDoc);
    if (pDrawing && pDrawing->GetRoot()) {
      CKRenderStopScope stop(m_shouldStop);
      m_pEngine->RenderObjectInRect(KMakeRect(m_rcClient.left, m_rcClient.top, m_rcClient.right, m_rcClient.bottom),
                                    pDrawing->GetRoot(), true, nullptr);
      m_bStopped = stop.IsStopped();
    }
    // Popped before the stop test, so that both ways out leave the caller's matrix stack balanced.
    pWorld->GetMatrixStack().Pop();
    if (m_bStopped) {
      // The picture is as it was; the window shows it again where progress covered it.
      if (m_pProgress && m_pWnd && m_pWnd->m_hWnd) m_pWnd->InvalidateRect(&m_rcClient, FALSE);
      Stop();
      return false;
    }
    // The order matters: the fills are opaque and would cover the drawing if they came after the
    // blend.
    m_pDisplay->SetFillColorOpaque(ButtonFace());
    m_pDisplay->FillClip();
    m_pDisplay->SetFillColorOpaque(RGB(255, 255, 255));
    if (!IsRectEmpty(&m_rcPage)) m_pDisplay->FillRect(&m_rcPage);
    m_pDisplay->BlendFrom(*m_pOffscreen, &m_rcClient, 0);
    m_pDisplay->SetFill(KNullBrushRef);
  }
  Stop();
  return true;
}

int CTimedRenderer::OnBroadcast(int /*nCode*/, int /*nData*/) {
  if (m_bStopped) return 0;
  const double dNow = m_clock();
  // The interval is in milliseconds and the clock in seconds: 500 gives 0.5, and exactly 0.5 does
  // not yet trigger.
  if (m_nProgressInterval > 0 && dNow - m_dLastProgress > m_nProgressInterval * 0.001) {
    ShowProgress();
    m_dLastProgress = dNow;
  }
  return 1;
}

void CTimedRenderer::ShowProgress() {
  if (!m_pDisplay || !m_pOffscreen) return;
  // Composed apart from the picture, which a render stopped later leaves as it was.
  if (!m_pProgress) {
    m_pProgress = std::make_unique<CKGdiContext>(keFormatBGR);
    // The origin lets m_rcClient be used unchanged here, although the surface is only as large as
    // that rectangle.
    m_pProgress->SetOrigin(m_rcClient.left, m_rcClient.top);
    m_pProgress->SetSize(m_rcClient.right - m_rcClient.left, m_rcClient.bottom - m_rcClient.top);
  }
  m_pProgress->SetFillColorOpaque(RGB(255, 255, 255));
  m_pProgress->FillRect(&m_rcClient);
  m_pProgress->BlendFrom(*m_pOffscreen, &m_rcClient, 0);
  m_pProgress->SetFill(KNullBrushRef);
  if (m_pWnd && m_pWnd->m_hWnd) {
    CClientDC dc(m_pWnd);
    m_pProgress->DrawToDC(&dc, m_rcClient);
  }
}
