/*
 * Turns runs of coverage into blended pixels. Begin binds a target and must succeed before
 * RenderSpan, which cuts a run to the clip, asks the subclass for colours, scales their alpha by
 * coverage and mask, and blends them into the image row. End drops the target again. A subclass
 * can also open a direct path that writes fully covered runs without the colour buffer.
 */
#include "graphics/kgdi/CKBrush.h"

#include <algorithm>
#include <new>

#include "graphics/kgdi/KComposite_p.h"
#include "graphics/pixel/CRowIterator.h"

// ---------------------------------------------------------------------------------------------
// CKBrush
// =============================================================================================

bool CKBrush::Begin(const KBrushTarget& target) {
  m_target = target;
  m_nFormat = target.pImage ? target.pImage->GetFormat() : keFormatNone;
  if (!target.pImage || !KCompositeSupports(m_nFormat)) return false;
  const int width = target.pImage->GetWidth();
  // One word per pixel of an image row is enough, because RenderSpan refuses runs that reach past
  // the image's sides.
  m_colours.assign(width > 0 ? width : 1, 0);
  // Taken over here, so a SetOpacity call made while drawing takes effect at the next Begin.
  m_nEffectiveOpacity = m_nOpacity;
  return true;
}

bool CKBrush::End() {
  m_colours.clear();
  m_colours.shrink_to_fit();
  // With pImage null again, a late RenderSpan returns at its first check.
  m_target = KBrushTarget();
  return true;
}

void CKBrush::WriteSpanDirect(std::uint8_t*, int, int, int) {}

void CKBrush::RenderSpan(int x, int y, int coverage, int length) {
  const RECT& clip = m_target.deviceClip;
  CRowIterator* pImage = m_target.pImage;
  if (!pImage || y < clip.top || y >= clip.bottom) return;
  const int x0 = std::max(x, static_cast<int>(clip.left));
  const int x1 = std::min(x + length, static_cast<int>(clip.right));
  if (x1 <= x0 || y >= pImage->GetHeight() || x0 < 0 || x1 > pImage->GetWidth()) return;
  const int n = x1 - x0;
  if (m_nEffectiveOpacity != 255) coverage = KMulDiv255(m_nEffectiveOpacity, coverage);
  if (coverage <= 0) return;
  std::uint8_t* pRow = nullptr;
  // Opacity is already folded into coverage here, so 255 means there is nothing left to scale.
  if (m_bDirect && m_bDefaultBlend && coverage == 255 && !m_target.pMask) {
    if (pImage->GetRow(&pRow, y, x0, n) == 0) WriteSpanDirect(pRow, x0, y, n);
    pImage->ReleaseRow(y);
    return;
  }
  std::uint32_t* pColours = m_colours.data();
  GetSpanColours(pColours, x0, y, n);
  if (coverage < 255) KScaleAlphaRow(pColours, n, coverage);
  if (CRowIterator* pMask = m_target.pMask) {
    std::uint8_t* pMaskRow = nullptr;
    // The mask starts at the clip's corner: with clip.left 40, image column 45 reads mask column
    // 5.
    const int my = y - clip.top, mx = x0 - clip.left;
    if (my < pMask->GetHeight() && mx + n <= pMask->GetWidth() && pMask->GetRow(&pMaskRow, my, mx, n) == 0) {
      for (int i = 0; i < n; ++i) {
        // The product is divided by 255 with rounding: 128 * 255 = 32640, plus 127 and 128 makes
        // 32895, and the shift gives 128.
        const int t = pMaskRow[i] * static_cast<int>(pColours[i] >> 24);
        pColours[i] = (pColours[i] & 0x00FFFFFFu) | (static_cast<std::uint32_t>((t + t / 256 + 128) >> 8) << 24);
      }
    }
    pMask->ReleaseRow(my);
  }
  if (pImage->GetRow(&pRow, y, x0, n) == 0) KBlendRow(pRow, m_nFormat, pColours, n);
  pImage->ReleaseRow(y);
}

// ---------------------------------------------------------------------------------------------
// CKSolidBrush
// =============================================================================================

bool CKSolidBrush::Begin(const KBrushTarget& target) {
  if (!CKBrush::Begin(target)) return false;
  m_bDirect = m_bDefaultBlend;
  m_nEffective = m_nColour;
  if (m_nOpacity != 255) {
    const int t = m_nOpacity * static_cast<int>(m_nColour >> 24);
    m_nEffective = (m_nColour & 0x00FFFFFFu) | (static_cast<COLORREF>((t + t / 256 + 128) >> 8) << 24);
    // The opacity now sits in the colour's alpha. Left in place, it would be applied a second time
    // by RenderSpan and would also pull coverage below 255, closing the direct path.
    m_nEffectiveOpacity = 255;
  }
  return true;
}

void CKSolidBrush::GetSpanColours(std::uint32_t* pColours, int, int, int n) {
  // The colour word keeps red in its low byte, while the pixel words keep blue there.
  std::fill(pColours, pColours + n, KSwapRedBlue(m_nEffective));
}

void CKSolidBrush::WriteSpanDirect(std::uint8_t* pRow, int, int, int n) {
  KBlendSolidRow(pRow, m_nFormat, KSwapRedBlue(m_nEffective), n);
}

CKSolidBrush* KNewSolidBrush(COLORREF colour) { return new (std::nothrow) CKSolidBrush(colour); }
