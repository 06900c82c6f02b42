/*
 * Turns mouse positions into whole-degree angles and shows them as a needle on a dial.
 * CreateOverDlgItem makes the window and its paint buffer. A left press takes the mouse capture,
 * and moves and the release count only while this window holds it. The mouse handlers store the
 * angle in m_nAngle and invalidate the window; OnPaint then has Draw render that angle, by way of
 * m_pBitmap when there is one.
 */
#include "app/filtereditor/CRotationCtrl.h"

#include <algorithm>
#include <cmath>

#include "platform/SysColors.h"
#include "platform/dc/CDC.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/CPaintDC.h"
#include "platform/ui/core/UiInput.h"

IMPLEMENT_DYNAMIC(CRotationCtrl, CWnd)

namespace {
// Both conversions use this value of pi.
constexpr double kPi = 3.1415927;
}  // namespace

CRotationCtrl::~CRotationCtrl() { delete m_pBitmap; }

// The object must not have a window yet. The rectangle is read before the placeholder is
// destroyed, because the dial takes over both its place and its id.
BOOL CRotationCtrl::CreateOverDlgItem(UINT nID, CWnd* pParent) {
  if (!pParent || m_hWnd) return FALSE;
  CWnd* pPlaceholder = pParent->GetDlgItem(nID);
  if (!pPlaceholder) return FALSE;
  RECT rc;
  pPlaceholder->GetWindowRect(&rc);  // already in the parent's client pixels
  pPlaceholder->DestroyWindow();
  if (!CreateControl(WS_CHILD | WS_VISIBLE, rc, pParent, nID, "")) return FALSE;
  RECT rcClient;
  GetClientRect(&rcClient);
  auto pBitmap = new CBitmap;
  CDC screen;
  // The buffer is sized here once, from the client area, and is at least 1 pixel each way so that
  // an empty area still asks for a valid bitmap.
  if (!pBitmap->CreateCompatibleBitmap(&screen, std::max<LONG>(1, rcClient.right), std::max<LONG>(1, rcClient.bottom))) {
    delete pBitmap;
    DestroyWindow();
    return FALSE;
  }
  delete m_pBitmap;
  m_pBitmap = pBitmap;
  return TRUE;
}

void CRotationCtrl::SetAngle(int nDegrees) {
  m_nAngle = std::clamp(nDegrees, 0, 360);
  if (m_hWnd) InvalidateRect(nullptr, FALSE);
}

// The arctangent counts from the right, and clockwise because y grows downward, so 90 is added to
// put zero at the top. A point straight up gives -90, then 270, then 360, which wraps to 0; one to
// the right gives 0 and so 90. The centre itself also gives 90.
int CRotationCtrl::AngleFromPoint(POINT ptCentre, POINT pt) {
  const double dRadians = std::atan2(static_cast<double>(pt.y - ptCentre.y), static_cast<double>(pt.x - ptCentre.x));
  int a = static_cast<int>(std::floor(dRadians * 180.0 * 0.31830988148145367 + 0.5));
  if (a < 0) a += 360;
  const int b = a + 90;
  return b < 360 ? b : a - 270;
}

POINT CRotationCtrl::GetCentre() const {
  RECT rc;
  GetClientRect(&rc);
  return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

int CRotationCtrl::GetNeedleLength() const {
  RECT rc;
  GetClientRect(&rc);
  return std::min(rc.right - rc.left, rc.bottom - rc.top) / 2 - 6;
}

// Sine serves x and cosine serves y because the angle starts at the top. With 30 degrees and a
// needle length of 14 the end lies 7 right of the centre and 12 above it, cut to whole pixels.
POINT CRotationCtrl::GetHandlePoint() const {
  const POINT c = GetCentre();
  const double t = m_nAngle * kPi * (1.0 / 180.0);
  const double dLength = GetNeedleLength();
  return POINT{c.x + static_cast<int>(dLength * std::sin(t)), c.y - static_cast<int>(dLength * std::cos(t))};
}

void CRotationCtrl::Notify() {
  if (CWnd* pParent = GetParent())
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), kRotationChanged), reinterpret_cast<LPARAM>(m_hWnd));
}

LRESULT CRotationCtrl::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (nMsg == kMsgGetDlgCode) return kDlgcButton;
  if (nMsg == kMsgNcHitTest) return HTCLIENT;
  return CWnd::WindowProc(nMsg, wParam, lParam);
}

// Draw fills the whole client area itself, so erasing first would only add flicker.
BOOL CRotationCtrl::OnEraseBkgnd(CDC* /*pDC*/) { return TRUE; }

void CRotationCtrl::OnLButtonDown(UINT /*nFlags*/, POINT pt) {
  if (::GetCapture()) return;
  SetCapture();
  m_nAngle = AngleFromPoint(GetCentre(), pt);
  InvalidateRect(nullptr, FALSE);
}

void CRotationCtrl::OnMouseMove(UINT /*nFlags*/, POINT pt) {
  if (::GetCapture() != m_hWnd) return;
  m_nAngle = AngleFromPoint(GetCentre(), pt);
  InvalidateRect(nullptr, FALSE);
  if (m_bNotifyWhileDragging) Notify();
}

void CRotationCtrl::OnLButtonUp(UINT /*nFlags*/, POINT pt) {
  if (::GetCapture() != m_hWnd) return;
  m_nAngle = AngleFromPoint(GetCentre(), pt);
  InvalidateRect(nullptr, FALSE);
  // The capture is let go before the parent is told, so its handler runs with the mouse free.
  ReleaseCapture();
  Notify();
}

void CRotationCtrl::Draw(CDC& dc) const {
  RECT rc;
  GetClientRect(&rc);
  const COLORREF crFace = GetSysColor(COLOR_BTNFACE);
  dc.FillSolidRect(&rc, crFace);
  const int nSide = std::min(rc.right - rc.left, rc.bottom - rc.top);
  const POINT c = GetCentre();
  // The largest centred square: a client area of 60 by 40 gives a dial from 10 to 50 across.
  const RECT rcDial{(rc.left + rc.right - nSide) / 2, (rc.top + rc.bottom - nSide) / 2,
                    (rc.left + rc.right - nSide) / 2 + nSide, (rc.top + rc.bottom - nSide) / 2 + nSide};
  CPen penText, penHighlight, penFace, penShadow;
  CBrush brushFace, brushBlack;
  const bool bObjects = penText.CreatePen(PS_INSIDEFRAME, 2, GetSysColor(COLOR_BTNTEXT)) &&
                        penHighlight.CreatePen(PS_INSIDEFRAME, 1, GetSysColor(COLOR_BTNHIGHLIGHT)) &&
                        penFace.CreatePen(PS_INSIDEFRAME, 3, crFace) &&
                        penShadow.CreatePen(PS_INSIDEFRAME, 1, GetSysColor(COLOR_BTNSHADOW)) &&
                        brushFace.CreateSolidBrush(crFace) && brushBlack.CreateSolidBrush(RGB(0, 0, 0));
  if (!bObjects) return;  // out of drawing objects: the face stays plain
  CPen* pOldPen = dc.SelectObject(&penFace);
  CBrush* pOldBrush = dc.SelectObject(&brushFace);
  dc.Ellipse(rcDial.left, rcDial.top, rcDial.right, rcDial.bottom);
  dc.SelectObject(&penShadow);
  dc.SelectObject(&brushBlack);
  dc.Ellipse(c.x - 4, c.y - 4, c.x + 4, c.y + 4);
  dc.SelectObject(&penText);
  dc.MoveTo(c);
  dc.LineTo(GetHandlePoint());
  const POINT ptTopRight{rcDial.right, rcDial.top}, ptBottomLeft{rcDial.left, rcDial.bottom};
  dc.SelectObject(&penHighlight);
  // GDI arcs run anticlockwise, so this one lights the upper left half of the rim and the next
  // shades the lower right.
  dc.Arc(&rcDial, ptTopRight, ptBottomLeft);
  dc.SelectObject(&penShadow);
  dc.Arc(&rcDial, ptBottomLeft, ptTopRight);
  // The context must give up the local pens and brushes before they are destroyed.
  dc.SelectObject(pOldPen);
  dc.SelectObject(pOldBrush);
}

void CRotationCtrl::OnPaint() {
  CPaintDC dc(this);
  RECT rc;
  GetClientRect(&rc);
  if (!m_pBitmap) {
    Draw(dc);
    return;
  }
  CDC memory;
  memory.CreateCompatibleDC(&dc);
  CBitmap* pOldBitmap = memory.SelectObject(m_pBitmap);
  Draw(memory);
  dc.BitBlt(0, 0, rc.right - rc.left, rc.bottom - rc.top, &memory, 0, 0, SRCCOPY);
  memory.SelectObject(pOldBitmap);
}
