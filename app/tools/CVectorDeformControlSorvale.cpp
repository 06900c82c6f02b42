/*
 * Lets the user move, scale, rotate or skew a selection by dragging its box, and records the
 * result as a deformation for the caller to fetch. SetBounds lays out nine world points; painting,
 * hit tests and the drag arithmetic work from them. Track refreshes the box, hit tests the press
 * and runs a message loop whose mouse moves go through Step, which replaces the inverted outline
 * and computes preview matrix and record together. A last Step at the release point sets the final
 * record. The current mode decides what the handles do.
 */
#include "app/tools/CVectorDeformControlSorvale.h"

#include <algorithm>
#include <cmath>

#include "app/commands/CCmdVectorMixins.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/tools/CToolVector.h"
#include "app/tools/HandleImages.h"
#include "app/util/SafeAtan2.h"
#include "app/view/VViewPort.h"
#include "app/view/ViewPortUserSpace.h"
#include "app/view/ViewSettings.h"
#include "platform/KeyState.h"
#include "platform/dc/CDC.h"
#include "platform/dc/CGdiObject.h"
#include "platform/ui/core/CClientDC.h"
#include "platform/ui/core/CPaneStatusBar.h"
#include "platform/ui/core/CWnd.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/UiQueue.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/core/VIVectorRender.h"
#include "svgdecode/core/VIVectorTransformableObject.h"
#include "svgdecode/elements/VIVectorShapeSelect.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Points 0 to 3 run bottom left, top left, top right, bottom right, and 4 to 7 are the middles of
// the left, top, right and bottom edges. Each entry is the point facing that index: 0 faces 2, 4
// faces 6.
constexpr int kOpposite[8] = {2, 3, 0, 1, 6, 7, 4, 5};

// Cursor resources of the handles.
enum : UINT {
  kCursorSizeNS = 161, kCursorSizeNWSE = 140, kCursorSizeWE = 141, kCursorSizeNESW = 142, kCursorSkewWE = 236,
  kCursorSkewNS = 147, kCursorMove = 164, kCursorCentre = 178, kCursorRotate = 163, kCursorSideEdge = 234,
  kCursorTopEdge = 235
};

int Round(double d) { return static_cast<int>(std::lround(d)); }

CKPoint ToClient(VViewPort* pView, const CKPoint& world) {
  CKMatrix3x3 m;
  pView->GetWorldToScreenMatrix(m);
  CKPoint p = world;
  m.TransformPoint(p);
  return p;
}

CKPoint ToWorld(VViewPort* pView, POINT pt) {
  CKMatrix3x3 m;
  pView->GetScreenToWorldMatrix(m);
  CKPoint p{static_cast<double>(pt.x), static_cast<double>(pt.y)};
  m.TransformPoint(p);
  return p;
}

// Brings an angle in degrees into [0, 360]; 360 itself stays.
double IntoCircle(double degrees) {
  while (degrees < 0) degrees += 360;
  while (degrees > 360) degrees -= 360;
  return degrees;
}

bool KeyDown(int nKey) { return GetKeyState(nKey) < 0; }

POINT CursorInClient(CWnd* pWnd) {
  POINT pt{0, 0};
  GetCursorPos(&pt);
  pWnd->ScreenToClient(&pt);
  return pt;
}

// A rectangle of one-pixel dots (every other pixel) in the DC's mix mode.
void DottedRect(CDC* pDC, int x1, int y1, int x2, int y2) {
  auto dot = [pDC](int x, int y) {
    pDC->MoveTo(x, y);
    pDC->LineTo(x + 1, y);
  };
  // In an inverting mix mode a dot drawn twice vanishes. The columns therefore start two below the
  // top row and stop short of the bottom one, and a box without height or width draws its single
  // line once.
  const int l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
  for (int x = l; x <= r; x += 2) {
    dot(x, t);
    if (b != t) dot(x, b);
  }
  for (int y = t + 2; y < b; y += 2) {
    dot(l, y);
    if (r != l) dot(r, y);
  }
}

}  // namespace

VVectorDeformControl* KCreateDeformControl() { return new CVectorDeformControlSorvale(new CToolContextSVG); }

CVectorDeformControlSorvale::CVectorDeformControlSorvale(VToolContext* pContext) : m_pContext(pContext) {
  m_op.Reset();
  m_pPane = dynamic_cast<CPositionPane*>(KAcquireStatusPane(kPanePosition, 0));
}

CVectorDeformControlSorvale::~CVectorDeformControlSorvale() { KReleaseStatusPane(m_pPane); }

int CVectorDeformControlSorvale::SetBounds(const CKPoint& a, const CKPoint& b) {
  m_bEmpty = std::fabs(a.x) < 1e-6 && std::fabs(a.y) < 1e-6 && std::fabs(b.x) < 1e-6 && std::fabs(b.y) < 1e-6;
  // With a = (10,20) and b = (110,60), points 0 to 3 are (10,60), (10,20), (110,20) and (110,60),
  // the edge middles 4 to 7 are (10,40), (60,20), (110,40) and (60,60), and the centre is (60,40).
  m_p[1] = a;
  m_p[2] = CKPoint{b.x, a.y};
  m_p[0] = CKPoint{a.x, b.y};
  m_p[3] = b;
  auto mid = [](const CKPoint& p, const CKPoint& q) { return CKPoint{(p.x + q.x) / 2, (p.y + q.y) / 2}; };
  m_p[4] = mid(m_p[0], m_p[1]);
  m_p[5] = mid(m_p[1], m_p[2]);
  m_p[6] = mid(m_p[2], m_p[3]);
  m_p[7] = mid(m_p[0], m_p[3]);
  // In mode 2 a centre placed with SetCentre survives new bounds until ResetCentre; otherwise it
  // follows the box.
  if (!(m_nMode == 2 && m_bCentreMoved)) m_p[8] = CentreOfBox();
  return 0;
}

CKPoint CVectorDeformControlSorvale::CentreOfBox() const {
  return CKPoint{(m_p[0].x + m_p[1].x + m_p[2].x + m_p[3].x) / 4, (m_p[0].y + m_p[1].y + m_p[2].y + m_p[3].y) / 4};
}

int CVectorDeformControlSorvale::ToggleMode() {
  m_nMode = m_nMode == 1 ? 2 : 1;
  return m_nMode;
}

void CVectorDeformControlSorvale::SetCentre(double x, double y) {
  m_p[8] = CKPoint{x, y};
  m_bCentreMoved = true;
}

void CVectorDeformControlSorvale::SetTarget(VIVectorTransformableObject* pTarget) {
  // Neither member keeps a reference, and the local pointer ends with this function. The target
  // has to stay alive until another SetTarget replaces it.
  m_pTarget = pTarget;
  TComPtr<VIVectorRender> render;
  render.QueryFrom(pTarget);
  m_pTargetRender = render.Get();
}

// Tries the nine handles, then the box edges, then the drawing's elements; the first match wins.
// The element record is cleared first, so after a handle or edge hit TakeElementHit has nothing to
// give.
int CVectorDeformControlSorvale::HitTest(VViewPort* pView, POINT pt) {
  m_bElementHit = false;
  m_elementHit = nullptr;
  if (!pView || !m_pDoc) return kHitNone;
  VIVectorObject* pRoot = m_pContext->GetRootElement(m_pDoc);
  if (!pRoot) return kHitNone;
  VIVectorObject* pSelection = m_pContext->GetSelection(m_pDoc);
  if (pSelection && pSelection->GetChildCount() > 0) {
    const bool bResize = m_nMode == 1;
    // s is the size of a handle and h its half. The boxes below follow the places where Draw puts
    // the images, so both have to change together; mode 1 adds an unpainted one at the centre. In
    // mode 1, point 3 at client (200,100) answers from 200 to 207 across and 100 to 107 down.
    const double s = bResize ? 6 : 10, h = bResize ? 3 : 5;
    auto inside = [&](double bx, double by) { return bx <= pt.x && pt.x <= bx + s + 1 && by <= pt.y && pt.y <= by + s + 1; };
    CKPoint q[9];
    for (int i = 0; i < 9; ++i) q[i] = ToClient(pView, m_p[i]);
    const double boxes[9][2] = {
        {q[0].x - s, q[0].y},
        {q[1].x - s, q[1].y - s},
        {q[2].x, q[2].y - s},
        {q[3].x, q[3].y},
        {bResize ? q[4].x - s : q[4].x - s - h, q[4].y - h},
        {q[5].x - h, bResize ? q[5].y - s : q[5].y - s - h},
        {bResize ? q[6].x : q[6].x + h, q[6].y - h},
        {q[7].x - h, bResize ? q[7].y : q[7].y + h},
        {q[8].x - h, q[8].y - h},
    };
    for (int i = 0; i < 9; ++i) {
      if (!inside(boxes[i][0], boxes[i][1])) continue;
      if (i < 4) return bResize ? i : kHitRotate;
      if (i == 8) return bResize ? kHitCentre : kHitRotationCentre;
      return i;
    }
    // The bands are not symmetrical: with the box from 100 to 200 across, the left edge answers at
    // 98 to 102 and the right one at 197 to 201. A box without width skips the side test.
    const int w = static_cast<int>(q[3].x - q[1].x), hh = static_cast<int>(q[3].y - q[1].y);
    const bool bInY = pt.y >= q[1].y && pt.y <= q[1].y + hh;
    const bool bInX = pt.x >= q[1].x && pt.x <= q[1].x + w;
    if (q[1].x != q[3].x && bInY &&
        ((pt.x >= q[1].x - 2 && pt.x <= q[1].x + 2) || (pt.x >= q[3].x - 3 && pt.x <= q[3].x + 1)))
      return kHitSideEdge;
    if (q[1].y != q[3].y && bInX &&
        ((pt.y >= q[1].y - 2 && pt.y <= q[1].y + 2) || (pt.y >= q[3].y - 3 && pt.y <= q[3].y + 1)))
      return kHitTopEdge;
  }
  const CKPoint world = ToWorld(pView, pt);
  const CKPoint rounded{std::round(world.x), std::round(world.y)};
  SDrawingStamp state;
  const bool bSteady = ReadDrawingStamp(state);
  // A repeated test at the same rounded point reuses the found element while the stamp is equal.
  // Without a readable stamp, as during an animation, the search runs again and its result is not
  // kept for reuse.
  if (bSteady && m_bTested && m_tested == state && m_testedPoint.x == rounded.x && m_testedPoint.y == rounded.y) {
    m_elementHit = m_testedHit;
  } else {
    m_elementHit = KHold(m_pDoc->HitTest(rounded, true));
    m_bTested = bSteady;
    m_tested = state;
    m_testedPoint = rounded;
    m_testedHit = bSteady ? m_elementHit : TComPtr<VIVectorObject>();
  }
  m_elementHitPoint = rounded;
  m_bElementHit = true;
  return m_elementHit && pSelection ? kHitElement : kHitNone;
}

bool CVectorDeformControlSorvale::ReadDrawingStamp(SDrawingStamp& state) {
  if (!m_pDoc || m_pContext->IsAnimationRunning(m_pDoc)) return false;
  state.pRoot = m_pContext->GetRootElement(m_pDoc);
  if (!state.pRoot) return false;
  state.nChanges = m_pDoc->GetDrawingSerial();
  state.nHistory = m_pDoc->GetHistory().GetCurrentIndex();
  state.dTime = m_pContext->GetCurrentTime(m_pDoc);
  return true;
}

bool CVectorDeformControlSorvale::TakeElementHit(const CKPoint& world, TComPtr<VIVectorObject>& hit) {
  // The comparison is exact, so the caller has to pass the point rounded to whole world units, as
  // HitTest does. On a mismatch hit is left alone, yet the record is still cleared.
  const bool bSame = m_bElementHit && world.x == m_elementHitPoint.x && world.y == m_elementHitPoint.y;
  if (bSame) hit = m_elementHit;
  m_bElementHit = false;
  m_elementHit = nullptr;
  return bSame;
}

UINT CVectorDeformControlSorvale::CursorFor(int nCode) const {
  switch (nCode) {
    case kHitCentre:
    case kHitElement: return kCursorMove;
    case kHitRotationCentre: return kCursorCentre;
    case kHitRotate: return kCursorRotate;
    case kHitSideEdge: return kCursorSideEdge;
    case kHitTopEdge: return kCursorTopEdge;
    default: break;
  }
  if (nCode < 0 || nCode > 7) return 0;
  if (m_nMode == 2 && nCode >= 4) return nCode == 4 || nCode == 6 ? kCursorSkewWE : kCursorSkewNS;
  // The direction of the handle's vector: to the opposite corner, or along the edge turned
  // by a right angle.
  static constexpr int kEdgeFrom[4] = {1, 2, 3, 0}, kEdgeTo[4] = {0, 1, 2, 3};
  CKPoint d;
  if (nCode < 4) d = CKPoint{m_p[kOpposite[nCode]].x - m_p[nCode].x, m_p[kOpposite[nCode]].y - m_p[nCode].y};
  else d = CKPoint{m_p[kEdgeTo[nCode - 4]].x - m_p[kEdgeFrom[nCode - 4]].x, m_p[kEdgeTo[nCode - 4]].y - m_p[kEdgeFrom[nCode - 4]].y};
  double a = std::atan2(d.x, d.y);
  if (a < 0) a += 2 * kPi;
  // The angle counts from the downward axis in eighths of a circle, and the remainder by 4 makes
  // opposite directions equal. Point 1 of a square box has d = (100,100), so step 1, NWSE. Point 5
  // has d = (-100,0), eighth 6, so step 2, which the right angle turns into 0, NS.
  int nStep = static_cast<int>(a * 4 / kPi + 0.4999) % 4;
  if (nCode >= 4) nStep = (nStep + 2) % 4;
  static constexpr UINT kByStep[4] = {kCursorSizeNS, kCursorSizeNWSE, kCursorSizeWE, kCursorSizeNESW};
  return kByStep[nStep];
}

bool CVectorDeformControlSorvale::SetHandleCursor(VViewPort* pView, POINT pt, bool /*bFlag*/) {
  const int nCode = HitTest(pView, pt);
  if (nCode == kHitNone || (m_bEmpty && nCode != kHitElement)) return false;
  const UINT nCursor = CursorFor(nCode);
  if (!nCursor) return false;
  SetCursor(LoadCursor(nCursor));
  return true;
}

void CVectorDeformControlSorvale::Draw(VViewPort* pView, CDC* pDC) {
  if (m_bEmpty || !pView || !pDC) return;
  POINT q[9];
  for (int i = 0; i < 9; ++i) {
    const CKPoint c = ToClient(pView, m_p[i]);
    q[i] = POINT{Round(c.x), Round(c.y)};
  }
  const int nOldRop = pDC->SetROP2(R2_NOTXORPEN);
  CPen pen;
  pen.CreatePen(PS_SOLID, 1, RGB(0, 0, 128));
  CPen* pOldPen = pDC->SelectObject(&pen);
  DottedRect(pDC, q[1].x, q[1].y, q[3].x, q[3].y);
  if (pOldPen) pDC->SelectObject(pOldPen);
  pDC->SetROP2(nOldRop);
  if (m_nMode != 1 && m_nMode != 2) return;
  const int mx = (q[1].x + q[2].x) / 2, my = (q[0].y + q[1].y) / 2;
  if (m_nMode == 1) {
    const POINT at[8] = {{q[1].x - 6, q[1].y - 6}, {q[2].x, q[1].y - 6}, {q[1].x - 6, q[0].y}, {q[2].x, q[0].y},
                         {mx - 3, q[1].y - 6},     {mx - 3, q[0].y},     {q[1].x - 6, my - 3}, {q[2].x, my - 3}};
    for (const POINT& p : at) KInvertHandleImage(pDC, kHandleResize, p.x, p.y);
    return;
  }
  const struct {
    UINT nImage;
    POINT at;
  } parts[] = {
      {kHandleRotateTopLeft, {q[1].x - 10, q[1].y - 10}}, {kHandleRotateTopRight, {q[2].x, q[1].y - 10}},
      {kHandleRotateBottomLeft, {q[1].x - 10, q[0].y}},  {kHandleRotateBottomRight, {q[2].x, q[0].y}},
      {kHandleSkewHorizontal, {mx - 5, q[1].y - 15}},     {kHandleSkewHorizontal, {mx - 5, q[0].y + 5}},
      {kHandleSkewVertical, {q[1].x - 15, my - 5}},       {kHandleSkewVertical, {q[2].x + 5, my - 5}},
      {kHandleCentre, {q[8].x - 5, q[8].y - 5}},
  };
  for (const auto& part : parts) KInvertHandleImage(pDC, part.nImage, part.at.x, part.at.y);
}

int CVectorDeformControlSorvale::Track(VViewPort* pView, VVectorRenderEngine* pEngine, POINT pt, int /*nCode*/,
                                       bool /*bFlag*/, const CKMatrix3x3* pPreview, CKPoint* pRelease,
                                       int* pResult) {
  m_nDragKind = kTrackScaled;
  // The handles stand where the selection is now, even before the next paint.
  CKRect bounds;
  if (m_pTargetRender && m_pTargetRender->GetBounds(bounds, nullptr, 2, 0))
    SetBounds(CKPoint{bounds.left, bounds.top}, CKPoint{bounds.right, bounds.bottom});
  // The press is tested again against the refreshed box, so the code passed in plays no part. A
  // miss counts as a move of the whole selection.
  int nCode = HitTest(pView, pt);
  if (nCode == kHitNone) nCode = kHitCentre;
  if (m_nMode == 2 && nCode >= 4 && nCode <= 7) m_nDragKind = kTrackSkewed;
  m_op.Reset();
  m_preview = pPreview ? *pPreview : CKMatrix3x3{};
  return RunDrag(pView, pEngine, nCode, pt, pRelease, pResult);
}

// Swaps the engine's outline DC for the drag's while the target renders its outline, then puts the
// old one back. Without a selection interface or the expected engine it returns 0, so the drag
// carries on without a preview.
int CVectorDeformControlSorvale::DrawOutline(const CKMatrix3x3& m) {
  TComPtr<VIVectorShapeSelect> select;
  select.QueryFrom(m_pTarget);
  auto* pEngine = dynamic_cast<CVectorKGDIRenderEngine*>(m_pEngine);
  if (!select || !pEngine) return 0;
  CDC* pOld = pEngine->GetOutlineDC();
  pEngine->SetOutlineDC(m_pDC);
  const int nResult = select->RenderSelection(pEngine, 1, 0, &m);
  pEngine->SetOutlineDC(pOld);
  return nResult;
}

int CVectorDeformControlSorvale::RunDrag(VViewPort* pView, VVectorRenderEngine* pEngine, int nCode, POINT pt,
                                         CKPoint* pRelease, int* pResult) {
  *pResult = kTrackNone;
  CWnd* pWnd = pView ? pView->GetWnd() : nullptr;
  const bool bKnown = (nCode >= 0 && nCode <= 11) || nCode == kHitSideEdge || nCode == kHitTopEdge || nCode == kHitRotationCentre;
  if (!pWnd || GetCapture() || !bKnown) return 0;
  pWnd->SetCapture();
  m_nCode = nCode;
  m_pEngine = pEngine;
  m_press = ToWorld(pView, pt);
  CClientDC dc(pWnd);
  m_pDC = &dc;
  const int nOldRop = dc.SetROP2(R2_NOTXORPEN);
  m_dInitialAngle = SafeAtan2(m_press.y - m_p[8].y, m_press.x - m_p[8].x);
  m_dAngle = 0.0;
  const bool bMove = nCode == kHitCentre || nCode == kHitElement;
  bool bStarted = false;
  int nError = 0;
  POINT last{0, 0};
  GetCursorPos(&last);
  for (;;) {
    MSG msg;
    if (!KNextDragMessage(&msg, &last)) break;
    if (msg.message == WM_LBUTTONUP) break;
    if (msg.message != WM_MOUSEMOVE) {
      DispatchMessage(&msg);
      continue;
    }
    const POINT cur = CursorInClient(pWnd);
    CKPoint w = ToWorld(pView, cur);
    // A move starts only once the cursor is more than 2 pixels away on either axis, so a shaky
    // click moves nothing: from (100,100), (102,98) is ignored and (103,100) starts it.
    if (bMove && !bStarted && std::abs(cur.x - pt.x) <= 2 && std::abs(cur.y - pt.y) <= 2) continue;
    // Dragging the rotation centre leaves bStarted false, so no outline is drawn and the code
    // after the loop reports the new centre instead of a deformation.
    if (nCode == kHitRotationCentre) {
      if (m_nMode != 2) continue;
      // With Ctrl the centre stays inside the box and snaps to its middle within 3 world units:
      // across a box from 10 to 110, 130 becomes 110 and 58 becomes 60. The cursor then follows to
      // the adjusted point.
      if (KeyDown(VK_CONTROL)) {
        w.x = std::clamp(w.x, std::min(m_p[4].x, m_p[6].x), std::max(m_p[4].x, m_p[6].x));
        w.y = std::clamp(w.y, std::min(m_p[5].y, m_p[7].y), std::max(m_p[5].y, m_p[7].y));
        const CKPoint c = CentreOfBox();
        if (std::fabs(w.x - c.x) <= 3) w.x = c.x;
        if (std::fabs(w.y - c.y) <= 3) w.y = c.y;
        const CKPoint client = ToClient(pView, w);
        POINT screen{Round(client.x), Round(client.y)};
        pWnd->ClientToScreen(&screen);
        SetCursorPos(screen.x, screen.y);
      }
      SetCentre(w.x, w.y);
      if (m_pPane) {
        const CKPoint user = KWorldToUser(pView->GetDrawingRoot(), w);
        m_pPane->SetPosition(static_cast<int>(user.x), static_cast<int>(user.y));
      }
      continue;
    }
    if (!bStarted && m_pTargetRender) {
      // The painted handles come off by a second inversion, and a first outline goes on so that
      // the erase in Step has something to undo.
      Draw(pView, &dc);
      if ((nError = DrawOutline(m_preview)) != 0) break;
    }
    if ((nError = Step(w, true, true, true, false, pResult)) != 0) break;
    dc.Flush();
    if (m_pPane) {
      // In the drawing's user units.
      const RECT user = KRoundRect(KWorldRectToUser(pView->GetDrawingRoot(), KMakeRect(m_press.x, m_press.y, w.x, w.y)));
      m_pPane->SetDragRect(user.left, user.top, user.right, user.bottom);
    }
    bStarted = true;
  }
  ReleaseCapture();
  dc.SetROP2(nOldRop);
  const POINT release = CursorInClient(pWnd);
  const CKPoint w = ToWorld(pView, release);
  if (pRelease) *pRelease = CKPoint{static_cast<double>(release.x), static_cast<double>(release.y)};
  int nReturn = 0;
  if (nError != 0) {
    *pResult = kTrackNone;
    nReturn = nError;
  } else if (bStarted) {
    // Only the matrix and the record are brought to the release point. Nothing is erased or drawn,
    // and a rotation keeps the angle of the last mouse move.
    nReturn = Step(w, false, false, false, true, pResult);
  } else {
    *pResult = kTrackNone;
    if (m_nMode == 2 && nCode == kHitRotationCentre && m_bCentreMoved) {
      *pResult = kTrackCentre;
      m_op.Reset();
    }
  }
  m_pDC = nullptr;
  m_pEngine = nullptr;
  return nReturn;
}

int CVectorDeformControlSorvale::Step(const CKPoint& w, bool bErase, bool bDraw, bool bUpdateAngle, bool bFinal,
                                      int* pResult) {
  // m_preview still describes the outline on screen, so the erase has to come before the matrix is
  // reset.
  if (bErase && m_pTargetRender) {
    if (const int n = DrawOutline(m_preview); n != 0) {
      *pResult = kTrackNone;
      return n;
    }
  }
  m_preview.SetIdentity();
  switch (m_nCode) {
    case kHitCentre:
    case kHitElement:
    case kHitSideEdge:
    case kHitTopEdge: {
      const double dx = w.x - m_press.x, dy = w.y - m_press.y;
      m_preview.Translate(dx, dy);
      m_op.SetTranslate(dx, dy);
      // dx and dy are totals since the press, so the centre is shifted once, at the end; steps at
      // 5 and then 12 would otherwise add 17.
      if (bFinal && m_nMode == 2 && m_bCentreMoved) m_p[8] = CKPoint{m_p[8].x + dx, m_p[8].y + dy};
      *pResult = kTrackMoved;
      break;
    }
    case kHitRotate:
      Rotate(w, bUpdateAngle);
      *pResult = kTrackRotated;
      break;
    default:
      if (m_nCode >= 0 && m_nCode <= 7) {
        *pResult = m_nDragKind;
        if (m_nDragKind == kTrackSkewed) Skew(w);
        else Scale(w);
      }
      break;
  }
  if (bDraw && m_pTargetRender) {
    if (const int n = DrawOutline(m_preview); n != 0) {
      *pResult = kTrackNone;
      return n;
    }
  }
  return 0;
}

void CVectorDeformControlSorvale::Scale(const CKPoint& w) {
  const int c = m_nCode, o = kOpposite[c];
  const bool bShift = KeyDown(VK_SHIFT), bCtrl = KeyDown(VK_CONTROL);
  // The opposite point stays fixed, or the centre with Shift and Ctrl. The handle is shifted by
  // the drag distance and does not jump to the cursor, so pressing beside its exact point changes
  // nothing by itself.
  const CKPoint anchor = bShift && bCtrl ? m_p[8] : m_p[o];
  CKPoint q{m_p[c].x + w.x - m_press.x, m_p[c].y + w.y - m_press.y};
  const bool bCorner = c < 4;
  if (bCorner && bShift) {
    const CKPoint u{m_p[c].x - m_p[o].x, m_p[c].y - m_p[o].y};
    const CKPoint v{q.x - m_p[o].x, q.y - m_p[o].y};
    const double uu = u.x * u.x + u.y * u.y;
    if (uu != 0 && (std::fabs(v.x) >= 1e-6 || std::fabs(v.y) >= 1e-6)) {
      // Projects the drag onto the diagonal to keep the proportions. With o at (0,0), c at
      // (100,50) and a drag to (170,35), k = (17000 + 1750) / 12500 = 1.5, so q = (150,75) and
      // both factors are 1.5.
      const double k = (v.x * u.x + v.y * u.y) / uu;
      q = CKPoint{m_p[o].x + std::trunc(k * u.x), m_p[o].y + std::trunc(k * u.y)};
    } else {
      q = m_p[o];
    }
  }
  const double dx = m_p[c].x - anchor.x, dy = m_p[c].y - anchor.y;
  // An axis without extent keeps factor 1, which avoids a division by zero. Dragging past the
  // anchor mirrors: a width of 100 dragged to 50 on the far side gives -0.5.
  double sx = dx == 0 ? 1 : (q.x - anchor.x) / dx;
  double sy = dy == 0 ? 1 : (q.y - anchor.y) / dy;
  if (c == 4 || c == 6) sy = 1;
  if (c == 5 || c == 7) sx = 1;
  // A factor of zero would flatten the selection to a line; 0.001 keeps the matrix invertible.
  if (std::fabs(sx) < 1e-6) sx = 0.001;
  if (std::fabs(sy) < 1e-6) sy = 0.001;
  if (bCorner && bShift) sx = sy = std::max(sx, sy);
  m_preview.Translate(anchor.x, anchor.y);
  m_preview.Scale(sx, sy);
  m_preview.Translate(-anchor.x, -anchor.y);
  m_op.SetScale(anchor, CKPoint{sx, sy});
}

void CVectorDeformControlSorvale::Skew(const CKPoint& w) {
  const int c = m_nCode;
  if (c < 4) return;
  const CKPoint anchor = m_p[kOpposite[c]];
  m_preview.Translate(anchor.x, anchor.y);
  if (c == 5 || c == 7) {
    // The sideways travel over the press's distance from the opposite edge gives the angle. A
    // press 40 below the anchor dragged 40 right gives 45 degrees; dragged 40 left, -45 becomes
    // 315.
    const double angle = IntoCircle(SafeAtan2(w.x - m_press.x, m_press.y - anchor.y) * 180 / kPi);
    m_preview.SkewX(angle);
    m_op.SetSkewX(anchor, angle);
  } else {
    const double angle = IntoCircle(SafeAtan2(w.y - m_press.y, m_press.x - anchor.x) * 180 / kPi);
    m_preview.SkewY(angle);
    m_op.SetSkewY(anchor, angle);
  }
  m_preview.Translate(-anchor.x, -anchor.y);
}

void CVectorDeformControlSorvale::Rotate(const CKPoint& w, bool bUpdateAngle) {
  const CKPoint c = m_p[8];
  if (bUpdateAngle) {
    // The angle is relative to the press, so the selection does not jump when the drag begins.
    // Shift snaps it to steps of 15 degrees: 52 becomes 45.
    m_dAngle = SafeAtan2(w.y - c.y, w.x - c.x) - m_dInitialAngle;
    if (KeyDown(VK_SHIFT)) m_dAngle = std::round(m_dAngle / (kPi / 12)) * (kPi / 12);
  }
  const double degrees = IntoCircle(m_dAngle * 180 / kPi);
  m_preview.Translate(c.x, c.y);
  m_preview.RotateDegrees(degrees);
  m_preview.Translate(-c.x, -c.y);
  m_op.SetRotate(c, degrees);
}
