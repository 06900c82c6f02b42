/*
 * Draws a palette's one line of text, keeps the hooks shared by the palettes and converts dialog
 * units to pixels. A changed text invalidates the label, and the next paint fills the background
 * before the text.
 */
#include "app/palettes/CPaletteLabel.h"

#include "app/palettes/PaletteHooks.h"
#include "app/view/ViewSettings.h"
#include "platform/SysColors.h"
#include "platform/dc/CDC.h"
#include "platform/ui/core/CPaintDC.h"

IMPLEMENT_DYNAMIC(CPaletteLabel, CWnd)

SPaletteShellHooks& KPaletteShellHooks() {
  // Built at the first call, so start-up order does not matter.
  static SPaletteShellHooks s_hooks;
  return s_hooks;
}

CPaletteLabel::CPaletteLabel() {
  LOGFONTA lf{};
  lf.lfHeight = 12;
  lf.lfWeight = FW_NORMAL;
  lf.lfPitchAndFamily = FF_SWISS | VARIABLE_PITCH;
  m_font.CreateFontIndirect(&lf);
}

void CPaletteLabel::SetText(const std::string& strText) {
  if (strText == m_strText) return;
  m_strText = strText;
  SetWindowText(strText.c_str());
  if (m_hWnd) Invalidate(TRUE);
}

void CPaletteLabel::OnPaint() {
  CPaintDC dc(this);
  RECT rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, KSysColor(COLOR_BTNFACE));
  SIZE size{0, 0};
  if (m_strText.empty() || !dc.GetTextExtentPoint32(m_strText.c_str(), -1, &size)) return;
  dc.SelectObject(&m_font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(KSysColor(COLOR_BTNTEXT));
  dc.TextOut((rc.left + rc.right - size.cx) / 2, (rc.top + rc.bottom - size.cy) / 2, m_strText.c_str(),
             static_cast<int>(m_strText.size()));
}

RECT KDialogUnitsToPixels(int x, int y, int cx, int cy) {
  static constexpr char kSample[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  CDC dc;
  SIZE size{0, 0};
  if (!dc.GetTextExtentPoint32(kSample, 52, &size) || size.cx <= 0 || size.cy <= 0) size = SIZE{6 * 52, 13};
  // The sample has 52 letters, so width / 26 is twice the average; adding 1 rounds the halving:
  // 312 / 26 = 12, (12 + 1) / 2 = 6. With height 13, 4 units across give 6 pixels.
  const int nBaseX = (size.cx / 26 + 1) / 2, nBaseY = size.cy;
  return RECT{x * nBaseX / 4, y * nBaseY / 8, (x + cx) * nBaseX / 4, (y + cy) * nBaseY / 8};
}
