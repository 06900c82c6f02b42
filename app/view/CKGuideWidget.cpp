/*
 * Draws the guides of a view and handles the mouse on their handles in the ruler strips. Positions
 * are kept in world units; the widget's Draw passes zoom, client and scaled world to each guide,
 * which computes its pixel line and places its handle. Mouse handlers find guides through those
 * handles, so a guide can be picked only after it has been drawn with the rulers on. New and moved
 * guides go through RunDrag, a message loop of its own that turns the last mouse point back into a
 * world position.
 */
#include "app/view/CKGuideWidget.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/view/VViewPort.h"
#include "app/view/ViewPortUserSpace.h"
#include "app/view/ViewSettings.h"
#include "platform/SysColors.h"
#include "platform/dc/CDC.h"
#include "platform/ui/core/CClientDC.h"
#include "platform/ui/core/CWnd.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/UiQueue.h"

namespace {

constexpr int kRuler = 15;

// Cuts toward zero (-2.7 gives -2) and limits to the int range, as casting a value outside it is
// undefined. The comparisons are negated so that NaN fails the first one and gives the smallest
// int.
int Trunc(double v) {
  if (!(v > -2147483648.0)) return std::numeric_limits<int>::min();
  if (!(v < 2147483647.0)) return std::numeric_limits<int>::max();
  return static_cast<int>(v);
}

// A guide's position (world units along its axis) in the drawing's user units, or back: the
// scale and offset of that axis of the user-space mapping (a guide stays a straight line).
double GuideValue(VIVectorObject* pRoot, double v, bool bHorizontal, bool bToUser) {
  // With scale 0.5 and offset -10, world 100 is user 40, and back (40 + 10) / 0.5 = 100. A scale
  // of 0 cannot be inverted, so the value then comes back unchanged.
  CKMatrix3x3 toUser;
  KGetWorldToUserMatrix(pRoot, toUser);
  const int k = bHorizontal ? 1 : 0;
  const double scale = toUser.Get(k, k), offset = toUser.Get(k, 2);
  if (bToUser) return v * scale + offset;
  return scale != 0 ? (v - offset) / scale : v;
}

// PtInRect leaves out the right and bottom edges, so the copy is widened by one pixel to match the
// box that CGuide::Draw paints: a handle {0, 98, 14, 102} takes x 0 to 14 and y 98 to 102. An
// empty handle, as before the first drawing or after a zoom change, is never hit.
bool Hits(const RECT& handle, POINT pt) {
  if (IsRectEmpty(&handle)) return false;
  RECT wide = handle;
  wide.right += 1;
  wide.bottom += 1;
  return PtInRect(&wide, pt) != 0;
}

}  // namespace

// CGuide
// ============================================================================================

void CGuide::SetZoom(double dZoom) {
  if (dZoom != m_dZoom) SetRectEmpty(&m_handleRect);
  m_dZoom = dZoom;
}

void CGuide::SetClient(const RECT& rc) {
  if (!EqualRect(&rc, &m_client)) m_previousClient = m_client;
  m_client = rc;
}

void CGuide::SetScaledWorld(const CKRect& scaled) {
  m_scaledWorld[0] = Trunc(scaled.left);
  m_scaledWorld[1] = Trunc(scaled.top);
  m_scaledWorld[2] = Trunc(scaled.right);
  m_scaledWorld[3] = Trunc(scaled.bottom);
}

// Position times zoom, less the scaled world's edge, plus the client's edge. Position 100 at zoom
// 2 with the scaled top at -50 and the client top at 0 gives 200 + 0 + 50 = 250. Zoom, client and
// scaled world must come from the same view state.
int CGuide::GetLineCoordinate() const {
  const int nScaled = Trunc(static_cast<double>(m_position) * m_dZoom);
  return m_nOrientation == kGuideHorizontal ? nScaled + m_client.top - m_scaledWorld[1]
                                            : nScaled + m_client.left - m_scaledWorld[0];
}

void CGuide::Draw(CDC* pDC) {
  const SViewSettings& settings = KViewSettings();
  if (m_nOrientation == kGuideInvalid || !settings.bGuides) return;
  std::copy(std::begin(m_line), std::end(m_line), m_previousLine);
  const int c = GetLineCoordinate();
  CPen pen;
  if (!pDC || !pen.CreatePen(PS_SOLID, 1, m_crColor)) {
    std::fill(std::begin(m_line), std::end(m_line), -1);
    return;
  }
  CPen* pOld = pDC->SelectObject(&pen);
  if (m_nOrientation == kGuideHorizontal) {
    m_line[0] = m_nLeftMargin, m_line[1] = c, m_line[2] = m_client.right + m_client.left, m_line[3] = c;
  } else {
    m_line[0] = c, m_line[1] = m_nTopMargin, m_line[2] = c, m_line[3] = m_client.bottom + m_client.top;
  }
  pDC->MoveTo(m_line[0], m_line[1]);
  pDC->LineTo(m_line[2], m_line[3]);
  if (pOld) pDC->SelectObject(pOld);
  if (!settings.bRulers) return;
  const POINT ptRuler = m_nOrientation == kGuideHorizontal ? POINT{0, c} : POINT{c, 0};
  // The handle stays where it is while it still holds the line's ruler point, and is centred on
  // the line again once it does not.
  if (IsRectEmpty(&m_handleRect) || !PtInRect(&m_handleRect, ptRuler)) {
    m_handleRect = m_nOrientation == kGuideHorizontal ? RECT{0, c - 2, 14, c + 2} : RECT{c - 2, 0, c + 2, 14};
  }
  RECT box = m_handleRect;
  box.right += 1;
  box.bottom += 1;
  pDC->FillSolidRect(&box, KSysColor(COLOR_BTNFACE));
  pDC->Draw3dRect(&box, KSysColor(COLOR_BTNHIGHLIGHT), KSysColor(COLOR_BTNSHADOW));
}

// CKGuideWidget
// ============================================================================================

CKGuideWidget::CKGuideWidget(int nId, const ViewPort* pViewPort) : CKWidget(nId), m_pViewPort(pViewPort) {
  m_guides.reserve(100);
  m_nDrawPass = 1;
  // Reads the client rectangle at once, so the view port must already exist when the widget is
  // made.
  UpdateStrips();
}

CKGuideWidget::~CKGuideWidget() {
  for (CGuide* p : m_guides) delete p;
}

// The mouse handlers call this before testing a point, because the client may have changed size.
// The strips share pixels with the corner rectangle, so callers test left, then top, then corner,
// and the first match wins.
void CKGuideWidget::UpdateStrips() {
  const RECT& c = m_pViewPort->client;
  m_leftStrip = RECT{0, kRuler, 16, c.bottom + c.top + 1};
  m_topStrip = RECT{kRuler, 0, c.right + c.left + 1, 16};
}

void CKGuideWidget::Layout(RECT& remaining) {
  m_area = remaining;
  // Guide lines start beyond the rulers. The margin is read here only, so switching the rulers
  // needs a new layout to move the line ends. The remaining area is not reduced.
  m_nLeftMargin = m_nTopMargin = KViewSettings().bRulers ? kRuler : 0;
}

bool CKGuideWidget::SetVisible(bool bVisible) {
  m_bGuidesShown = bVisible;
  return CKWidget::SetVisible(bVisible);
}

int CKGuideWidget::AddGuide(CGuide* pGuide) {
  if (!pGuide || pGuide->GetOrientation() == kGuideInvalid) return 101;
  m_guides.push_back(pGuide);
  return 0;
}

CGuide* CKGuideWidget::FindGuide(int nCoordinate, bool bInTopStrip) const {
  const POINT pt = bInTopStrip ? POINT{nCoordinate, 0} : POINT{0, nCoordinate};
  const int nOrientation = bInTopStrip ? kGuideVertical : kGuideHorizontal;
  for (CGuide* p : m_guides)
    if (p->GetOrientation() == nOrientation && Hits(p->GetHandleRect(), pt)) return p;
  return nullptr;
}

// Works through pixels and handles, so it removes the first guide whose handle covers the
// position, even if its own position differs slightly. To remove a particular guide use
// DeleteGuide.
int CKGuideWidget::RemoveGuide(float position, int nOrientation) {
  if (nOrientation != kGuideVertical && nOrientation != kGuideHorizontal && nOrientation != 2) return 101;
  const RECT& c = m_pViewPort->client;
  const int nScaled = Trunc(static_cast<double>(Trunc(position)) * m_dZoom);
  const POINT pt = nOrientation == kGuideVertical ? POINT{nScaled + c.left - m_scaledWorld[0], 0}
                                                  : POINT{0, nScaled + c.top - m_scaledWorld[1]};
  for (auto it = m_guides.begin(); it != m_guides.end(); ++it) {
    if ((*it)->GetOrientation() != nOrientation || !Hits((*it)->GetHandleRect(), pt)) continue;
    delete *it;
    m_guides.erase(it);
    // Erasing invalidates the iterator, so the loop must end here.
    break;
  }
  return 0;
}

int CKGuideWidget::DeleteGuide(CGuide* pGuide) {
  // Only pointers are compared, so a guide that is not in the list is refused without being
  // touched.
  auto it = std::find(m_guides.begin(), m_guides.end(), pGuide);
  if (it == m_guides.end()) return 110;
  delete *it;
  m_guides.erase(it);
  return 0;
}

void CKGuideWidget::ComputeScaledWorld() {
  const CKRect& w = m_pViewPort->world;
  m_scaledWorld[0] = Trunc(w.left * m_dZoom);
  m_scaledWorld[1] = Trunc(w.top * m_dZoom);
  m_scaledWorld[2] = Trunc(w.right * m_dZoom);
  m_scaledWorld[3] = Trunc(w.bottom * m_dZoom);
}

void CKGuideWidget::Draw(CDC* pDC, int nPass) {
  if (nPass != 1 || !m_bGuidesShown) return;
  ComputeScaledWorld();
  const CKRect& w = m_pViewPort->world;
  const CKRect scaled = KMakeRect(w.left * m_dZoom, w.top * m_dZoom, w.right * m_dZoom, w.bottom * m_dZoom);
  for (CGuide* p : m_guides) {
    if (!p) break;
    // The setters come before Draw, which computes the line and handle from them; SetZoom also
    // empties a handle placed at another zoom.
    p->SetZoom(m_dZoom);
    p->SetClient(m_pViewPort->client);
    p->SetScaledWorld(scaled);
    p->SetMargins(m_nLeftMargin, m_nTopMargin);
    p->Draw(pDC);
  }
}

bool CKGuideWidget::OnSetCursor(CWnd* /*pWnd*/, UINT /*nHitTest*/, UINT /*message*/) {
  const SViewSettings& settings = KViewSettings();
  if (!settings.bRulers || !settings.bGuides || !m_pOwner) return false;
  POINT pt;
  GetCursorPos(&pt);
  ScreenToClient(m_pOwner, &pt);
  UpdateStrips();
  UINT nCursor = 0;
  // Handles in the left strip belong to horizontal guides, which move up and down; those in the
  // top strip belong to vertical ones. Away from a handle the cross shows that a new guide can be
  // pulled out.
  if (PtInRect(&m_leftStrip, pt)) nCursor = FindGuide(pt.y, false) ? IDC_SIZENS : IDC_CROSS;
  else if (PtInRect(&m_topStrip, pt)) nCursor = FindGuide(pt.x, true) ? IDC_SIZEWE : IDC_CROSS;
  else if (PtInRect(&m_cornerStrip, pt)) nCursor = IDC_CROSS;
  if (!nCursor) return false;
  SetCursor(LoadCursor(nCursor));
  return true;
}

void CKGuideWidget::OnLButtonDown(UINT nFlags, int x, int y) {
  UpdateStrips();
  SViewSettings& settings = KViewSettings();
  if (!settings.bRulers) return;
  const POINT pt{x, y};
  const bool bLeft = PtInRect(&m_leftStrip, pt), bTop = !bLeft && PtInRect(&m_topStrip, pt);
  const bool bCorner = !bLeft && !bTop && PtInRect(&m_cornerStrip, pt);
  if (!bLeft && !bTop && !bCorner) return;
  // With guides switched off their handles are not on screen, so the press turns them on and
  // starts a new guide without looking for one to move.
  if (!settings.bGuides) {
    m_bGuidesShown = true;
    KTurnGuidesOnEverywhere();
  } else if (bLeft || bTop) {
    if (CGuide* pGuide = FindGuide(bLeft ? y : x, bTop)) {
      RunDrag(EDrag::kMove, pGuide, pGuide->GetOrientation(), nFlags);
      Repaint();
      return;
    }
  }
  if (bCorner) RunDrag(EDrag::kNewPair, nullptr, kGuideInvalid, nFlags);
  else RunDrag(EDrag::kNew, nullptr, bLeft ? kGuideVertical : kGuideHorizontal, nFlags);
  Repaint();
}

CGuide* CKGuideWidget::GuideInStrips(int x, int y) {
  UpdateStrips();
  const POINT pt{x, y};
  if (PtInRect(&m_leftStrip, pt)) return FindGuide(y, false);
  if (PtInRect(&m_topStrip, pt)) return FindGuide(x, true);
  return nullptr;
}

void CKGuideWidget::OnLButtonDblClk(UINT /*nFlags*/, int x, int y) {
  const SViewSettings& settings = KViewSettings();
  if (!settings.bRulers || !settings.bGuides) return;
  CGuide* pGuide = GuideInStrips(x, y);
  if (!pGuide) return;
  DeleteGuide(pGuide);
  Repaint();
}

void CKGuideWidget::OnRButtonDown(UINT /*nFlags*/, int x, int y) {
  const SViewSettings& settings = KViewSettings();
  if (!settings.bRulers || !settings.bGuides || !KViewShellHooks().pfnGuidePreferences) return;
  CGuide* pGuide = GuideInStrips(x, y);
  if (!pGuide) return;
  // The dialog shows and takes the position in the drawing's user units.
  VIVectorObject* pRoot = DrawingRoot();
  const bool bHorizontal = pGuide->GetOrientation() == kGuideHorizontal;
  COLORREF cr = pGuide->GetColor();
  // The dialog takes whole user units, so a position of 12.7 is shown as 12.
  int nPosition = Trunc(GuideValue(pRoot, pGuide->GetPosition(), bHorizontal, true));
  bool bDelete = false;
  if (!KViewShellHooks().pfnGuidePreferences(cr, nPosition, bDelete)) return;
  if (bDelete) {
    DeleteGuide(pGuide);
  } else {
    pGuide->SetColor(cr);
    pGuide->SetPosition(static_cast<float>(GuideValue(pRoot, nPosition, bHorizontal, false)));
  }
  Repaint();
}

VIVectorObject* CKGuideWidget::DrawingRoot() const {
  const auto* pView = dynamic_cast<const VViewPort*>(m_pOwner);
  return pView ? pView->GetDrawingRoot() : nullptr;
}

// Paints at once instead of waiting for the next paint message. After a drag this also removes the
// last tracking line, which RunDrag leaves on the screen, and gives new guides their handles.
void CKGuideWidget::Repaint() {
  if (!m_pOwner || !m_pOwner->m_hWnd) return;
  m_pOwner->Invalidate(TRUE);
  m_pOwner->UpdateWindow();
}

// Follows the mouse with tracking lines until the button goes up, the capture changes or the
// program quits, and only then changes the guides. pGuide must be set for kMove; the new kinds
// pass null. The callers repaint afterwards.
int CKGuideWidget::RunDrag(EDrag kind, CGuide* pGuide, int nOrientation, UINT /*nFlags*/) {
  if (!m_pOwner || !m_pOwner->m_hWnd || !m_pOwner->GetBackingDib() || m_pOwner->GetBackingDib()->IsEmpty()) return 102;
  const RECT c = m_pViewPort->client;
  // The zoom divides the result at the end, so it must not be 0.
  if (m_dZoom == 0) m_dZoom = 1.0;
  ComputeScaledWorld();
  CClientDC dc(m_pOwner);
  m_pOwner->SetCapture();
  m_bDragging = true;
  // In this mode drawing the same line a second time restores the pixels below it, so tracking
  // lines can be removed without a repaint.
  const int nOldRop = dc.SetROP2(R2_NOTXORPEN);
  CPen pen;
  pen.CreatePen(PS_SOLID, 1, pGuide ? pGuide->GetColor() : m_crGuide);
  dc.SelectObject(&pen);

  auto lineH = [&](int ly) {
    dc.MoveTo(m_nLeftMargin, ly);
    dc.LineTo(c.right + c.left, ly);
  };
  auto lineV = [&](int lx) {
    dc.MoveTo(lx, m_nTopMargin);
    dc.LineTo(lx, c.bottom + c.top);
  };
  // A moved guide is not clamped, because leaving the window is how it gets deleted.
  const bool bClamp = kind != EDrag::kMove;
  const bool bHorizontal = kind == EDrag::kNewPair || nOrientation == kGuideHorizontal;
  const bool bVertical = kind == EDrag::kNewPair || nOrientation == kGuideVertical;
  bool bDrawn = false, bSampled = false, bDeleted = false;
  int nLastX = 0, nLastY = 0;
  POINT last{0, 0};
  GetCursorPos(&last);
  for (;;) {
    MSG msg;
    if (!KNextDragMessage(&msg, &last)) break;  // WM_QUIT: posted again for the outer loop
    if (msg.message == WM_NCLBUTTONUP || msg.message == WM_LBUTTONUP || msg.message == WM_CAPTURECHANGED) {
      DispatchMessage(&msg);
      break;
    }
    POINT pt = msg.pt;
    ScreenToClient(m_pOwner, &pt);
    if (kind == EDrag::kMove &&
        ((nOrientation == kGuideHorizontal && pt.x < m_leftStrip.left) || (nOrientation == kGuideVertical && pt.y < m_topStrip.top))) {
      // Dragged off the window: the guide goes.
      m_pOwner->SendMessage(WM_LBUTTONUP, 0, KPointToLParam(pt.x, pt.y));
      bDeleted = true;
      break;
    }
    if (bClamp) {
      // New guides stay inside the client: with top 0 and bottom 600, y is held to 0 to 599.
      if (bHorizontal) pt.y = std::clamp<LONG>(pt.y, c.top, c.bottom - 1);
      if (bVertical) pt.x = std::clamp<LONG>(pt.x, c.left, c.right - 1);
    }
    KShowCursorPosition(nullptr);
    const CKPoint user = KScreenToUser(*m_pViewPort, DrawingRoot(), pt.x, pt.y);
    const POINT ptUser{Trunc(user.x), Trunc(user.y)};
    KShowCursorPosition(&ptUser);
    // The old lines must be drawn again at their old place before the new ones: going from y 120
    // to 125, the line at 120 is erased first, then 125 is drawn.
    if (bDrawn) {
      if (bHorizontal) lineH(nLastY);
      if (bVertical) lineV(nLastX);
    }
    if (bHorizontal) lineH(pt.y);
    if (bVertical) lineV(pt.x);
    dc.Flush();
    bDrawn = bSampled = true;
    nLastX = pt.x;
    nLastY = pt.y;
  }
  ReleaseCapture();
  m_bDragging = false;
  dc.SetROP2(nOldRop);
  // The pen is declared after dc and so is destroyed before it; another pen has to be selected by
  // then.
  dc.SelectStockObject(BLACK_PEN);

  // The inverse of GetLineCoordinate: with the scaled top at -50, client top 0 and zoom 2, a last
  // y of 250 gives (-50 + 250 - 0) / 2 = 100. If the loop ended before taking a point, bSampled is
  // false and no guide is moved or created.
  const double valueX = m_scaledWorld[0] + nLastX - c.left, valueY = m_scaledWorld[1] + nLastY - c.top;
  if (kind == EDrag::kMove) {
    // The guide that was picked goes, not the first one whose handle holds its position.
    if (bDeleted) DeleteGuide(pGuide);
    else if (bSampled) pGuide->SetPosition(static_cast<float>((bHorizontal ? valueY : valueX) / m_dZoom));
  } else if (bSampled && kind == EDrag::kNew) {
    auto* p = new CGuide(static_cast<float>((bHorizontal ? valueY : valueX) / m_dZoom), nOrientation);
    p->SetColor(m_crGuide);
    AddGuide(p);
  } else if (bSampled) {
    auto* pH = new CGuide(static_cast<float>(valueY / m_dZoom), kGuideHorizontal);
    auto* pV = new CGuide(static_cast<float>(valueX / m_dZoom), kGuideVertical);
    pH->SetColor(m_crGuide);
    pV->SetColor(m_crGuide);
    AddGuide(pH);
    AddGuide(pV);
  }
  return 0;
}
