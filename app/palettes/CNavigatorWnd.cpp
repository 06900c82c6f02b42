#include "app/palettes/CNavigatorWnd.h"

#include <algorithm>
#include <cmath>

#include "app/doc/CSorvaleDoc.h"

#include "app/view/CZScrollView2.h"
#include "app/view/ViewSettings.h"
#include "geometry/KDRect.h"
#include "geometry/KRect.h"
#include "platform/dc/CDC.h"
#include "platform/SysColors.h"
#include "platform/dc/CGdiObject.h"
#include "platform/ui/core/CClientDC.h"
#include "platform/ui/core/CDialog.h"
#include "platform/ui/core/CPaintDC.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/core/VUiHost.h"
#include "svgdecode/anim/CVectorAnimationManager.h"

IMPLEMENT_DYNAMIC(CNavigatorWnd, CWnd)

namespace {

constexpr double kWorldTolerance = 1e-6;
// The idle render: a timer, so that the view's paints go first; the next bands right after the
// main loop has run; again a little later when a press stopped a band.
constexpr UINT_PTR kIdleRenderTimer = 0x4E56;
constexpr UINT kIdleRenderDelay = 40;
constexpr UINT kNextBandsDelay = 1;
constexpr UINT kIdleRetryDelay = 100;
// The milliseconds of bands one timer runs before the main loop runs again, and of one band:
// every band walks the whole drawing, and a waiting press stops one wherever it is, so bands
// need not be short for the program to answer.
constexpr double kSliceMs = 50;
constexpr double kBandMs = 30;
// The rows of a first band, and of a band after one of more than kLongBandMs: a render whose
// cost does not shrink with its area (one that runs to the render limit) is not split further.
constexpr int kFirstBandRows = 16;
constexpr double kLongBandMs = 100;
// How often a running idle render looks for a waiting press, in seconds.
constexpr double kYieldCheckInterval = 0.004;
// The last of the key messages (down, up, characters, and their system kinds).
constexpr UINT kLastKeyMessage = 0x0108;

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

CNavigatorWnd::CNavigatorWnd()
    : m_display(keFormatBGR), m_hHand(LoadCursor(IDC_NAVIGATOR_HAND)), m_dPictureTime(std::nan("")) {}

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
      m_rcTodo = RECT{0, 0, 0, 0};
      m_dPictureTime = std::nan("");
      if (auto* pDrawing = dynamic_cast<CSorvaleDoc*>(pDoc)) {
        m_nRefreshSeen = pDrawing->GetRefreshSerial();
        m_dPictureTime = pDrawing->GetAnimationManager().GetCurrentTime();
      }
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
  m_dPictureTime = std::nan("");
  m_bDirty = true;
  m_bAreaPending = false;
  m_rcTodo = RECT{0, 0, 0, 0};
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

void CNavigatorWnd::NoteTimeChange(double dSeconds) {
  if (dSeconds == m_dPictureTime) return;
  m_dPictureTime = dSeconds;
  if (!m_pView || m_bDirty || IsRectEmpty(&m_rcPicture)) return;
  UnionRect(&m_rcTodo, &m_rcTodo, &m_rcPicture);
  if (m_hWnd) SetTimer(kIdleRenderTimer, kIdleRenderDelay);
}

bool CNavigatorWnd::RenderPendingArea() {
  if (m_hWnd) KillTimer(kIdleRenderTimer);
  if (RenderBands(-1) != ERun::kStopped) return true;
  if (m_hWnd) SetTimer(kIdleRenderTimer, kIdleRetryDelay);
  return false;
}

CNavigatorWnd::ERun CNavigatorWnd::RenderBands(double dBudgetMs) {
  // Without a picture, or with a new layout due at the next paint, there is nothing to mend.
  if (!m_pView || m_bDirty || IsRectEmpty(&m_rcPicture)) {
    m_bAreaPending = false;
    m_rcTodo = RECT{0, 0, 0, 0};
    return ERun::kDone;
  }
  if (m_bAreaPending) {
    const RECT rcChanged = m_mapping.WorldRectToScreenPadded(m_pendingArea);
    RECT rcArea;
    if (IntersectRect(&rcArea, &rcChanged, &m_rcPicture)) UnionRect(&m_rcTodo, &m_rcTodo, &rcArea);
    m_bAreaPending = false;
  }
  if (IsRectEmpty(&m_rcTodo)) return ERun::kDone;
  // A band stops, inside an element too, for a key or button press or a command waiting for
  // the program or for the toolkit (its own dialogs' too), or while a modal dialog's loop runs
  // (the band then runs from a timer inside it). Nothing is delivered while a band runs: input
  // that reached a toolkit window then would act only after the band, however long it is. Asking
  // the toolkit costs a read of the display's connection: the interval runs from the end of the
  // last check, so that the render always gets most of the time.
  double dLastCheck = -kYieldCheckInterval;
  const std::function<double()>& clock = m_checkClock;
  m_renderer.m_shouldStop = [&dLastCheck, &clock]() {
    if (clock() - dLastCheck < kYieldCheckInterval) return false;
    VUiHost* pHost = KGetUiHost();
    const bool bStop = CDialog::GetRunningModalLoops() > 0 || KHasPostedMessage(WM_KEYDOWN, kLastKeyMessage) ||
                       KHasPostedMessage(WM_LBUTTONDOWN, WM_MOUSELAST) || KHasPostedMessage(WM_COMMAND, WM_COMMAND) ||
                       KHasPostedMessage(WM_CLOSE, WM_CLOSE) || KHasPostedMessage(WM_ENTERMENULOOP, WM_EXITMENULOOP) ||
                       (pHost && pHost->HasWaitingInput());
    dLastCheck = clock();
    return bStop;
  };
  CKMatrix3x3 toScreen;
  m_mapping.GetWorldToScreenMatrix(toScreen);
  const double dStart = clock();
  ERun result = ERun::kMore;
  while (result == ERun::kMore) {
    const int nRows = m_rcTodo.bottom - m_rcTodo.top;
    int nBand = m_dMsPerRow <= 0 ? kFirstBandRows : static_cast<int>(kBandMs / m_dMsPerRow);
    // Where the walk alone takes half a band, a split repeats it for little: the rest is one band.
    if (m_dMsPerRow * kFirstBandRows > kLongBandMs || m_dWalkMs >= kBandMs / 2) nBand = nRows;
    nBand = std::clamp(nBand, 1, nRows);
    const RECT rcBand{m_rcTodo.left, m_rcTodo.top, m_rcTodo.right, m_rcTodo.top + nBand};
    const double dBandStart = clock();
    // A band that meets no child asks nothing while it renders: the test runs before it too.
    if (m_renderer.m_shouldStop() || !m_renderer.Start(this, m_mapping, m_pDoc, &m_display, &m_world, toScreen, m_mapping.GetDocumentScreenRect(),
                          &rcBand)) {
      result = ERun::kStopped;
      break;
    }
    const double dMs = (clock() - dBandStart) * 1000;
    ++m_nBands;
    m_dMsPerRow = std::max(dMs / nBand, 1e-3);
    // A band of few rows costs about what the walk does; a larger one can only show it cheaper.
    m_dWalkMs = nBand <= kFirstBandRows || m_dWalkMs <= 0 ? dMs : std::min(m_dWalkMs, dMs);
    m_rcTodo.top += nBand;
    if (m_hWnd) InvalidateRect(&rcBand, FALSE);
    if (IsRectEmpty(&m_rcTodo)) {
      m_rcTodo = RECT{0, 0, 0, 0};
      ++m_nRenders;
      result = ERun::kDone;
    } else if (dBudgetMs >= 0 && (clock() - dStart) * 1000 >= dBudgetMs) {
      break;
    }
  }
  m_renderer.m_shouldStop = nullptr;
  return result;
}

void CNavigatorWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kIdleRenderTimer) return CWnd::OnTimer(nIDEvent);
  KillTimer(kIdleRenderTimer);
  switch (RenderBands(kSliceMs)) {
    case ERun::kDone: break;
    case ERun::kMore: SetTimer(kIdleRenderTimer, kNextBandsDelay); break;
    case ERun::kStopped: SetTimer(kIdleRenderTimer, kIdleRetryDelay); break;
  }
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
    // The whole picture is new: it covers any change still pending. A drawing or picture
    // without extent has nothing to render; else the page shows blank until idle time has
    // rendered the picture.
    m_bAreaPending = false;
    m_rcTodo = m_rcPicture;
    if (!IsRectEmpty(&m_rcPicture)) {
      m_display.SetOrigin(m_rcPicture.left, m_rcPicture.top);
      m_display.SetSize(m_rcPicture.right - m_rcPicture.left, m_rcPicture.bottom - m_rcPicture.top);
      m_display.SetFillColorOpaque(KSysColor(COLOR_BTNFACE));
      m_display.FillRect(&m_rcPicture);
      RECT rcPage = m_mapping.GetDocumentScreenRect();
      if (IntersectRect(&rcPage, &rcPage, &m_rcPicture)) {
        m_display.SetFillColorOpaque(RGB(255, 255, 255));
        m_display.FillRect(&rcPage);
      }
      m_display.SetFill(KNullBrushRef);
      SetTimer(kIdleRenderTimer, kIdleRenderDelay);
    } else {
      KillTimer(kIdleRenderTimer);
    }
    m_rcRendered = rcClient;
    m_bDirty = false;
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
