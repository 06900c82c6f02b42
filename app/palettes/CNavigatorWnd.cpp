#include "app/palettes/CNavigatorWnd.h"

#include <algorithm>
#include <chrono>

#include "app/doc/CSorvaleDoc.h"

#include "app/view/CZScrollView2.h"
#include "app/view/ViewSettings.h"
#include "geometry/KDRect.h"
#include "geometry/KRect.h"
#include "platform/dc/CDC.h"
#include "platform/SysColors.h"
#include "platform/dc/CGdiObject.h"
#include "platform/ui/core/CClientDC.h"
#include "platform/ui/core/CPaintDC.h"
#include "platform/ui/core/UiQueue.h"

IMPLEMENT_DYNAMIC(CNavigatorWnd, CWnd)

namespace {

constexpr double kWorldTolerance = 1e-6;
// The idle render of a changed area: a timer, so that the view's paints go first; again a
// little later when a press stopped it.
constexpr UINT_PTR kIdleRenderTimer = 0x4E56;
constexpr UINT kIdleRenderDelay = 40;
constexpr UINT kIdleRetryDelay = 100;
// How often a running idle render looks for a waiting press, in seconds.
constexpr double kYieldCheckInterval = 0.004;

SKRECT ToSk(const CKRect& r) {
  SKRECT s;
  KDRectSet(s, r.left, r.top, r.right, r.bottom);
  return s;
}

bool SameRect(const CKRect& a, const CKRect& b) { return KDRectEqual(ToSk(a), ToSk(b)) != 0; }

// Fills the outer rectangle minus the inner one (up to four strips) with the colour.
void FillOutsideRect(CDC* pDC, COLORREF cr, const RECT& outer, const RECT& inner) {
  RECT strips[4];
  const int n = KRectSubtract(outer, inner, strips);
  for (int i = 0; i < n; ++i) pDC->FillSolidRect(&strips[i], cr);
}

}  // namespace

CNavigatorWnd::CNavigatorWnd() : m_display(keFormatBGR), m_hHand(LoadCursor(IDC_NAVIGATOR_HAND)) {}

CNavigatorWnd::~CNavigatorWnd() { m_renderer.Stop(); }

BOOL CNavigatorWnd::CreateFromPlaceholder(UINT nID, CWnd* pParent) {
  if (!pParent || !pParent->GetDlgItem(nID) || !SubclassDlgItem(nID, pParent)) return FALSE;
  RECT rc;
  GetClientRect(&rc);
  m_display.SetOrigin(0, 0);
  m_display.SetSize(rc.right, rc.bottom);
  return TRUE;
}

void CNavigatorWnd::SetView(CZScrollView2* pView) {
  if (pView != m_pView) {
    CDocument* pDoc = pView ? pView->GetDocument() : nullptr;
    m_pView = pView;
    if (pDoc != m_pDoc) {
      m_pDoc = pDoc;
      m_bDirty = true;
      m_bAreaPending = false;
      if (auto* pDrawing = dynamic_cast<CSorvaleDoc*>(pDoc)) m_nRefreshSeen = pDrawing->GetRefreshSerial();
      if (m_hWnd) {
        m_renderer.Stop();
        KillTimer(kIdleRenderTimer);
        Invalidate(TRUE);
      }
      return;
    }
  }
  if (m_hWnd) Invalidate(TRUE);
}

void CNavigatorWnd::ClearView() {
  m_renderer.Stop();
  m_pView = nullptr;
  m_pDoc = nullptr;
  m_bDirty = true;
  m_bAreaPending = false;
  if (m_hWnd) {
    KillTimer(kIdleRenderTimer);
    Invalidate(TRUE);
  }
}

void CNavigatorWnd::NoteDocumentChange() {
  auto* pDrawing = dynamic_cast<CSorvaleDoc*>(m_pDoc);
  if (!pDrawing || pDrawing->GetRefreshSerial() == m_nRefreshSeen) return;
  m_nRefreshSeen = pDrawing->GetRefreshSerial();
  CKRect area;
  if (!pDrawing->GetLastRefreshArea(area)) return;
  KJoinArea(m_bAreaPending, m_pendingArea, area);
  if (m_hWnd) SetTimer(kIdleRenderTimer, kIdleRenderDelay);
}

bool CNavigatorWnd::RenderPendingArea() {
  if (m_hWnd) KillTimer(kIdleRenderTimer);
  if (!m_bAreaPending) return true;
  // Without a picture, or with a whole render due at the next paint, there is nothing to mend.
  if (!m_pView || m_bDirty || IsRectEmpty(&m_rcPicture)) {
    m_bAreaPending = false;
    return true;
  }
  const RECT rcChanged = m_mapping.WorldRectToScreenPadded(m_pendingArea);
  RECT rcArea;
  if (!IntersectRect(&rcArea, &rcChanged, &m_rcPicture)) {
    m_bAreaPending = false;
    return true;
  }
  // A press waiting for the program stops the render. Asking the queue lets the host deliver
  // its input, which takes time of its own: the interval runs from the end of the last check,
  // so that the render always gets most of the time.
  using Clock = std::chrono::steady_clock;
  Clock::time_point lastCheck{};
  CZScrollView2* pView = m_pView;
  m_renderer.m_shouldStop = [&lastCheck, pView]() {
    if (std::chrono::duration<double>(Clock::now() - lastCheck).count() < kYieldCheckInterval) return false;
    MSG msg;
    const bool bStop = PeekMessage(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE | PM_NOYIELD) || pView->ShouldInterruptDrawing();
    lastCheck = Clock::now();
    return bStop;
  };
  CKMatrix3x3 toScreen;
  m_mapping.GetWorldToScreenMatrix(toScreen);
  const bool bDone =
      m_renderer.Start(this, m_mapping, m_pDoc, &m_display, &m_world, toScreen, m_mapping.GetDocumentScreenRect(), &rcArea);
  m_renderer.m_shouldStop = nullptr;
  if (!bDone) {
    if (m_hWnd) SetTimer(kIdleRenderTimer, kIdleRetryDelay);
    return false;
  }
  m_bAreaPending = false;
  ++m_nRenders;
  if (m_hWnd) Invalidate(FALSE);
  return true;
}

void CNavigatorWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kIdleRenderTimer) RenderPendingArea();
  else CWnd::OnTimer(nIDEvent);
}

void CNavigatorWnd::Refresh() {
  if (m_hWnd) Invalidate(TRUE);
  if (CZScrollView2* pView = m_pView) {
    ClearView();
    SetView(pView);
  }
}

RECT CNavigatorWnd::GetTrackerRect() const {
  if (!m_pView) return RECT{0, 0, 0, 0};
  const CKRect& world = m_pView->GetViewPort().world;
  SKRECT r;
  KDRectSet(r, m_mapping.WorldToScreenXExact(world.left), m_mapping.WorldToScreenYExact(world.top),
            m_mapping.WorldToScreenXExact(world.right), m_mapping.WorldToScreenYExact(world.bottom));
  RECT rc;
  KRectFromDRect(rc, r);
  return rc;
}

void CNavigatorWnd::DrawTracker(CDC* pDC, const RECT& rc) {
  if (!pDC || IsRectEmpty(&rc)) return;
  CPen pen;
  if (!pen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0))) return;
  CPen* pOldPen = pDC->SelectObject(&pen);
  const int nOldRop = pDC->SetROP2(R2_NOT);
  if (rc.right - rc.left > 7 || rc.bottom - rc.top > 7) {
    pDC->MoveTo(rc.left, rc.top);
    pDC->LineTo(rc.right - 1, rc.top);
    pDC->LineTo(rc.right - 1, rc.bottom - 1);
    pDC->LineTo(rc.left, rc.bottom - 1);
    pDC->LineTo(rc.left, rc.top);
  } else {
    const int cx = (rc.left + rc.right) / 2, cy = (rc.top + rc.bottom) / 2;
    pDC->MoveTo(cx - 3, cy);
    pDC->LineTo(cx + 4, cy);
    pDC->MoveTo(cx, cy - 3);
    pDC->LineTo(cx, cy + 4);
  }
  pDC->SetROP2(nOldRop);
  pDC->SelectObject(pOldPen);
}

void CNavigatorWnd::OnPaint() {
  CPaintDC dc(this);
  if (!IsWindowEnabled() || !IsWindowVisible()) return;
  RECT rcClient;
  GetClientRect(&rcClient);
  if (!m_pView) {
    dc.FillSolidRect(&rcClient, KSysColor(COLOR_BTNFACE));
    return;
  }
  const ViewPort& view = m_pView->GetViewPort();
  // The picture shows the scroll range: a scroll or zoom inside it moves only the tracker.
  if (!SameRect(view.scrollRange, m_mapping.scrollRange) || !EqualRect(&rcClient, &m_rcRendered)) m_bDirty = true;
  if (m_bDirty) {
    SKRECT fit = ToSk(view.scrollRange);
    SKRECT client;
    KDRectFromRect(client, rcClient);
    KDRectFitCentered(fit, client);
    RECT rcFit;
    KRectFromDRect(rcFit, fit);
    if (!IntersectRect(&m_rcPicture, &rcFit, &rcClient)) m_rcPicture = RECT{0, 0, 0, 0};
    m_mapping.scrollRange = view.scrollRange;
    m_mapping.world = view.scrollRange;
    m_mapping.pageRect = view.pageRect;
    m_mapping.documentRect = view.documentRect;
    m_mapping.client = m_rcPicture;
    m_mapping.canvas = m_rcPicture;
    m_mapping.UpdateScale();
    // A drawing or picture without extent has nothing to render.
    if (!IsRectEmpty(&m_rcPicture)) {
      m_display.SetOrigin(m_rcPicture.left, m_rcPicture.top);
      m_display.SetSize(m_rcPicture.right - m_rcPicture.left, m_rcPicture.bottom - m_rcPicture.top);
      m_display.SetFillColorOpaque(RGB(255, 255, 255));
      m_display.FillRect(&m_rcPicture);
      CKMatrix3x3 toScreen;
      m_mapping.GetWorldToScreenMatrix(toScreen);
      m_renderer.Start(this, m_mapping, m_pDoc, &m_display, &m_world, toScreen, m_mapping.GetDocumentScreenRect());
      ++m_nRenders;
    }
    m_rcRendered = rcClient;
    m_bDirty = false;
    // The whole picture is new: nothing of an earlier change is left to render.
    m_bAreaPending = false;
    KillTimer(kIdleRenderTimer);
  }
  if (!IsRectEmpty(&m_rcPicture)) m_display.DrawToDC(&dc, m_rcPicture);
  FillOutsideRect(&dc, KSysColor(COLOR_BTNFACE), rcClient, m_rcPicture);
  DrawTracker(&dc, GetTrackerRect());
}

BOOL CNavigatorWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  POINT pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  const RECT rc = GetTrackerRect();
  if (m_pView && PtInRect(&rc, pt)) {
    ::SetCursor(m_hHand);
    return TRUE;
  }
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CNavigatorWnd::LimitMove(const RECT& rcTracker, int& dx, int& dy) const {
  if (rcTracker.left + dx < m_rcPicture.left) dx = m_rcPicture.left - rcTracker.left;
  if (rcTracker.right + dx > m_rcPicture.right) dx = m_rcPicture.right - rcTracker.right;
  if (rcTracker.top + dy < m_rcPicture.top) dy = m_rcPicture.top - rcTracker.top;
  if (rcTracker.bottom + dy > m_rcPicture.bottom) dy = m_rcPicture.bottom - rcTracker.bottom;
}

void CNavigatorWnd::ScrollViewToTracker(bool bAlways) {
  if (!m_pView) return;
  const CKRect& world = m_pView->GetViewPort().world;
  const double dx = m_mapping.ScreenToWorldX(m_rcTracker.left) - world.left;
  const double dy = m_mapping.ScreenToWorldY(m_rcTracker.top) - world.top;
  if (bAlways || std::abs(dx) >= kWorldTolerance || std::abs(dy) >= kWorldTolerance) m_pView->ScrollWorldBy(dx, dy, true);
}

void CNavigatorWnd::CenterTrackerAt(int x, int y) {
  m_rcTracker = GetTrackerRect();
  int dx = x - (m_rcTracker.left + m_rcTracker.right) / 2;
  int dy = y - (m_rcTracker.top + m_rcTracker.bottom) / 2;
  LimitMove(m_rcTracker, dx, dy);
  if (dx == 0 && dy == 0) return;
  OffsetRect(&m_rcTracker, dx, dy);
  ScrollViewToTracker(true);
  Invalidate(TRUE);
}

void CNavigatorWnd::OnLButtonDown(UINT /*nFlags*/, POINT pt) {
  if (::GetCapture() || !m_pView || !IsWindowEnabled()) return;
  m_ptLast = pt;
  const RECT rc = GetTrackerRect();
  if (!PtInRect(&rc, pt)) CenterTrackerAt(pt.x, pt.y);
  ::SetCursor(m_hHand);
  m_ptLast = pt;
  m_rcTracker = GetTrackerRect();
  m_pView->BeginInterruptOnMouseMove();
  SetCapture();
}

void CNavigatorWnd::OnMouseMove(UINT /*nFlags*/, POINT pt) {
  if (::GetCapture() != this) return;
  int dx = pt.x - m_ptLast.x;
  int dy = pt.y - m_ptLast.y;
  LimitMove(m_rcTracker, dx, dy);
  if (dx == 0 && dy == 0) return;
  CClientDC dc(this);
  DrawTracker(&dc, m_rcTracker);
  m_ptLast = pt;
  OffsetRect(&m_rcTracker, dx, dy);
  DrawTracker(&dc, m_rcTracker);
}

void CNavigatorWnd::OnLButtonUp(UINT /*nFlags*/, POINT /*pt*/) {
  if (::GetCapture() != this) return;
  ScrollViewToTracker(false);
  ::ReleaseCapture();
  if (m_pView) m_pView->EndInterruptOnMouseMove();
}
