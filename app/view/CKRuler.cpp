#include "app/view/CKRuler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/view/VViewPort.h"
#include "app/view/ViewPortUserSpace.h"
#include "app/view/ViewSettings.h"
#include "platform/SysColors.h"
#include "platform/dc/CDC.h"
#include "platform/ui/core/CClientDC.h"
#include "platform/ui/core/CWnd.h"

namespace {

// Ticks along one ruler. pos(value) gives the client coordinate of a ruler value; tick(at,
// index) draws the tick and label. At most one tick per pixel of the ruler's length: when the
// unit's finest row would be denser, only label ticks are drawn, spread to a pixel apart or more.
template <typename Pos, typename Tick>
void WalkTicks(double start, double end, const RulerTickStep& row, int nCount, int nPixels, Pos pos, Tick tick) {
  if (nCount <= 0 || !(row.minorStep > 0) || nPixels <= 0 || !std::isfinite(start) || !std::isfinite(end)) return;
  const double k = std::floor(start / row.minorStep - 1e-6);
  const double base = k * row.minorStep;
  // The row index of tick k counted from 0, left of 0 too (fmod keeps the sign of k).
  double dPhase = std::fmod(k, static_cast<double>(nCount));
  if (dPhase < 0) dPhase += nCount;
  const int phase = static_cast<int>(std::lround(dPhase)) % nCount;
  const double dTicks = (end - base) / row.minorStep;
  double h = 1, dh = 1;
  if (dTicks > nPixels) {
    dh = nCount * std::ceil(dTicks / (static_cast<double>(nPixels) * nCount));
    while (static_cast<long long>(h + phase) % nCount != 0) ++h;  // the first label tick
  }
  for (;; h += dh) {
    const double value = base + h * row.minorStep;
    if (value > end) break;
    tick(pos(value), static_cast<int>(static_cast<long long>(h + phase) % nCount), value);
  }
}

// The value rounded, with its sign.
void Label(char* psz, size_t n, double value) {
  const double r = std::clamp(std::round(value), -2147483647.0, 2147483647.0);
  std::snprintf(psz, n, "%d", r == 0 ? 0 : static_cast<int>(r));
}

}  // namespace

CKRuler::CKRuler(int nId, const ViewPort* pViewPort) : CKWidget(nId), m_pViewPort(pViewPort) {
  m_crText = KSysColor(COLOR_BTNTEXT);
  LoadColours();
  LOGFONTA lf{};
  lf.lfHeight = 10;
  lf.lfWeight = FW_DONTCARE;
  lf.lfPitchAndFamily = FF_SWISS | VARIABLE_PITCH;
  m_font.CreateFontIndirect(&lf);
}

void CKRuler::LoadColours() {
  m_crFace = KSysColor(COLOR_BTNFACE);
  m_crShadow = KSysColor(COLOR_BTNSHADOW);
  m_crDarkShadow = KSysColor(COLOR_3DDKSHADOW);
  m_crLight = KSysColor(COLOR_3DLIGHT);
  m_crHighlight = KSysColor(COLOR_BTNHIGHLIGHT);
}

void CKRuler::OnSysColorChange() { LoadColours(); }

void CKRuler::Layout(RECT& remaining) {
  m_area = remaining;
  remaining.left += kStrip;
  remaining.top += kStrip;
}

void CKRuler::Draw(CDC* pDC, int nPass) {
  if (nPass < 0 || !pDC) return;
  m_nMarkX = m_nMarkY = -1;
  m_bDrawing = true;
  const int w = m_area.right - m_area.left, h = m_area.bottom - m_area.top;
  // Corner, top strip and left strip, each drawn off-screen and copied.
  auto part = [&](int x, int y, int cx, int cy, auto paint) {
    if (cx <= 0 || cy <= 0) return;
    CDC mem;
    CBitmap bmp;
    if (!mem.CreateCompatibleDC(pDC) || !bmp.CreateCompatibleBitmap(pDC, cx, cy)) return;
    mem.SelectObject(&bmp);
    paint(mem, cx, cy);
    mem.SetViewportOrg(0, 0);
    pDC->BitBlt(x, y, cx, cy, &mem, 0, 0, SRCCOPY);
  };
  part(m_area.left, m_area.top, kStrip, kStrip, [&](CDC& dc, int cx, int cy) {
    dc.FillSolidRect(0, 0, cx, cy, m_crFace);
    dc.FillSolidRect(1, cy - 1, cx - 2, 1, m_crDarkShadow);
    dc.FillSolidRect(cx - 1, 0, 1, cy, m_crDarkShadow);
  });
  part(m_area.left + kStrip, m_area.top, w - kStrip, kStrip, [&](CDC& dc, int cx, int cy) {
    dc.FillSolidRect(0, 0, cx, cy, m_crFace);
    dc.FillSolidRect(0, cy - 2, cx, 1, m_crShadow);
    dc.FillSolidRect(0, cy - 1, cx, 1, m_crDarkShadow);
    dc.SetViewportOrg(-(m_area.left + kStrip), 0);
    DrawTicks(dc, false, cx);
  });
  part(m_area.left, m_area.top + kStrip, kStrip, h - kStrip, [&](CDC& dc, int cx, int cy) {
    dc.FillSolidRect(0, 0, cx, cy, m_crFace);
    dc.FillSolidRect(cx - 2, 0, 1, cy, m_crShadow);
    dc.FillSolidRect(cx - 1, 0, 1, cy, m_crDarkShadow);
    dc.SetViewportOrg(0, -(m_area.top + kStrip));
    DrawTicks(dc, true, cy);
  });
  m_bDrawing = false;
}

// Ticks run from 14 - height to 14 across the strip. Horizontal labels sit right of their tick;
// vertical ones are written downward, one character under the other.
void CKRuler::DrawTicks(CDC& dc, bool bVertical, int nLength) {
  // The drawing's user units, as the position pane reads them.
  const auto* pView = dynamic_cast<const VViewPort*>(m_pOwner);
  const ViewPort vp = KUserSpaceViewPort(*m_pViewPort, pView ? pView->GetDrawingRoot() : nullptr);
  int heights[32];
  int nCount = 0;
  RulerTickStep row{};
  if (bVertical) vp.ChooseTicksY(heights, nCount, row, m_nUnit);
  else vp.ChooseTicksX(heights, nCount, row, m_nUnit);
  CPen pen;
  pen.CreatePen(PS_SOLID, 1, m_crText);
  dc.SelectObject(&pen);
  dc.SelectObject(&m_font);
  dc.SetTextColor(m_crText);
  dc.SetBkMode(TRANSPARENT);
  const double start = bVertical ? vp.RulerValueY(vp.world.top, m_nUnit) : vp.RulerValueX(vp.world.left, m_nUnit);
  const double end = (bVertical ? vp.RulerValueY(vp.world.bottom, m_nUnit) : vp.RulerValueX(vp.world.right, m_nUnit)) + row.minorStep / 2;
  auto pos = [&](double value) {
    const double dWorld = value * UserUnitsPerRulerUnit(m_nUnit, vp.unitsPerInch);
    return bVertical ? vp.WorldToScreenY(dWorld + vp.pageRect.top) : vp.WorldToScreenX(dWorld + vp.pageRect.left);
  };
  WalkTicks(start, end, row, nCount, nLength, pos, [&](int c, int index, double value) {
    if (bVertical) dc.MoveTo(14 - heights[index], c), dc.LineTo(14, c);
    else dc.MoveTo(c, 14 - heights[index]), dc.LineTo(c, 14);
    if (index != 0) return;
    char sz[16];
    Label(sz, sizeof(sz), value);
    if (!bVertical) {
      dc.ExtTextOut(c + 1, 0, 0, nullptr, sz, static_cast<UINT>(std::strlen(sz)));
      return;
    }
    int yChar = c + 1;
    for (const char* p = sz; *p; ++p) {
      dc.ExtTextOut(0, yChar, 0, nullptr, p, 1);
      yChar += dc.GetOutputTextExtent(p, 1).cy;
    }
  });
  dc.SelectStockObject(BLACK_PEN);
}

void CKRuler::OnMouseMove(UINT /*nFlags*/, int x, int y) {
  if (m_bDrawing || !m_pOwner || !m_pOwner->m_hWnd) return;
  CClientDC dc(m_pOwner);
  dc.SetROP2(R2_NOTXORPEN);
  auto marks = [&dc](int mx, int my) {
    dc.MoveTo(mx, 0);
    dc.LineTo(mx, kStrip);
    dc.MoveTo(0, my);
    dc.LineTo(kStrip, my);
  };
  if (m_nMarkX != -1 || m_nMarkY != -1) marks(m_nMarkX, m_nMarkY);
  marks(x, y);
  m_nMarkX = x;
  m_nMarkY = y;
}
